#pragma once
#include <string_view>

namespace sv {

// The fixed texts of the shop prompts and the rating popups, by their id in the text table
// (Resources/Text/en.json holds the English).
struct Language {
    static constexpr std::string_view MINI_SHOP_DONT_ENOUGH_COIN = "language.mini_shop_dont_enough_coin";
    static constexpr std::string_view MINI_SHOP_DONT_ENOUGH_GEM = "language.mini_shop_dont_enough_gem";
    static constexpr std::string_view DONT_HAVE_ENOUGH_COIN = "language.dont_have_enough_coin";
    static constexpr std::string_view DONT_HAVE_ENOUGH_GEM = "language.dont_have_enough_gem";
    static constexpr std::string_view RATE_YOUR_EX = "language.rate_your_ex";
    static constexpr std::string_view ENJOY_STORMVALE = "language.enjoy_stormvale";
    static constexpr std::string_view WE_TRYING_OUR = "language.we_trying_our";
    static constexpr std::string_view HOW_DO_YOU_FELL = "language.how_do_you_fell";
    static constexpr std::string_view YOUR_PLAYING_EXP = "language.your_playing_exp";
};

}  // namespace sv
