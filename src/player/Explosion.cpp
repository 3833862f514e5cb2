#include "player/Explosion.h"

#include "core/GameUtil.h"
#include "platform/GameObject.h"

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
}

void Explosion::DespawEffect() {
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawn(gameObject());
}

}  // namespace sv
