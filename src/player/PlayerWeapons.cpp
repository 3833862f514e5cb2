/*
 * Fallbacks for a player without guns: turning still reaches the movement part, while small
 * missiles are dropped with a single log line.
 */
#include "player/PlayerWeapons.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "player/PlayerMovement.h"

namespace sv {

void PlayerWeapons::CheckFlipPlayer(GameObject& player, float angleDegrees) { DefaultCheckFlipPlayer(player, angleDegrees); }

void PlayerWeapons::DefaultCheckFlipPlayer(GameObject& player, float angle) {
    auto* movement = player.GetComponent<PlayerMovement>();
    if (!movement) return;
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // An angle of -200 has become 160 by now and faces left; exactly 90 or 270 faces right.
    movement->SetFlipPlayer(a > 90.0f && a < 270.0f);
}

void PlayerWeapons::SpawnSmallRocket(Vec2, float) {
    // One line per missing manager, not one per rocket.
    if (warnedSmallRocket_) return;
    warnedSmallRocket_ = true;
    Log::Info("no player shooting: a C Plus rocket releases no small missiles");
}

}  // namespace sv
