#include "enemies/GroundBossLife.h"

#include "enemies/EnemyGeneral.h"
#include "platform/World.h"

namespace sv {

bool GroundBossLife::BossAlive(const GameObject& boss) const {
    if (!boss.activeInHierarchy()) return false;
    auto* general = boss.GetComponent<EnemyGeneral>();
    return !general || (!general->die && general->vitals().Alive());
}

void GroundBossLife::RegisterFor(World& world) {
    static GroundBossLife answer;
    if (world.services().Find<BossLife>() != &answer) world.services().Register<BossLife>(answer);
}

}  // namespace sv
