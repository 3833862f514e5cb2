/*
 * Looks through the scene's lasers at each physics step and turns every beam that ends on this
 * object's own collider into a damage message.
 */
#include "enemies/CheckDamageLazeBossFly.h"

#include "core/CombatNames.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/LineLaser.h"
#include "platform/World.h"

namespace sv {

void CheckDamageLazeBossFly::Reflect(FieldVisitor& v) { v.Field("heath", heath); }

void CheckDamageLazeBossFly::FixedUpdate() {
    const Collider2D* own = gameObject().GetComponent<Collider2D>();
    if (!own) return;
    for (GameObject* o : world().liveObjects()) {
        auto* laser = o->activeInHierarchy() ? o->GetComponent<LineLaser>() : nullptr;
        if (!laser || !laser->isOn()) continue;
        for (int i = 0; i < laser->beamCount(); ++i) {
            // The loop goes on after a match: two beams of one laser ending here send two
            // messages, each of 20 at the default `heath`.
            if (laser->HitCollider(i) == own) {
                world().SendMessage(gameObject(), CombatNames::Messages::TakeDamage, MessageArg::Int(heath), true);
            }
        }
    }
}

}  // namespace sv
