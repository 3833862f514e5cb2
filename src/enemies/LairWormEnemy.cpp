/*
 * Runs a stationary nest that releases worms on a timer while the player is inside a rectangle,
 * until damage kills it. Update keeps the clock and asks InZone before it calls SpawnWorm.
 * TakeDamage sets `die`, which stops that clock, and starts the death animation; the two events
 * hooked up in Awake then leave the dead worm and switch the object off. OnEnable restores health,
 * aim point and idle animation, so the same object can be switched on again.
 */
#include "enemies/LairWormEnemy.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/GameTime.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {

void LairWormEnemy::Reflect(FieldVisitor& v) {
    v.Field("timeRate", timeRate);
    v.Field("startHealth", startHealth);
    v.Field("stUp", stUp);
    v.Field("posLeft", posLeft);
    v.Field("posRight", posRight);
    v.Field("posBelow", posBelow);
    v.Field("posUpper", posUpper);
    v.Field("dieEvent", dieEvent);
    v.Field("enddie", enddie);
    v.Field("diePuppet", diePuppet);
    v.Field("targetEnemy", targetEnemy);
    v.Field("parentHealth", parentHealth);
    v.Field("healthBar", healthBar);
}

const MessageTable& LairWormEnemy::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{Answer<&LairWormEnemy::TakeDamage>(M::TakeDamage),
                                    Answer<&LairWormEnemy::TargetNow>(M::TargetNow)};
    return table;
}

GameObject* LairWormEnemy::Part(const std::string& path) const { return EnemyParts::Find(gameObject(), path); }

void LairWormEnemy::Awake() {
    vitals_.flashOnHit = true;
    KindSteps::OnEvent(*this, dieEvent, &LairWormEnemy::DieEvent);
    KindSteps::OnEvent(*this, enddie, &LairWormEnemy::EndDie);
}

void LairWormEnemy::OnEnable() {
    die = false;
    sinceTry_ = 0.0f;
    // The nest is as tough in Normal as in Hell: its health is taken as it stands.
    vitals_.SetFull(static_cast<float>(startHealth));
    vitals_.ResetBar();
    EnemyParts::Show(Part(targetEnemy), true);
    KindSteps::Play(gameObject(), "idle", true);
}

// The zone is the upright rectangle spanned by the markers, borders included. The min and max let
// a pair of markers stand in either order. A marker that is not found falls back to the lair's own
// coordinate, so with both side markers gone the zone has no width beyond the lair's own x.
bool LairWormEnemy::InZone(Vec2 point) const {
    auto at = [this](const std::string& path, bool x, float fallback) {
        GameObject* p = Part(path);
        if (!p) return fallback;
        return x ? p->transform().position().x : p->transform().position().y;
    };
    const Vec2 own = transform().position();
    const float left = at(posLeft, true, own.x), right = at(posRight, true, own.x);
    const float below = at(posBelow, false, own.y), upper = at(posUpper, false, own.y);
    return point.x >= std::min(left, right) && point.x <= std::max(left, right) && point.y >= std::min(below, upper) &&
           point.y <= std::max(below, upper);
}

void LairWormEnemy::Update() {
    if (die) return;
    sinceTry_ += time().deltaTime;
    if (sinceTry_ < timeRate) return;
    // Subtracting keeps the remainder, so the beat does not drift: at a rate of 2, a clock of 2.03
    // carries 0.03 over. The clock also runs while the player is outside, so someone stepping in
    // waits at most about one interval for the first try.
    sinceTry_ -= timeRate;
    GameObject* player = EnemyTargeting::Player(world());
    const bool inside = player && InZone(player->transform().position());
    if (inside != playerInZone_) {
        playerInZone_ = inside;
        Log::Info(inside ? "worm lair: the player is in its zone" : "worm lair: the player left its zone, no more worms");
    }
    if (inside) SpawnWorm();
}

void LairWormEnemy::SpawnWorm() {
    using T = CombatNames::Templates;
    // The roll is made only when `stUp` is set; otherwise the choice is SmallWorm without drawing
    // a random number.
    const bool ceiling = stUp && Random::Active().Range(1, 3) == 2;
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Pools::EnemyPool, ceiling ? T::SmallWorm2 : T::SmallWorm,
                              transform().position());
}

void LairWormEnemy::TakeDamage(int damage) {
    // Hits that do not kill end here, so the steps below run for the killing blow alone. The
    // object stays active afterwards because the death animation still has to play and send its
    // events.
    if (vitals_.Hurt(damage) != EnemyHealth::Hit::Killed) return;
    die = true;
    vitals_.CountKill();
    vitals_.ReleaseAim();
    EnemyParts::Show(Part(targetEnemy), false);
    KindSteps::Play(gameObject(), diePuppet, false);
}

void LairWormEnemy::DieEvent() {
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Pools::EffectPool, CombatNames::Templates::DeadWorm,
                              transform().position());
}

void LairWormEnemy::EndDie() { gameObject().SetActive(false); }

}  // namespace sv
