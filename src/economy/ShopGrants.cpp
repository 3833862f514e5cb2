/*
 * Turns products and Plus guns into the preference flags, balances and stamps that stand for them.
 * GrantStoreProduct opens a transaction and runs the product's case, which sets entitlements,
 * credits currency or starts a timed term. UnlockPlusGun serves both the gem-priced guns and the
 * two pouches that include a gun. Some grants also set GameContext flags in memory, which have to
 * agree with what was saved.
 */
#include "economy/ShopGrants.h"

#include <array>

#include "core/CacheGame.h"
#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "economy/GunFamilyUpgrades.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using G = GameContext;

// One row per Plus gun, with its price in gems. `flag` and `baseFlag` are preference keys, while
// `owned` points at the GameContext variable that mirrors `flag` in memory.
struct PlusGun {
    int id;
    int base;
    int price;
    std::string_view flag;
    std::string_view baseFlag;
    bool* owned;
};

const std::array<PlusGun, 5>& PlusGuns() {
    static const std::array<PlusGun, 5> guns = {{
        {G::GUN_H_PLUS, G::GUN_H, 300, K::GUN_H_PLUS_UNLOCK, K::GUN_H_UNLOCK, &G::isUnlockGunHPlus},
        {G::GUN_S_PLUS, G::GUN_S, 500, K::GUN_S_PLUS_UNLOCK, K::GUN_S_UNLOCK, &G::isUnlockGunSPlus},
        {G::GUN_F_PLUS, G::GUN_F, 700, K::GUN_F_PLUS_UNLOCK, K::GUN_F_UNLOCK, &G::isUnlockGunFPlus},
        {G::GUN_L_PLUS, G::GUN_L, 1000, K::GUN_L_PLUS_UNLOCK, K::GUN_L_UNLOCK, &G::isUnlockGunLPlus},
        {G::GUN_C_PLUS, G::GUN_C, 1000, K::GUN_C_PLUS_UNLOCK, K::GUN_C_UNLOCK, &G::isUnlockGunCPlus},
    }};
    return guns;
}

// Points into the static table, so the result stays valid; an id outside it gives null, which the
// functions below turn into false, 0 or no action.
const PlusGun* Plus(int id) {
    for (const PlusGun& g : PlusGuns()) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

// The order must follow the Position enum, because the index in this array is the catalogue
// position in both directions of the lookup.
constexpr std::array<std::string_view, ShopGrants::kProducts> kNames = {
    "Remove Ads", "x2 Coin Reward", "Gem shards", "Bag of Gems", "Box of Gems", "Chest of Gems",
    "Starter Coin Pouch", "Starter Offer Coin Pouch", "Starter Coins", "Daily Coin Chest"};

// A negative saved balance counts as 0, so -50 plus 200 gives 200. The sum is made in 64 bits, so
// a balance near the int limit reaches ClampBalance without overflowing.
void Credit(PreferenceStore& store, std::string_view key, int amount) {
    const std::int64_t now = std::max(0, store.GetInt(key));
    store.SetInt(key, CacheGame::ClampBalance(now + amount));
}

}  // namespace

std::string_view ShopGrants::ProductName(int position) {
    return position >= 0 && position < kProducts ? kNames[static_cast<std::size_t>(position)] : std::string_view{};
}

int ShopGrants::PositionOf(std::string_view productName) {
    for (int i = 0; i < kProducts; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == productName) return i;
    }
    return -1;
}

int ShopGrants::GemsOfPack(int position) {
    switch (position) {
        case GemShards: return 200;
        case BagOfGems: return 550;
        case BoxOfGems: return 1200;
        case ChestOfGems: return 2600;
        default: return 0;
    }
}

bool ShopGrants::IsPlusGun(int plusGunID) { return Plus(plusGunID) != nullptr; }
int ShopGrants::PlusGunPrice(int plusGunID) { return Plus(plusGunID) ? Plus(plusGunID)->price : 0; }
int ShopGrants::BaseGunOf(int plusGunID) { return Plus(plusGunID) ? Plus(plusGunID)->base : 0; }

bool ShopGrants::PlusGunOwned(const PreferenceStore& store, int plusGunID) {
    const PlusGun* g = Plus(plusGunID);
    // The value must equal GUN_PLUS_UNLOCK exactly; the base gun's flag plays no part in
    // ownership.
    return g && store.GetInt(g->flag) == K::GUN_PLUS_UNLOCK;
}

void ShopGrants::UnlockPlusGun(PreferenceStore& store, int plusGunID) {
    const PlusGun* g = Plus(plusGunID);
    if (!g) return;
    store.SetInt(g->flag, K::GUN_PLUS_UNLOCK);
    store.SetInt(g->baseFlag, 1);
    *g->owned = true;
    // The Plus gun starts with its family's upgrades, written while the purchase's transaction
    // is still open.
    GunFamilyUpgrades::ApplyFamily(plusGunID);
}

