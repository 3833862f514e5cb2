#pragma once
#include <string_view>

namespace sv {

// The economy's fixed prices, shared by the shop, the loadout, the mini shop and the
// inventory. Ints are gems or coins; strings are the labels shown for store purchases.
class ShopContext {
public:
    ShopContext() = delete;

    static constexpr int PRICE_CHARACTER_GORDON = 1000;
    static constexpr int PRICE_CHARACTER_SIA = 1000;
    static constexpr int PRICE_GUN_H_PLUS = 300;
    static constexpr int PRICE_GUN_M_PLUS = 500;
    static constexpr int PRICE_GUN_S_PLUS = 500;
    static constexpr int PRICE_GUN_L_PLUS = 1000;
    static constexpr int PRICE_GUN_C_PLUS = 1000;
    static constexpr int PRICE_GUN_F_PLUS = 700;
    static constexpr std::string_view PRICE_DAILY_COIN_CHEST = "USD 4.99";
    static constexpr std::string_view PRICE_STARTER_POUCH = "USD 0.99";
    static constexpr std::string_view PRICE_STARTER_COINS = "USD 0.99";
    static constexpr int PRICE_PIECE_OF_COIN = 100;
    static constexpr int PRICE_FISTFUL_OF_COIN = 200;
    static constexpr int PRICE_COIN_PILE = 500;
    static constexpr int PRICE_COIN_BAG = 1000;
    static constexpr int PRICE_COIN_CHEST = 1000;
    static constexpr std::string_view PRICE_STARTER_OFFER = "USD 1.99";
    static constexpr std::string_view PRICE_ADS_REMOVE = "USD 1.99";
    static constexpr int PRICE_GRENADE_BAG = 200;
    static constexpr std::string_view PRICE_X2_COINS_REWARD = "USD 4.99";
    static constexpr int PRICE_HP_PPTIONS_EFFIENCY = 200;
    static constexpr std::string_view PRICE_GEM_SHARD = "USD 1.99";
    static constexpr std::string_view PRICE_BAG_OF_GEM = "USD 2.99";
    static constexpr std::string_view PRICE_BOX_OF_GEM = "USD 5.99";
    static constexpr std::string_view PRICE_CHEST_OF_GEM = "USD 12.99";

    // Coin price factors of one round of the counted guns.
    static inline int priceAmmoGunS = 3;
    static inline int priceAmmoGunF = 2;
    static inline int priceAmmoGunC = 20;

    static constexpr int PRICE_COIN_UNLOCK_GUN_H = 7500;
    static constexpr int PRICE_COIN_UNLOCK_GUN_L = 25000;
    static constexpr int PRICE_COIN_UNLOCK_GUN_S = 5000;
    static constexpr int PRICE_COIN_UNLOCK_GUN_F = 10000;
    static constexpr int PRICE_COIN_UNLOCK_GUN_C = 15000;

    // The coin price of unlocking a gun before its level, 0 for guns that have none.
    static int PriceCoinUnlockGun(int gunID);
};

}  // namespace sv
