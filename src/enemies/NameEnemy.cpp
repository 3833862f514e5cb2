/*
 * Translates between enemy kinds and their template names and tells which kinds are counted. All
 * lookups read one constant table, and the name-based count goes through the name search first.
 */
#include "enemies/NameEnemy.h"

#include <array>

#include "core/CombatNames.h"

namespace sv {
namespace {

using T = CombatNames::Templates;

// A row's index is its kind's enumeration value, so rows must be added or moved together with the
// enumeration. A table left short still compiles: the rows at its end get an empty name and are
// not counted.
struct KindRow {
    std::string_view name;
    bool counted;
};

// In enumeration order.
constexpr std::array<KindRow, kNameEnemyCount> kKinds{{
    {T::EnemySpider, true},       {T::EnemyShooter1, true},  {T::Death, true},
    {T::Bomber, true},            {T::FeralGirl, false},     {T::FlyShooterRocket, true},
    {T::FlyBomber, false},        {T::FlyWorm, true},        {T::SmallWorm, false},
    {T::SmallWorm2, false},       {T::BladeEnemy, true},     {T::WormFlyFollow, true},
    {T::EnemySpiderCave, true},   {T::BladeEnemyHard, true}, {T::BomberHard, true},
    {T::EnemyShooter2, true},     {T::Berseker, true},       {T::DroneOne, true},
    {T::Tank, true},
}};

}  // namespace

std::string_view NameEnemyTemplate(NameEnemy kind) {
    int i = static_cast<int>(kind);
    // A value outside the enumeration gives an empty name instead of reading past the table.
    if (i < 0 || i >= kNameEnemyCount) return {};
    return kKinds[static_cast<std::size_t>(i)].name;
}

std::optional<NameEnemy> NameEnemyFromTemplate(std::string_view templateName) {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (kKinds[i].name == templateName) return static_cast<NameEnemy>(i);
    }
    return std::nullopt;
}

bool NameEnemyCounted(NameEnemy kind) {
    int i = static_cast<int>(kind);
    return i >= 0 && i < kNameEnemyCount && kKinds[static_cast<std::size_t>(i)].counted;
}

bool NameEnemyCounted(std::string_view templateName) {
    auto kind = NameEnemyFromTemplate(templateName);
    // A name that is not in the table is simply not counted.
    return kind && NameEnemyCounted(*kind);
}

}  // namespace sv
