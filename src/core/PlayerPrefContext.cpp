/*
 * Builds a friends reward key by adding the count in decimal: 5 gives
 * "M_AlreadyHaveFriendsReward5".
 */
#include "core/PlayerPrefContext.h"

namespace sv {

std::string PlayerPrefContext::FriendsRewardKey(int friendCount) {
    return std::string(M_ALREADY_HAVE_FRIENDS_REWARD_PREFIX) + std::to_string(friendCount);
}

}  // namespace sv
