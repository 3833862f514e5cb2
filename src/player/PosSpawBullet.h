#pragma once
#include <array>

namespace sv {

// The muzzle rotation of each aim sector, per gun. The sectors are, in order, 15, 30, 45, 60,
// 75, 90, 345, 330, 315, 300, 285, 270 degrees; the 285 sector turns the muzzle a little
// steeper than its name so the shot meets the pose's barrel.
class PosSpawBullet {
public:
    PosSpawBullet() = delete;

    static constexpr std::array<int, 12> kSectors = {15, 30, 45, 60, 75, 90, 345, 330, 315, 300, 285, 270};
    using Table = std::array<float, 12>;

    static const Table posGunM;
    static const Table posGunL;
    static const Table posGunLPlus;
    static const Table posGunS;
    static const Table posGunF;
    static const Table posGunFPlus;
    static const Table posGunC;

    // The table's rotation for a sector (0 for sector 0 or one the table does not list).
    static float RotationOf(const Table& table, int sector);
    // The table used by the gun with that id.
    static const Table& ForGun(int gunID);
};

}  // namespace sv
