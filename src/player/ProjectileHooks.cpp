/*
 * Forwards projectile requests to whichever manager has plugged in a hook, and otherwise logs the
 * gap once. The hooks and the warning flags are static, so they outlast a scene until they are
 * replaced or Reset clears them.
 */
#include "player/ProjectileHooks.h"

#include <string>

#include "level/CameraManager.h"
#include "platform/Log.h"

namespace sv {
namespace {

// One line per missing manager, not one per shot.
bool warnedMinusBullet = false;
bool warnedSmallRocket = false;
bool warnedSound = false;

void WarnOnce(bool& warned, std::string_view line) {
    if (warned) return;
    warned = true;
    Log::Info(line);
}

}  // namespace

void ProjectileHooks::MinusBullet(int rounds) {
    if (minusBullet) {
        minusBullet(rounds);
        return;
    }
    WarnOnce(warnedMinusBullet, "no level controller: rounds spent by the flame are not counted");
}

void ProjectileHooks::SpawnSmallRocket(Vec2 positionSpawn, float deltaPosZ) {
    if (spawnSmallRocket) {
        spawnSmallRocket(positionSpawn, deltaPosZ);
        return;
    }
    WarnOnce(warnedSmallRocket, "no player shooting: a C Plus rocket releases no small missiles");
}

void ProjectileHooks::PlaySound(std::string_view clip) {
    if (playSound) {
        playSound(clip);
        return;
    }
    // The joined text is a temporary that lives until WarnOnce returns, long enough for the view
    // it takes.
    WarnOnce(warnedSound, "no sound manager: projectile sounds are silent (first: " + std::string(clip) + ")");
}

void ProjectileHooks::ShakeExplosion() {
    if (CameraManager::current) CameraManager::current->ShakeExplosion();
}

void ProjectileHooks::Reset() {
    minusBullet = {};
    spawnSmallRocket = {};
    playSound = {};
    // Rearmed, so the next scene to miss a manager logs it again.
    warnedMinusBullet = false;
    warnedSmallRocket = false;
    warnedSound = false;
}

}  // namespace sv
