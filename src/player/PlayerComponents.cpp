/*
 * Registers the component classes for the player's shots and weapons with the ComponentTypes
 * object it is given. The public function adds the projectiles, grenade and explosion, then passes
 * the same object to a file-local helper for the weapon components, so one call covers both
 * groups.
 */
#include "player/PlayerComponents.h"

#include "platform/ComponentTypes.h"
#include "player/AutoFire.h"
#include "player/Bomb.h"
#include "player/BoxBulletF.h"
#include "player/Bullet.h"
#include "player/BulletC.h"
#include "player/BulletF.h"
#include "player/BulletL.h"
#include "player/BulletLPlus.h"
#include "player/BulletM.h"
#include "player/BulletS.h"
#include "player/ChangeWeapons.h"
#include "player/DrawLine.h"
#include "player/Explosion.h"
#include "player/HomingMissile.h"
#include "player/LookGun.h"
#include "player/Missile.h"
#include "player/PlayerShooting.h"
#include "player/ThrowSimulation.h"

namespace sv {

namespace {
void RegisterPlayerWeaponComponents(ComponentTypes& types) {
    types.Register<ChangeWeapons>();
    types.Register<PlayerShooting>();
    types.Register<AutoFire>();
    types.Register<DrawLine>();
    types.Register<LookGun>();
    // The flame's damage box rides on the character.
    types.Register<BoxBulletF>();
}
}  // namespace

void RegisterPlayerProjectileComponents(ComponentTypes& types) {
    types.Register<Bullet>();
    types.Register<BulletM>();
    types.Register<BulletL>();
    types.Register<BulletLPlus>();
    types.Register<BulletS>();
    types.Register<HomingMissile>();
    types.Register<BulletC>();
    types.Register<BulletF>();
    types.Register<BoxBulletF>();
    types.Register<Missile>();
    types.Register<ThrowSimulation>();
    types.Register<Bomb>();
    types.Register<Explosion>();
    // Without this call ChangeWeapons, PlayerShooting, AutoFire, DrawLine and LookGun would stay
    // unregistered, because the helper has internal linkage and cannot be reached from another
    // source file.
    RegisterPlayerWeaponComponents(types);
}


}  // namespace sv
