#include "core/DailyGift.h"

// Every member is an inline static; the translation unit keeps the one-source-per-class layout.
namespace sv {}
