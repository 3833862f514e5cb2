/*
 * Asks the store on every call, with any non-zero value counting as on.
 */
#include "core/FeedbackSettings.h"

#include "core/StoreAccess.h"

namespace sv {

bool FeedbackSettings::ScreenShake() { return StoreAccess::GetInt(SCREEN_SHAKE, 1) != 0; }
bool FeedbackSettings::Flashes() { return StoreAccess::GetInt(FLASHES, 1) != 0; }

}  // namespace sv
