// The loadout, the mini shop and the shop: their price tables, each sale paid and granted in one
// go, the two timed products' clocks, the store grants by catalogue position, and the panels as a
// player meets them at home and in a level.
#include "ServiceProbes.h"
#include "ShellTestSupport.h"

#include <string>
#include <vector>

#include "core/DateTimeText.h"
#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/SaveDataPlayer.h"
#include "core/StoreLifecycle.h"
#include "economy/GunFamilyUpgrades.h"
#include "economy/InAppService.h"
#include "economy/LoadoutManager.h"
#include "economy/LoadoutService.h"
#include "economy/MiniShopService.h"
#include "economy/MiniShopUIManager.h"
#include "economy/PurchaseGrants.h"
#include "economy/ShopGrants.h"
#include "economy/ShopManager.h"
#include "economy/ShopUIManager.h"
#include "economy/SupportShop.h"
#include "economy/UpgradeTables.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"
#include "platform/PuppetAnimation.h"
#include "platform/UIImage.h"
#include "shell/InitScene.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using testing_support::ShellFixture;
constexpr std::int64_t kDay = DateTimeText::kTicksPerDay;

// ---------------------------------------------------------------- price tables

TEST(ShopPrices, RefillsChargeOnlyWhatIsMissingAndNeverPayBack) {
    struct Case {
        int bulletPrice, allowance, rounds, price;
    };
    // The price is the bullet price times the missing rounds: 3 x (100 - 40) = 180. With 120
    // rounds the difference is -20, and the price is 0 rather than -60.
    const Case cases[] = {
        {3, 100, 40, 180},  // gun S at the loadout
        {6, 100, 40, 360},  // and in the mini shop
        {3, 100, 99, 3},    {3, 100, 100, 0}, {3, 100, 120, 0},  // full, and over the allowance
        {20, 20, 0, 400},   {2, 150, 149, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SupportShop::RefillPrice(c.bulletPrice, c.allowance, c.rounds), c.price)
            << c.bulletPrice << " x (" << c.allowance << " - " << c.rounds << ")";
    }
    EXPECT_EQ(SupportShop::BulletPrice(GameContext::GUN_S), 3);
    EXPECT_EQ(SupportShop::BulletPrice(GameContext::GUN_F), 2);
    EXPECT_EQ(SupportShop::BulletPrice(GameContext::GUN_C), 20);
}

TEST(ShopPrices, BundlesStageLabelsCoinPacksAndTheEquippedGun) {
    // The sizes 1, 6, 14 and 45 have a price. For the others tried here 0 means "not sold", not
    // "free": BuyBundle answers Unknown for such a size.
    const std::pair<int, int> bundles[] = {{1, 9}, {6, 45}, {14, 90}, {45, 270}, {0, 0}, {2, 0}, {46, 0}};
    for (const auto& [number, gems] : bundles) EXPECT_EQ(SupportShop::BundlePrice(number), gems) << number;

    // Five levels make a stage. Level 11 gives stage (11 - 1) / 5 + 1 = 3 and place (11 - 1) % 5 +
    // 1 = 1; outside 1 to 15 the label is empty.
    const std::pair<int, const char*> stages[] = {{1, "Stage 1-1"}, {5, "Stage 1-5"}, {6, "Stage 2-1"},
                                                  {10, "Stage 2-5"}, {11, "Stage 3-1"}, {12, "Stage 3-2"},
                                                  {15, "Stage 3-5"}, {0, ""},           {16, ""}};
    for (const auto& [level, label] : stages) EXPECT_EQ(LoadoutManager::StageLabel(level), label) << level;

    // The rate improves with size: 50 coins a gem for the packs of 100 and 200, 60 for 500 and 100
    // for 1000. A size that is not sold brings 0 coins.
    const std::pair<int, int> packs[] = {{100, 5000}, {200, 10000}, {500, 30000}, {1000, 100000}, {300, 0}, {0, 0}};
    for (const auto& [gems, coins] : packs) EXPECT_EQ(ShopManager::CoinsForPack(gems), coins) << gems;

    // Two guns can share an index, as 9 and 10 do, so the index alone does not tell which gun is
    // equipped. The answer -1 means that the gun has no index here, and it must not be used to
    // address a list.
    const std::pair<int, int> equips[] = {{1, 0}, {9, 1}, {10, 1}, {7, 2}, {8, 2}, {2, -1}, {0, -1}, {11, -1}};
    for (const auto& [gun, index] : equips) EXPECT_EQ(LoadoutManager::IndexOfGunEquip(gun), index) << gun;
}

// ---------------------------------------------------------------- sales on a store

class ShopSales : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        PreferenceStore::SetActive(&store);
        GameContext::RestoreStartValues();
        // The allowance is global state. Fixing it at 100 lets the refill cases below use round
        // numbers, and TearDown puts the start values back.
        GunConfig::S_Ammo = 100;
    }
    void TearDown() override {
        // The active store is a member of this fixture, so the global pointer has to be cleared
        // before the fixture goes.
        PreferenceStore::SetActive(nullptr);
        GunConfig::RestoreStartValues();
        GameContext::RestoreStartValues();
        Log::SetStderrEnabled(true);
    }
    PreferenceStore store;
    Wallet wallet{&store};
};

