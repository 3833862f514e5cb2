#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "rewards/RewardCountdown.h"

namespace sv {

class PreferenceStore;
class Wallet;

// What the community panel pays: 3000 coins once for the like and once for the group, 10 gems
// for a share every 5 hours, and once each 1000 / 5000 / 10000 coins and 100 gems at 1, 5, 10
// and 20 friends (the count the social network answered).
class CommunityRules {
public:
    enum class CommunityAction { LikeUs = 0, JoinGroup = 1, Share = 2, Friend_1 = 3, Friend_5 = 4, Friend_10 = 5, Friend_20 = 6 };
    enum class Claim { Paid, NeedMoreFriends, AlreadyClaimed, NotAFriendReward };

    static constexpr double kShareSeconds = 5 * 3600;
    static constexpr int kLikeCoins = 3000;
    static constexpr int kJoinCoins = 3000;
    static constexpr int kShareGems = 10;

    explicit CommunityRules(PreferenceStore& store);

    // The share clock from the store, less the time since it was saved.
    void Start(std::int64_t now, std::optional<std::int64_t> savedAt);
    bool ShareReady(std::int64_t now) const { return !share_.Waiting(now); }
    double ShareSecondsLeft(std::int64_t now) const { return share_.SecondsLeft(now); }
    void Save(std::int64_t now) const { share_.Save(store_, now); }

    // Each pays at most once (the share once per wait); false when nothing was paid.
    bool RewardLike(Wallet& wallet);
    bool RewardJoinGroup(Wallet& wallet);
    bool RewardShare(std::int64_t now, Wallet& wallet);
    Claim ClaimFriends(CommunityAction action, int friends, Wallet& wallet);

    bool Liked() const;
    bool Joined() const;
    bool FriendClaimed(int index) const;  // 0..3 for 1, 5, 10, 20 friends
    static int Threshold(int index);
    static int FriendIndex(CommunityAction action);
    // Whether anything is still waiting for the player (the community button's dot).
    bool AnythingWaiting(std::int64_t now, int friends) const;

private:
    PreferenceStore& store_;
    RewardCountdown share_;
};

}  // namespace sv
