#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace sv {

class PreferenceStore;
class WalletListener;

// The two currencies, for every scene: credits, spends and the balance notifications the
// counters listen to. Balances are read from the store at each operation and written the
// moment they change; each operation, with what a spend buys, is one store transaction, so a
// program killed halfway keeps either everything or nothing of it.
class Wallet {
public:
    // Without a store (a tool or test that set none) balances read 0 and changes are dropped.
    explicit Wallet(PreferenceStore* store);
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    void AddListener(WalletListener* listener);
    void RemoveListener(WalletListener* listener);

    // The stored balances; a negative one counts as 0.
    int Coins() const;
    int Gems() const;

    // Credits with the message "Purchase Success, Number Coins + n"; outside a level the upgrade
    // badges are refreshed too.
    void AddCoin(int coins);
    // The same without the message: the form rewards and pickups use.
    void AddCoinOutGame(int coins);
    // A balance of 0 or less does nothing at all; one below the price says "Not Enough Coins".
    // Otherwise the price is taken and onSuccess runs inside the same transaction, so the coins
    // and what they bought reach the save together. Answers whether it paid.
    bool MinusCoin(int coins, const std::function<void()>& onSuccess);

    void AddGem(int gems);
    void AddGemOutGame(int gems);
    // Pays when the balance covers the price, with onSuccess in the same transaction; otherwise
    // the listeners get the top-up hand-over, and in a level the message "Not Enough Gems".
    bool MinusGem(int gems, const std::function<void()>& onSuccess);
    // Takes the gems whatever the balance, leaving 0 at least.
    void MinusGem(int gems);

    // The gem pack the buy-gems offer binds for a missing price; empty when none covers it.
    static std::string_view GemPackFor(int price);

private:
    void WriteCoins(int total);
    void WriteGems(int total);
    void Say(std::string_view text);
    int Read(std::string_view key) const;
    // Each listener hears through `hear`, from a copy of the list: a listener may leave (its
    // scene ends) while hearing. Each depth of telling keeps its copy's room, so a coin picked
    // up in play allocates nothing.
    template <class Hear>
    void Tell(Hear hear);

    PreferenceStore* store_;
    std::vector<WalletListener*> listeners_;
    std::deque<std::vector<WalletListener*>> copies_;
    std::size_t telling_ = 0;
    static constexpr std::size_t kTellingRoom = 2;
    static constexpr std::size_t kListenerRoom = 16;
};

}  // namespace sv
