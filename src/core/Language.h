#pragma once
#include <string_view>

namespace sv {

// The fixed texts of the shop prompts and the rating popups, in English.
struct Language {
    static constexpr std::string_view MINI_SHOP_DONT_ENOUGH_COIN = "You dont have enough Coins, want buy more ?";
    static constexpr std::string_view MINI_SHOP_DONT_ENOUGH_GEM = "You dont have enough Gems, want buy more ?";
    static constexpr std::string_view DONT_HAVE_ENOUGH_COIN = "You don't have enough coins";
    static constexpr std::string_view DONT_HAVE_ENOUGH_GEM = "You don't have enough gems";
    static constexpr std::string_view RATE_YOUR_EX = "Rate Your Experience";
    static constexpr std::string_view ENJOY_STORMVALE = "Enjoy Stormvale?";
    static constexpr std::string_view WE_TRYING_OUR = "We trying out best to provide you the experience";
    static constexpr std::string_view HOW_DO_YOU_FELL = "How do you feel about Stormvale";
    static constexpr std::string_view YOUR_PLAYING_EXP =
        "Your playing experience is our top priority.Thank you for playing.";
};

}  // namespace sv
