#pragma once
#include <string_view>

namespace sv {

// What a screen hears from the wallet: the balance counters, the short messages of the currency
// operations, and the two hand-overs a spend or a credit can ask for. Every call does nothing
// unless the listener cares.
class WalletListener {
public:
    virtual ~WalletListener() = default;

    virtual void OnCoinsChanged(int /*total*/) {}
    virtual void OnGemsChanged(int /*total*/) {}
    // "Purchase Success, Number Coins + 50", "Not Enough Coins", ...
    virtual void OnWalletMessage(std::string_view /*text*/) {}
    // A gem price the balance does not cover: in a level the mini shop's gem page, at home the
    // offer of the gem pack that covers it (Wallet::GemPackFor).
    virtual void OnGemsShort(int /*price*/, bool /*inLevel*/) {}
    // Coins arrived outside a level: the upgrade badges may have changed.
    virtual void OnUpgradeWarningsStale() {}
};

}  // namespace sv
