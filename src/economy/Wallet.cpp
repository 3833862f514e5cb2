#include "economy/Wallet.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/CacheGame.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "economy/WalletListener.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace sv {
namespace {

// A scope that joins the store's transaction when there is a store.
struct Scope {
    explicit Scope(PreferenceStore* store) {
        if (store) transaction.emplace(*store);
    }
    std::optional<PreferenceStore::Transaction> transaction;
};

}  // namespace

Wallet::Wallet(PreferenceStore* store) : store_(store) {
    // Room for a telling and one nested in it, so the first coin of a level allocates nothing.
    for (std::size_t depth = 0; depth < kTellingRoom; ++depth) copies_.emplace_back().reserve(kListenerRoom);
}

void Wallet::AddListener(WalletListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void Wallet::RemoveListener(WalletListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

int Wallet::Read(std::string_view key) const {
    // A balance below zero (a hand edit, an old fault) would make every price look unaffordable
    // for ever and every credit a loss; it counts as an empty purse.
    return store_ ? std::max(0, store_->GetInt(key)) : 0;
}

int Wallet::Coins() const { return Read(PlayerPrefContext::TOTAL_COIN); }
int Wallet::Gems() const { return Read(PlayerPrefContext::TOTAL_GEM); }

template <class Hear>
void Wallet::Tell(Hear hear) {
    // A deque: a nested telling adds its copy without moving the ones being walked.
    if (telling_ == copies_.size()) copies_.emplace_back();
    std::vector<WalletListener*>& copy = copies_[telling_];
    copy.assign(listeners_.begin(), listeners_.end());
    ++telling_;
    for (WalletListener* l : copy) hear(*l);
    --telling_;
}

void Wallet::WriteCoins(int total) {
    if (store_) store_->SetInt(PlayerPrefContext::TOTAL_COIN, total);
    Tell([&](WalletListener& l) { l.OnCoinsChanged(total); });
}

void Wallet::WriteGems(int total) {
    if (store_) store_->SetInt(PlayerPrefContext::TOTAL_GEM, total);
    Tell([&](WalletListener& l) { l.OnGemsChanged(total); });
}

void Wallet::Say(std::string_view text) {
    // Until a screen shows the short messages, they are kept in the log.
    if (listeners_.empty()) Log::Info(text);
    Tell([&](WalletListener& l) { l.OnWalletMessage(text); });
}

void Wallet::AddCoin(int coins) {
    AddCoinOutGame(coins);
    Say("Purchase Success, Number Coins + " + std::to_string(coins));
}

void Wallet::AddCoinOutGame(int coins) {
    {
        Scope scope(store_);
        WriteCoins(CacheGame::ClampBalance(std::int64_t{Coins()} + coins));
    }
    if (!GameContext::isGameScreen) {
        Tell([&](WalletListener& l) { l.OnUpgradeWarningsStale(); });
    }
}

bool Wallet::MinusCoin(int coins, const std::function<void()>& onSuccess) {
    const int balance = Coins();
    if (balance <= 0) return false;
    if (balance < coins) {
        Say("Not Enough Coins");
        return false;
    }
    Scope scope(store_);
    WriteCoins(CacheGame::ClampBalance(std::int64_t{balance} - coins));
    if (onSuccess) onSuccess();
    return true;
}

void Wallet::AddGem(int gems) {
    AddGemOutGame(gems);
    Say("Purchase Success. Number Gems + " + std::to_string(gems));
}

void Wallet::AddGemOutGame(int gems) {
    Scope scope(store_);
    WriteGems(CacheGame::ClampBalance(std::int64_t{Gems()} + gems));
}

bool Wallet::MinusGem(int gems, const std::function<void()>& onSuccess) {
    const int balance = Gems();
    if (balance < gems) {
        const bool inLevel = GameContext::isGameScreen;
        Tell([&](WalletListener& l) { l.OnGemsShort(gems, inLevel); });
        if (inLevel) Say("Not Enough Gems");
        return false;
    }
    Scope scope(store_);
    WriteGems(CacheGame::ClampBalance(std::int64_t{balance} - gems));
    if (onSuccess) onSuccess();
    return true;
}

void Wallet::MinusGem(int gems) {
    // Unconditional, but never into debt: a negative balance would lock every gem price.
    Scope scope(store_);
    WriteGems(std::max(0, CacheGame::ClampBalance(std::int64_t{Gems()} - gems)));
}

std::string_view Wallet::GemPackFor(int price) {
    switch (price) {
        case 200: return "Gem shards";
        case 500: return "Bag of Gems";
        case 1000: return "Box of Gems";
        default: return {};
    }
}

}  // namespace sv
