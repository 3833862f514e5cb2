/*
 * Holds the text table's keys as compile-time constants, so a misspelled constant fails to compile
 * instead of missing its text at run time. A caller passes a constant to Text together with the
 * values the sentence needs, already turned into strings. The struct has no state; the table
 * itself is a service of the world.
 */
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace sv {

class World;

// The text ids of the loadout, the mini shop and the shop, and the one way they are looked up.
struct ShopTexts {
    // Arguments are matched to the text by the table, so their order at the call matters. They are
    // views: a temporary such as std::to_string(5) may be passed inline because it lives until the
    // call's full expression ends.
    static std::string Text(World& world, std::string_view id, std::initializer_list<std::string_view> arguments = {});

    static constexpr std::string_view MAX_AMMO = "loadout.max_ammo";
    static constexpr std::string_view MAX_ARMOR = "loadout.max_armor";
    static constexpr std::string_view REFILL_SUCCESS = "loadout.refill_success";
    static constexpr std::string_view NUMBER_HP = "loadout.number_hp";
    static constexpr std::string_view NUMBER_GRENADE = "loadout.number_grenade";
    static constexpr std::string_view NO_MORE_HEALTH = "loadout.no_more_health";
    static constexpr std::string_view CANNOT_WATCH_VIDEO = "loadout.cannot_watch_video";
    static constexpr std::string_view MAX_HP_BOUGHT = "loadout.max_hp_bought";
    static constexpr std::string_view MAX_HP_VIDEO = "loadout.max_hp_video";
    static constexpr std::string_view NOT_ENOUGH_COINS = "language.dont_have_enough_coin";
    static constexpr std::string_view NOT_ENOUGH_GEMS = "language.dont_have_enough_gem";
    static constexpr std::string_view TOPUP_COINS = "language.mini_shop_dont_enough_coin";
    static constexpr std::string_view TOPUP_GEMS = "language.mini_shop_dont_enough_gem";
    // Shown in place of the gem price on the buy button of an owned gun or character.
    static constexpr std::string_view UNLOCKED = "shop.unlocked";
    // Shown in place of the price of a real-money offer that is already owned.
    static constexpr std::string_view PURCHASED = "shop.purchased";
    // Takes damage, fire rate and ammo, in that order.
    static constexpr std::string_view GUN_STATS = "shop.gun_stats";
    // Takes damage and fire rate only; primary guns are shown without an ammo figure.
    static constexpr std::string_view GUN_STATS_PRIMARY = "shop.gun_stats_primary";
    static constexpr std::string_view WEAPON_UNLOCKED = "shop.weapon_unlocked";
    static constexpr std::string_view POTIONS_BOUGHT = "shop.potions_bought";
    static constexpr std::string_view GRENADES_BOUGHT = "shop.grenades_bought";
    static constexpr std::string_view GORDON_BOUGHT = "shop.gordon_bought";
    static constexpr std::string_view ADS_ALREADY_REMOVED = "shop.ads_already_removed";
    static constexpr std::string_view ADS_REMOVED = "shop.ads_removed";
    static constexpr std::string_view X2_ALREADY = "shop.x2_already";
    static constexpr std::string_view X2_BOUGHT = "shop.x2_bought";
    static constexpr std::string_view CANNOT_BUY_ITEM = "shop.cannot_buy_item";
    static constexpr std::string_view PURCHASE_FAILED = "shop.purchase_failed";
    static constexpr std::string_view COINS_ADDED = "wallet.coins_added";
    static constexpr std::string_view GEMS_ADDED = "wallet.gems_added";
    // This area's own.
    static constexpr std::string_view PLUS_OWNED = "shop.plus_owned";
    static constexpr std::string_view COMING_SOON = "shop.coming_soon";
    static constexpr std::string_view POUCH_GUN_H_PLUS = "shop.pouch_gun_h_plus";
    // Takes the rounds held, then the allowance.
    static constexpr std::string_view AMMO_COUNT = "shop.ammo_count";
    static constexpr std::string_view CONFIRM_HP = "shop.confirm_hp";
    static constexpr std::string_view CONFIRM_GRENADE = "shop.confirm_grenade";
};

}  // namespace sv
