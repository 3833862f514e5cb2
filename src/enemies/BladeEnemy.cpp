/*
 * Walks an enemy to the player's body point and plays a slash there. Update decides between
 * walking and slashing, with isAttacking locking out both while a slash runs. The slash itself is
 * driven by animation events: Attack shows the blade's hit box, and EndAttack hides it and
 * releases the lock. Death events and ResetKind hide the box too, so it cannot stay out after an
 * interrupted slash.
 */
#include "enemies/BladeEnemy.h"

#include <cmath>

#include "core/CombatNames.h"
#include "enemies/AttackBoxEnemy.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace sv {
namespace {

// Where the blade aims on the player: the centre of its body point's box, or the point itself.
Vec2 BodyPoint(const GameObject& player, const std::string& path) {
    // An empty path or a child that is not found falls back to the player's own position.
    const GameObject* point = path.empty() ? nullptr : player.FindChild(path);
    if (!point) return player.transform().position();
    if (auto* c = point->GetComponent<Collider2D>()) return c->bounds().center();
    return point->transform().position();
}

}  // namespace

void BladeEnemy::Reflect(FieldVisitor& v) {
    EnemyGeneral::Reflect(v);
    v.Field("distance", distance);
    v.Field("blade", blade);
    v.Field("attack", attack);
    v.Field("endAttack", endAttack);
    v.Field("startDie", startDie);
    v.Field("attackPuppet", attackPuppet);
    v.Field("posPlayer", posPlayer);
}

const MessageTable& BladeEnemy::Messages() const {
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&BladeEnemy::TakeDamage>(CombatNames::Messages::TakeDamage)}};
    return table;
}

void BladeEnemy::Awake() {
    EnemyGeneral::Awake();
    vitals().flashOnHit = true;
    // The event names are reflected fields, bound here to the methods that carry out each stage of
    // the slash and the death.
    KindSteps::OnEvent(*this, attack, &BladeEnemy::Attack);
    KindSteps::OnEvent(*this, endAttack, &BladeEnemy::EndAttack);
    KindSteps::OnEvent(*this, startDie, &BladeEnemy::StartDie);
    KindSteps::OnEvent(*this, enddie, &BladeEnemy::EndDie);
}

void BladeEnemy::Start() {
    EnemyGeneral::Start();
    // The slash hurts as hard as the blade's own base damage, scaled at each hit.
    if (GameObject* b = Part(blade)) {
        if (auto* box = b->GetComponent<AttackBoxEnemy>()) box->damageStart = damageEnemyStart;
    }
}

void BladeEnemy::OnEnable() { ResetKind(); }

// Stops pending timed calls from carrying over into the next use of the pooled object.
void BladeEnemy::OnDisable() { CancelInvoke(); }

void BladeEnemy::Update() {
    if (die) return;
    // Leaving the ground drops the lock, so a slash broken off by a fall cannot leave the enemy
    // waiting for an end event.
    if (!isGrounded()) isAttacking = false;
    GameObject* player = EnemyTargeting::Player(world());
    if (player) {
        const Vec2 at = transform().position();
        const Vec2 point = BodyPoint(*player, posPlayer);
        // Reach is measured along x alone. With distance 0.2 and the enemy at 5.0, a point at 5.15
        // is in reach whatever its height.
        if (std::abs(at.x - point.x) <= distance) {
            GameObject* body = box.empty() ? &gameObject() : Part(box);
            auto* c = body ? body->GetComponent<Collider2D>() : nullptr;
            // Without a collider the extent shrinks to a single point, and the height test then
            // needs an exact match.
            const Bounds2D extent = c ? c->bounds() : Bounds2D{at, at};
            // The body point must lie within the box's height: for a box from 0 to 2, a point at 1
            // is slashed and one at 3 is not. In that second case it also stands still, because
            // walking belongs to the out-of-reach branch.
            const bool level = point.y >= extent.min.y && point.y <= extent.max.y;
            if (level && isGrounded() && !isAttacking) {
                isAttacking = true;
                KindSteps::Play(gameObject(), attackPuppet, false);
            }
        } else if (!isAttacking) {
            // In the air it keeps its heading and goes on moving; it turns towards the player once
            // grounded.
            if (isGrounded()) {
                SetDir();
                SetSpeed();
            }
            SetMove();
        }
    }
    UpdateCharacter();
}

void BladeEnemy::Attack() { EnemyParts::Show(Part(blade), true); }

void BladeEnemy::EndAttack() {
    EnemyParts::Show(Part(blade), false);
    isAttacking = false;
}

void BladeEnemy::StartDie() {
    // Death can come in mid-slash, before EndAttack has hidden the blade.
    EnemyParts::Show(Part(blade), false);
    KindSteps::DeathBlast(world(), transform().position());
}

void BladeEnemy::EndDie() { KindSteps::BackToEnemyPool(gameObject()); }

void BladeEnemy::ResetKind() {
    ResetForReuse();
    isAttacking = false;
    EnemyParts::Show(Part(blade), false);
}

}  // namespace sv
