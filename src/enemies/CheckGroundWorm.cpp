/*
 * Tests for ground below a falling worm at each physics step and reports the landing to the parent
 * once.
 */
#include "enemies/CheckGroundWorm.h"

#include "core/CombatNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/ProjectileCombat.h"

namespace sv {

void CheckGroundWorm::Reflect(FieldVisitor& v) {
    v.Field("checkGround", checkGround);
    ProjectileCombat::ReflectMask(v, "layerWall", layerWall);
}

void CheckGroundWorm::FixedUpdate() {
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return;
    const Vec2 from = transform().position();
    if (!physics->Linecast(from, transform().TransformPoint(checkGround), layerWall)) return;
    // Switched off before the message goes out, so a worm that arms the probe again in its answer
    // is not overruled.
    SetEnabled(false);
    if (GameObject* worm = gameObject().parent()) {
        world().SendMessage(*worm, CombatNames::Messages::TakeGround, MessageArg::None(), true);
    }
}

}  // namespace sv
