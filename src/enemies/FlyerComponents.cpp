/*
 * Connects the flyer and gun emplacement classes to two registries. The first makes each class
 * available as a component; the second ties wave template names to the class that handles them. A
 * new flyer that waves should send needs an entry in both, while the towers, turret and cannons
 * have only the first.
 */
#include "enemies/FlyerComponents.h"

#include "core/CombatNames.h"
#include "enemies/BatEnemy.h"
#include "enemies/BatFollowEnemy.h"
#include "enemies/BoomFlyBoomer.h"
#include "enemies/BulletTowerBoss.h"
#include "enemies/Canon.h"
#include "enemies/CanonBody.h"
#include "enemies/DroneOneEyeFly.h"
#include "enemies/EnemyKinds.h"
#include "enemies/FlyBoomer.h"
#include "enemies/FlyShooterRocket.h"
#include "enemies/FlyWormEnemy.h"
#include "enemies/PoolTowerBullet.h"
#include "enemies/TowerEnemy.h"
#include "enemies/Turret.h"
#include "platform/ComponentTypes.h"

namespace sv {

void RegisterFlyerComponents(ComponentTypes& types) {
    types.Register<BatEnemy>();
    types.Register<BatFollowEnemy>();
    types.Register<FlyWormEnemy>();
    types.Register<DroneOneEyeFly>();
    types.Register<FlyBoomer>();
    types.Register<BoomFlyBoomer>();
    types.Register<FlyShooterRocket>();
    types.Register<TowerEnemy>();
    types.Register<BulletTowerBoss>();
    types.Register<PoolTowerBullet>();
    types.Register<Turret>();
    types.Register<Canon>();
    types.Register<CanonBody>();
}

void RegisterFlyerKinds(EnemyKinds& kinds) {
    using T = CombatNames::Templates;
    // The names do not line up: the `FlyWorm` template belongs to BatEnemy, and FlyWormEnemy has
    // no wave kind here.
    kinds.Register<BatEnemy>(T::FlyWorm);
    kinds.Register<BatFollowEnemy>(T::WormFlyFollow);
    kinds.Register<FlyBoomer>(T::FlyBomber);
    kinds.Register<FlyShooterRocket>(T::FlyShooterRocket);
    // The drone takes no set-up from its spawner: it finds its own way to the player.
    kinds.Register(T::DroneOne, nullptr);
}

}  // namespace sv
