#include "enemies/ItemHealth.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "core/LevelSession.h"
#include "enemies/PickupLayers.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {

const MessageTable& ItemHealth::Messages() const {
    static const MessageTable table{Answer<&ItemHealth::SetGravity>("SetGravity")};
    return table;
}

void ItemHealth::Reflect(FieldVisitor& v) { v.Field("addHealth", addHealth); }

void ItemHealth::Awake() { PickupLayers::Use(world()); }

void ItemHealth::OnEnable() { collected = false; }

void ItemHealth::OnTriggerEnter2D(Collider2D& other) {
    // Removal takes effect at the end of the frame, so a second hit box in the same step would
    // otherwise heal twice.
    if (collected || !other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    collected = true;
    GameUtil::ObjectPoolDespawn(gameObject());
    world().services().Get<LevelSession>().AddHealth(addHealth);
}

void ItemHealth::SetGravity() {
    Rigidbody2D* b = gameObject().GetComponent<Rigidbody2D>();
    if (!b) return;
    b->SetVelocity({});
    b->SetGravityScale(0.0f);
}

}  // namespace sv
