/*
 * Builds one info log line from the gun's name and id; nothing is shown.
 */
#include "level/GunUnlockPopup.h"

#include "platform/Log.h"

namespace sv {

void GunUnlockPopup::ShowPopupUnlockGun(int gunID, const std::string& gunName) {
    Log::Info("level: gun unlocked: " + gunName + " (" + std::to_string(gunID) + ") (not available yet)");
}

}  // namespace sv
