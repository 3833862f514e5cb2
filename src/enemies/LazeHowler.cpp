/*
 * Hands each object that enters the beam's trigger to KindSteps::ShotMeets with `damage`,
 * remembering no earlier touches.
 */
#include "enemies/LazeHowler.h"

#include "enemies/KindSteps.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void LazeHowler::Reflect(FieldVisitor& v) { v.Field("damage", damage); }

void LazeHowler::OnTriggerEnter2D(Collider2D& other) { KindSteps::ShotMeets(world(), other.gameObject(), damage, false); }

}  // namespace sv
