/*
 * Fills two tables: the component types that templates and level files can name, and the wave
 * kinds that spawners look up by template name. RegisterEnemyComponents does both, handing flyers,
 * bosses and traps to their own registration functions and finishing with the kinds. A new enemy
 * that waves should spawn needs an entry in each table, while shots, hit boxes and helpers need
 * only the first.
 */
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
#include "enemies/BossComponents.h"
#include "enemies/FlyerComponents.h"
#include "enemies/HardLevel.h"
#include "enemies/PuppetAnimEnemy.h"
#include "enemies/PuppetAnimEnemyDeath.h"
#include "enemies/PuppetAnimationEnemy.h"
#include "enemies/TestEnemy.h"
#include "enemies/TrapComponents.h"
#include "enemies/TurretBullet.h"
// The ground kinds, their shots and their local pools.
#include "enemies/BersekerEnemy.h"
#include "enemies/BladeEnemy.h"
#include "enemies/BomBomber.h"
#include "enemies/Bomber.h"
#include "enemies/BurrowWorm.h"
#include "enemies/CheckGroundWorm.h"
#include "enemies/CheckPlayerFeral.h"
#include "enemies/FeralGirl.h"
#include "enemies/LairWormEnemy.h"
#include "enemies/PoolSavila.h"
#include "enemies/SalivaBullet.h"
#include "enemies/SmallWorm.h"
#include "enemies/TankEnemy.h"
#include "platform/ComponentTypes.h"

namespace sv {

// Registration goes by class, so a derived class needs its own line even when its base is listed,
// as Enemy1 does beside Enemys.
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
    // Bosses are added as components only; RegisterEnemyKinds has no matching call for them.
    RegisterBossComponents(types);
    // The ground kinds, their shots and their local pools.
    types.Register<BersekerEnemy>();
    types.Register<BladeEnemy>();
    types.Register<Bomber>();
    types.Register<BomBomber>();
    types.Register<BurrowWorm>();
    types.Register<SmallWorm>();
    types.Register<SalivaBullet>();
    types.Register<CheckGroundWorm>();
    types.Register<LairWormEnemy>();
    types.Register<TankEnemy>();
    types.Register<FeralGirl>();
    types.Register<CheckPlayerFeral>();
    types.Register<PoolSavila>();
    // The traps, hazards and crates.
    RegisterTrapComponents(types);
    // The kinds go into the global table here, while the component types go into the one passed
    // in.
    RegisterEnemyKinds(EnemyKinds::Global());
}

// Takes the table as a parameter, so another one than the global can be filled with the same
// kinds.
void RegisterEnemyKinds(EnemyKinds& kinds) {
    using T = CombatNames::Templates;
    // One class may stand behind several templates; the two spiders share their code and can
    // differ only in what their templates set. The class given must be the one that template
    // carries, since the name alone doesn't tie them together.
    kinds.Register<Enemy1>(T::EnemySpider);
    kinds.Register<Enemy1>(T::EnemySpiderCave);
    kinds.Register<EnemyShooter1>(T::EnemyShooter1);
    kinds.Register<EnemyShooter1>(T::EnemyShooter2);
    kinds.Register<Death>(T::Death);
    // The ground kinds. Bombers, blades and tanks are set up by the spawner's side; the rest
    // come as their template made them (a copy taken again resets itself).
    kinds.Register<Bomber>(T::Bomber);
    kinds.Register<Bomber>(T::BomberHard);
    kinds.Register<BladeEnemy>(T::BladeEnemy);
    kinds.Register<BladeEnemy>(T::BladeEnemyHard);
    kinds.Register<TankEnemy>(T::Tank);
    // These pass nullptr where the others name a class, so no set-up from the wave order is tied
    // to them. A kind that must take its side or health from the order belongs in the typed list
    // above instead.
    for (std::string_view name : {T::Berseker, T::FeralGirl, T::SmallWorm, T::SmallWorm2}) {
        kinds.Register(name, nullptr);
    }
    // The flyers.
    RegisterFlyerKinds(kinds);
}

}  // namespace sv
