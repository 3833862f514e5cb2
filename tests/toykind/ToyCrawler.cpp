/*
 * Runs a pooled enemy's life on top of its base: enabling clears die, each frame steers and moves
 * it until die is set, and death books the return to the pool.
 */
#include "ToyCrawler.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace sv::toykind {

const MessageTable& ToyCrawler::Messages() const {
    // Built on the first call and then shared, with the base's table taken in.
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&ToyCrawler::TakeDamage>(CombatNames::Messages::TakeDamage),
                                     Answer<&ToyCrawler::BackToPool>("BackToPool")}};
    return table;
}

void ToyCrawler::Awake() {
    EnemyGeneral::Awake();
    vitals().flashOnHit = true;
}

void ToyCrawler::OnEnable() {
    // A copy taken from the pool again is alive and hittable; its spawner gives it its health.
    die = false;
    if (auto* body = gameObject().GetComponent<Collider2D>()) body->SetEnabled(true);
    vitals().EndFlash();
}

void ToyCrawler::Update() {
    if (die) return;
    SetDir();
    SetSpeed();
    Move();
}

void ToyCrawler::Die() {
    EnemyGeneral::Die();
    // For these 0.5 seconds the body stays out, and Update skips it while die is set.
    Invoke("BackToPool", kSecondsDead);
}

void ToyCrawler::BackToPool() { GameUtil::ObjectPoolDespawn(CombatNames::Pools::EnemyPool, gameObject()); }

}  // namespace sv::toykind
