/*
 * Registers the boss component classes, one after another, with the table of types it is handed.
 * The function keeps no state of its own; the table holds the result.
 */
#include "enemies/BossComponents.h"

#include "enemies/BomBossFly.h"
#include "enemies/BulletHowler.h"
#include "enemies/HellHowlerBoss.h"
#include "enemies/LazeHowler.h"
#include "enemies/MapHowler.h"
#include "enemies/MoveBulletHowBoss.h"
#include "enemies/PoolHellHowler.h"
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

// Register gets no name or other argument, only the class itself, so a new boss component needs
// both its header among the includes and a line here. Ground bosses, flying bosses, their bullets
// and their pools all go through this one list.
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
    types.Register<HellHowlerBoss>();
    types.Register<BulletHowler>();
    types.Register<MoveBulletHowBoss>();
    types.Register<LazeHowler>();
    types.Register<MapHowler>();
    types.Register<PoolHellHowler>();
}

}  // namespace sv
