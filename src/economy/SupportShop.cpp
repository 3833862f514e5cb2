/*
 * Prices and sells gun refills and fixed-size bundles, keeping no state of its own. The caller
 * works out a refill's price and current rounds and hands both to RefillGun, which takes the price
 * as given and checks only for a full gun and a short balance. Both sales pass their effect to the
 * wallet as a callback and report the wallet's answer, so the goods are handed over through the
 * spend and not after it.
 */
#include "economy/SupportShop.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/ShopContext.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"

namespace sv {

using K = PlayerPrefContext;
using G = GameContext;

int SupportShop::RefillPrice(int bulletPrice, int allowance, int rounds) {
    // Rounds at or over the allowance are a full gun: a refill never pays the player back.
    if (rounds >= allowance) return 0;
    // The product is taken in 64 bits and then capped at the int maximum, and a negative price
    // counts as zero, so the result is never negative. At 10 coins a round, a gun holding 40 of
    // 100 rounds costs 600.
    const std::int64_t price = std::int64_t{std::max(0, bulletPrice)} * (std::int64_t{allowance} - rounds);
    return static_cast<int>(std::min<std::int64_t>(price, std::numeric_limits<int>::max()));
}

int SupportShop::BulletPrice(int gunID) {
    switch (gunID) {
        case G::GUN_S: return ShopContext::priceAmmoGunS;
        case G::GUN_F: return ShopContext::priceAmmoGunF;
        case G::GUN_C: return ShopContext::priceAmmoGunC;
        default: return 10;
    }
}

int SupportShop::Allowance(int gunID) {
    switch (gunID) {
        case G::GUN_S: return G::isUnlockGunSPlus ? GunConfig::SPlus_Ammo : GunConfig::S_Ammo;
        case G::GUN_F: return G::isUnlockGunFPlus ? GunConfig::FPlus_Ammo : GunConfig::F_Ammo;
        case G::GUN_C: return G::isUnlockGunCPlus ? GunConfig::CPlus_Ammo : GunConfig::C_Ammo;
        default: return 0;
    }
}

std::string_view SupportShop::RoundsKey(int gunID) {
    switch (gunID) {
        case G::GUN_S: return K::CURRENT_AMMOR_GUN_S;
        case G::GUN_F: return K::CURRENT_AMMOR_GUN_F;
        case G::GUN_C: return K::CURRENT_AMMOR_GUN_C;
        default: return {};
    }
}

std::string_view SupportShop::UnlockKey(int gunID) {
    switch (gunID) {
        case G::GUN_S: return K::GUN_S_UNLOCK;
        case G::GUN_F: return K::GUN_F_UNLOCK;
        case G::GUN_C: return K::GUN_C_UNLOCK;
        case G::GUN_L: return K::GUN_L_UNLOCK;
        case G::GUN_H: return K::GUN_H_UNLOCK;
        default: return {};
    }
}

SupportShop::Refill SupportShop::RefillGun(Wallet& wallet, PreferenceStore& store, int gunID, int price, int rounds,
                                           const std::function<void(int)>& inPlay) {
    const int allowance = Allowance(gunID);
    // A gun without a rounds key is reported as full, which also keeps it away from the default
    // branch below that fills C.
    if (rounds >= allowance || RoundsKey(gunID).empty()) return Refill::Full;
    if (wallet.Coins() < price) return Refill::Short;
    const bool paid = wallet.MinusCoin(price, [&] {
        switch (gunID) {
            case G::GUN_S: G::currentBulletGunS = allowance; break;
            case G::GUN_F: G::currentBulletGunF = allowance; break;
            default: G::currentBulletGunC = allowance; break;
        }
        store.SetInt(RoundsKey(gunID), allowance);
        if (inPlay) inPlay(allowance);
    });
    return paid ? Refill::Done : Refill::Short;
}

int SupportShop::BundlePrice(int number) {
    switch (number) {
        case 1: return 9;
        case 6: return 45;
        case 14: return 90;
        case 45: return 270;
        default: return 0;
    }
}

SupportShop::Bundle SupportShop::BuyBundle(Wallet& wallet, int number, const std::function<void()>& grant) {
    const int price = BundlePrice(number);
    // The zero price of an unlisted size is caught before the balance is looked at, so such a
    // purchase never reaches the wallet as a free one.
    if (price <= 0) return Bundle::Unknown;
    if (wallet.Gems() < price) return Bundle::Short;
    return wallet.MinusGem(price, grant) ? Bundle::Done : Bundle::Short;
}

}  // namespace sv
