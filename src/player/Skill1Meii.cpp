/*
 * Freezes one enemy per activation: ActiveBox enables the box collider, and the first tagged enemy
 * to enter shuts it and is sent the freeze message.
 */
#include "player/Skill1Meii.h"

#include "core/CombatNames.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void Skill1Meii::Reflect(FieldVisitor& v) { v.Field("timeFreezing", timeFreezing); }

BoxCollider2D* Skill1Meii::box() const { return gameObject().GetComponent<BoxCollider2D>(); }

void Skill1Meii::ActiveBox() {
    if (BoxCollider2D* b = box()) b->SetEnabled(true);
}

void Skill1Meii::OnTriggerEnter2D(Collider2D& other) {
    BoxCollider2D* b = box();
    // Several enemies entering in one step: only the first is frozen.
    if (b && !b->enabled()) return;
    GameObject& o = other.gameObject();
    if (!o.CompareTag(CombatNames::Tags::Enemy)) return;
    // Shut before sending, so whatever the message sets off already finds the box closed. Other
    // tags returned above and leave it open.
    if (b) b->SetEnabled(false);
    world().SendMessage(o, CombatNames::Messages::TakeFreezing, MessageArg::Float(timeFreezing), true);
}

}  // namespace sv
