/*
 * Starts a set of spawners together, passing over references that no longer resolve.
 */
#include "enemies/SubWay.h"

#include "enemies/SpawEnemy.h"

namespace sv {

void SubWay::StartSpawners() {
    for (const Ref<SpawEnemy>& spawner : arrEnemys) {
        if (SpawEnemy* s = spawner.Get()) s->StartSpawnEnemy();
    }
}

}  // namespace sv
