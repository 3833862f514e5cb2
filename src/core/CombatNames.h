/*
 * Holds compile-time text in nested groups, plus one lookup, PoolOf, that leads from a template
 * name to a pool name. The constants guard the spelling inside the code, but it is the text that
 * gets compared, so a name arriving as data must match letter for letter, spaces and capitals
 * included. Constants of different groups can share one text, so the group tells what a name
 * stands for. There is no state and no required order of calls.
 */
#pragma once
#include <string_view>

namespace sv {

// The names by which combat objects find and hurt each other: object tags, named messages,
// pools and the templates pooled in them, and the animation events fixed in code. Senders and
// receivers use these constants so a misspelt name fails to compile instead of silently
// missing its target.
class CombatNames {
public:
    CombatNames() = delete;

    // Each text repeats its constant's name exactly, including spellings such as CanotJump and
    // CheckSpawEnemy. Respelling a text here alone would part it from objects tagged with the old
    // one.
    struct Tags {
        static constexpr std::string_view Enemy = "Enemy";
        static constexpr std::string_view HealthBoneBoss = "HealthBoneBoss";
        static constexpr std::string_view HealPlayer = "HealPlayer";
        static constexpr std::string_view Ground = "Ground";
        static constexpr std::string_view CanJump = "CanJump";
        static constexpr std::string_view CanotJump = "CanotJump";
        static constexpr std::string_view Rotate = "Rotate";
        static constexpr std::string_view Abyss = "Abyss";
        static constexpr std::string_view ActiveEnemy = "ActiveEnemy";
        static constexpr std::string_view StoneMove = "StoneMove";
        static constexpr std::string_view MissionComplete = "MissionComplete";
        static constexpr std::string_view Player = "Player";
        static constexpr std::string_view Saliva = "Saliva";
        static constexpr std::string_view CheckSpawEnemy = "CheckSpawEnemy";
        static constexpr std::string_view LockCamera = "LockCamera";
        static constexpr std::string_view SpawnItemPower = "SpawnItemPower";
        static constexpr std::string_view SubWay = "SubWay";
        static constexpr std::string_view DirectionWay = "DirectionWay";
        static constexpr std::string_view BtnJump = "BtnJump";
        static constexpr std::string_view BtnFire = "BtnFire";
        static constexpr std::string_view BtnGrenade = "BtnGrenade";
        static constexpr std::string_view BtnHeal = "BtnHeal";
        static constexpr std::string_view BtnSkill = "BtnSkill";
    };

    // Named messages; the comment gives the argument.
    struct Messages {
        // The constants carry the name alone. The argument type is recorded only in these
        // comments, so a change of type has to be made in senders and receivers together.
        static constexpr std::string_view TakeDamage = "TakeDamage";            // int damage
        // A name of its own, not a variant of TakeDamage: a receiver that answers one does not
        // thereby answer the other.
        static constexpr std::string_view TakeDamageBoss = "TakeDamageBoss";    // int damage
        // A position, not a push distance: to move something from x = 5 to x = 7 the argument is
        // 7, not 2.
        static constexpr std::string_view TakeKnockBack = "TakeKnockBack";      // float destination x
        // A float, so 1.5 seconds can be asked for. TakeSlow and TakeImmobile take whole seconds,
        // where 1.5 converted to int becomes 1.
        static constexpr std::string_view TakeFreezing = "TakeFreezing";        // float seconds
        static constexpr std::string_view TakeSlow = "TakeSlow";                // int seconds
        static constexpr std::string_view TakeImmobile = "TakeImmobile";        // int seconds
        static constexpr std::string_view SpawBullet = "SpawBullet";            // none
        static constexpr std::string_view TakeDie = "TakeDie";                  // none
        static constexpr std::string_view TargetNow = "TargetNow";              // none
        static constexpr std::string_view FindNextTargetNow = "FindNextTargetNow";  // none
        static constexpr std::string_view DamagePlayer = "DamagePlayer";        // none
        static constexpr std::string_view TakeGround = "TakeGround";            // none
        // The one message in this list with a bool; TakeGround and TakeBreak beside it take no
        // argument.
        static constexpr std::string_view TakePlayer = "TakePlayer";            // bool
        static constexpr std::string_view TakeBreak = "TakeBreak";              // none
        static constexpr std::string_view StartMove = "StartMove";              // none
        static constexpr std::string_view AddHealth = "AddHealth";              // int health points
        // The argument is a length of time in spite of the name: 0.2 means 0.2 seconds, not 0.2
        // shots per second.
        static constexpr std::string_view SetFireRate = "SetFireRate";          // float seconds
    };

    // These are the answers PoolOf can give besides empty. They are also passed straight to a
    // despawn call, as DestroyEffect does with EffectPool.
    struct Pools {
        static constexpr std::string_view ObjectPool = "ObjectPool";
        static constexpr std::string_view EnemyPool = "EnemyPool";
        static constexpr std::string_view BulletEnemyPool = "BulletEnemyPool";
        static constexpr std::string_view EffectPool = "EffectPool";
        // Has the same text as Templates::CoinCenter, so PoolOf("Coin") returns "Coin": a template
        // name goes in and a pool name comes out.
        static constexpr std::string_view Coin = "Coin";
    };

