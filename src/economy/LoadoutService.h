#pragma once
#include <string_view>

namespace sv {

// The panels a level hands over to: the loadout before a level and the starter pouch purchase.
// Without the loadout a replay or a continue goes straight to the level; without the shop the
// pouch buys nothing.
class LoadoutService {
public:
    static constexpr std::string_view kServiceName = "loadout";
    virtual ~LoadoutService() = default;

    // Shows the loadout; false when there is none to show.
    virtual bool OpenLoadout() { return false; }
    virtual void BuyStarterPack();
};

}  // namespace sv
