/*
 * Turns the step counters in the preference store into the fire rate, bullet speed, damage and
 * ammunition of a gun and its Plus. Either id leads to the same family row, which names the store
 * keys; the counter picks a row of the upgrade tables, and its values go into the saved records of
 * both guns and into GunConfig. The two setters store the counter before applying it, because the
 * Apply methods read it back from the store. An id outside the families reads as level 0, not
 * owned and locked, and applying or setting it does nothing.
 */
#include "economy/GunFamilyUpgrades.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataGun.h"
#include "core/StoreAccess.h"
#include "economy/UpgradeTables.h"
#include "platform/Log.h"

namespace sv {

using K = PlayerPrefContext;

namespace {

// InOrder exposes this order, so moving a row moves the gun in the inventory. An empty key or a
// plusID of 0 marks something the family lacks, and the methods below test for that before using
// it.
constexpr std::array<GunFamilyUpgrades::Family, GunFamilyUpgrades::kFamilies> kAllFamilies{{
    {GameContext::GUN_M, 0, "GunM", "", K::NUMBER_DAMAGE_UPGRADE_GUN_M, "", 3, "", ""},
    {GameContext::GUN_H, GameContext::GUN_H_PLUS, "GunH", "GunHPlus", K::NUMBER_DAMAGE_UPGRADE_GUN_H,
     K::NUMBER_AMMO_UPGRADE_GUN_H, 4, K::GUN_H_UNLOCK, K::GUN_H_PLUS_UNLOCK},
    {GameContext::GUN_S, GameContext::GUN_S_PLUS, "GunS", "GunSPlus", K::NUMBER_DAMAGE_UPGRADE_GUN_S,
     K::NUMBER_AMMO_UPGRADE_GUN_S, 6, K::GUN_S_UNLOCK, K::GUN_S_PLUS_UNLOCK},
    {GameContext::GUN_F, GameContext::GUN_F_PLUS, "GunF", "GunFPlus", K::NUMBER_DAMAGE_UPGRADE_GUN_F,
     K::NUMBER_AMMO_UPGRADE_GUN_F, 5, K::GUN_F_UNLOCK, K::GUN_F_PLUS_UNLOCK},
    {GameContext::GUN_L, GameContext::GUN_L_PLUS, "GunL", "GunLPlus", K::NUMBER_DAMAGE_UPGRADE_GUN_L,
     K::NUMBER_AMMO_UPGRADE_GUN_L, 7, K::GUN_L_UNLOCK, K::GUN_L_PLUS_UNLOCK},
    {GameContext::GUN_C, GameContext::GUN_C_PLUS, "GunC", "GunCPlus", K::NUMBER_DAMAGE_UPGRADE_GUN_C,
     K::NUMBER_AMMO_UPGRADE_GUN_C, 8, K::GUN_C_UNLOCK, K::GUN_C_PLUS_UNLOCK},
}};

// The family's guns that exist: the base, and the Plus when there is one.
template <class Each>
void ForEachGun(const GunFamilyUpgrades::Family& f, Each each) {
    each(f.baseID, f.name);
    if (f.plusID != 0) each(f.plusID, f.plusName);
}

}  // namespace

const GunFamilyUpgrades::Family* GunFamilyUpgrades::Of(int gunID) {
    for (const Family& f : kAllFamilies) {
        // Id 0 is refused first because gun M's plusID is 0 and would match it.
        if (gunID != 0 && (f.baseID == gunID || f.plusID == gunID)) return &f;
    }
    return nullptr;
}

const GunFamilyUpgrades::Family* GunFamilyUpgrades::InOrder(int index) {
    return index >= 0 && index < kFamilies ? &kAllFamilies[static_cast<std::size_t>(index)] : nullptr;
}

int GunFamilyUpgrades::DamageLevel(int gunID) {
    const Family* f = Of(gunID);
    // Keeps an out-of-range counter usable as a row index: a stored 14 reads as 10 and a -2 as 0.
    return f ? std::clamp(StoreAccess::GetInt(f->damageCounter), 0, kMaxDamageLevel) : 0;
}

int GunFamilyUpgrades::AmmoLevel(int gunID) {
    const Family* f = Of(gunID);
    if (!f) return 0;
    // With no steps to buy, the level reads as full rather than as 0.
    if (f->ammoCounter.empty()) return kMaxAmmoLevel;
    return std::clamp(StoreAccess::GetInt(f->ammoCounter), 0, kMaxAmmoLevel);
}

bool GunFamilyUpgrades::PlusOwned(int gunID) {
    const Family* f = Of(gunID);
    return f && !f->plusFlag.empty() && StoreAccess::GetInt(f->plusFlag) == 1;
}

bool GunFamilyUpgrades::Unlocked(int gunID) {
    const Family* f = Of(gunID);
    // A family without an unlock key counts as unlocked from the start.
    return f && (f->unlockFlag.empty() || StoreAccess::GetInt(f->unlockFlag) == 1);
}

int GunFamilyUpgrades::NumberAmmoIncreased(int baseAmmo, float percentIncrease) {
    // A base of 25 at 10 percent gives an increase of 2.5, cut to 2, so the result is 27.
    const float increase = percentIncrease / 100.0f * static_cast<float>(baseAmmo);
    return baseAmmo + static_cast<int>(increase);
}

void GunFamilyUpgrades::ApplyDamage(int gunID) {
    const Family* f = Of(gunID);
    if (!f) return;
    const int level = DamageLevel(gunID);
    // The stored table is the truth a step is added to; whatever is in memory may be older. A
    // downloaded table for this run stays in memory: the holder keeps it out of the save.
    if (!SaveDataGun::RemoteTableActive()) SaveDataGun::LoadDataGuns();
    // A reference, not a copy: the edits below change the holder's own table, which is then saved
    // whole.
    GunsContainer& table = SaveDataGun::gunContainer;
    bool changed = false;
    ForEachGun(*f, [&](int id, std::string_view name) {
        const GunUpgradeContainer steps = UpgradeTables::GunSteps(id);
        // The level is the row index, so levels 0 to 10 need 11 rows. A shorter table skips this
        // gun, while its partner is still tried with its own steps.
        if (level >= static_cast<int>(steps.listGunUpgrade.size())) {
            Log::Warning("gun " + std::to_string(id) + " has no damage step " + std::to_string(level));
            return;
        }
        const GunUpgrade& row = steps.listGunUpgrade[static_cast<std::size_t>(level)];
        // GunConfig is updated before the record is looked up, so a gun missing from the table
        // still plays with the new values, though nothing is saved for it.
        GunConfig::SetGun(id, row.FireRate, row.SpeedBullet, row.DamageBullet);
        auto record = std::find_if(table.guns.begin(), table.guns.end(), [&](const Gun& g) { return g.GunID == id; });
        if (record == table.guns.end()) return;
        // A name already in the record wins; the family's name only fills an empty one.
        const std::string keptName = record->GunName.empty() ? std::string(name) : record->GunName;
        *record = Gun{id, keptName, row.FireRate, row.SpeedBullet, row.DamageBullet};
        changed = true;
    });
    // Saved once after both guns are done, and not at all when neither record was changed.
    if (changed) SaveDataGun::SaveOverideGun(table);
}

void GunFamilyUpgrades::ApplyAmmo(int gunID) {
    const Family* f = Of(gunID);
    if (!f || f->ammoCounter.empty()) return;
    const int level = AmmoLevel(gunID);
    const AmmoUpgradeContainer steps = UpgradeTables::AmmoSteps();
    if (level >= static_cast<int>(steps.listAmmoUpgrade.size())) {
        Log::Warning("the ammunition table has no step " + std::to_string(level));
        return;
    }
    const int percent = steps.listAmmoUpgrade[static_cast<std::size_t>(level)].PercentIncrease;
    SaveDataAmmo::LoadDataAmmo();
    AmmoContainer& table = SaveDataAmmo::ammoDataContainer;
    bool changed = false;
    ForEachGun(*f, [&](int id, std::string_view) {
        auto record = std::find_if(table.ammos.begin(), table.ammos.end(), [&](const AmmoData& a) { return a.GunID == id; });
        if (record == table.ammos.end()) return;
        // Starts from BaseAmmo, not from the current allowance, so applying a level again does not
        // add up: a base of 100 at 20 percent gives 120 each time.
        record->CurrentAmmo = NumberAmmoIncreased(record->BaseAmmo, static_cast<float>(percent));
        Log::Info("base ammo " + std::to_string(record->BaseAmmo) + "  percent " + std::to_string(percent) +
                  " current ammo " + std::to_string(record->CurrentAmmo));
        // Reached only when the gun has a record, because the allowance is worked out from the
        // record's base; ApplyDamage needs no such base.
        GunConfig::SetAmmo(id, record->CurrentAmmo);
        changed = true;
    });
    if (changed) SaveDataAmmo::SaveOverideAmmoData(table);
}

void GunFamilyUpgrades::ApplyFamily(int gunID) {
    ApplyDamage(gunID);
    ApplyAmmo(gunID);
}

void GunFamilyUpgrades::SetDamageLevel(int gunID, int level) {
    const Family* f = Of(gunID);
    if (!f) return;
    StoreAccess::SetInt(f->damageCounter, std::clamp(level, 0, kMaxDamageLevel));
    ApplyDamage(gunID);
}

void GunFamilyUpgrades::SetAmmoLevel(int gunID, int level) {
    const Family* f = Of(gunID);
    // Without a counter key there is nowhere to store a level, so the call ends before the write.
    if (!f || f->ammoCounter.empty()) return;
    StoreAccess::SetInt(f->ammoCounter, std::clamp(level, 0, kMaxAmmoLevel));
    ApplyAmmo(gunID);
}

}  // namespace sv
