/*
 * Finds how far to turn the muzzle for an aim sector. A caller picks a gun's table with ForGun,
 * then passes it with the sector to RotationOf.
 */
#include "player/PosSpawBullet.h"

#include "core/GameContext.h"

namespace sv {

namespace {
// Entries pair by index with kSectors, so both arrays must keep the same order: index 10 is sector
// 285 and holds 288.76.
constexpr PosSpawBullet::Table kShared = {15.0f, 30.0f, 45.0f, 60.0f, 75.0f, 90.0f,
                                          345.0f, 330.0f, 315.0f, 300.0f, 288.76f, 270.0f};
}  // namespace

const PosSpawBullet::Table PosSpawBullet::posGunM = kShared;
const PosSpawBullet::Table PosSpawBullet::posGunL = kShared;
const PosSpawBullet::Table PosSpawBullet::posGunLPlus = kShared;
const PosSpawBullet::Table PosSpawBullet::posGunS = kShared;
const PosSpawBullet::Table PosSpawBullet::posGunF = kShared;
const PosSpawBullet::Table PosSpawBullet::posGunFPlus = kShared;
const PosSpawBullet::Table PosSpawBullet::posGunC = kShared;

float PosSpawBullet::RotationOf(const Table& table, int sector) {
    for (std::size_t i = 0; i < kSectors.size(); ++i) {
        if (kSectors[i] == sector) return table[i];
    }
    return 0.0f;
}

// S Plus and C Plus share their base gun's table, and an id without a case gets the M table, so a
// valid reference comes back for every id.
const PosSpawBullet::Table& PosSpawBullet::ForGun(int gunID) {
    switch (gunID) {
        case GameContext::GUN_L: return posGunL;
        case GameContext::GUN_L_PLUS: return posGunLPlus;
        case GameContext::GUN_S:
        case GameContext::GUN_S_PLUS: return posGunS;
        case GameContext::GUN_F: return posGunF;
        case GameContext::GUN_F_PLUS: return posGunFPlus;
        case GameContext::GUN_C:
        case GameContext::GUN_C_PLUS: return posGunC;
        default: return posGunM;
    }
}

}  // namespace sv
