/*
 * Finds the pool of a template by scanning one compile-time table of name pairs. Both sides of a
 * pair come from the constants in CombatNames, so removing or renaming a constant breaks the build
 * here, while a changed text is picked up without an edit. The table is constant, so lookups share
 * no changing state.
 */
#include "core/CombatNames.h"

#include <array>
#include <utility>

namespace sv {
namespace {

using T = CombatNames::Templates;
using P = CombatNames::Pools;

// The size is written out, so a 46th pair compiles only once the number is raised too. A template
// left out still compiles, and PoolOf then reports it as unpooled.
constexpr std::array<std::pair<std::string_view, std::string_view>, 45> kPooled = {{
    {T::BulletM, P::ObjectPool},          {T::BulletS, P::ObjectPool},
    {T::BulletSPlus, P::ObjectPool},      {T::BulletL, P::ObjectPool},
    {T::BulletLPlus, P::ObjectPool},      {T::BulletH, P::ObjectPool},
    {T::BulletHPlus, P::ObjectPool},      {T::BulletC, P::ObjectPool},
    {T::BulletCPlus, P::ObjectPool},      {T::SmallMissile, P::ObjectPool},
    {T::Grenade, P::ObjectPool},          {T::BulletSkillMeii, P::ObjectPool},
    {T::EffectSkillMeii, P::ObjectPool},  {T::EnergyOb, P::ObjectPool},
    {T::Explosion1, P::ObjectPool},       {T::Explosion3, P::ObjectPool},
    {T::ExplosionC, P::ObjectPool},       {T::Effect1, P::ObjectPool},
    {T::EnemySpider, P::EnemyPool},       {T::EnemySpiderCave, P::EnemyPool},
    {T::EnemyShooter1, P::EnemyPool},     {T::EnemyShooter2, P::EnemyPool},
    {T::Death, P::EnemyPool},             {T::Bomber, P::EnemyPool},
    {T::BomberHard, P::EnemyPool},        {T::BladeEnemy, P::EnemyPool},
    {T::BladeEnemyHard, P::EnemyPool},    {T::Berseker, P::EnemyPool},
    {T::DroneOne, P::EnemyPool},          {T::Tank, P::EnemyPool},
    {T::FeralGirl, P::EnemyPool},         {T::FlyShooterRocket, P::EnemyPool},
    {T::FlyBomber, P::EnemyPool},         {T::FlyWorm, P::EnemyPool},
    {T::WormFlyFollow, P::EnemyPool},     {T::SmallWorm, P::EnemyPool},
    {T::SmallWorm2, P::EnemyPool},        {T::BulletEnemyNormal, P::BulletEnemyPool},
    {T::BulletTurret, P::BulletEnemyPool}, {T::BulletFlyShooter, P::BulletEnemyPool},
    {T::BulletCanon1, P::BulletEnemyPool}, {T::DeadWorm, P::EffectPool},
    {T::CoinCenter, P::Coin},             {T::CoinLeft, P::Coin},
    {T::CoinRight, P::Coin},
}};

}  // namespace

// Compares whole names, case and spaces included: "Bullet M" gives "ObjectPool", but "BulletM"
// gives an empty view. The first match wins, so a name listed twice would keep its earlier pool.
// The result points at a literal and stays valid for the whole run.
std::string_view CombatNames::PoolOf(std::string_view templateName) {
    for (const auto& [name, pool] : kPooled) {
        if (name == templateName) return pool;
    }
    return {};
}

}  // namespace sv
