/*
 * Steers a flying enemy at a point just past the player, recomputed each frame so that the target
 * swaps sides whenever the enemy crosses over. Awake stores the unscaled speed, and Start derives
 * the working speed from it and passes the contact damage to the box. OnEnable undoes what Die
 * did, and a wave's health must be set after it, because it clears waveFull_.
 */
#include "enemies/BatFollowEnemy.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/DamageEnemyBone.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/FlyerFacing.h"
#include "enemies/HardLevel.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"

namespace sv {

void BatFollowEnemy::Reflect(FieldVisitor& v) {
    EnemyFlyGeneral::Reflect(v);
    v.Field("objDamage", objDamage);
    v.Field("checkSpeedStart", checkSpeedStart);
}

const MessageTable& BatFollowEnemy::Messages() const {
    static const MessageTable table{EnemyFlyGeneral::Messages(),
                                    {Answer<&BatFollowEnemy::TakeDamage>(CombatNames::Messages::TakeDamage)}};
    return table;
}

void BatFollowEnemy::Awake() {
    EnemyFlyGeneral::Awake();
    baseSpeed_ = speed;
}

void BatFollowEnemy::Start() {
    EnemyFlyGeneral::Start();
    // Applies the wave's health again after the base Start, so an order given before the first
    // start holds.
    if (waveFull_ > 0.0f) vitals_.SetFull(waveFull_);
    if (auto* box = EnemyParts::Find(gameObject(), objDamage)) {
        if (auto* bone = box->GetComponent<DamageEnemyBone>()) bone->damageStart = damageStart;
    }
    // Scales from baseSpeed_, not from speed, so the mode's factor cannot pile up on itself.
    speed = checkSpeedStart ? HardLevel::SpeedStart(baseSpeed_) : baseSpeed_;
}

void BatFollowEnemy::OnEnable() {
    die = false;
    isTargeting = false;
    waveFull_ = 0.0f;
    if (healthEnemyStart > 0.0f) vitals_.Refill();
    vitals_.ResetBar();
    EnemyParts::Show(EnemyParts::Find(gameObject(), objDamage), true);
}

void BatFollowEnemy::SetUpFromWave(const WaveOrder& order) {
    waveFull_ = HardLevel::HealthStart(startHealth) * order.percentHP;
    vitals_.SetFull(waveFull_);
}

Vec2 BatFollowEnemy::HomePoint(Vec2 self, Vec2 player) {
    // With the enemy at x 5 and the player at 2 the point is 1; once the enemy reaches 1.9 it
    // becomes 3. An equal x picks the right-hand side.
    const float side = self.x > player.x ? -kPastPlayer : kPastPlayer;
    return {player.x + side, player.y};
}

void BatFollowEnemy::Update() {
    if (die) return;
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    const Vec2 here = transform().position();
    const Vec2 p = player->transform().position();
    // Within half a unit of the player neither test holds and the facing stays, so it does not
    // flicker during a crossing.
    if (here.x > p.x + kFacingSlack) FlyerFacing::Face(transform(), true);
    if (here.x < p.x - kFacingSlack) FlyerFacing::Face(transform(), false);
    // The vector runs from the home point to the enemy, so a negative speed closes the gap. At x 5
    // with home at 1 the difference is 4; a speed of -1 over 0.02 s moves it by -0.08.
    transform().Translate((here - HomePoint(here, p)) * (speed * time().deltaTime));
}

void BatFollowEnemy::Die() {
    EnemyFlyGeneral::Die();
    EnemyParts::Show(EnemyParts::Find(gameObject(), objDamage), false);
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Pools::EffectPool, CombatNames::Templates::DeadWorm,
                              transform().position());
    vitals_.ReleaseAim();
    gameObject().SetActive(false);
}

}  // namespace sv
