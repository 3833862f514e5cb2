/*
 * Spawns a walker from the enemy pool on a repeating timer. Start asks for the method by name and
 * the message table resolves it, so the two strings must match.
 */
#include "enemies/EnemyManager.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/Enemy1.h"
#include "platform/GameObject.h"

namespace sv {

void EnemyManager::Reflect(FieldVisitor& v) { v.Field("posSpawEnemy", posSpawEnemy); }

const MessageTable& EnemyManager::Messages() const {
    static const MessageTable table{Answer<&EnemyManager::SpawEnemy>("SpawEnemy")};
    return table;
}

void EnemyManager::Start() { InvokeRepeating("SpawEnemy", kFirstDelay, kRepeatSeconds); }

void EnemyManager::SpawEnemy() {
    GameObject* enemy = GameUtil::objectPoolSpawn(world(), CombatNames::Pools::EnemyPool,
                                                  CombatNames::Templates::EnemySpider,
                                                  transform().TransformPoint(posSpawEnemy));
    // Without a copy this turn is skipped; the timer tries again 2 s later.
    if (!enemy) return;
    if (auto* walker = enemy->GetComponent<Enemy1>()) {
        walker->SetDirectionEnemy(true);
        walker->isActive = true;
    }
}

}  // namespace sv
