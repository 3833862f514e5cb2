#include "enemies/EnemyComponents.h"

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
#include "enemies/EnemyManager.h"
#include "enemies/EnemyShooter1.h"
#include "enemies/Enemys.h"
#include "enemies/FlyFrameGeneral.h"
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
}

}  // namespace sv
