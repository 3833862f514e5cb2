/*
 * Takes a worm through the stages ceiling, falling, landing, running and bursting. Update does the
 * moving and starts the fall or the burst when the player is near; TakeGround ends the fall and
 * the `endDown` event ends the landing. Being killed leads to the same burst stage, and the `exp`
 * event makes Exp release the spit and send the worm back to its pool. ResetKind picks the first
 * stage each time the worm is enabled.
 */
#include "enemies/SmallWorm.h"

#include <cmath>

#include "core/CombatNames.h"
#include "enemies/CheckGroundWorm.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "enemies/PoolSavila.h"
#include "enemies/SalivaBullet.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Random.h"

namespace sv {

void SmallWorm::Reflect(FieldVisitor& v) {
    EnemyFlyGeneral::Reflect(v);
    v.Field("distance", distance);
    v.Field("numSaliva", numSaliva);
    v.Field("wormMove", wormMove);
    v.Field("checkBG", checkBG);
    v.Field("minYDown", minYDown);
    v.Field("maxYDown", maxYDown);
    v.Field("minXDown", minXDown);
    v.Field("maxXDown", maxXDown);
    v.Field("gravityFall", gravityFall);
    v.Field("posCheckCeiling", posCheckCeiling);
    v.Field("endDown", endDown);
    v.Field("exp", exp);
    v.Field("idle", idle);
    v.Field("groundDown", groundDown);
    v.Field("run", run);
    v.Field("diePuppet", diePuppet);
    v.Field("fall", fall);
}

const MessageTable& SmallWorm::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{EnemyFlyGeneral::Messages(),
                                    {Answer<&SmallWorm::TakeDamage>(M::TakeDamage),
                                     Answer<&SmallWorm::TakeGround>(M::TakeGround)}};
    return table;
}

void SmallWorm::Awake() {
    EnemyFlyGeneral::Awake();
    vitals_.flashOnHit = true;
    KindSteps::OnEvent(*this, endDown, &SmallWorm::EndDown);
    KindSteps::OnEvent(*this, exp, &SmallWorm::Exp);
}

void SmallWorm::Start() {
    EnemyFlyGeneral::Start();
    SetSpeed();
}

void SmallWorm::OnEnable() { ResetKind(); }

// Delayed calls must not carry over into the worm's next use.
void SmallWorm::OnDisable() { CancelInvoke(); }

void SmallWorm::StartFalling() {
    stage_ = Stage::Falling;
    fallSpeed_ = 0.0f;
    Vec2 s = transform().localScale();
    // A positive y scale is upright; taking the absolute value keeps the size, so -1.5 becomes
    // 1.5. Exp reads this sign to choose the kind of spit.
    s.y = std::abs(s.y);
    transform().SetLocalScale(s);
    KindSteps::Play(gameObject(), fall, true);
    if (GameObject* probe = EnemyParts::Find(gameObject(), checkBG)) {
        // The ground probe is enabled for the fall; ResetKind keeps it off while the worm is on
        // the ceiling.
        if (auto* c = probe->GetComponent<CheckGroundWorm>()) c->SetEnabled(true);
    }
}

void SmallWorm::FacePlayer(float playerX) {
    Vec2 s = transform().localScale();
    // The sign of the x scale is the facing, and Update reads it back as the direction of travel.
    // A player at exactly the same x counts as being on the right.
    s.x = playerX < transform().position().x ? -std::abs(s.x) : std::abs(s.x);
    transform().SetLocalScale(s);
}

void SmallWorm::Update() {
    if (die || stage_ == Stage::Bursting) return;
    const float dt = time().deltaTime;
    if (stage_ == Stage::Falling) {
        fallSpeed_ += SalivaBullet::kWorldGravity * gravityFall * dt;
        // No ground test is made here: the fall goes on until TakeGround changes the stage.
        transform().Translate({0.0f, -fallSpeed_ * dt});
        return;
    }
    // A landing worm stands still until EndDown lets it run.
    if (stage_ != Stage::Running && stage_ != Stage::Ceiling) return;
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    const float px = player->transform().position().x;
    FacePlayer(px);
    const float way = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    // The facing already gives the direction, so only the size of `speed` is used; a negative
    // value would otherwise drive the worm away from the player.
    transform().Translate({way * std::abs(speed) * dt, 0.0f});
    // Only the horizontal gap counts, measured after this frame's step, so a worm on the ceiling
    // reacts to a player far below it.
    const bool close = std::abs(px - transform().position().x) <= distance;
    if (stage_ == Stage::Ceiling) {
        // The worm lets go when the player is near or when the ceiling probe finds the `CanotJump`
        // tag; the probe is not made when the player is already near.
        if (close || KindSteps::ProbeTag(gameObject(), {0.0f, posCheckCeiling.y}, posCheckCeiling, layerCeiling,
                                         CombatNames::Tags::CanotJump)) {
            StartFalling();
        }
        return;
    }
    if (close) {
        // `die` stays false on this path, so a worm that bursts by itself drops no coins and
        // counts no kill.
        stage_ = Stage::Bursting;
        KindSteps::Play(gameObject(), diePuppet, false);
    }
}

