#include "player/Explosion.h"

#include "core/GameUtil.h"
#include "core/GroundLine.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"

namespace sv {

void Explosion::Reflect(FieldVisitor& v) { v.Field("timeDespawn", timeDespawn); }

const MessageTable& Explosion::Messages() const {
    static const MessageTable table{Answer<&Explosion::DespawEffect>("DespawEffect")};
    return table;
}

// A call left over from an earlier showing ends when the effect is switched off, so every
// showing gets its own full time.
void Explosion::Awake() { baseScale_ = transform().localScale(); }

void Explosion::OnEnable() {
    transform().SetLocalScale(baseScale_);
    Invoke("DespawEffect", timeDespawn);
    HideBelowGround();
}

// A blast on the ground sprays fire every way; what goes down is inside the ground and is not
// drawn over it. Only the look is cut: the particles and what the blast hurts are as before.
void Explosion::HideBelowGround() { SetFloor(gameObject(), GroundLine::Under(world(), transform().position())); }

void Explosion::SetFloor(GameObject& object, float floor) {
    if (auto* emitter = object.GetComponent<ParticleEmitter>()) emitter->floor = floor;
    for (GameObject* child : object.children()) SetFloor(*child, floor);
}

void Explosion::DespawEffect() {
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawn(gameObject());
}

}  // namespace sv
