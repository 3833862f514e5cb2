#include "enemies/BossComponents.h"

#include "enemies/BomBossFly.h"
#include "enemies/BoneHealthBox.h"
#include "enemies/CheckActiveFlyBoss.h"
#include "enemies/CheckDamageLazeBossFly.h"
#include "enemies/ExpFlyBoss.h"
#include "enemies/FlyBoss.h"
#include "enemies/FlyBossSuper.h"
#include "enemies/PoolFlyBoss.h"
#include "enemies/CheckStartBoss.h"
#include "enemies/CheckStartBossGeneral.h"
#include "enemies/KingOfCave.h"
#include "enemies/PoolKingOfCave.h"
#include "enemies/RockKing.h"
#include "enemies/SpawRockKing.h"
#include "enemies/SpiderBoss.h"
#include "platform/ComponentTypes.h"

namespace sv {

void RegisterBossComponents(ComponentTypes& types) {
    types.Register<BoneHealthBox>();
    types.Register<CheckStartBossGeneral>();
    types.Register<SpiderBoss>();
    types.Register<CheckStartBoss>();
    types.Register<KingOfCave>();
    types.Register<PoolKingOfCave>();
    types.Register<RockKing>();
    types.Register<SpawRockKing>();
    types.Register<FlyBoss>();
    types.Register<FlyBossSuper>();
    types.Register<CheckActiveFlyBoss>();
    types.Register<BomBossFly>();
    types.Register<ExpFlyBoss>();
    types.Register<CheckDamageLazeBossFly>();
    types.Register<PoolFlyBoss>();
}

}  // namespace sv
