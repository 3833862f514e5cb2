#pragma once
#include <string_view>

namespace sv {

// What each real-money product gives, by its place in the store catalogue (0 Remove Ads,
// 1 x2 Coin Reward, 2 Gem shards, 3 Bag of Gems, 4 Box of Gems, 5 Chest of Gems, 6 Starter Coin
// Pouch, 7 Starter Offer Coin Pouch, 8 Starter Coins, 9 Daily Coin Chest). The shop implements
// it on the preference store alone, so a purchase the store delivers in any scene is granted;
// the purchase manager calls it inside the preference transaction that also records the
// store's transaction id, and tells the store "complete" only once that has committed.
class PurchaseGrants {
public:
    static constexpr std::string_view kServiceName = "purchase grants";
    virtual ~PurchaseGrants() = default;

    enum class Result {
        Granted,              // currency and entitlement written
        EntitlementRestored,  // a one-time product delivered again: its entitlement only, no currency
        Pending,              // cannot be applied now; the store keeps it and delivers it again
    };

    // `redelivered`: a restore, or the store handing over a purchase the game already granted
    // once. Writes only; the messages and label refreshes come from ShowGranted after commit.
    virtual Result Grant(int position, bool redelivered);
    // The success message and the labels of whatever screens are up, once the grant is saved.
    virtual void ShowGranted(int /*position*/, Result /*result*/) {}
    // A purchase the store reports as failed, by the product's name: the shop says so; no flag changes.
    virtual void ShowFailed(std::string_view /*productName*/) {}
};

}  // namespace sv
