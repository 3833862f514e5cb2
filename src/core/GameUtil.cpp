/*
 * Spawns and returns pooled objects, measures angles and runs the dialog pop-up. The spawn and
 * despawn variants funnel into one function each, which finds the engine through the world and
 * logs an error when there is none. Showing and hiding a dialog share the pause flags in
 * GameContext and a count of shows, which lets a finishing close tell whether the dialog was
 * reopened after it began.
 */
#include "core/GameUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <unordered_map>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace sv {
namespace {

Pools* PoolsOf(const World& world, std::string_view poolName, std::string_view name) {
    Engine* engine = Engine::Of(world);
    if (!engine) {
        Log::Error("no pools to spawn " + std::string(name) + " from " + std::string(poolName));
        return nullptr;
    }
    return &engine->pools();
}

// Counts the times each dialog has been shown, so a close still under way when the dialog is
// shown again does not switch it off when its tween ends.
struct DialogKey {
    // Both parts are compared, so dialogs with equal ids in different worlds keep separate counts.
    const World* world = nullptr;
    std::uint64_t objectId = 0;
    bool operator==(const DialogKey&) const = default;
};
struct DialogKeyHash {
    std::size_t operator()(const DialogKey& k) const {
        return std::hash<const void*>()(k.world) ^ (std::hash<std::uint64_t>()(k.objectId) << 1);
    }
};
std::unordered_map<DialogKey, std::uint64_t, DialogKeyHash>& DialogShows() {
    static std::unordered_map<DialogKey, std::uint64_t, DialogKeyHash> shows;
    return shows;
}

TweenOptions DialogTweenOptions() {
    TweenOptions options;
    options.ease = Ease::InOutBack;
    options.realTime = true;
    return options;
}

}  // namespace

void GameUtil::ObjectPoolSpawn(World& world, std::string_view name, Vec2 position, float rotation) {
    objectPoolSpawn(world, CombatNames::Pools::ObjectPool, name, position, rotation);
}

void GameUtil::ObjectPoolSpawn(World& world, std::string_view poolName, std::string_view name, Vec2 position,
                               float rotation) {
    objectPoolSpawn(world, poolName, name, position, rotation);
}

GameObject* GameUtil::objectPoolSpawn(World& world, std::string_view name, Vec2 position, float rotation) {
    return objectPoolSpawn(world, CombatNames::Pools::ObjectPool, name, position, rotation);
}

GameObject* GameUtil::objectPoolSpawn(World& world, std::string_view poolName, std::string_view name, Vec2 position,
                                      float rotation) {
    // Without an engine PoolsOf has already logged the error, and the caller just gets null.
    Pools* pools = PoolsOf(world, poolName, name);
    return pools ? pools->Spawn(poolName, name, position, rotation) : nullptr;
}

void GameUtil::ObjectPoolDespawn(GameObject& object) { ObjectPoolDespawn(CombatNames::Pools::ObjectPool, object); }

void GameUtil::ObjectPoolDespawn(std::string_view poolName, GameObject& object) {
    // An object already due for destruction must not be pooled, or a later spawn could hand out a
    // dying instance.
    if (object.destroyPending()) return;
    if (Engine* engine = Engine::Of(object.world())) {
        // The instance goes back to the pool that made it, whichever name the caller gave.
        engine->pools().Despawn(object);
        return;
    }
    Log::Error("no pools to return " + object.name() + " to " + std::string(poolName));
    object.world().Destroy(object);
}

void GameUtil::ObjectPoolSpawnBulletEnemy(World& world, std::string_view name, Vec2 position, float rotation) {
    objectPoolSpawn(world, CombatNames::Pools::BulletEnemyPool, name, position, rotation);
}

GameObject* GameUtil::objectPoolSpawnBulletEnemy(World& world, std::string_view name, Vec2 position,
                                                 float rotation) {
    return objectPoolSpawn(world, CombatNames::Pools::BulletEnemyPool, name, position, rotation);
}

void GameUtil::ObjectPoolDespawnBulletEnemy(GameObject& object) {
    ObjectPoolDespawn(CombatNames::Pools::BulletEnemyPool, object);
}

float GameUtil::AngleInRad(Vec2 a, Vec2 b) {
    float angle = std::atan2(b.y - a.y, b.x - a.x);
    // atan2 gives -pi for a negative zero y; straight left is +180 everywhere else in the game.
    if (angle <= -std::numbers::pi_v<float>) angle = std::numbers::pi_v<float>;
    return angle;
}

float GameUtil::AngleInDeg(Vec2 a, Vec2 b) { return AngleInRad(a, b) * 180.0f / std::numbers::pi_v<float>; }

// The sign comes from x alone, so up and down are not told apart: from (0, 0), both (1, 1) and (1,
// -1) give 45, (-1, 1) gives -135 and (0, 1) gives -90.
float GameUtil::getAngleBetweenTwoVector(Vec2 p1, Vec2 p2) {
    const float sign = p1.x >= p2.x ? -1.0f : 1.0f;
    // Doubles keep the squares of very small or large float differences from underflowing or
    // overflowing.
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dy = static_cast<double>(p2.y) - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-15) return sign * 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const double cosine = std::clamp(dx / length, -1.0, 1.0);
    return sign * static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
}

Rigidbody2D* GameUtil::GetRigidbody2D(const GameObject& object) { return object.GetComponent<Rigidbody2D>(); }

void GameUtil::ShowDialog(GameObject& dialog) {
    GameContext::isPause = true;
    GameContext::isShowDialog = true;
    // Counted before the tween starts, so a close still running finds a changed number and leaves
    // the dialog up.
    ++DialogShows()[{&dialog.world(), dialog.id()}];
    dialog.SetActive(true);
    Engine* engine = Engine::Of(dialog.world());
    if (!engine) {
        dialog.transform().SetLocalScale({1.0f, 1.0f});
        return;
    }
    engine->tweens().Scale(dialog, {1.0f, 1.0f}, kDialogTweenSeconds, DialogTweenOptions());
}

void GameUtil::HideDialog(GameObject& dialog) {
    // The dialog flag drops at once, while the pause holds until the shrink has finished.
    GameContext::isShowDialog = false;
    const DialogKey key{&dialog.world(), dialog.id()};
    Engine* engine = Engine::Of(dialog.world());
    if (!engine) {
        dialog.transform().SetLocalScale({0.01f, 0.01f});
        dialog.SetActive(false);
        GameContext::isPause = false;
        return;
    }
    TweenOptions options = DialogTweenOptions();
    // If the dialog was shown once, shownAt is 1; reopening makes the count 2, and this close then
    // changes neither the dialog nor the pause.
    const std::uint64_t shownAt = DialogShows()[key];
    options.onComplete = [key, shownAt, handle = dialog.handle()] {
        if (DialogShows()[key] != shownAt) return;  // shown again meanwhile: it stays up
        // The handle covers a dialog destroyed during the tween; the pause is lifted either way.
        if (GameObject* shown = handle.Get()) shown->SetActive(false);
        GameContext::isPause = false;
    };
    engine->tweens().Scale(dialog, {0.01f, 0.01f}, kDialogTweenSeconds, std::move(options));
}

float GameUtil::DeltaAngle(float from, float to) {
    // fmod keeps the sign and stays within 360 either way, so one correction is enough: 350 to 10
    // gives -340, then 20; 10 to 350 gives 340, then -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // Exactly -180 becomes 180, so a half turn has a single value.
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace sv
