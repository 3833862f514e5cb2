#pragma once
#include <string_view>

namespace sv {

// A gun and its Plus variant are one family: they share the damage and ammunition step
// counters, the badge and the early-unlock flag, and whatever the counters say reaches both
// guns, so buying the Plus never throws away the steps bought for the base gun (and the other
// way round). The saved gun and ammunition tables keep their layout: one record per gun id.
class GunFamilyUpgrades {
public:
    GunFamilyUpgrades() = delete;

    static constexpr int kMaxDamageLevel = 10;
    static constexpr int kMaxAmmoLevel = 10;

    struct Family {
        int baseID;
        int plusID;  // 0: gun M has no Plus
        std::string_view name;
        std::string_view plusName;
        std::string_view damageCounter;
        std::string_view ammoCounter;  // empty: gun M has no ammunition steps
        int warning;                   // the gun's badge, a WarningUpgrade value
        std::string_view unlockFlag;   // empty: gun M is always unlocked
        std::string_view plusFlag;
    };

    // The family of a base or a Plus gun id; null outside 1..11.
    static const Family* Of(int gunID);
    // The families in the inventory's order: M, H, S, F, L, C.
    static const Family* InOrder(int index);
    static constexpr int kFamilies = 6;

    // The stored counters, clamped to the steps a table has. Gun M's ammunition reads as full.
    static int DamageLevel(int gunID);
    static int AmmoLevel(int gunID);
    static bool PlusOwned(int gunID);
    static bool Unlocked(int gunID);

    // The one call for anything that changes a family: the counters as stored are written into
    // both guns' records and into GunConfig. The shop calls it when a Plus gun is bought, inside
    // the transaction that pays for it; the upgrade screen after each step.
    static void ApplyFamily(int gunID);
    // Each table's row `damage level` into both gun records and GunConfig.
    static void ApplyDamage(int gunID);
    // The ammunition row's percent on each record's own base allowance, into the record and
    // GunConfig. A record missing from the table leaves that gun's allowance as it was.
    static void ApplyAmmo(int gunID);

    // Writes a counter and its effect together (the caller holds the store's transaction).
    static void SetDamageLevel(int gunID, int level);
    static void SetAmmoLevel(int gunID, int level);

    // baseAmmo + percentIncrease / 100 × baseAmmo, the increase truncated toward zero.
    static int NumberAmmoIncreased(int baseAmmo, float percentIncrease);
};

}  // namespace sv
