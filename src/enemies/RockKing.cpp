/*
 * Drops a pooled rock by its own integration and ends it through delayed calls to BreakRock.
 * Update falls until a downward line meets solid ground, then Land stops the rock, shows its solid
 * block and starts the long timer; spit replaces a running timer with the short one. BreakRock
 * leaves an effect and deactivates the object, and OnEnable resets the state for the next fall.
 */
#include "enemies/RockKing.h"

#include "core/CombatNames.h"
#include "core/LevelLayers.h"
#include "enemies/EnemyParts.h"
#include "enemies/HardLevel.h"
#include "enemies/PoolKingOfCave.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Physics2D.h"
#include "platform/World.h"

namespace sv {

void RockKing::Reflect(FieldVisitor& v) {
    v.Field("timeHide", timeHide);
    v.Field("timeLife", timeLife);
    v.Field("damage", damage);
    v.Field("gravity", gravity);
    v.Field("halfHeight", halfHeight);
    v.Field("solid", solid);
}

const MessageTable& RockKing::Messages() const {
    static const MessageTable table{Answer<&RockKing::BreakRock>("BreakRock")};
    return table;
}

// A pooled rock starts each fall afresh.
void RockKing::OnEnable() {
    // A timer left from the last use could otherwise break the new rock in mid-fall.
    CancelInvoke();
    fallSpeed_ = 0.0f;
    landed_ = false;
    breaking_ = false;
    hurt_ = false;
    EnemyParts::Show(EnemyParts::Find(gameObject(), solid), false);
}

void RockKing::Update() {
    if (landed_) return;
    const float dt = static_cast<float>(time().deltaTime);
    // Speed is updated before the move: from rest, with gravity 22 and a 0.02 second frame, it
    // becomes 0.44 and the drop 0.0088.
    fallSpeed_ += gravity * dt;
    const Vec2 at = transform().position();
    const float drop = fallSpeed_ * dt;
    Physics2D* physics = Physics2D::For(world());
    const Vec2 foot{at.x, at.y - halfHeight};
    if (physics) {
        // The line runs from the rock's foot over this frame's whole drop plus 0.01, so a floor
        // thinner than one step is still met.
        if (RaycastHit2D hit = physics->Linecast(foot, foot - Vec2{0.0f, drop + 0.01f}, LevelLayers::Solid)) {
            Land(hit.point.y);
            return;
        }
    }
    transform().SetPosition({at.x, at.y - drop});
}

void RockKing::Land(float groundY) {
    landed_ = true;
    // Rests the foot on the ground: with a half height of 0.6 and ground at 2.0, the centre goes
    // to 2.6.
    transform().SetPosition({transform().position().x, groundY + halfHeight});
    EnemyParts::Show(EnemyParts::Find(gameObject(), solid), true);
    Invoke("BreakRock", timeLife);
}

void RockKing::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    // `hurt_` limits a fall to one hit, and a landed rock does no damage.
    if (!landed_ && !hurt_ && hit.CompareTag(CombatNames::Tags::HealPlayer)) {
        hurt_ = true;
        world().SendMessage(hit, CombatNames::Messages::TakeDamage, MessageArg::Int(HardLevel::DamageStart(damage)), true);
        return;
    }
    if (breaking_ || !hit.CompareTag(kSalivaTag)) return;
    breaking_ = true;
    // Only the new timer may count. With the defaults, spit 9 seconds after landing breaks the
    // rock at 11 seconds instead of 10.
    CancelInvoke("BreakRock");
    Invoke("BreakRock", timeHide);
}

void RockKing::BreakRock() {
    // A call that finds the rock already switched off leaves no second puff.
    if (!gameObject().activeSelf()) return;
    if (PoolKingOfCave* pools = PoolKingOfCave::Of(world())) pools->Take(pools->rockBreak, transform().position());
    gameObject().SetActive(false);
}

}  // namespace sv