TEST_F(ShopSales, ABundleIsPaidInFullOrNotAtAll) {
    // The bundle of 14 costs 90, so these are one gem short and the exact price. The short case
    // must leave all 89 gems and must not call the grant.
    for (const int gems : {89, 90}) {
        store.SetInt(K::TOTAL_GEM, gems);
        int granted = 0;
        const auto result = SupportShop::BuyBundle(wallet, 14, [&] { ++granted; });
        EXPECT_EQ(result, gems >= 90 ? SupportShop::Bundle::Done : SupportShop::Bundle::Short) << gems;
        EXPECT_EQ(store.GetInt(K::TOTAL_GEM), gems >= 90 ? 0 : 89);
        EXPECT_EQ(granted, gems >= 90 ? 1 : 0);
    }
    store.SetInt(K::TOTAL_GEM, 500);
    // The purse could pay, so only the unlisted size can stop this sale. The callback fails the
    // test if it is run at all.
    EXPECT_EQ(SupportShop::BuyBundle(wallet, 7, [] { ADD_FAILURE() << "an unknown size sold"; }), SupportShop::Bundle::Unknown);
    EXPECT_EQ(store.GetInt(K::TOTAL_GEM), 500);
}

TEST_F(ShopSales, ARefillFillsTheGunForItsPriceAndNeverLowersACount) {
    struct Case {
        int rounds, coins;
        SupportShop::Refill result;
        int roundsAfter, coinsAfter;
    };
    const Case cases[] = {
        {40, 180, SupportShop::Refill::Done, 100, 0},     // exactly the price
        {40, 179, SupportShop::Refill::Short, 40, 179},   // one short
        {100, 500, SupportShop::Refill::Full, 100, 500},  // full
        {120, 500, SupportShop::Refill::Full, 120, 500},  // over the allowance: kept, not lowered
    };
    for (const Case& c : cases) {
        store.SetInt(K::CURRENT_AMMOR_GUN_S, c.rounds);
        store.SetInt(K::TOTAL_COIN, c.coins);
        // No allowance is -1, so the value still standing afterwards means that the callback was
        // not called.
        int handedToPlay = -1;
        const int price = SupportShop::RefillPrice(3, 100, c.rounds);
        // The refill charges the price it is handed instead of working it out, so price and rounds
        // must come from the same count. On success the callback receives the new total of 100,
        // not the 60 rounds added.
        EXPECT_EQ(SupportShop::RefillGun(wallet, store, GameContext::GUN_S, price, c.rounds,
                                         [&](int allowance) { handedToPlay = allowance; }),
                  c.result)
            << c.rounds << " rounds, " << c.coins << " coins";
        EXPECT_EQ(store.GetInt(K::CURRENT_AMMOR_GUN_S), c.roundsAfter);
        EXPECT_EQ(store.GetInt(K::TOTAL_COIN), c.coinsAfter);
        EXPECT_EQ(handedToPlay, c.result == SupportShop::Refill::Done ? 100 : -1);
    }
}

TEST_F(ShopSales, TheUnconditionalGemSpendStopsAtZero) {
    store.SetInt(K::TOTAL_GEM, 3);
    // Takes what is there instead of refusing: 3 - 5 ends at 0, not at -2.
    wallet.MinusGem(5);
    EXPECT_EQ(store.GetInt(K::TOTAL_GEM), 0);
    store.SetInt(K::TOTAL_COIN, 0);
    // An empty purse is refused even a price of 0, and the callback must not run.
    EXPECT_FALSE(wallet.MinusCoin(0, [] { ADD_FAILURE() << "an empty purse paid"; }));
}

// ---------------------------------------------------------------- clocks

