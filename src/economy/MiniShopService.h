#pragma once
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

// The in-level mini shop (MiniShopManager, MiniShopUIManager) as the level and the shop crate
// ask it. Until it exists each call writes one log line and does nothing else.
class MiniShopService {
public:
    static constexpr std::string_view kServiceName = "mini shop";
    virtual ~MiniShopService() = default;

    // Opens the coin-and-gem panel on its gem page; false when there is none to open.
    virtual bool ShowGemShop();
    // Drops a random gun item at this world point.
    virtual void SpawRandomItemGun(Vec2 at);
    // MiniShopUIManager.OpenMiniShop, with its priceRecoveryHP set to `price`.
    virtual void OpenMiniShop(int price);
    // MiniShopManager.positionSpawItem: where the shop drops what is bought.
    virtual void SetPositionSpawItem(Vec2 position);
};

}  // namespace sv
