#pragma once
#include <functional>
#include <string_view>

namespace sv {

class PreferenceStore;
class Wallet;

// The ammunition refills and the potion and grenade bundles that the loadout and the mini shop
// both sell: their prices, and each sale as one transaction of the save.
class SupportShop {
public:
    SupportShop() = delete;

    // Coins for filling a gun from `rounds` to `allowance`: nothing once it is full or over.
    static int RefillPrice(int bulletPrice, int allowance, int rounds);
    // Coins for one round of S, F or C at the loadout; the mini shop charges double.
    static int BulletPrice(int gunID);
    // The round allowance of S, F or C, the Plus one when the Plus gun is owned.
    static int Allowance(int gunID);
    // The stored rounds key of S, F or C, empty for other guns.
    static std::string_view RoundsKey(int gunID);
    static std::string_view UnlockKey(int gunID);

    enum class Refill { Done, Full, Short };
    // Pays for the refill and fills the gun in one transaction: the rounds reach GameContext and
    // the store, and `inPlay` hands them to the running level. Full or short, nothing changes.
    static Refill RefillGun(Wallet& wallet, PreferenceStore& store, int gunID, int price, int rounds,
                            const std::function<void(int allowance)>& inPlay);

    // Gems for a bundle of 1, 6, 14 or 45 potions or grenades; 0 for any other size.
    static int BundlePrice(int number);
    enum class Bundle { Done, Short, Unknown };
    // Pays for the bundle with `grant` inside the spend; a short balance changes nothing.
    static Bundle BuyBundle(Wallet& wallet, int number, const std::function<void()>& grant);
};

}  // namespace sv
