#include "player/BulletS.h"

// BulletS adds nothing to Bullet; the file keeps the one-class-one-source layout.
