/*
 * Looks the player and the camera up afresh on each call, so callers need not keep pointers that
 * may go stale. A player already marked for destruction counts as absent, and ReleaseTarget then
 * sends nothing.
 */
#include "enemies/EnemyTargeting.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/LevelSession.h"
#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {
namespace {

// The game's screens are landscape phones; the level camera measures the real ratio later.
constexpr float kDefaultAspect = 16.0f / 9.0f;

}  // namespace

GameObject* EnemyTargeting::Player(World& world) {
    GameObject* player = world.services().Get<LevelSession>().PlayerTransform();
    if (!player || player->destroyPending()) return nullptr;
    return player;
}

void EnemyTargeting::ReleaseTarget(World& world) {
    if (GameObject* player = Player(world)) {
        world.SendMessage(*player, CombatNames::Messages::FindNextTargetNow, {}, true);
    }
}

bool EnemyTargeting::CameraX(const World& world, float& x) {
    Camera2D* camera = world.FindObjectOfType<Camera2D>();
    // x is left untouched on failure, so callers must check the result.
    if (!camera) return false;
    x = camera->transform().position().x;
    return true;
}

float EnemyTargeting::CameraHalfWidth(const World& world) {
    if (GameContext::sizeBoundCam > 0.0f) return GameContext::sizeBoundCam;
    Camera2D* camera = world.FindObjectOfType<Camera2D>();
    // With orthographicSize 5 this gives about 8.9; without a camera the width is 0.
    return camera ? camera->orthographicSize * kDefaultAspect : 0.0f;
}

}  // namespace sv
