/*
 * Holds the wallet the home panels share and the stack of panels now open. Awake registers the
 * object under two service types and listens to the wallet, whose change calls rewrite the
 * counters. Panels enter the stack through Opened and leave through Closed or the back key.
 */
#include "rewards/RewardsHome.h"

#include <algorithm>

#include "economy/Wallet.h"
#include "platform/World.h"
#include "rewards/RewardWidgets.h"

namespace sv {

RewardsHome::RewardsHome() = default;
RewardsHome::~RewardsHome() = default;

void RewardsHome::Reflect(FieldVisitor& v) {
    v.Field("textCoin", textCoin);
    v.Field("textGem", textGem);
}

void RewardsHome::Awake() {
    world().services().Register<RewardsHome>(*this);
    world().services().Register<RewardPanels>(*this);
    wallet().AddListener(this);
}

void RewardsHome::OnDestroy() {
    // Tests the pointer instead of calling wallet(), which would create a wallet during teardown.
    if (wallet_) wallet_->RemoveListener(this);
    world().services().Unregister<RewardPanels>(*this);
    world().services().Unregister<RewardsHome>(*this);
}

Wallet& RewardsHome::wallet() {
    if (!wallet_) wallet_ = std::make_unique<Wallet>(&RewardWidgets::Store(world()));
    return *wallet_;
}

Wallet& RewardsHome::WalletOf(World& world, std::unique_ptr<Wallet>& fallback) {
    if (RewardsHome* home = world.services().Find<RewardsHome>()) return home->wallet();
    if (!fallback) fallback = std::make_unique<Wallet>(&RewardWidgets::Store(world));
    return *fallback;
}

// The entry is popped before its callback runs, because the callback may call Closed and change
// the vector.
bool RewardsHome::CloseOpenPanel() {
    if (open_.empty()) return false;
    auto close = open_.back().second;
    open_.pop_back();
    if (close) close();
    return true;
}

// Removing the panel first keeps one entry for each and moves a reopened one to the top.
void RewardsHome::Opened(const void* panel, std::function<void()> close) {
    Closed(panel);
    open_.emplace_back(panel, std::move(close));
}

void RewardsHome::Closed(const void* panel) {
    std::erase_if(open_, [panel](const auto& entry) { return entry.first == panel; });
}

void RewardsHome::OnCoinsChanged(int total) { RewardWidgets::SetText(world(), textCoin, std::to_string(total)); }
void RewardsHome::OnGemsChanged(int total) { RewardWidgets::SetText(world(), textGem, std::to_string(total)); }
void RewardsHome::OnWalletMessage(std::string_view text) { RewardWidgets::Toast(world(), text); }

}  // namespace sv
