#pragma once
#include <cstdint>
#include <string_view>

#include "economy/PurchaseGrants.h"

namespace sv {

class PreferenceStore;

// What every product gives, written on the preference store alone so a grant lands the same in
// any scene (and with no scene at all, when the store delivers a purchase at start-up). Callers
// hold the store's transaction around a spend and its grant, so both reach the save or neither.
class ShopGrants {
public:
    ShopGrants() = delete;

    // The store catalogue, in its fixed order.
    enum Position {
        RemoveAds = 0, X2CoinReward = 1, GemShards = 2, BagOfGems = 3, BoxOfGems = 4, ChestOfGems = 5,
        StarterCoinPouch = 6, StarterOfferCoinPouch = 7, StarterCoins = 8, DailyCoinChest = 9,
    };
    static constexpr int kProducts = 10;
    static constexpr int kX2CoinDays = 7;
    static constexpr int kDailyChestDays = 15;
    static constexpr int kDailyChestCoins = 5000;

    // The product's name for price lookups ("Gem shards"); empty outside the catalogue.
    static std::string_view ProductName(int position);
    // The catalogue position of a product name, -1 for none.
    static int PositionOf(std::string_view productName);
    // Gems a gem pack adds, 0 for other positions.
    static int GemsOfPack(int position);

    // The Plus guns sold for gems: 3 S Plus, 5 F Plus, 8 L Plus, 10 H Plus, 11 C Plus.
    static bool IsPlusGun(int plusGunID);
    static int PlusGunPrice(int plusGunID);
    static int BaseGunOf(int plusGunID);
    static bool PlusGunOwned(const PreferenceStore& store, int plusGunID);
    // The Plus flag, its base gun unlocked, and the game's in-memory flag.
    static void UnlockPlusGun(PreferenceStore& store, int plusGunID);
    // The game's in-memory Plus flags from the store (a scene reads them on start).
    static void ReadPlusFlags(const PreferenceStore& store);

    static bool GordonOwned(const PreferenceStore& store);

    // A one-time or running product the shop refuses to sell again while its flag stands.
    static bool StoreProductOwned(const PreferenceStore& store, int position);

    // A real-money product's grant at local time `now`. A redelivered one-time product gets its
    // entitlement back and no currency; a redelivered pack or timed product was paid already.
    static PurchaseGrants::Result GrantStoreProduct(PreferenceStore& store, int position, bool redelivered,
                                                    std::int64_t now);

    // A timed product's flag and its stamp, in one write of the save.
    static void WriteFlagAndStamp(PreferenceStore& store, std::string_view flagKey, std::string_view stampKey,
                                  std::int64_t now);
};

}  // namespace sv
