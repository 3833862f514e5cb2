/*
 * Decides and pays the community rewards from flags in the preference store. Each payer first
 * tests its own flag or the share clock and returns unpaid if that refuses; otherwise it records
 * the reward and pays the wallet under one store transaction. Friend rewards share one path, where
 * the action becomes an index 0..3 into four parallel tables. Start loads the share clock, so it
 * belongs before the first question about the share.
 */
#include "rewards/CommunityRules.h"

#include <array>

#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"

namespace sv {

namespace {
constexpr const char* kLiked = "M_AlreadyLikeFacebook";
constexpr const char* kJoined = "M_AlreadyJoinGroupFacebook";
constexpr const char* kShared = "M_AlreadyShareFacebook";
// The four tables are read with one index and must stay in the same order: index 3 is 20 friends
// and pays 0 coins and 100 gems.
constexpr std::array<const char*, 4> kFriendKeys = {"RewardFriend1", "RewardFriend5", "RewardFriend10", "RewardFriend20"};
constexpr std::array<int, 4> kThresholds = {1, 5, 10, 20};
constexpr std::array<int, 4> kFriendCoins = {1000, 5000, 10000, 0};
constexpr std::array<int, 4> kFriendGems = {0, 0, 0, 100};
}  // namespace

CommunityRules::CommunityRules(PreferenceStore& store) : store_(store), share_("SaveCurrentSecondToShareFB", kShareSeconds) {}

void CommunityRules::Start(std::int64_t now, std::optional<std::int64_t> savedAt) { share_.Load(store_, now, savedAt); }

bool CommunityRules::Liked() const { return store_.GetInt(kLiked) == 1; }
bool CommunityRules::Joined() const { return store_.GetInt(kJoined) == 1; }
bool CommunityRules::FriendClaimed(int index) const {
    return index >= 0 && index < 4 && store_.GetInt(kFriendKeys[static_cast<std::size_t>(index)]) == 1;
}
int CommunityRules::Threshold(int index) { return index >= 0 && index < 4 ? kThresholds[static_cast<std::size_t>(index)] : 0; }
int CommunityRules::FriendIndex(CommunityAction action) {
    // Friend_5 is 4, less 3 gives index 1; LikeUs gives -3 and so answers -1.
    const int i = static_cast<int>(action) - static_cast<int>(CommunityAction::Friend_1);
    return i >= 0 && i < 4 ? i : -1;
}

bool CommunityRules::RewardLike(Wallet& wallet) {
    if (Liked()) return false;
    PreferenceStore::Transaction together(store_);
    store_.SetInt(kLiked, 1);
    wallet.AddCoinOutGame(kLikeCoins);
    return true;
}

bool CommunityRules::RewardJoinGroup(Wallet& wallet) {
    if (Joined()) return false;
    PreferenceStore::Transaction together(store_);
    store_.SetInt(kJoined, 1);
    wallet.AddCoinOutGame(kJoinCoins);
    return true;
}

bool CommunityRules::RewardShare(std::int64_t now, Wallet& wallet) {
    if (!ShareReady(now)) return false;
    PreferenceStore::Transaction together(store_);
    // The clock is restarted before it is saved, so the stored value is the new wait.
    share_.Start(now);
    share_.Save(store_, now);
    store_.SetInt(kShared, 1);
    wallet.AddGemOutGame(kShareGems);
    return true;
}

CommunityRules::Claim CommunityRules::ClaimFriends(CommunityAction action, int friends, Wallet& wallet) {
    const int i = FriendIndex(action);
    if (i < 0) return Claim::NotAFriendReward;
    // The count is tested before the flag, so too few friends answers NeedMoreFriends even for a
    // claimed reward.
    if (friends < Threshold(i)) return Claim::NeedMoreFriends;
    if (FriendClaimed(i)) return Claim::AlreadyClaimed;
    const auto at = static_cast<std::size_t>(i);
    PreferenceStore::Transaction together(store_);
    store_.SetInt(kFriendKeys[at], 1);
    if (kFriendCoins[at] > 0) wallet.AddCoinOutGame(kFriendCoins[at]);
    if (kFriendGems[at] > 0) wallet.AddGemOutGame(kFriendGems[at]);
    return Claim::Paid;
}

bool CommunityRules::AnythingWaiting(std::int64_t now, int friends) const {
    if (!Liked() || !Joined() || ShareReady(now)) return true;
    for (int i = 0; i < 4; ++i) {
        if (friends >= Threshold(i) && !FriendClaimed(i)) return true;
    }
    return false;
}

}  // namespace sv
