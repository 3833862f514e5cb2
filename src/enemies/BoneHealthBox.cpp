/*
 * Both jobs of the box, relaying hits and hurting the player, start from King(), which finds the
 * boss and remembers it. Whether the collider is on is worked out afresh in Update from resting_
 * and the boss's own pause, so these two decide and the collider merely follows. A contact sets
 * resting_, and the delayed SetOnCollider clears it.
 */
#include "enemies/BoneHealthBox.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/KnockBackDestination.h"
#include "enemies/EnemyParts.h"
#include "enemies/GroundBoss.h"
#include "enemies/HardLevel.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void BoneHealthBox::Reflect(FieldVisitor& v) {
    v.Field("king", king);
    v.Field("damage", damage);
    v.Field("stHowler", stHowler);
    v.Field("dirBon", dirBon);
    v.Field("boss", boss);
}

const MessageTable& BoneHealthBox::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{
        Answer<&BoneHealthBox::TakeDamage>(M::TakeDamage),
        Answer<&BoneHealthBox::TakeDamageBoss>(M::TakeDamageBoss),
        Answer<&BoneHealthBox::SetOnCollider>("SetOnCollider"),
    };
    return table;
}

// Returns the cached boss while its handle still resolves, otherwise searches the ancestors again.
// A failed search stores nothing, so a box attached to its boss later finds it on a following
// call. Callers must expect null.
GroundBoss* BoneHealthBox::King() const {
    if (auto* known = static_cast<GroundBoss*>(king_.Get())) return known;
    GroundBoss* found = nullptr;
    if (!king.empty()) {
        if (GameObject* o = EnemyParts::Ancestor(gameObject(), king)) found = o->GetComponent<GroundBoss>();
    } else {
        // The walk starts at the parent, so a GroundBoss on the box's own object is not
        // considered.
        for (GameObject* o = gameObject().parent(); o && !found; o = o->parent()) found = o->GetComponent<GroundBoss>();
    }
    if (found) king_ = found->handle();
    return found;
}

void BoneHealthBox::TakeDamage(int amount) {
    if (GroundBoss* k = King()) {
        world().SendMessage(k->gameObject(), CombatNames::Messages::TakeDamage, MessageArg::Int(amount), true);
    }
}

void BoneHealthBox::TakeDamageBoss(int amount) {
    if (GroundBoss* k = King()) {
        world().SendMessage(k->gameObject(), CombatNames::Messages::TakeDamageBoss, MessageArg::Int(amount), true);
    }
}

void BoneHealthBox::SetCollider(bool on) {
    if (auto* c = gameObject().GetComponent<Collider2D>()) {
        // Update calls this every frame, so the collider is written only when its state really
        // changes.
        if (c->enabled() != on) c->SetEnabled(on);
    }
}

bool BoneHealthBox::ColliderOn() const {
    auto* c = gameObject().GetComponent<Collider2D>();
    return c && c->enabled();
}

void BoneHealthBox::Update() {
    GroundBoss* k = King();
    // With no boss found the box stays off.
    SetCollider(!resting_ && k && !k->HitBoxesPaused());
}

void BoneHealthBox::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag(CombatNames::Tags::HealPlayer) || GameContext::playerDie) return;
    GroundBoss* k = King();
    // A boss in its intro hurts no one: the player cannot dodge what has not begun.
    if (!k || k->HitBoxesPaused() || k->InIntro() || resting_) return;
    world().SendMessage(hit, CombatNames::Messages::TakeDamage, MessageArg::Int(HardLevel::DamageStart(damage)), true);
    // A player this just killed is not pushed: the message then plays the fall of the death pose.
    if (stHowler) {
        const float x = KnockBackDestination::FromHowlerBone(dirBon, k->ArenaLeft(), k->ArenaRight());
        world().SendMessage(hit, CombatNames::Messages::TakeKnockBack, MessageArg::Float(x), true);
    }
    // The flag has to go with the switch-off: without it the next Update would turn the collider
    // on again before the rest is over.
    resting_ = true;
    SetCollider(false);
    Invoke("SetOnCollider", kOffSeconds);
    if (boss) world().SendMessage(k->gameObject(), CombatNames::Messages::DamagePlayer, {}, true);
}

// Leaves the collider alone: the next Update turns it on, unless the boss has its hit boxes paused
// by then.
void BoneHealthBox::SetOnCollider() { resting_ = false; }

}  // namespace sv
