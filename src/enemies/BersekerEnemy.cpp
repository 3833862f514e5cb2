/*
 * Drives a walker whose behaviour hangs on two flags, raging and charging. Neither set means
 * pacing, both mean a charge, and raging alone means standing still, either roaring or waiting at
 * a wall. TakeDamage starts the rage, the animation event bound to EndAngry launches the first
 * charge, and the timed ChargeBack launches the later ones. ResetKind is what returns it to calm.
 */
#include "enemies/BersekerEnemy.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "enemies/EnemyParts.h"
#include "enemies/KindSteps.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/PuppetAnimation.h"

namespace sv {

void BersekerEnemy::Reflect(FieldVisitor& v) {
    EnemyGeneral::Reflect(v);
    v.Field("xSpeed", xSpeed);
    v.Field("delayTime", delayTime);
    v.Field("damageObj", damageObj);
    v.Field("agryPuppet", agryPuppet);
    v.Field("runPuppet", runPuppet);
    v.Field("endAngry", endAngry);
    v.Field("startdieBerseker", startdieBerseker);
}

const MessageTable& BersekerEnemy::Messages() const {
    // ChargeBack is listed because Update schedules it by name.
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&BersekerEnemy::TakeDamage>(CombatNames::Messages::TakeDamage),
                                     Answer<&BersekerEnemy::ChargeBack>("ChargeBack")}};
    return table;
}

void BersekerEnemy::Awake() {
    EnemyGeneral::Awake();
    // Taken before OnEnable, whose ResetKind already reads it. The absolute value drops the
    // heading, leaving a plain pace for Charge to multiply.
    calmSpeed_ = std::abs(speed);
    KindSteps::OnEvent(*this, endAngry, &BersekerEnemy::EndAngry);
    KindSteps::OnEvent(*this, startdieBerseker, &BersekerEnemy::StartDie);
    KindSteps::OnEvent(*this, enddie, &BersekerEnemy::EndDie);
}

void BersekerEnemy::Start() {
    EnemyGeneral::Start();
    // Taken again in case the base Start has changed speed.
    calmSpeed_ = std::abs(speed);
    SetSpeed();
}

void BersekerEnemy::OnEnable() { ResetKind(); }

// Cancels a waiting ChargeBack, which could otherwise set off a charge after the object is enabled
// again.
void BersekerEnemy::OnDisable() { CancelInvoke(); }

void BersekerEnemy::OnBecameVisible() { EnemyParts::Show(Part(targetEnemy), !die); }

void BersekerEnemy::Update() {
    if (die) return;
    UpdateCharacter();
    if (raging && !charging) return;  // roaring, or getting its breath back at a wall
    // A dead player stops the walking, but the wall probe below still runs.
    if (!GameContext::playerDie) {
        PuppetAnimation* s = skeleton();
        const std::string& pace = charging ? runPuppet : walkPuppet;
        // The track is set only when the animation differs, so the loop is not restarted each
        // frame.
        if (s && !pace.empty() && s->CurrentAnimation(KindSteps::kActionTrack) != pace) {
            s->SetAnimation(KindSteps::kActionTrack, pace, true);
        }
        transform().Translate(direction * (speed * time().deltaTime));
    }
    if (!KindSteps::ProbeWall(gameObject(), posCheckWall, layerWall)) return;
    // A charge ends at the wall without turning. Clearing charging makes the next frames return
    // early, so the wall is not probed again during the wait.
    if (charging) {
        charging = false;
        speed = 0.0f;
        SetIdlePuppet();
        Invoke("ChargeBack", delayTime);
        return;
    }
    ChangeLocalScale();
    SetSpeed();
}

void BersekerEnemy::TakeDamage(int damage) {
    // The rage begins before the damage is applied and once per life, since raging stays set until
    // ResetKind. If this same hit kills, EndAngry's check of die prevents a charge.
    if (!raging && !die && vitals().Alive()) {
        raging = true;
        EnemyParts::Show(Part(damageObj), true);
        if (PuppetAnimation* s = skeleton()) s->tint = kRageTint;
        speed = 0.0f;
        KindSteps::Play(gameObject(), agryPuppet, false);
    }
    SetHealthBar(damage);
}

void BersekerEnemy::EndAngry() {
    if (die) return;
    Charge();
}

void BersekerEnemy::ChargeBack() {
    if (die) return;
    // Turns away first; charging while still facing the wall would meet it again at once.
    ChangeLocalScale();
    Charge();
}

void BersekerEnemy::Charge() {
    charging = true;
    // Computed from calmSpeed_ because speed is zero by now. A calm pace of 1 with xSpeed 3
    // charges at 3.
    speed = calmSpeed_ * xSpeed;
    SetSpeed();
}

void BersekerEnemy::StartDie() {
    speed = 0.0f;
    EnemyParts::Show(Part(damageObj), false);
}

void BersekerEnemy::EndDie() { gameObject().SetActive(false); }

void BersekerEnemy::ResetKind() {
    ResetForReuse();
    raging = false;
    charging = false;
    speed = calmSpeed_;
    SetSpeed();
    EnemyParts::Show(Part(damageObj), false);
}

}  // namespace sv
