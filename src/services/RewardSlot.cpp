#include "services/RewardSlot.h"

namespace sv {

void RewardSlot::Fill(std::function<void()> onRewardCompleted, std::function<void()> onNoReward) {
    onRewardCompleted_ = std::move(onRewardCompleted);
    onNoReward_ = std::move(onNoReward);
    filled_ = true;
}

void RewardSlot::Reward() {
    auto run = std::move(onRewardCompleted_);
    Clear();
    if (run) run();
}

void RewardSlot::NoReward() {
    auto run = std::move(onNoReward_);
    Clear();
    if (run) run();
}

void RewardSlot::Clear() {
    onRewardCompleted_ = nullptr;
    onNoReward_ = nullptr;
    filled_ = false;
}

}  // namespace sv
