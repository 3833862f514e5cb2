#include "enemies/EnemyComponents.h"

#include "core/CombatNames.h"
#include "enemies/AttackBoxEnemy.h"
#include "enemies/BoneTakeDamageEnemy.h"
#include "enemies/BoxDameEnemyDeath.h"
#include "enemies/BulletEnemyNormal.h"
#include "enemies/BulletGeneral.h"
#include "enemies/DamageEnemy.h"
#include "enemies/DamageEnemyBone.h"
#include "enemies/Death.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyFlyGeneral.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyShooter1.h"
#include "enemies/Enemys.h"
#include "enemies/FlyFrameGeneral.h"
#include "enemies/FlyerComponents.h"
#include "enemies/HardLevel.h"
#include "enemies/PuppetAnimEnemy.h"
#include "enemies/PuppetAnimEnemyDeath.h"
#include "enemies/PuppetAnimationEnemy.h"
#include "enemies/TestEnemy.h"
#include "enemies/TurretBullet.h"
#include "platform/ComponentTypes.h"

namespace sv {

void RegisterEnemyComponents(ComponentTypes& types) {
    types.Register<HardLevel>();
    types.Register<EnemyGeneral>();
    types.Register<EnemyFlyGeneral>();
    types.Register<FlyFrameGeneral>();
    types.Register<DamageEnemy>();
    types.Register<DamageEnemyBone>();
    types.Register<AttackBoxEnemy>();
    types.Register<BoneTakeDamageEnemy>();
    types.Register<BulletEnemyNormal>();
    types.Register<BulletGeneral>();
    types.Register<TurretBullet>();
    types.Register<EnemyManager>();
    types.Register<TestEnemy>();
    types.Register<Enemys>();
    types.Register<Enemy1>();
    types.Register<EnemyShooter1>();
    types.Register<Death>();
    types.Register<PuppetAnimationEnemy>();
    types.Register<PuppetAnimEnemy>();
    types.Register<PuppetAnimEnemyDeath>();
    types.Register<BoxDameEnemyDeath>();
    // The flyers and gun emplacements.
    RegisterFlyerComponents(types);
    RegisterEnemyKinds(EnemyKinds::Global());
}

void RegisterEnemyKinds(EnemyKinds& kinds) {
    using T = CombatNames::Templates;
    kinds.Register<Enemy1>(T::EnemySpider);
    kinds.Register<Enemy1>(T::EnemySpiderCave);
    kinds.Register<EnemyShooter1>(T::EnemyShooter1);
    kinds.Register<EnemyShooter1>(T::EnemyShooter2);
    kinds.Register<Death>(T::Death);
    // Kinds of the general base whose own classes come later take the base's set-up meanwhile.
    for (std::string_view name : {T::Bomber, T::BomberHard, T::BladeEnemy, T::BladeEnemyHard}) {
        kinds.Register<EnemyGeneral>(name);
    }
    // The flyers.
    RegisterFlyerKinds(kinds);
}

}  // namespace sv
