#include "enemies/DamageEnemy.h"

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/KnockBackDestination.h"
#include "enemies/HardLevel.h"
#include "level/SetPositionObjectFollowSizeCamera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {
namespace {

// The screen-edge marker other objects read as the current edge.
constexpr std::size_t kEdgeMarker = 1;

bool EdgeMarkerX(const std::vector<ObjectHandle>& markers, float& x) {
    if (markers.size() <= kEdgeMarker) return false;
    GameObject* marker = markers[kEdgeMarker].Get();
    if (!marker) return false;
    x = marker->transform().position().x;
    return true;
}

}  // namespace

void DamageEnemy::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("takeKnockBack", takeKnockBack);
}

void DamageEnemy::Awake() { damageStart = damage; }

void DamageEnemy::SetDamage(int scaledDamage) {
    damage = scaledDamage;
    fedByOwner_ = true;
}

int DamageEnemy::DamageToSend() const { return fedByOwner_ ? damage : HardLevel::DamageStart(damageStart); }

void DamageEnemy::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag(CombatNames::Tags::HealPlayer)) return;
    if (GameContext::playerDie) return;
    world().SendMessage(hit, CombatNames::Messages::TakeDamage, MessageArg::Int(DamageToSend()), true);
    if (!takeKnockBack) return;
    auto* edges = SetPositionObjectFollowSizeCamera::current;
    float left = 0.0f, right = 0.0f;
    if (!edges || !EdgeMarkerX(edges->leftObjects, left) || !EdgeMarkerX(edges->rightObjects, right)) return;
    const float destination = KnockBackDestination::FromContactBox(transform().position().x,
                                                                   hit.transform().position().x, left, right);
    world().SendMessage(hit, CombatNames::Messages::TakeKnockBack, MessageArg::Float(destination), true);
}

}  // namespace sv