void ShopGrants::ReadPlusFlags(const PreferenceStore& store) {
    // Assigns true and false alike, so a flag left set in memory is cleared when the store does
    // not have it.
    for (const PlusGun& g : PlusGuns()) *g.owned = store.GetInt(g.flag) == K::GUN_PLUS_UNLOCK;
}

bool ShopGrants::GordonOwned(const PreferenceStore& store) { return store.GetInt(K::CHAR_GORDON_UNLOCK) == 1; }

bool ShopGrants::StoreProductOwned(const PreferenceStore& store, int position) {
    switch (position) {
        case RemoveAds: return store.GetInt(K::REMOVE_ADS) == 1;
        case X2CoinReward: return store.GetInt(K::X2_COIN_REWARD) == 1;
        case StarterCoinPouch: return store.GetInt(K::STARTER_COIN_PACK) == 1;
        case StarterOfferCoinPouch: return store.GetInt(K::STRING_STARTER_OFFER) == 1;
        case StarterCoins: return store.GetInt(K::STARTER_COINS) == 1;
        case DailyCoinChest: return store.GetInt(K::DAILY_COINS_CHEST) == 1;
        // Gem packs end here, which lets them be bought any number of times.
        default: return false;
    }
}

void ShopGrants::WriteFlagAndStamp(PreferenceStore& store, std::string_view flagKey, std::string_view stampKey,
                                   std::int64_t now) {
    // GrantStoreProduct already holds a transaction when it calls this, so the store's
    // transactions must be able to nest.
    PreferenceStore::Transaction both(store);
    store.SetInt(flagKey, 1);
    store.SetString(stampKey, DateTimeText::Encode(now));
}

PurchaseGrants::Result ShopGrants::GrantStoreProduct(PreferenceStore& store, int position, bool redelivered,
                                                     std::int64_t now) {
    using R = PurchaseGrants::Result;
    // Held by scope, so each return below ends it after the writes of its own case.
    PreferenceStore::Transaction grant(store);
    switch (position) {
        case RemoveAds:
            // Written on a redelivery as well: setting the flag twice does no harm, and only the
            // returned result differs.
            store.SetInt(K::REMOVE_ADS, 1);
            return redelivered ? R::EntitlementRestored : R::Granted;
        case X2CoinReward:
            // Leaves before any write, so a redelivery cannot restart the seven days with a new
            // stamp.
            if (redelivered) return R::EntitlementRestored;
            WriteFlagAndStamp(store, K::X2_COIN_REWARD, K::SAVE_DAY_BUY_X2_COIN, now);
            // The end lies seven days of ticks after `now`. RunClocks keeps an end time that
            // decodes, and judges expiry by the purchase stamp.
            store.SetString(K::SAVE_END_TIME_X2_COIN, DateTimeText::Encode(now + kX2CoinDays * DateTimeText::kTicksPerDay));
            G::isX2Coins = true;
            return R::Granted;
        case GemShards:
        case BagOfGems:
        case BoxOfGems:
        case ChestOfGems:
            if (redelivered) return R::EntitlementRestored;
            Credit(store, K::TOTAL_GEM, GemsOfPack(position));
            return R::Granted;
        case StarterCoinPouch:
            store.SetInt(K::STARTER_COIN_PACK, 1);
            store.SetInt(K::REMOVE_ADS, 1);
            UnlockPlusGun(store, G::GUN_H_PLUS);
            // This check divides the case: the entitlements above it are written on each delivery,
            // the currency below only when the purchase is not a redelivery, so the 25000 coins
            // are not paid twice. The other two starter products are laid out the same way.
            if (redelivered) return R::EntitlementRestored;
            Credit(store, K::TOTAL_COIN, 25000);
            return R::Granted;
        case StarterOfferCoinPouch:
            store.SetInt(K::STRING_STARTER_OFFER, 1);
            UnlockPlusGun(store, G::GUN_S_PLUS);
            if (redelivered) return R::EntitlementRestored;
            Credit(store, K::TOTAL_COIN, 500000);
            Credit(store, K::TOTAL_GEM, 500);
            return R::Granted;
        case StarterCoins:
            store.SetInt(K::STARTER_COINS, 1);
            if (redelivered) return R::EntitlementRestored;
            Credit(store, K::TOTAL_COIN, 50000);
            return R::Granted;
        case DailyCoinChest:
            // As with the double coins, a redelivery must not stamp a new purchase day and so
            // lengthen the chest's term.
            if (redelivered) return R::EntitlementRestored;
            WriteFlagAndStamp(store, K::DAILY_COINS_CHEST, K::SAVE_DAY_BUY_DAILY_COIN, now);
            // The first claim of a new chest is due at once.
            G::isNewDay = true;
            return R::Granted;
        default:
            // A position the catalogue does not have: nothing to grant, and nothing the store
            // should keep offering again.
            return R::Pending;
    }
}

}  // namespace sv
