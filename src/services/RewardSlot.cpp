/*
 * Holds one request's callbacks and empties itself before running them.
 */
#include "services/RewardSlot.h"

namespace sv {

void RewardSlot::Fill(std::function<void()> onRewardCompleted, std::function<void()> onNoReward,
                      std::function<void()> onNotShown) {
    onRewardCompleted_ = std::move(onRewardCompleted);
    onNoReward_ = std::move(onNoReward);
    onNotShown_ = std::move(onNotShown);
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

void RewardSlot::NotShown() {
    // Both are taken out before either runs: the first may refill the slot, and the refusal must
    // still be the old request's.
    auto none = std::move(onNoReward_);
    auto refused = std::move(onNotShown_);
    Clear();
    if (none) none();
    if (refused) refused();
}

void RewardSlot::Clear() {
    // A moved-from std::function has an unspecified state, so each is emptied explicitly.
    onRewardCompleted_ = nullptr;
    onNoReward_ = nullptr;
    onNotShown_ = nullptr;
    filled_ = false;
}

}  // namespace sv
