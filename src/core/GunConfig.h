#pragma once

namespace sv {

struct AmmoContainer;
struct GunsContainer;

// The per-gun values the shooting code reads on every shot. Starts with built-in values and is
// overwritten as soon as the gun and ammunition tables load; never saved.
class GunConfig {
public:
    GunConfig() = delete;

    static inline float M_fireRate = 0.2f;
    static inline float M_speedBullet = 3.0f;
    static inline int M_damageBullet = 2;

    static inline float S_fireRate = 0.2f;
    static inline float S_speedBullet = 3.0f;
    static inline int S_damageBullet = 2;
    static inline int S_Ammo = 1;

    static inline float SPlus_fireRate = 0.2f;
    static inline float SPlus_speedBullet = 3.0f;
    static inline int SPlus_damageBullet = 2;
    static inline int SPlus_Ammo = 1;

    static inline float L_fireRate = 0.2f;
    static inline float L_speedBullet = 3.0f;
    static inline int L_damageBullet = 2;
    static inline int L_Ammo = 1;

    static inline float LPlus_fireRate = 0.2f;
    static inline float LPlus_speedBullet = 3.0f;
    static inline int LPlus_damageBullet = 2;
    static inline int LPlus_Ammo = 1;

    static inline float C_fireRate = 0.2f;
    static inline float C_speedBullet = 3.0f;
    static inline int C_damageBullet = 2;
    static inline int C_Ammo = 1;

    static inline float CPlus_fireRate = 0.2f;
    static inline float CPlus_speedBullet = 3.0f;
    static inline int CPlus_damageBullet = 2;
    static inline int CPlus_Ammo = 1;

    // The flame has no flight speed of its own until the table gives it one.
    static inline float F_fireRate = 0.2f;
    static inline float F_speedBullet = 0.0f;
    static inline int F_damageBullet = 2;
    static inline int F_Ammo = 1;

    static inline float FPlus_fireRate = 0.2f;
    static inline float FPlus_speedBullet = 3.0f;
    static inline int FPlus_damageBullet = 2;
    static inline int FPlus_Ammo = 1;

    static inline float H_fireRate = 0.2f;
    static inline float H_speedBullet = 3.0f;
    static inline int H_damageBullet = 2;
    static inline int H_Ammo = 1;

    static inline float HPlus_fireRate = 0.1f;
    static inline float HPlus_speedBullet = 3.0f;
    static inline int HPlus_damageBullet = 4;
    static inline int HPlus_Ammo = 1;

    // By gun id 1..11; false (and nothing changed) for any other id.
    static bool SetGun(int gunID, float fireRate, float speedBullet, int damageBullet);
    // By gun id 2..11; gun M has no allowance.
    static bool SetAmmo(int gunID, int ammo);

    // Reads by gun id; an unknown id reads the start values of gun M (and an allowance of 0).
    static float FireRate(int gunID);
    static float SpeedBullet(int gunID);
    static int DamageBullet(int gunID);
    static int Ammo(int gunID);

    // Copies fire rate, bullet speed and damage of every record with an id 1..lastGunID; logs
    // "arr gun is null" for an empty table.
    static void ApplyGuns(const GunsContainer& table, int lastGunID = 11);
    // Copies CurrentAmmo of every record with an id 2..11 into that gun's allowance.
    static void ApplyAmmo(const AmmoContainer& table);

    static void RestoreStartValues();

private:
    struct Slot {
        float* fireRate;
        float* speedBullet;
        int* damageBullet;
        int* ammo;
    };
    static Slot SlotOf(int gunID);
};

}  // namespace sv
