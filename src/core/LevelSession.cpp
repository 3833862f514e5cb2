#include "core/LevelSession.h"

#include <string>

#include "platform/Log.h"

namespace sv {
namespace {

// One line per missing manager, not one per shot.
void WarnOnce(bool& warned, std::string_view line) {
    if (warned) return;
    warned = true;
    Log::Info(line);
}

}  // namespace

void LevelSession::MinusBullet(int) {
    WarnOnce(warnedMinusBullet_, "no level controller: rounds spent by the flame are not counted");
}

void LevelSession::PlaySound(std::string_view clip) {
    WarnOnce(warnedSound_, "no sound manager: projectile sounds are silent (first: " + std::string(clip) + ")");
}

}  // namespace sv