void SmallWorm::TakeGround() {
    // Ground contact counts only during the fall, so repeated messages do not restart the landing
    // animation.
    if (die || stage_ != Stage::Falling) return;
    stage_ = Stage::Landing;
    fallSpeed_ = 0.0f;
    KindSteps::Play(gameObject(), groundDown, false);
}

void SmallWorm::EndDown() {
    // The stage test ignores an event that arrives once the worm has left the landing, for example
    // because it was killed.
    if (die || stage_ != Stage::Landing) return;
    stage_ = Stage::Running;
    KindSteps::Play(gameObject(), run, true);
}

void SmallWorm::Die() {
    // Like the flying base's death, but no way holds up for a worm: no spawner counts one in.
    if (stSpawCoin && EnemyCoinDrop::RollPercent(nbPercent)) {
        for (int i = 0; i < numberCoin; ++i) {
            EnemyCoinDrop::Spawn(world(), CombatNames::Templates::CoinCenter, transform().position());
        }
    }
    // From here on Update, TakeGround and EndDown do nothing; the worm stays in place until Exp
    // takes it away.
    die = true;
    if (checkEndWay) vitals_.CountKill();
    stage_ = Stage::Bursting;
    KindSteps::Play(gameObject(), diePuppet, false);
}

// The stage is already Bursting by now, so the y scale tells where the worm was: negative on the
// ceiling, where the spit drips, positive after a fall has begun, where it is thrown upward.
void SmallWorm::Exp() {
    const Vec2 at = transform().position();
    const bool upsideDown = transform().localScale().y < 0.0f;
    if (PoolSavila* pools = PoolSavila::Of(world())) {
        const Vec2 mouth = at + Vec2{0.0f, kSpitRise};
        pools->Take(pools->salivaEffect, mouth);
        // A worm given its ranges pointing down still spits upward.
        const float yLow = minYDown < 0.0f ? -minYDown : minYDown;
        // The sign of `minYDown` decides for both ends: -120 and -160 become 120 and 160.
        const float yHigh = minYDown < 0.0f ? -maxYDown : maxYDown;
        for (int i = 0; i < numSaliva; ++i) {
            if (upsideDown) {
                GameObject* drop = pools->Take(pools->salivaBulletMiniBelow, at);
                if (auto* spit = drop ? drop->GetComponent<SalivaBullet>() : nullptr) {
                    // Drips get a speed instead of a push, and the symmetric range spreads them to
                    // both sides.
                    spit->speed = Random::Active().Range(-kBelowSpeed, kBelowSpeed);
                }
            } else {
                GameObject* shot = pools->Take(pools->salivaBulletMini, mouth);
                if (auto* spit = shot ? shot->GetComponent<SalivaBullet>() : nullptr) {
                    spit->SetObj(minXDown, maxXDown, yLow, yHigh);
                }
            }
        }
    }
    // This lies outside the pool check, so the worm is put back even when no spit could be made.
    KindSteps::BackToEnemyPool(gameObject());
    vitals_.ReleaseAim();
}

// Clears the last life's state before choosing a stage, because the falling branch returns early.
// Without `wormMove` the worm starts in the fall; otherwise it starts on the ceiling.
void SmallWorm::ResetKind() {
    die = false;
    isTargeting = false;
    fallSpeed_ = 0.0f;
    vitals_.Refill();
    vitals_.ResetBar();
    vitals_.EndFlash();
    if (!wormMove) {
        StartFalling();
        return;
    }
    stage_ = Stage::Ceiling;
    Vec2 s = transform().localScale();
    // Hangs the worm upside down. Negating the absolute value keeps the sign right over repeated
    // resets, where a plain negation would turn a hanging worm upright.
    s.y = -std::abs(s.y);
    transform().SetLocalScale(s);
    KindSteps::Play(gameObject(), run, true);
    if (GameObject* probe = EnemyParts::Find(gameObject(), checkBG)) {
        if (auto* c = probe->GetComponent<CheckGroundWorm>()) c->SetEnabled(false);
    }
}

}  // namespace sv
