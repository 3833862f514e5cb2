/*
 * Maps a gun id to that gun's static values through one switch, so setters, getters and table
 * copies share a single id mapping. ApplyGuns and ApplyAmmo push table records through the
 * setters, and the getters read the same statics back. The values are shared by the whole program,
 * so a change is seen by the next read.
 */
#include "core/GunConfig.h"

#include "core/AmmoContainer.h"
#include "core/GameContext.h"
#include "core/GunsContainer.h"
#include "platform/Log.h"

namespace sv {

// The pointers lead to the statics themselves, so writing through a slot changes the live value.
// Gun M has a null ammo pointer, and an unknown id has four nulls.
GunConfig::Slot GunConfig::SlotOf(int gunID) {
    switch (gunID) {
        case GameContext::GUN_M: return {&M_fireRate, &M_speedBullet, &M_damageBullet, nullptr};
        case GameContext::GUN_S: return {&S_fireRate, &S_speedBullet, &S_damageBullet, &S_Ammo};
        case GameContext::GUN_S_PLUS: return {&SPlus_fireRate, &SPlus_speedBullet, &SPlus_damageBullet, &SPlus_Ammo};
        case GameContext::GUN_F: return {&F_fireRate, &F_speedBullet, &F_damageBullet, &F_Ammo};
        case GameContext::GUN_F_PLUS: return {&FPlus_fireRate, &FPlus_speedBullet, &FPlus_damageBullet, &FPlus_Ammo};
        case GameContext::GUN_C: return {&C_fireRate, &C_speedBullet, &C_damageBullet, &C_Ammo};
        case GameContext::GUN_L: return {&L_fireRate, &L_speedBullet, &L_damageBullet, &L_Ammo};
        case GameContext::GUN_L_PLUS: return {&LPlus_fireRate, &LPlus_speedBullet, &LPlus_damageBullet, &LPlus_Ammo};
        case GameContext::GUN_H: return {&H_fireRate, &H_speedBullet, &H_damageBullet, &H_Ammo};
        case GameContext::GUN_H_PLUS: return {&HPlus_fireRate, &HPlus_speedBullet, &HPlus_damageBullet, &HPlus_Ammo};
        case GameContext::GUN_C_PLUS: return {&CPlus_fireRate, &CPlus_speedBullet, &CPlus_damageBullet, &CPlus_Ammo};
        default: return {nullptr, nullptr, nullptr, nullptr};
    }
}

bool GunConfig::SetGun(int gunID, float fireRate, float speedBullet, int damageBullet) {
    const Slot slot = SlotOf(gunID);
    // One check covers all three writes, because SlotOf sets these pointers together or not at
    // all.
    if (!slot.fireRate) return false;
    *slot.fireRate = fireRate;
    *slot.speedBullet = speedBullet;
    *slot.damageBullet = damageBullet;
    return true;
}

bool GunConfig::SetAmmo(int gunID, int ammo) {
    const Slot slot = SlotOf(gunID);
    // Refuses gun M as well as unknown ids, since both come back with no ammo pointer.
    if (!slot.ammo) return false;
    *slot.ammo = ammo;
    return true;
}

float GunConfig::FireRate(int gunID) {
    const Slot slot = SlotOf(gunID);
    return slot.fireRate ? *slot.fireRate : 0.2f;
}

float GunConfig::SpeedBullet(int gunID) {
    const Slot slot = SlotOf(gunID);
    return slot.speedBullet ? *slot.speedBullet : 3.0f;
}

int GunConfig::DamageBullet(int gunID) {
    const Slot slot = SlotOf(gunID);
    return slot.damageBullet ? *slot.damageBullet : 2;
}

int GunConfig::Ammo(int gunID) {
    const Slot slot = SlotOf(gunID);
    return slot.ammo ? *slot.ammo : 0;
}

void GunConfig::ApplyGuns(const GunsContainer& table, int lastGunID) {
    if (table.guns.empty()) {
        Log::Info("arr gun is null");
        return;
    }
    // Records are applied in list order, so the later of two with the same id wins. A gun with no
    // record keeps its current values.
    for (const Gun& gun : table.guns) {
        if (gun.GunID < GameContext::GUN_M || gun.GunID > lastGunID) continue;
        SetGun(gun.GunID, gun.FireRate, gun.SpeedBullet, gun.DamageBullet);
    }
}

void GunConfig::ApplyAmmo(const AmmoContainer& table) {
    for (const AmmoData& ammo : table.ammos) {
        if (ammo.GunID == GameContext::GUN_M) continue;
        SetAmmo(ammo.GunID, ammo.CurrentAmmo);
    }
}

// The loop needs the gun ids to be contiguous from GUN_M to GUN_C_PLUS. SetAmmo simply returns
// false for gun M.
void GunConfig::RestoreStartValues() {
    for (int id = GameContext::GUN_M; id <= GameContext::GUN_C_PLUS; ++id) {
        SetGun(id, 0.2f, 3.0f, 2);
        SetAmmo(id, 1);
    }
    // These three start values differ from the common ones, so they must be set after the loop,
    // and kept equal to the header's initializers.
    F_speedBullet = 0.0f;
    HPlus_fireRate = 0.1f;
    HPlus_damageBullet = 4;
}

}  // namespace sv
