/*
 * Runs a ground enemy that starts dormant, tinted and with its body switched off, and wakes on a
 * message. TakePlayer sets `told`; a later Update sees it and calls Wake, after which the enemy
 * steers and moves frame by frame. Within `distance` of the player the attack animation takes
 * over, and its events call Attack and EndAttack to show and hide the hand. ResetKind restores the
 * dormant state on each enable and, with `objpool` set, on removal.
 */
#include "enemies/FeralGirl.h"

#include <cmath>

#include "core/CombatNames.h"
#include "enemies/AttackBoxEnemy.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"

namespace sv {

void FeralGirl::Reflect(FieldVisitor& v) {
    EnemyGeneral::Reflect(v);
    v.Field("distance", distance);
    v.Field("hand", hand);
    v.Field("objpool", objpool);
    v.Field("attack", attack);
    v.Field("endAttack", endAttack);
    v.Field("startdie", startdie);
    v.Field("attackPuppet", attackPuppet);
}

const MessageTable& FeralGirl::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&FeralGirl::TakeDamage>(M::TakeDamage),
                                     Answer<&FeralGirl::TakePlayer>(M::TakePlayer)}};
    return table;
}

void FeralGirl::Awake() {
    EnemyGeneral::Awake();
    KindSteps::OnEvent(*this, attack, &FeralGirl::Attack);
    KindSteps::OnEvent(*this, endAttack, &FeralGirl::EndAttack);
    KindSteps::OnEvent(*this, startdie, &FeralGirl::StartDie);
    KindSteps::OnEvent(*this, enddie, &FeralGirl::EndDie);
    // The hand carries its own damage value in AttackBoxEnemy, so this enemy's figure is copied
    // over once here; a later change to damageEnemyStart does not reach it.
    if (GameObject* h = Part(hand)) {
        if (auto* claw = h->GetComponent<AttackBoxEnemy>()) claw->damageStart = damageEnemyStart;
    }
}

void FeralGirl::OnEnable() { ResetKind(); }

void FeralGirl::OnDisable() { CancelInvoke(); }

void FeralGirl::TakePlayer(bool) { told = true; }

void FeralGirl::Update() {
    if (die) return;
    UpdateCharacter();
    if (!isGrounded()) return;
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    if (std::abs(player->transform().position().x - transform().position().x) <= distance) {
        if (!isAttacking) {
            // Set before playing so that the animation is not restarted on every frame spent in
            // range. EndAttack or ResetKind clears it, so `endAttack` has to name a real event of
            // the attack animation.
            isAttacking = true;
            KindSteps::Play(gameObject(), attackPuppet, false);
        }
        return;
    }
    if (dormant) {
        if (told) Wake();
        return;
    }
    // A swing begun in range is finished on the spot, even if the player has walked off meanwhile.
    if (isAttacking) return;
    SetDir();
    SetSpeed();
    SetMove();
}

void FeralGirl::Wake() {
    dormant = false;
    KindSteps::SetBody(*this, true);
    EnemyParts::Show(Part(targetEnemy), true);
    if (PuppetAnimation* s = skeleton()) {
        s->tint = Color{};
        if (!walkPuppet.empty()) s->SetAnimation(KindSteps::kActionTrack, walkPuppet, true);
    }
}

void FeralGirl::Attack() { EnemyParts::Show(Part(hand), true); }

void FeralGirl::EndAttack() {
    EnemyParts::Show(Part(hand), false);
    isAttacking = false;
}

void FeralGirl::StartDie() { EnemyParts::Show(Part(hand), false); }

void FeralGirl::EndDie() { Remove(); }

void FeralGirl::OnBecameVisible() { seen = true; }

void FeralGirl::OnBecameInvisible() {
    EnemyGeneral::OnBecameInvisible();
    // Scrolled past asleep: it was never part of the fight.
    if (seen && dormant && !die) Remove();
}

void FeralGirl::Remove() {
    if (objpool) {
        gameObject().SetActive(false);
        ResetKind();
    } else {
        KindSteps::BackToEnemyPool(gameObject());
    }
}

void FeralGirl::ResetKind() {
    ResetForReuse();
    dormant = true;
    told = false;
    isAttacking = false;
    seen = false;
    EnemyParts::Show(Part(hand), false);
    EnemyParts::Show(Part(targetEnemy), false);
    KindSteps::SetBody(*this, false);
    if (PuppetAnimation* s = skeleton()) s->tint = kDormantTint;
}

}  // namespace sv
