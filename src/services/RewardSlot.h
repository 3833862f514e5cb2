#pragma once
#include <functional>

namespace sv {

// The one place a rewarded video's requester leaves what to do afterwards. Single use: the
// callbacks are taken out and the slot cleared before either runs, so a later video never
// pays an earlier request, and a callback may fill the slot afresh for a video of its own.
class RewardSlot {
public:
    // Replaces whatever an earlier request left.
    void Fill(std::function<void()> onRewardCompleted, std::function<void()> onNoReward,
              std::function<void()> onNotShown = {});
    bool Filled() const { return filled_; }
    // The video was watched to its reward.
    void Reward();
    // It failed to open or was closed early.
    void NoReward();
    // No network could play it: "no reward", then the requester's refusal.
    void NotShown();
    // Dropped unrun: the requester's scene is gone.
    void Clear();

private:
    std::function<void()> onRewardCompleted_, onNoReward_, onNotShown_;
    bool filled_ = false;
};

}  // namespace sv