TEST_F(ShopSales, TheTimedProductsCountDownAndExpire) {
    // A whole number of days, large enough that going back fifteen of them stays well above zero.
    const std::int64_t now = 640'000 * kDay;
    struct Case {
        const char* what;
        std::optional<double> x2BoughtDaysAgo;  // nullopt: flag set, no stamp
        bool x2Kept;
        float x2Left;
    };
    const Case cases[] = {
        {"6.5 days in", 6.5, true, 0.5f},
        {"a week", 7.0, false, 0.0f},
        {"just before a week", 6.99, true, 0.01f},
        {"a flag without a stamp reads as bought now", std::nullopt, true, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store, so a flag or stamp left by the row before would change the
        // result.
        store.DeleteAll();
        store.SetInt(K::X2_COIN_REWARD, 1);
        if (c.x2BoughtDaysAgo) {
            store.SetString(K::SAVE_DAY_BUY_X2_COIN,
                            DateTimeText::Encode(now - static_cast<std::int64_t>(*c.x2BoughtDaysAgo * kDay)));
        }
        // Seven and fifteen are the lifetimes in days of the doubled coins and of the daily chest.
        // The call also writes to the store: it clears an expired flag and supplies a missing
        // stamp. Bought 6.5 days ago leaves 7 - 6.5 = 0.5; at exactly 7 days nothing is left and
        // the flag goes.
        const auto clocks = ShopManager::RunClocks(store, now, 7, 15);
        EXPECT_EQ(clocks.isX2Coins, c.x2Kept);
        EXPECT_EQ(store.GetInt(K::X2_COIN_REWARD), c.x2Kept ? 1 : 0);
        // The row at 6.99 days leaves 0.01, ten times the tolerance, so it cannot be mistaken for
        // an expired product.
        EXPECT_NEAR(clocks.dayLeftX2Coins, c.x2Left, 0.001f);
        // The supplied stamp must be saved. Otherwise the flag would read as bought now on each
        // run and never expire.
        if (!c.x2BoughtDaysAgo) EXPECT_EQ(DateTimeText::Decode(store.GetString(K::SAVE_DAY_BUY_X2_COIN)), now);
    }
}

TEST_F(ShopSales, TheDailyChestIsDueAfterADayAndEndsAfterFifteen) {
    const std::int64_t now = 640'000 * kDay;
    struct Case {
        const char* what;
        double boughtDaysAgo;
        std::optional<double> claimedDaysAgo;
        bool newDay, kept;
        float left;
    };
    const Case cases[] = {
        {"never claimed", 0.0, std::nullopt, true, true, 15.0f},
        {"claimed 0.9 days ago", 3.0, 0.9, false, true, 12.0f},
        {"claimed a day ago", 3.0, 1.0, true, true, 12.0f},
        {"fifteen days: cleared with a claim still open", 15.0, 2.0, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        store.SetInt(K::DAILY_COINS_CHEST, 1);
        store.SetString(K::SAVE_DAY_BUY_DAILY_COIN, DateTimeText::Encode(now - static_cast<std::int64_t>(c.boughtDaysAgo * kDay)));
        // A chest that was never claimed has no claim stamp at all, and that reads as due.
        if (c.claimedDaysAgo) {
            store.SetString(K::SAVE_TIME_CLAIM_DAILY_COIN,
                            DateTimeText::Encode(now - static_cast<std::int64_t>(*c.claimedDaysAgo * kDay)));
        }
        const auto clocks = ShopManager::RunClocks(store, now, 7, 15);
        // A claim is due once a full day has passed: 0.9 days is too early, 1.0 is enough. In the
        // last row the claim is still reported as due although the same call clears the flag, so
        // `isNewDay` alone does not say that the chest is owned.
        EXPECT_EQ(clocks.isNewDay, c.newDay);
        EXPECT_EQ(store.GetInt(K::DAILY_COINS_CHEST), c.kept ? 1 : 0);
        EXPECT_NEAR(clocks.dayLeftDailyCoins, c.left, 0.001f);
    }
}

// ---------------------------------------------------------------- store grants

TEST_F(ShopSales, EachCataloguePositionGrantsItsProduct) {
    using R = PurchaseGrants::Result;
    const std::int64_t now = 640'000 * kDay;
    struct Case {
        int position;
        int coins, gems;
        std::vector<std::string_view> flags;
    };
    const Case cases[] = {
        {ShopGrants::RemoveAds, 0, 0, {K::REMOVE_ADS}},
        {ShopGrants::X2CoinReward, 0, 0, {K::X2_COIN_REWARD}},
        {ShopGrants::GemShards, 0, 200, {}},
        {ShopGrants::BagOfGems, 0, 550, {}},
        {ShopGrants::BoxOfGems, 0, 1200, {}},
        {ShopGrants::ChestOfGems, 0, 2600, {}},
        {ShopGrants::StarterCoinPouch, 25000, 0, {K::STARTER_COIN_PACK, K::REMOVE_ADS, K::GUN_H_PLUS_UNLOCK, K::GUN_H_UNLOCK}},
        {ShopGrants::StarterOfferCoinPouch, 500000, 500, {K::STRING_STARTER_OFFER, K::GUN_S_PLUS_UNLOCK, K::GUN_S_UNLOCK}},
        {ShopGrants::StarterCoins, 50000, 0, {K::STARTER_COINS}},
        {ShopGrants::DailyCoinChest, 0, 0, {K::DAILY_COINS_CHEST}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShopGrants::ProductName(c.position));
        store.DeleteAll();
        // Starting from 10 coins shows that a grant adds to the balance and does not replace it:
        // the starter coins end at 10 + 50000.
        store.SetInt(K::TOTAL_COIN, 10);
        EXPECT_EQ(ShopGrants::GrantStoreProduct(store, c.position, false, now), R::Granted);
        EXPECT_EQ(store.GetInt(K::TOTAL_COIN), 10 + c.coins);
        EXPECT_EQ(store.GetInt(K::TOTAL_GEM), c.gems);
        for (std::string_view flag : c.flags) EXPECT_EQ(store.GetInt(flag), 1) << flag;
        // Ownership is tied to the flags. A pure gem pack sets none, so it never counts as owned
        // and can be bought again.
        EXPECT_EQ(ShopGrants::StoreProductOwned(store, c.position), !c.flags.empty());
        // Delivered again (a restore): a one-time product's entitlement, never its currency twice.
        EXPECT_EQ(ShopGrants::GrantStoreProduct(store, c.position, true, now), R::EntitlementRestored);
        EXPECT_EQ(store.GetInt(K::TOTAL_COIN), 10 + c.coins);
        EXPECT_EQ(store.GetInt(K::TOTAL_GEM), c.gems);
    }
    // Each row begins by emptying the store, so this stamp is there only because the daily chest
    // is the last row. A row added after it would break this check.
    EXPECT_EQ(DateTimeText::Decode(store.GetString(K::SAVE_DAY_BUY_DAILY_COIN)), now) << "the chest's flag has its stamp";
    // A position outside the rows above grants nothing for now and answers Pending, so the caller
    // can tell it from a completed grant.
    EXPECT_EQ(ShopGrants::GrantStoreProduct(store, 10, false, now), R::Pending);
    EXPECT_EQ(ShopGrants::PositionOf(Wallet::GemPackFor(500)), ShopGrants::BagOfGems);
    // A need of 700 gems leads to no pack, although packs of 1200 and 2600 exist. Callers must be
    // ready for -1.
    EXPECT_EQ(ShopGrants::PositionOf(Wallet::GemPackFor(700)), -1);
}

// ---------------------------------------------------------------- at home

class ShopAtHome : public ShellFixture {
protected:
    // Seeds the first-run values and marks the intro as won, so that home keeps the player. Tests
    // set their balances after this call. A failed ASSERT in here leaves only this helper, and the
    // calling test goes on.
    void GoHome() {
        StoreLifecycle::SeedFirstRun();
        prefs().SetString(K::INTRO_GAME, "intro");
        Go("Home");
        ASSERT_EQ(engine.scenes().current(), "Home");
    }
    // Find answers null while nobody has registered the interface, and the result is used
    // unchecked, so this and `screen` are for use after GoHome.
    ShopManager& shop() { return *engine.world().services().Find<ShopManager>(); }
    ShopUIManager& screen() { return *engine.world().services().Find<ShopUIManager>(); }
    int Gems() { return prefs().GetInt(K::TOTAL_GEM); }
};

TEST_F(ShopAtHome, APlusGunIsBoughtOnceAndItsButtonThenChargesNothing) {
    GoHome();
    prefs().SetInt(K::TOTAL_GEM, 700);
    Button("BtnShop")->Click();
    Seconds(0.5);
    ASSERT_TRUE(Active("ShopTab1"));
    Button("ShopTab1/List/GunFPlus")->Click();
    EXPECT_EQ(Text("ShopTab1/Detail/BtnBuyGunPlus/Price"), "700");
    Button("ShopTab1/Detail/BtnBuyGunPlus")->Click();
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(prefs().GetInt(K::GUN_F_PLUS_UNLOCK), 1);
    // Buying the Plus gun opens the plain gun of the family too.
    EXPECT_EQ(prefs().GetInt(K::GUN_F_UNLOCK), 1);
    EXPECT_TRUE(GameContext::isUnlockGunFPlus);
    EXPECT_EQ(Text("ShopTab1/Detail/BtnBuyGunPlus/Price"), "Unlocked");
    EXPECT_FALSE(Button("ShopTab1/Detail/BtnBuyGunPlus")->interactable);
    // With 5000 gems the price could be paid several times over, so an unchanged balance shows
    // that ownership stopped the sale and not a short purse.
    prefs().SetInt(K::TOTAL_GEM, 5000);
    shop().PurchaseGunFPlus();  // a tap that still reaches it
    EXPECT_EQ(Gems(), 5000);
    EXPECT_EQ(toasts.last(), "Gun F Plus Unlocked");
}

TEST_F(ShopAtHome, GordonIsSoldOnceAndAShortPurseOffersTheCoveringGemPack) {
    GoHome();
    prefs().SetInt(K::TOTAL_GEM, 1000);
    shop().PurchaseCharacterGordon();
    EXPECT_EQ(prefs().GetInt(K::CHAR_GORDON_UNLOCK), 1);
    EXPECT_EQ(Gems(), 0);
    prefs().SetInt(K::TOTAL_GEM, 1000);
    shop().PurchaseCharacterGordon();
    EXPECT_EQ(Gems(), 1000) << "owned: nothing charged";
    // Selects Gordon in the list so that the detail panel shows his price field, which must no
    // longer offer a sale.
    screen().SelectCharacter(GameContext::ID_CHARACTER_GORDON);
    EXPECT_EQ(Text("ShopTab2/Detail/BtnBuyCharacter/Price"), "Unlocked");

    // One gem below the price of 200: nothing may be taken, and the offer has to appear instead.
    prefs().SetInt(K::TOTAL_GEM, 199);
    shop().PurchaseHpPotionsEffiency();
    EXPECT_EQ(Gems(), 199);
    Seconds(0.5);
    EXPECT_TRUE(Active("PopupConfirmBuy")) << "the buy-gems offer for the 200-gem price";
}

TEST_F(ShopAtHome, ALevelFromTheMapGoesThroughTheLoadoutWhereARefillIsPaid) {
    GoHome();
    prefs().SetInt(K::GUN_S_UNLOCK, 1);
    prefs().SetInt(K::CURRENT_AMMOR_GUN_S, 40);
    prefs().SetInt(K::TOTAL_COIN, 1000);
    Button("Stage 1-1")->Click();
    Seconds(0.5);
    ASSERT_TRUE(Active("Loadout"));
    EXPECT_EQ(Text("Loadout/Window/TextLevel"), "Stage 1-1");
    // A locked gun's row shows only how it unlocks; an open one its rounds and refill.
    for (const char* part : {"Icon", "Ammo", "Bar", "BtnRefill", "Cover"}) {
        EXPECT_FALSE(Active(std::string("LoadoutGunF/") + part)) << part;
        if (std::string(part) != "Cover") {
            EXPECT_TRUE(Active(std::string("LoadoutGunS/") + part)) << part;
        }
    }
    EXPECT_TRUE(Active("LoadoutGunF/Lock"));
    EXPECT_FALSE(Active("LoadoutGunS/Lock"));
    const int allowance = GunConfig::S_Ammo;
    // Here the allowance comes from the game's own numbers and not from a value fixed by the test.
    // It must lie above the 40 rounds set before, or there would be nothing to refill.
    ASSERT_GT(allowance, 40);
    EXPECT_EQ(Text("LoadoutGunS/BtnRefill/Price"), std::to_string(3 * (allowance - 40)));
    Button("LoadoutGunS/BtnRefill")->Click();
    // With an allowance of 100, for example, the refill costs 3 x 60 = 180 and leaves 820 of the
    // 1000 coins.
    EXPECT_EQ(prefs().GetInt(K::TOTAL_COIN), 1000 - 3 * (allowance - 40));
    EXPECT_EQ(prefs().GetInt(K::CURRENT_AMMOR_GUN_S), allowance);
    EXPECT_EQ(Text("LoadoutGunS/BtnRefill/Price"), "Max Ammo");
    // The button can still be tapped on a full gun; it then answers with a toast instead of a
    // charge.
    Button("LoadoutGunS/BtnRefill")->Click();
    EXPECT_EQ(toasts.last(), "Max Ammo");
    // A bundle asks first; a second tap on the closing confirm buys nothing more.
    prefs().SetInt(K::TOTAL_GEM, 100);
    const int potions = prefs().GetInt(K::TOTAL_HP);
    Button("BtnBuyHP")->Click();
    Seconds(0.3);
    Button("LoadoutItemSupport/Window/PagePotion/Bundle6")->Click();
    Seconds(0.3);
    ASSERT_TRUE(Active("LoadoutConfirm"));
    EXPECT_EQ(Text("LoadoutConfirm/Window/Text"), "6 potions for 45 gems?");
    Button("LoadoutConfirm/Window/BtnOK")->Click();
    // Calls the confirm handler directly, past the button, while the dialog is closing. One sale
    // leaves 100 - 45 = 55 gems; a second would leave 10.
    LoadoutManager::current->OKBuyItemSupport();
    EXPECT_EQ(prefs().GetInt(K::TOTAL_GEM), 55);
    EXPECT_EQ(prefs().GetInt(K::TOTAL_HP), potions + 6);
    EXPECT_FALSE(Button("LoadoutConfirm/Window/BtnOK")->interactable);
    Seconds(0.3);
    EXPECT_FALSE(Active("LoadoutConfirm"));
    Button("LoadoutItemSupport/Window/BtnClose")->Click();
    Seconds(0.3);
    // The count on the loadout has to follow the purchase made in the window above it, without the
    // loadout being opened again.
    EXPECT_EQ(Text("Loadout/Window/BtnBuyHP/Count"), std::to_string(potions + 6));
    // A locked primary keeps the equipped gun.
    const int equipped = prefs().GetInt(K::GUN_EQUIP, 1);
    LoadoutManager::current->SelectGun(1);
    EXPECT_EQ(prefs().GetInt(K::GUN_EQUIP, 1), equipped);
    Button("BtnLoadoutPlay")->Click();
    EXPECT_TRUE(ArriveAt("Level 1", 5));
}

TEST_F(ShopAtHome, AStorePurchaseIsGrantedAndShownWhereverItArrives) {
    Go(InitScene::kSceneName);  // the first scene keeps the grants for the whole program
    GoHome();
    prefs().SetInt(K::TOTAL_GEM, 0);
    PurchaseGrants* grants = engine.world().services().Find<PurchaseGrants>();
    ASSERT_NE(grants, nullptr) << "the grants are kept for the whole program";
    // Granting and telling are separate steps: Grant changes the balance and returns the outcome,
    // which ShowGranted then needs to choose its message.
    const auto result = grants->Grant(ShopGrants::BagOfGems, false);
    grants->ShowGranted(ShopGrants::BagOfGems, result);
    EXPECT_EQ(result, PurchaseGrants::Result::Granted);
    EXPECT_EQ(Gems(), 550);
    // The first scene's own toast shows it (and writes it to the log).
    EXPECT_TRUE(Log::HistoryContains("Purchase Success. Number Gems + 550"));
    // Reporting a failure only shows a message; the balance checked below must still be the 550
    // from the grant.
    grants->ShowFailed("Box of Gems");
    EXPECT_TRUE(Log::HistoryContains("Purchased Failed, The purchase of product Box of Gems has failed."));
    EXPECT_EQ(Gems(), 550);
}

TEST_F(ShopAtHome, ABoughtPlusGunStartsWithItsFamilysUpgrades) {
    GoHome();
    const GunFamilyUpgrades::Family* s = GunFamilyUpgrades::Of(GameContext::GUN_S);
    ASSERT_NE(s, nullptr);
    // The counter belongs to the family and is raised before the Plus gun is owned, so the
    // purchase itself has to bring the Plus gun up to that step.
    prefs().SetInt(s->damageCounter, 3);
    prefs().SetInt(K::TOTAL_GEM, 500);
    shop().PurchaseGunSPlus();
    ASSERT_EQ(prefs().GetInt(K::GUN_S_PLUS_UNLOCK), 1);
    const auto rows = UpgradeTables::GunSteps(GameContext::GUN_S_PLUS).listGunUpgrade;
    // The table must have more than three rows before row 3 is read below.
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(GunConfig::SPlus_damageBullet, rows[3].DamageBullet) << "row 3 of S Plus's own table, the family's counter";
}

TEST_F(ShopAtHome, TheHeroBarsAndTheGunNumbersComeFromTheSavedTables) {
    GoHome();
    PlayersContainer table = SaveDataPlayer::LoadPlayerData();
    // The reference matters: the change has to reach the table, which is then saved whole, with
    // the other characters as they were loaded.
    for (PlayerData& p : table.players) {
        if (p.PlayerID == GameContext::ID_CHARACTER_GORDON) p.Health = 160.0f;  // after health steps
    }
    SaveDataPlayer::SaveOveridePlayer(table);
    // Gun H with three damage steps: its Plus fires with row 3 of its own table.
    GunFamilyUpgrades::SetDamageLevel(GameContext::GUN_H, 3);
    const auto rows = UpgradeTables::GunSteps(GameContext::GUN_H_PLUS).listGunUpgrade;
    ASSERT_GT(rows.size(), 3u);

    Button("BtnShop")->Click();
    Seconds(0.5);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The comma belongs to it: without it, an expected damage of 12 would also accept 120.
    EXPECT_EQ(Text("ShopTab1/Detail/TextStatsGun").rfind("Damage " + std::to_string(rows[3].DamageBullet) + ",", 0), 0u)
        << Text("ShopTab1/Detail/TextStatsGun");
    Button("ShopTabButton2")->Click();
    Seconds(0.5);
    Button("ShopTab2/List/Gordon")->Click();
    EXPECT_EQ(Text("ShopTab2/Detail/BarHP/Value"), "160");
    // A health of 160 fills 0.8 of the bar, so the full bar stands for 200.
    EXPECT_FLOAT_EQ(Object("ShopTab2/Detail/BarHP/Fill")->GetComponent<UIImage>()->fillAmount, 0.8f);
    Button("ShopTab2/List/Meii")->Click();
    EXPECT_EQ(Text("ShopTab2/Detail/BarDamage/Value"), "60");
}

TEST_F(ShopAtHome, TabsMoveInAndOutOnRealTimeAndTheGunGlowsWhileItsTabIsOpen) {
    GoHome();
    Button("BtnShop")->Click();
    Seconds(0.1);
    auto* glow = Object("ShopTab1/Detail/ShopGunEffect")->GetComponent<PuppetAnimation>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->CurrentAnimation(0), "start");
    Seconds(0.6);
    // The opening animation runs on track 0 and the lasting glow on track 1, so the two are asked
    // for separately. After 0.7 seconds in all the loop must have taken over.
    EXPECT_EQ(glow->CurrentAnimation(1), "loop");
    // Stopped game time (as under a paused dialog) does not hold the shop's motions.
    engine.world().SetTimeScale(0.0f);
    GameObject* offers = Object("ShopTab3");
    // Taken before the tab is opened, while the offers are at their place of rest; the two later
    // positions are measured against it.
    const Vec2 rest = offers->transform().localPosition();
    Button("ShopTabButton3")->Click();
    Seconds(0.1);
    EXPECT_TRUE(Active("ShopTab1")) << "the guns leave on their tweens first";
    EXPECT_EQ(glow->CurrentAnimation(1), "end");
    EXPECT_LT(offers->transform().localPosition().y, rest.y) << "the offers rise into place";
    Seconds(0.3);
    EXPECT_FALSE(Active("ShopTab1"));
    EXPECT_NEAR(offers->transform().localPosition().y, rest.y, 0.01f);
    // Back to the guns before they have gone: they stay.
    Button("ShopTabButton1")->Click();
    Seconds(0.1);
    // The taps come 0.1 seconds apart, too short for a tab to finish leaving. The last tap must
    // win: if an earlier leave still ran to its end, it would hide the guns that were just called
    // back.
    Button("ShopTabButton3")->Click();
    Seconds(0.1);
    Button("ShopTabButton1")->Click();
    Seconds(0.5);
    EXPECT_TRUE(Active("ShopTab1"));
    EXPECT_FALSE(Active("ShopTab3"));
    engine.world().SetTimeScale(1.0f);
}

// ---------------------------------------------------------------- in a level

class MiniShopInLevel : public ShellFixture {
protected:
    void GoShopRoom() {
        // Gun S is unlocked before the level loads, so that the mini shop has a gun to list; the
        // refill test reads the first entry.
        prefs().SetInt(K::GUN_S_UNLOCK, 1);
        Go("ShopTest");
        ASSERT_EQ(engine.scenes().current(), "ShopTest");
        Seconds(0.5);
    }
    // Usable only once a scene with the mini shop has been loaded, because the pointer is not
    // checked here.
    MiniShopUIManager& mini() { return *MiniShopUIManager::current; }
};

TEST_F(MiniShopInLevel, TheShopPausesPlayAndTheReadyCountdownResumesIt) {
    GoShopRoom();
    // The argument is the coin price of the health recovery for this visit, as the refill test
    // below shows with 1999 and 2000 coins.
    engine.world().services().Get<MiniShopService>().OpenMiniShop(2000);
    Seconds(0.3);
    EXPECT_TRUE(Active("MiniShop"));
    EXPECT_TRUE(GameContext::isPause);
    EXPECT_FLOAT_EQ(engine.world().timeScale(), 0.0f);
    Back();  // Escape or a pad's B closes it as the resume button does
    Seconds(0.5);
    EXPECT_FALSE(Active("MiniShop"));
    EXPECT_FALSE(Active("DialogPause")) << "the back key closed the shop, and opened nothing else";
    EXPECT_FLOAT_EQ(engine.world().timeScale(), 0.0f) << "the ready countdown first";
    // Half a second after closing, time still stood still; with these 3.5 seconds the countdown
    // has had four in all and must have released the game.
    Seconds(3.5);
    EXPECT_FLOAT_EQ(engine.world().timeScale(), 1.0f);
    EXPECT_FALSE(GameContext::isPause);
}

TEST_F(MiniShopInLevel, RefillsCostDoubleAndTheRecoveryNeedsItsPriceOncePerVisit) {
    GoShopRoom();
    prefs().SetInt(K::TOTAL_COIN, 1999);
    MiniShopUIManager& shop = mini();
    shop.OpenMiniShop(2000);
    Seconds(0.3);
    // Opening stored the level's own count of S; the price is the missing rounds at double price.
    const int allowance = GunConfig::S_Ammo;
    ASSERT_FALSE(shop.guns().empty());
    // Six is twice the loadout's price of 3 for a round of S. With 40 of 100 rounds left that
    // makes 360 coins instead of 180.
    EXPECT_EQ(shop.guns()[0].priceRefillAmmor, 6 * (allowance - shop.guns()[0].numberAmmor));

    shop.CoinToRecoveryHP();
    EXPECT_EQ(toasts.last(), "You don't have enough coins");
    EXPECT_EQ(prefs().GetInt(K::TOTAL_COIN), 1999);
    EXPECT_TRUE(Active("MiniShopCoinGem")) << "the coin top-up offered";
    // The top-up panel is closed first, so that the next attempt starts from the shop itself.
    shop.HidePanelShopCoinGem();
    Seconds(0.3);

    prefs().SetInt(K::TOTAL_COIN, 2000);
    shop.CoinToRecoveryHP();
    EXPECT_EQ(prefs().GetInt(K::TOTAL_COIN), 0) << "a balance equal to the price pays";
    EXPECT_EQ(toasts.last(), "Buy Success, +50% max HP");
    // The purse is filled again so that the refusal can only come from the recovery already used
    // in this visit.
    prefs().SetInt(K::TOTAL_COIN, 5000);
    shop.CoinToRecoveryHP();
    EXPECT_EQ(toasts.last(), "Cannot buy more health");
    EXPECT_EQ(prefs().GetInt(K::TOTAL_COIN), 5000);
}

TEST_F(MiniShopInLevel, ABundleInPlayReachesTheLevelOrOffersGems) {
    GoShopRoom();
    MiniShopUIManager& shop = mini();
    shop.OpenMiniShop(2000);
    Seconds(0.3);
    // One gem below the price of 90 for 14 grenades. The gem top-up has to open, and the grenade
    // count must not move, which the sum after the next purchase confirms.
    prefs().SetInt(K::TOTAL_GEM, 89);
    const int grenades = prefs().GetInt(K::TOTAL_GRENADE);
    shop.BuyGrenade(14);
    EXPECT_EQ(prefs().GetInt(K::TOTAL_GEM), 89);
    EXPECT_TRUE(Active("MiniShopCoinGem")) << "the gem top-up";
    shop.HidePanelShopCoinGem();
    Seconds(0.3);
    prefs().SetInt(K::TOTAL_GEM, 90);
    shop.BuyGrenade(14);
    EXPECT_EQ(prefs().GetInt(K::TOTAL_GEM), 0);
    EXPECT_EQ(prefs().GetInt(K::TOTAL_GRENADE), grenades + 14);
    prefs().SetInt(K::TOTAL_GEM, 9);
    shop.BuyGrenade(1);
    Seconds(0.3);
    // Counts from the start of the test: 14 for 90 gems and then 1 for 9, so 15 in all.
    EXPECT_EQ(prefs().GetInt(K::TOTAL_GRENADE), grenades + 15);
    EXPECT_TRUE(Active("MiniShop")) << "back to the shop, no top-up";
    EXPECT_FALSE(Active("MiniShopCoinGem"));
}

TEST_F(MiniShopInLevel, TheLevelsStarterPouchAsksTheStoreOnlyWhileItIsUnowned) {
    struct Store : InAppService {
        std::vector<int> asked;
        void BuyInApp(int position) override { asked.push_back(position); }
    } store;
    // Registered for the program, because loading the level would drop a scene service.
    engine.world().services().Register<InAppService>(store, ServiceLifetime::Program);
    GoShopRoom();
    engine.world().services().Get<LoadoutService>().BuyStarterPack();
    EXPECT_EQ(store.asked, std::vector<int>{ShopGrants::StarterCoinPouch});
    prefs().SetInt(K::STARTER_COIN_PACK, 1);
    engine.world().services().Get<LoadoutService>().BuyStarterPack();
    // Still one request: the owned pouch is refused before the store is asked, and the player gets
    // a toast instead.
    EXPECT_EQ(store.asked.size(), 1u);
    EXPECT_EQ(toasts.last(), "Cannot buy this item");
    // `store` is a local and ends with this function, before the fixture's destructor clears the
    // registry, so it has to be removed here.
    engine.world().services().Unregister<InAppService>(store);
}

TEST_F(MiniShopInLevel, AVideoRecoversHalfTheHealthOncePerVisit) {
    probes::AdProbe ads;
    std::function<void()> reward;
    // Keeps the reward instead of calling it, which holds the video in its playing state until the
    // test decides that it has ended. Returning true tells the shop that a video was shown.
    ads.showRewardAd = [&reward](std::function<void()> rewarded, std::function<void()>) {
        reward = std::move(rewarded);
        return true;
    };
    engine.world().services().Register<AdService>(ads, ServiceLifetime::Program);
    GoShopRoom();
    MiniShopUIManager& shop = mini();
    shop.OpenMiniShop(2000);
    Seconds(0.3);
    shop.VideoAdsToRecoveryHP();
    // Records what the video is for, before any reward has arrived.
    EXPECT_EQ(GameContext::VIDEO_ACTION, GameContext::ACTION_VIDEO_ADS::RECOVERY_HP);
    shop.VideoAdsToRecoveryHP();  // a second tap while the video plays
    EXPECT_EQ(toasts.last(), "Cannot watch video");
    ASSERT_TRUE(reward);
    reward();
    EXPECT_EQ(toasts.last(), "+50% max HP");
    EXPECT_TRUE(shop.isRecoveryHP);
    EXPECT_FALSE(Button("MiniShop/Window/BtnRecoveryCoin")->interactable) << "both recovery buttons covered";
    reward();  // heard again: restores nothing more
    // The video and the coins share one recovery per visit, so after the video the purchase is
    // refused as well.
    shop.CoinToRecoveryHP();
    EXPECT_EQ(toasts.last(), "Cannot buy more health");
    shop.CloseMiniShop();
    // Lets the ready countdown run out, so that the shop is opened from running play as on a real
    // second visit.
    Seconds(4.0);
    shop.OpenMiniShop(2000);
    EXPECT_FALSE(shop.isRecoveryHP) << "a new visit, a new recovery";
    EXPECT_TRUE(Button("MiniShop/Window/BtnRecoveryVideo")->interactable);
    engine.world().services().Unregister<AdService>(ads);
}

}  // namespace
}  // namespace sv
