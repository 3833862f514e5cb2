/*
 * Keeps the player's health and answers the messages that hurt, push or slow the player. A hit
 * first has to pass a row of refusals; then it lowers health, plays a reaction, records a new low
 * for the rank, updates the bar and, at zero, reports the death to the HUD. The controller,
 * movement and animation are looked up through the parents at each call, so callers here test for
 * null. SetHeal has to come before damage can count, because health starts at zero and a hit at
 * zero is refused.
 */
#include "player/HealPlayerManager.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/LevelSession.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineLaser.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "player/PlayerController.h"
#include "player/PlayerHealthBar.h"
#include "player/PlayerHud.h"
#include "player/PlayerMovement.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv {
namespace {

// In the intro stage a new player cannot lose: health stops falling at this level.
constexpr float kIntroHealthFloor = 20.0f;

// Starts with the object itself, so a component on the same object wins over one on a parent; null
// when the top is passed without a match.
template <class T>
T* FindUp(const GameObject& from) {
    for (const GameObject* o = &from; o; o = o->parent()) {
        if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace

void HealPlayerManager::Reflect(FieldVisitor& v) { v.Field("timeHurt", timeHurt); }

const MessageTable& HealPlayerManager::Messages() const {
    // The slow and immobile names are each listed twice, once for a whole number of seconds and
    // once for a fraction, and both forms end in the same float method.
    static const MessageTable table{
        Answer<&HealPlayerManager::TakeDamage>("TakeDamage"),
        Answer<&HealPlayerManager::TakeKnockBack>("TakeKnockBack"),
        Answer<&HealPlayerManager::TakeSlow>("TakeSlow"),
        Answer<&HealPlayerManager::TakeSlowFor>("TakeSlow"),
        Answer<&HealPlayerManager::TakeImmobile>("TakeImmobile"),
        Answer<&HealPlayerManager::TakeImmobileFor>("TakeImmobile"),
    };
    return table;
}

void HealPlayerManager::Start() {
    // This value is static and outlives the component, so the loss of an earlier level has to be
    // cleared here.
    percentHealthLost = 0.0f;
    ConnectLasers();
}

// Takes back each listener by the id it was given; a laser destroyed earlier resolves to null and
// is passed over.
void HealPlayerManager::OnDestroy() {
    for (LaserLink& link : lasers_) {
        if (LineLaser* laser = link.laser.Get()) laser->RemoveListener(link.listener);
    }
    lasers_.clear();
}

GameObject* HealPlayerManager::playerRoot() const {
    if (PlayerController* c = controller()) return &c->gameObject();
    return nullptr;
}

PlayerController* HealPlayerManager::controller() const { return FindUp<PlayerController>(gameObject()); }
PlayerMovement* HealPlayerManager::movement() const { return FindUp<PlayerMovement>(gameObject()); }

// The controller's own animation comes first; the search through the parents is used only when
// there is no controller.
PuppetAnimationPlayer* HealPlayerManager::animation() const {
    if (PlayerController* c = controller()) return c->animation();
    return FindUp<PuppetAnimationPlayer>(gameObject());
}

BoxCollider2D* HealPlayerManager::hitBox() const { return gameObject().GetComponent<BoxCollider2D>(); }

void HealPlayerManager::ConnectLasers() {
    // The level's laser kits hurt only the player, and only through this box.
    ComponentHandle self = handle();
    for (const auto& object : world().objects()) {
        if (object->destroyPending()) continue;
        for (LineLaser* laser : object->GetComponents<LineLaser>()) {
            laser->TurnOn();
            // The listener holds a handle instead of this, so a hit arriving after this component
            // is gone finds null and does nothing. Comparing the collider with the hit box drops
            // hits on anything else.
            std::uint64_t id = laser->AddHitListener([self](int, Collider2D& collider, Vec2) {
                auto* me = static_cast<HealPlayerManager*>(self.Get());
                if (me && &collider == static_cast<Collider2D*>(me->hitBox())) me->TakeDamage(kLaserDamage);
            });
            lasers_.push_back({Ref<LineLaser>(laser->handle()), id});
        }
    }
}

// healthLost holds the lowest health reached, not the amount lost, so it starts level with the
// maximum and falls with the first hit.
void HealPlayerManager::SetHeal(float health) {
    healPlayer = health;
    totalHeal = health;
    healthLost = health;
    world().services().Get<PlayerHealthBar>().SetBar(health);
}

void HealPlayerManager::TakeDamage(int damage) {
    if (GameContext::playerDie || GameContext::isMissionComplete) return;
    if (damage < 0) return;
    PlayerController* c = controller();
    if (c && c->isImmortal) return;
    // Health already at zero ends here, so further hits on a dead player do not report the death
    // again.
    if (healPlayer <= 0.0f) return;
    PuppetAnimationPlayer* anim = animation();
    if (anim && anim->isHurt) return;
    // The test reads health before the hit: at 25 a hit of 10 still lands and leaves 15, and the
    // next one is refused.
    if (GameContext::isSceneIntro && healPlayer <= kIntroHealthFloor) return;

    healPlayer -= static_cast<float>(damage);
    world().services().Get<LevelSession>().ActiveEffectHurt();
    HurtReaction();
    // An overkill such as 5 minus 10 is raised to exactly 0, which the bar is given and the
    // equality test for death below depends on.
    if (healPlayer < 0.0f) healPlayer = 0.0f;
    // Only a new low moves the share, so healing never improves the rank. With 200 maximum and 50
    // left it is 100 - 25 = 75 percent.
    if (healPlayer < healthLost) {
        healthLost = healPlayer;
        // A character loaded with no health has nothing to lose a share of.
        percentHealthLost = totalHeal > 0.0f ? std::clamp(100.0f - healPlayer / totalHeal * 100.0f, 0.0f, 100.0f)
                                             : 0.0f;
    }
    world().services().Get<PlayerHealthBar>().TakeHealthBar(healPlayer);
    if (healPlayer == 0.0f) {
        if (GameObject* root = playerRoot()) world().services().Get<PlayerHud>().PlayerDie(*root);
    }
}

// The body pose changes only for a player who stands still and neither shoots nor uses a skill, so
// a hit does not break off a run, jump or shot. The hurt time starts in either case. With no
// movement component the player counts as standing.
void HealPlayerManager::HurtReaction() {
    PuppetAnimationPlayer* anim = animation();
    if (!anim) return;
    PlayerMovement* m = movement();
    const bool standingStill = !m || (!m->isMoving && !m->isLay && !m->isJumping);
    if (standingStill && !GameContext::isShooting && !GameContext::playingSkill) {
        if (GameContext::playerKnockBack) anim->SetAnimation(anim->knockBackAnimation, false);
        else anim->SetAnimation(anim->hurtAnimation, 1.0f, true);
    }
    anim->SetAnimationHurt(timeHurt);
}

// Full health and non-positive amounts change nothing, and the sum is capped: 95 plus 10 with a
// maximum of 100 gives 100.
void HealPlayerManager::HealDamage(int healthPoints) {
    if (healPlayer < 0.0f || healPlayer >= totalHeal) return;
    if (healthPoints <= 0) return;
    healPlayer = std::min(totalHeal, healPlayer + static_cast<float>(healthPoints));
    world().services().Get<PlayerHealthBar>().HealBar(healPlayer);
}

void HealPlayerManager::TakeKnockBack(float destinationX) {
    PlayerController* c = controller();
    if (!c) return;
    c->StopFiring();
    if (!GameContext::playerDie) {
        c->KnockBack(destinationX);
        return;
    }
    // A dead player is not pushed; the fall of the death pose plays instead.
    if (PlayerMovement* m = movement()) {
        m->Stop();
        m->CancelKnockBack();
    }
    // Tweens still running on the player's object would go on moving it under the death pose.
    if (Engine* engine = Engine::Of(world())) engine->tweens().KillAll(c->gameObject());
    GameContext::playerKnockBack = false;
    if (PuppetAnimationPlayer* anim = animation()) anim->SetAnimation(anim->die2Animation, false);
}

void HealPlayerManager::TakeSlow(int seconds) { TakeSlowFor(static_cast<float>(seconds)); }

// The whole-number form forwards here, so the refusals for a dead player and for zero or negative
// times are written once.
void HealPlayerManager::TakeSlowFor(float seconds) {
    Log::Info("slow now");
    if (GameContext::playerDie || seconds <= 0.0f) return;
    if (PlayerMovement* m = movement()) m->SlowFor(seconds);
}

void HealPlayerManager::TakeImmobile(int seconds) { TakeImmobileFor(static_cast<float>(seconds)); }

void HealPlayerManager::TakeImmobileFor(float seconds) {
    Log::Info("immobile now");
    if (GameContext::playerDie || seconds <= 0.0f) return;
    if (PlayerMovement* m = movement()) m->ImmobileFor(seconds);
}

}  // namespace sv
