/*
 * Switches a crate's body between kinematic and dynamic according to a short line cast for ground.
 * Start looks the body up once and keeps a handle; FixedUpdate resolves that handle each step and
 * does nothing until OnBecameVisible has set startg, which no method here clears.
 */
#include "enemies/BarrierScript.h"

#include "core/LevelLayers.h"
#include "enemies/EnemyParts.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {

const MessageTable& BarrierScript::Messages() const {
    static const MessageTable table{Answer<&BarrierScript::InsItem>("InsItem"),
                                    Answer<&BarrierScript::DesTroy>("DesTroy")};
    return table;
}

void BarrierScript::Reflect(FieldVisitor& v) {
    v.Field("boxWood", boxWood);
    // The mask passes through a 64-bit local, so a value that was read has to be copied back
    // afterwards.
    std::int64_t mask = layerWall;
    v.Field("layerWall", mask);
    if (v.IsReading()) layerWall = static_cast<LayerMask>(mask);
    v.Field("checkGround", checkGround);
}

void BarrierScript::Start() {
    if (layerWall == 0) layerWall = LevelLayers::Solid;
    if (GameObject* crate = EnemyParts::Ancestor(gameObject(), boxWood)) {
        if (Rigidbody2D* body = crate->GetComponent<Rigidbody2D>()) rig_ = Ref<Rigidbody2D>(body->handle());
    }
}

void BarrierScript::OnBecameVisible() { startg = true; }

void BarrierScript::FixedUpdate() {
    Rigidbody2D* body = rig_.Get();
    Physics2D* physics = Physics2D::For(world());
    if (!startg || !body || !physics) return;
    const Vec2 from = transform().position();
    if (physics->Linecast(from, from + checkGround, layerWall, QueryTriggers::Ignore)) {
        // Velocity is cleared too, because a kinematic body keeps moving at whatever velocity it
        // has.
        body->SetVelocity({});
        body->SetBodyType(RigidbodyType2D::Kinematic);
    } else {
        body->SetBodyType(RigidbodyType2D::Dynamic);
    }
}

}  // namespace sv
