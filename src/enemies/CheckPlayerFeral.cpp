/*
 * Passes the player's entry into this trigger on to the parent object, which decides what to do
 * about it.
 */
#include "enemies/CheckPlayerFeral.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void CheckPlayerFeral::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    GameObject* feral = gameObject().parent();
    // A zone without a parent has no one to tell.
    if (!feral) return;
    world().SendMessage(*feral, CombatNames::Messages::TakePlayer, MessageArg::Bool(true), true);
}

}  // namespace sv
