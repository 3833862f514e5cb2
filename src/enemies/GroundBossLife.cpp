/*
 * Asks whichever boss component an object carries whether it still fights, and installs one shared
 * answer among the world's services.
 */
#include "enemies/GroundBossLife.h"

#include "enemies/EnemyGeneral.h"
#include "enemies/FlyBossGeneral.h"
#include "platform/World.h"

namespace sv {

bool GroundBossLife::BossAlive(const GameObject& boss) const {
    if (!boss.activeInHierarchy()) return false;
    if (auto* general = boss.GetComponent<EnemyGeneral>()) return !general->die && general->vitals().Alive();
    if (auto* gunship = boss.GetComponent<FlyBossGeneral>()) return gunship->alive();
    return true;
}

void GroundBossLife::RegisterFor(World& world) {
    static GroundBossLife answer;
    // Calls after the first find this answer in place and change nothing.
    if (world.services().Find<BossLife>() != &answer) world.services().Register<BossLife>(answer);
}

}  // namespace sv
