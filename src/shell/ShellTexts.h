#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace sv {

class World;

// The ids of the home and shell messages the player reads; the words are in the text table
// (Resources/Text/en.json).
class ShellTexts {
public:
    ShellTexts() = delete;

    static constexpr std::string_view NEW_LEVEL_COMING_SOON = "level.coming_soon";
    static constexpr std::string_view NEED_PASS_NORMAL = "home.need_normal_1_5";
    static constexpr std::string_view NEED_PASS_HARD = "home.need_hard_1_5";
    static constexpr std::string_view COINS_PLUS = "reward.coins";
    static constexpr std::string_view WAIT_FOR_END_ROUND = "wheel.wait_for_round";
    static constexpr std::string_view TITLE_SHOP = "home.title_shop";
    static constexpr std::string_view TITLE_INVENTORY = "home.title_inventory";
    static constexpr std::string_view TITLE_LUCKY_WHEEL = "wheel.title";
    static constexpr std::string_view TITLE_LOADOUT = "home.title_loadout";
    static constexpr std::string_view DAYS = "home.days";
    static constexpr std::string_view BONUS_HARD = "mode.bonus_hard";
    static constexpr std::string_view BONUS_HELL = "mode.bonus_hell";

    // The text of an id in the scene's text table, its places filled.
    static std::string Text(World& world, std::string_view id, std::initializer_list<std::string_view> arguments = {});
};

}  // namespace sv