    // Adding a constant here does not pool the template: PoolOf answers from its own table in
    // CombatNames.cpp. The group comments below mirror that table, so moving a template to another
    // pool means changing both.
    struct Templates {
        // "ObjectPool": player bullets, grenade, Meii's skill pieces, effects.
        static constexpr std::string_view BulletM = "Bullet M";
        // The bullet texts have spaces that their constants cannot have, so BulletSPlus stands for
        // "Bullet S Plus". Use the constant rather than typing the text.
        static constexpr std::string_view BulletS = "Bullet S";
        static constexpr std::string_view BulletSPlus = "Bullet S Plus";
        static constexpr std::string_view BulletL = "Bullet L";
        static constexpr std::string_view BulletLPlus = "Bullet L Plus";
        static constexpr std::string_view BulletH = "Bullet H";
        static constexpr std::string_view BulletHPlus = "Bullet H Plus";
        static constexpr std::string_view BulletC = "Bullet C";
        static constexpr std::string_view BulletCPlus = "Bullet C Plus";
        // From here to Explosion3 the texts have no spaces, unlike the bullets above.
        static constexpr std::string_view SmallMissile = "SmallMissile";
        static constexpr std::string_view Grenade = "Grenade";
        static constexpr std::string_view BulletSkillMeii = "BulletSkillMeii";
        static constexpr std::string_view EffectSkillMeii = "EffectSkillMeii";
        static constexpr std::string_view EnergyOb = "EnergyOb";
        static constexpr std::string_view Explosion1 = "Explosion1";
        static constexpr std::string_view Explosion3 = "Explosion3";
        // Spaced, while Explosion1 and Explosion3 are not; PoolOf("ExplosionC") finds nothing.
        static constexpr std::string_view ExplosionC = "Explosion C";
        static constexpr std::string_view Effect1 = "Effect 1";
        // "EnemyPool": wave enemies.
        static constexpr std::string_view EnemySpider = "EnemySpider";
        // Begins with the whole of another template's name, as BomberHard and BladeEnemyHard also
        // do. Names must therefore be compared in full; a prefix test would mix the two up.
        static constexpr std::string_view EnemySpiderCave = "EnemySpiderCave";
        static constexpr std::string_view EnemyShooter1 = "EnemyShooter1";
        static constexpr std::string_view EnemyShooter2 = "EnemyShooter2";
        static constexpr std::string_view Death = "Death";
        static constexpr std::string_view Bomber = "Bomber";
        static constexpr std::string_view BomberHard = "BomberHard";
        static constexpr std::string_view BladeEnemy = "BladeEnemy";
        static constexpr std::string_view BladeEnemyHard = "BladeEnemyHard";
        static constexpr std::string_view Berseker = "Berseker";
        static constexpr std::string_view DroneOne = "DroneOne";
        static constexpr std::string_view Tank = "Tank";
        static constexpr std::string_view FeralGirl = "FeralGirl";
        static constexpr std::string_view FlyShooterRocket = "FlyShooterRocket";
        static constexpr std::string_view FlyBomber = "FlyBomber";
        static constexpr std::string_view FlyWorm = "FlyWorm";
        static constexpr std::string_view WormFlyFollow = "WormFlyFollow";
        static constexpr std::string_view SmallWorm = "SmallWorm";
        static constexpr std::string_view SmallWorm2 = "SmallWorm2";
        // "BulletEnemyPool": enemy bullets.
        static constexpr std::string_view BulletEnemyNormal = "Bullet enemy normal";
        // The text starts with a small letter although the constant does not, so
        // PoolOf("BulletTurret") comes back empty.
        static constexpr std::string_view BulletTurret = "bulletTurret";
        static constexpr std::string_view BulletFlyShooter = "BulletFlyShooter";
        static constexpr std::string_view BulletCanon1 = "Bullet Canon 1";
        // "EffectPool".
        static constexpr std::string_view DeadWorm = "DeadWorm";
        // "Coin".
        static constexpr std::string_view CoinCenter = "Coin";
        static constexpr std::string_view CoinLeft = "CoinLeft";
        static constexpr std::string_view CoinRight = "CoinRight";
    };

    // Animation-event names fixed in code (every other event name is template data).
    struct AnimationEvents {
        static constexpr std::string_view Shoot = "shoot";
        static constexpr std::string_view Bomb = "bomb";
        static constexpr std::string_view EndBomb = "endbomb";
        static constexpr std::string_view Box = "box";
        // Starts with a capital, unlike the four above, so a case-sensitive comparison does not
        // accept "explore".
        static constexpr std::string_view Explore = "Explore";
    };

    // The named pool a pooled template belongs to, or empty for a template no pool holds.
    static std::string_view PoolOf(std::string_view templateName);
};

}  // namespace sv
