#pragma once
#include <functional>

#include "platform/Vec2.h"

namespace sv {

// Where the pickups reach the in-level mini shop and the interstitial ad without knowing them.
// Each hook is named after the operation it stands for; the owner plugs itself in when its
// scene starts and clears the hook when it goes. An unplugged hook only writes a log line, so
// the shop crate can be played before the shop exists.
class PickupHooks {
public:
    PickupHooks() = delete;

    // MiniShopUIManager.OpenMiniShop, with MiniShopUIManager.priceRecoveryHP set to `price`.
    static inline std::function<void(int price)> openMiniShop;
    // MiniShopManager.positionSpawItem: where the shop drops what is bought.
    static inline std::function<void(Vec2 position)> setPositionSpawItem;
    // UIGameScreenManager.Show_Interstitial_Ad.
    static inline std::function<void()> showInterstitialAd;

    static void OpenMiniShop(int price);
    static void SetPositionSpawItem(Vec2 position);
    static void ShowInterstitialAd();

    static void Reset();
};

}  // namespace sv
