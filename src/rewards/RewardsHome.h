#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/WalletListener.h"
#include "platform/Component.h"
#include "rewards/RewardPanels.h"

namespace sv {

class Wallet;

// What the home scene's reward panels share (layout UI/Rewards, built before home): one wallet
// whose payments show on the top bar's counters at once, and the list of open panels the back
// key closes from the top.
class RewardsHome : public Component, public RewardPanels, public WalletListener {
public:
    static constexpr std::string_view kServiceName = "rewards home";

    RewardsHome();
    ~RewardsHome() override;

    std::string_view TypeName() const override { return "RewardsHome"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    bool CloseOpenPanel() override;
    void Opened(const void* panel, std::function<void()> close);
    void Closed(const void* panel);
    bool AnyOpen() const { return !open_.empty(); }

    Wallet& wallet();
    // The home scene's shared wallet, or the one of `fallback` where there is no home.
    static Wallet& WalletOf(World& world, std::unique_ptr<Wallet>& fallback);

    // The top bar's counters (scene data).
    std::string textCoin = "TextCoin", textGem = "TextGem";

private:
    void OnCoinsChanged(int total) override;
    void OnGemsChanged(int total) override;
    void OnWalletMessage(std::string_view text) override;

    std::unique_ptr<Wallet> wallet_;
    std::vector<std::pair<const void*, std::function<void()>>> open_;
};

}  // namespace sv
