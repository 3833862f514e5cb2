// The inventory at home: what coins buy (gun, ammunition, health and skill steps, early
// unlocks), the red dots that say a step is affordable, and what the screen shows.
#include "ShellTestSupport.h"

#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataPlayer.h"
#include "core/StoreLifecycle.h"
#include "economy/GunFamilyUpgrades.h"
#include "economy/UpgradeSceneHost.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeTables.h"
#include "economy/UpgradeUIManager.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"
#include "platform/PuppetAnimation.h"
#include "level/GameScreenManager.h"
#include "level/GunUnlockPopup.h"
#include "level/PopupUnlockGun.h"
#include "shell/HomeScreenManager.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using testing_support::ShellFixture;

// Plays the home screen as a player would and then checks what was written: coins, step counters,
// the saved gun, ammunition and player records, the GunConfig values and the texts on screen. A
// step counter is also the row number in its step table, row 0 being the base, so the next
// purchase reads the row after the counter. Most tests put counters and unlocks into the
// preferences first, call GoHome to load the scene from them, then open the inventory and press
// buttons. A few skip the scene and call the static functions directly, and these must name the
// active PreferenceStore themselves.
class Upgrades : public ShellFixture {
protected:
    // Seeds the first-run values before writing its own, so coins and levels given here win.
    // Counters and unlocks that a test stored earlier survive the seeding, which is why tests set
    // them before this call.
    void GoHome(int coins, int normal = 1, int hard = 1) {
        StoreLifecycle::SeedFirstRun();
        prefs().SetString(K::INTRO_GAME, "intro");
        prefs().SetInt(K::NORMAL_MAX_LEVEL, normal);
        prefs().SetInt(K::HARD_MAX_LEVEL, hard);
        prefs().SetInt(K::TOTAL_COIN, coins);
        Go("Home");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(engine.scenes().current(), "Home");
    }
    void OpenInventory() {
        Tap("BtnInventory");
        ASSERT_TRUE(Active("InventoryDialog"));
    }
    // A touch on a button the player can see and press.
    void Tap(const std::string& name) {
        ASSERT_TRUE(Active(name)) << name << " is not on screen";
        UIButton* b = Button(name);
        ASSERT_TRUE(b && b->interactable) << name << " cannot be pressed";
        b->Click();
        Frames(1);
    }
    // This and screen() dereference what the scene registered, so they are only valid once GoHome
    // has loaded Home.
    UpgradeManager& rules() { return *engine.world().services().Find<UpgradeManager>(); }
    UpgradeUIManager& screen() { return *engine.world().services().Find<UpgradeUIManager>(); }
    int Coins() { return prefs().GetInt(K::TOTAL_COIN); }
    // Reads the save afresh on each call, so it sees what was stored rather than what a manager
    // holds in memory. An unknown id gives a default record; the ammunition and player lookups
    // below work the same way.
    static Gun StoredGun(int id) {
        for (const Gun& g : SaveDataGun::LoadGunsData().guns) {
            if (g.GunID == id) return g;
        }
        return {};
    }
    static AmmoData StoredAmmo(int id) {
        for (const AmmoData& a : SaveDataAmmo::LoadAmmoDataFromPlayerPref().ammos) {
            if (a.GunID == id) return a;
        }
        return {};
    }
    static PlayerData StoredPlayer(int id) {
        for (const PlayerData& p : SaveDataPlayer::LoadPlayerData().players) {
            if (p.PlayerID == id) return p;
        }
        return {};
    }
    // How many of a row's dots are lit.
    int LitDots(const std::string& row) {
        int lit = 0;
        // Dots are named On1 to On10, one for each step that can be bought; the base row has none.
        for (int i = 1; i <= 10; ++i) lit += Active(row + "/On" + std::to_string(i)) ? 1 : 0;
        return lit;
    }
};

TEST(UpgradeFormulas, PercentStepsOnBaseValuesTruncateTowardZero) {
    struct Case {
        int base;
        float percent;
        int ammo;
    };
    // 25% of 30 is 7.5, and 37.5 is cut to 37 rather than rounded to 38. The other cases come out
    // whole, and a base of 0 stays 0 whatever the percentage.
    for (const Case c : {Case{30, 25, 37}, Case{30, 20, 36}, Case{100, 10, 110}, Case{20, 5, 21}, Case{0, 50, 0}}) {
        EXPECT_EQ(UpgradeManager::NumberAmmoIncreased(c.base, c.percent), c.ammo) << c.base << " +" << c.percent << "%";
    }
    EXPECT_FLOAT_EQ(UpgradeManager::NumberHPIncreased(130.0f, 30.0f), 169.0f);
    EXPECT_FLOAT_EQ(UpgradeManager::NumberDecrease(20.0f, 25.0f), 15.0f);
}

TEST(UpgradeScreenTexts, FireRateShowsShotsASecondWithHalvesToTheEvenNeighbour) {
    struct Case {
        float fireRate;
        const char* text;
    };
    // The text is 1 / fireRate as a whole number: 1 / 0.4 = 2.5 goes to the even 2, while 1 / 0.35
    // = 2.86 goes to 3. Zero and negative rates give "0" instead of being divided by.
    for (const Case c : {Case{0.4f, "2"}, Case{0.2f, "5"}, Case{0.12f, "8"}, Case{0.35f, "3"}, Case{0.16f, "6"},
                         Case{0.0f, "0"}, Case{-1.0f, "0"}}) {
        EXPECT_EQ(UpgradeUIManager::FireRateText(c.fireRate), c.text) << c.fireRate;
    }
}

TEST_F(Upgrades, AStepTableCachedInTheSaveWinsAndAnUnreadableOneTakesTheShippedTableAgain) {
    // No scene is loaded, so the test names the store the static table readers work on. It is
    // cleared at the end so that nothing keeps pointing at this fixture's preferences.
    PreferenceStore::SetActive(&prefs());
    const std::size_t shipped = UpgradeTables::AmmoSteps().listAmmoUpgrade.size();
    // Eleven rows: the base and ten steps.
    ASSERT_EQ(shipped, 11u);
    EXPECT_FALSE(prefs().GetString(K::AMMO_UPGRADE).empty()) << "the first read caches the table";
    // A readable table of one row is taken as it is, though it is shorter than the shipped one.
    prefs().SetString(K::AMMO_UPGRADE, R"({"listAmmoUpgrade":[{"NoUpgrade":0,"Price":0,"UpgradeInfo":"a","PercentIncrease":0}]})");
    EXPECT_EQ(UpgradeTables::AmmoSteps().listAmmoUpgrade.size(), 1u);
    prefs().SetString(K::AMMO_UPGRADE, "{not a table");
    EXPECT_EQ(UpgradeTables::AmmoSteps().listAmmoUpgrade.size(), shipped);
    // Gun ids run from 1 to 11, so 12 has no table and gives an empty list, not an error.
    EXPECT_EQ(UpgradeTables::GunSteps(12).listGunUpgrade.size(), 0u);
    PreferenceStore::SetActive(nullptr);
}

TEST_F(Upgrades, ADamageStepOfGunMChargesItsPriceAndAdvancesItsDots) {
    GoHome(1000);
    OpenInventory();
    EXPECT_EQ(Text("InvTextGunName"), "Gun M");
    EXPECT_EQ(LitDots("InvDotsDamage"), 0);
    const GunUpgradeContainer steps = UpgradeTables::GunSteps(GameContext::GUN_M);
    Tap("BtnUpgradeDamageGun");
    // Row 1 holds the price of the first step, because row 0 is the gun as it comes.
    EXPECT_EQ(Coins(), 1000 - steps.listGunUpgrade[1].Price);
    EXPECT_EQ(prefs().GetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_M), 1);
    EXPECT_EQ(LitDots("InvDotsDamage"), 1);
    // One purchase has to reach both the saved record and the GunConfig value; if they parted, the
    // figures after a reload would differ from those in use.
    EXPECT_EQ(StoredGun(1).DamageBullet, steps.listGunUpgrade[1].DamageBullet);
    EXPECT_EQ(GunConfig::M_damageBullet, steps.listGunUpgrade[1].DamageBullet);
    EXPECT_EQ(toasts.last(), "Upgrade success, " + steps.listGunUpgrade[1].UpgradeInfo);
    // The label has already moved on to the next step's price, row 2.
    EXPECT_EQ(Text("InvTextPriceDamage"), std::to_string(steps.listGunUpgrade[2].Price));
    // Gun M never runs dry: there is no ammunition step to buy.
    EXPECT_FALSE(Active("BtnUpgradeAmmoGun"));
    // Called directly because the button is hidden. The rule itself has to refuse as well, not
    // just the screen.
    rules().UpgradeAmmo();
    EXPECT_EQ(toasts.last(), "Cannot Upgrade");
}

TEST_F(Upgrades, TheTenthStepShowsMaxAndAFurtherPressChargesNothing) {
    // One step short of the end, so the next purchase reads row 10, the last in the table.
    prefs().SetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_M, 9);
    GoHome(50000);
    OpenInventory();
    Tap("BtnUpgradeDamageGun");
    EXPECT_EQ(prefs().GetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_M), 10);
    EXPECT_EQ(Text("InvTextPriceDamage"), "MAX");
    EXPECT_EQ(Text("InvTextDamageInfo"), UpgradeTables::GunSteps(1).listGunUpgrade[10].UpgradeInfo);
    EXPECT_EQ(LitDots("InvDotsDamage"), 10);
    const int coins = Coins();
    // The button can still be pressed at the maximum. The refusal comes from the rule, which must
    // not look for a row 11.
    Tap("BtnUpgradeDamageGun");
    EXPECT_EQ(toasts.last(), "Your gun is max value");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(prefs().GetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_M), 10);
}

TEST_F(Upgrades, CoinsShortOfAStepOfferMoreCoinsAndChangeNothing) {
    // One coin short of the first step, which costs 100.
    GoHome(99);
    OpenInventory();
    Tap("BtnUpgradeDamageGun");
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(prefs().GetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_M), 0);
    EXPECT_TRUE(Active("PopupConfirmBuy"));
}

TEST_F(Upgrades, APlusGunAndItsBaseGunShareTheirStepsAndBothGetTheRow) {
    prefs().SetInt(K::GUN_S_UNLOCK, 1);
    prefs().SetInt(K::GUN_S_PLUS_UNLOCK, 1);
    GoHome(10000);
    OpenInventory();
    Tap("InvTabSpecial");
    // With both guns owned the tab shows the Plus, so the purchase below is made on the Plus and
    // takes the price from its table, not from gun S's.
    EXPECT_EQ(Text("InvTextGunName"), "Gun S Plus");
    const GunUpgradeContainer base = UpgradeTables::GunSteps(GameContext::GUN_S);
    const GunUpgradeContainer plus = UpgradeTables::GunSteps(GameContext::GUN_S_PLUS);
    Tap("BtnUpgradeDamageGun");
    // The family has a single counter, kept under the base gun's key. Each gun then takes row 1 of
    // its own table, so their damage values may differ.
    EXPECT_EQ(prefs().GetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_S), 1);
    EXPECT_EQ(Coins(), 10000 - plus.listGunUpgrade[1].Price);
    EXPECT_EQ(StoredGun(GameContext::GUN_S_PLUS).DamageBullet, plus.listGunUpgrade[1].DamageBullet);
    EXPECT_EQ(StoredGun(GameContext::GUN_S).DamageBullet, base.listGunUpgrade[1].DamageBullet);
    EXPECT_EQ(GunConfig::SPlus_damageBullet, plus.listGunUpgrade[1].DamageBullet);
    EXPECT_EQ(GunConfig::S_damageBullet, base.listGunUpgrade[1].DamageBullet);
    EXPECT_FLOAT_EQ(GunConfig::S_fireRate, base.listGunUpgrade[1].FireRate);

    // Ammunition: each record's own base allowance takes the row's percent.
    const int percent = UpgradeTables::AmmoSteps().listAmmoUpgrade[1].PercentIncrease;
    Tap("BtnUpgradeAmmoGun");
    EXPECT_EQ(prefs().GetInt(K::NUMBER_AMMO_UPGRADE_GUN_S), 1);
    for (int id : {GameContext::GUN_S, GameContext::GUN_S_PLUS}) {
        const AmmoData a = StoredAmmo(id);
        // The percentage is applied to BaseAmmo, not to the current amount, so successive steps do
        // not compound.
        EXPECT_EQ(a.CurrentAmmo, UpgradeManager::NumberAmmoIncreased(a.BaseAmmo, static_cast<float>(percent))) << id;
        EXPECT_EQ(GunConfig::Ammo(id), a.CurrentAmmo) << id;
    }
}

TEST_F(Upgrades, BuyingThePlusLaterGivesItTheStepsTheBaseGunHad) {
    // What the shop's Plus grant calls: the counters bought for gun F reach F Plus too.
    prefs().SetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_F, 3);
    prefs().SetInt(K::NUMBER_AMMO_UPGRADE_GUN_F, 2);
    PreferenceStore::SetActive(&prefs());
    prefs().SetInt(K::GUN_F_PLUS_UNLOCK, 1);
    // Runs without a scene or a payment: it only brings the family's records into line with the
    // counters already stored.
    GunFamilyUpgrades::ApplyFamily(GameContext::GUN_F_PLUS);
    const GunUpgrade row = UpgradeTables::GunSteps(GameContext::GUN_F_PLUS).listGunUpgrade[3];
    EXPECT_EQ(StoredGun(GameContext::GUN_F_PLUS).DamageBullet, row.DamageBullet);
    EXPECT_EQ(GunConfig::FPlus_damageBullet, row.DamageBullet);
    const int percent = UpgradeTables::AmmoSteps().listAmmoUpgrade[2].PercentIncrease;
    const AmmoData a = StoredAmmo(GameContext::GUN_F_PLUS);
    EXPECT_EQ(a.CurrentAmmo, UpgradeManager::NumberAmmoIncreased(a.BaseAmmo, static_cast<float>(percent)));
    // The tables keep their layout: one record per gun id, in the shipped order.
    const GunsContainer guns = SaveDataGun::LoadGunsData();
    ASSERT_EQ(guns.guns.size(), 11u);
    // The record at index i has id i + 1. Applying a family must change records in place, without
    // adding, dropping or reordering any.
    for (std::size_t i = 0; i < guns.guns.size(); ++i) EXPECT_EQ(guns.guns[i].GunID, static_cast<int>(i) + 1);
    PreferenceStore::SetActive(nullptr);
}

TEST_F(Upgrades, TheInventoryDotIsAnyAffordableStepOverTheWholeRefresh) {
    struct Case {
        int coins;
        int gunM, hpMeii, skillMeii;
        bool dot;
    };
    // Gun M's and Meii's health step 7 both cost 1000; step 1 of either costs 100. With every
    // gun but M locked and Gordon not owned, those are all the steps on offer.
    for (const Case c : {Case{999, 6, 6, 5, false}, Case{1000, 6, 6, 5, true},
                         // the last item checked (Meii) is unaffordable, gun M's first step is not
                         Case{150, 0, 10, 5, true}, Case{99, 0, 10, 5, false},
                         Case{100, 10, 0, 5, true}, Case{100000, 10, 10, 5, false}}) {
        // The cases share one store, so what the previous one saved is wiped before the counters
        // are set and the scene is loaded again.
        prefs().DeleteAll();
        prefs().SetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_M, c.gunM);
        prefs().SetInt(K::NUMBER_HP_CHARACTER_MEII_UPGRADE, c.hpMeii);
        prefs().SetInt(K::NUMBER_SKILL_CHARACTER_MEII_UPGRADE, c.skillMeii);
        GoHome(c.coins);
        EXPECT_EQ(Active("warningInventory"), c.dot) << c.coins << " coins, M " << c.gunM << ", Meii " << c.hpMeii;
    }
}

TEST_F(Upgrades, OneCoinEarnedAtHomeLightsTheDotOfTheStepItMakesAffordable) {
    prefs().SetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_M, 6);
    prefs().SetInt(K::NUMBER_HP_CHARACTER_MEII_UPGRADE, 10);
    prefs().SetInt(K::NUMBER_SKILL_CHARACTER_MEII_UPGRADE, 5);
    GoHome(999);
    EXPECT_FALSE(Active("warningInventory"));
    // The coin goes through the wallet the scene host hands out, not straight into the
    // preferences, so that the home screen hears of it.
    Wallet* wallet = engine.world().services().Find<UpgradeSceneHost>()->SceneWallet();
    wallet->AddCoinOutGame(1);
    // No frame runs in between: the dot must be refreshed within the AddCoinOutGame call. Gun M's
    // step 7 costs 1000, which 999 + 1 just reaches.
    EXPECT_TRUE(Active("warningInventory"));
}

TEST_F(Upgrades, ALockedGunShowsNoBadgeWhateverTheCoins) {
    GoHome(1000000);
    for (const char* dot : {"warningUpgradeGunH", "warningUpgradeGunS", "warningUpgradeGunF", "warningUpgradeGunL",
                            "warningUpgradeGunC"}) {
        // The inventory has not been opened, so the check reads the badge's own flag instead of
        // asking whether it can be seen on screen.
        EXPECT_FALSE(Object(dot)->activeSelf()) << dot;
    }
    // Gun M is unlocked from the start; its badge shows that the coins were enough and that only
    // the locks kept the others dark.
    EXPECT_TRUE(Object("warningUpgradeGunM")->activeSelf());
}

TEST_F(Upgrades, ProgressUnlocksGunsByTheMaximumLevelOfTheirMode) {
    struct Case {
        int normal, hard;
        int s, h, f, l, c;
    };
    // The first two cases put gun S's limit exactly at Normal 3. The last one shows that gun L
    // looks at the Hard level: Normal 16 with Hard 1 unlocks all the others but not L.
    for (const Case c : {Case{2, 1, 0, 0, 0, 0, 0}, Case{3, 1, 1, 0, 0, 0, 0}, Case{5, 1, 1, 1, 0, 0, 0},
                         Case{8, 9, 1, 1, 1, 0, 0}, Case{13, 10, 1, 1, 1, 1, 1}, Case{16, 1, 1, 1, 1, 0, 1}}) {
        prefs().DeleteAll();
        GoHome(0, c.normal, c.hard);
        OpenInventory();
        const std::string why = "Normal " + std::to_string(c.normal) + ", Hard " + std::to_string(c.hard);
        EXPECT_EQ(prefs().GetInt(K::GUN_S_UNLOCK), c.s) << why;
        EXPECT_EQ(prefs().GetInt(K::GUN_H_UNLOCK), c.h) << why;
        EXPECT_EQ(prefs().GetInt(K::GUN_F_UNLOCK), c.f) << why;
        EXPECT_EQ(prefs().GetInt(K::GUN_L_UNLOCK), c.l) << why;
        EXPECT_EQ(prefs().GetInt(K::GUN_C_UNLOCK), c.c) << why;
        // The padlock on the slot must agree with the stored unlock.
        EXPECT_EQ(Object("InvGunL/Lock")->activeSelf(), c.l == 0) << why;
    }
}

TEST_F(Upgrades, AnEarlyUnlockChargesOnceAndOnlyWhatTheBalanceCovers) {
    // One coin less than the price of 10000, to test the edge of the check.
    GoHome(9999);
    OpenInventory();
    Tap("InvTabSpecial");
    Tap("InvGunF");
    EXPECT_TRUE(Active("InvObjLockGun"));
    EXPECT_EQ(Text("InvTextPriceUnlockGun"), "10000");
    Tap("BtnEarlyUnlockGun");
    Tap("BtnOkUnlockGun");
    EXPECT_EQ(toasts.last(), "You don't have enough coins");
    EXPECT_EQ(Coins(), 9999);
    EXPECT_EQ(prefs().GetInt(K::GUN_F_UNLOCK), 0);
    // A refusal leaves the popup open, so the same button can be pressed again once there are
    // coins.
    EXPECT_TRUE(Active("PopupEarlyUnlockGun"));

    // Written while the popup is open: the purchase has to read the balance at the moment of the
    // press. 20000 - 10000 leaves 10000, enough for a second charge if one slipped through.
    prefs().SetInt(K::TOTAL_COIN, 20000);
    Tap("BtnOkUnlockGun");
    EXPECT_EQ(Coins(), 10000);
    EXPECT_EQ(prefs().GetInt(K::GUN_F_UNLOCK), 1);
    // The popup is still closing: the button is gone and a second call charges nothing.
    EXPECT_FALSE(Button("BtnOkUnlockGun")->interactable);
    // Goes past the button, since Tap would stop at one that is not interactable.
    screen().OkUnlockGun();
    EXPECT_EQ(Coins(), 10000);
    Seconds(0.5);
    EXPECT_FALSE(Active("PopupEarlyUnlockGun"));
    EXPECT_TRUE(Active("InvObjUnlockGun"));
    EXPECT_FALSE(Active("InvObjLockGun"));
    // Selected again later, F is unlocked and can be upgraded.
    Tap("InvGunS");
    Tap("InvGunF");
    EXPECT_TRUE(Active("BtnUpgradeDamageGun"));
    Tap("BtnUpgradeDamageGun");
    EXPECT_EQ(prefs().GetInt(K::NUMBER_DAMAGE_UPGRADE_GUN_F), 1);
}

TEST_F(Upgrades, AnEarlyUnlockWithTheExactPriceLeavesNothing) {
    Wallet wallet(&prefs());
    prefs().SetInt(K::TOTAL_COIN, 10000);
    PreferenceStore::SetActive(&prefs());
    // The price equals the balance, which is allowed and leaves 0. The coins are then put back, so
    // the second refusal can only come from the unlock the first call stored.
    EXPECT_TRUE(UpgradeUIManager::BuyEarlyUnlock(wallet, GameContext::GUN_F, 10000));
    EXPECT_EQ(Coins(), 0);
    prefs().SetInt(K::TOTAL_COIN, 10000);
    EXPECT_FALSE(UpgradeUIManager::BuyEarlyUnlock(wallet, GameContext::GUN_F, 10000)) << "already unlocked";
    EXPECT_EQ(Coins(), 10000);
    PreferenceStore::SetActive(nullptr);
}

TEST_F(Upgrades, PrimaryGunsAreEquippedWhenSelectedAndAnOwnedPlusIsTheOneEquipped) {
    prefs().SetInt(K::GUN_H_UNLOCK, 1);
    prefs().SetInt(K::GUN_H_PLUS_UNLOCK, 1);
    GoHome(0);
    OpenInventory();
    EXPECT_TRUE(Object("InvGunM/Equip")->activeSelf());
    Tap("InvGunH");
    // The slot carries the base gun's name, but what is stored is the owned Plus. The Equip mark
    // still appears on the base gun's slot.
    EXPECT_EQ(prefs().GetInt(K::GUN_EQUIP), GameContext::GUN_H_PLUS);
    EXPECT_TRUE(Object("InvGunH/Equip")->activeSelf());
    EXPECT_FALSE(Object("InvGunM/Equip")->activeSelf());
    // A locked primary is shown, not equipped; special guns are never equipped here.
    Tap("InvGunL");
    // Looking at locked gun L changes the panel on the right to its locked form, yet the stored
    // choice stays as it was.
    EXPECT_EQ(prefs().GetInt(K::GUN_EQUIP), GameContext::GUN_H_PLUS);
    EXPECT_TRUE(Active("InvObjLockGun"));
    Tap("InvTabSpecial");
    EXPECT_EQ(prefs().GetInt(K::GUN_EQUIP), GameContext::GUN_H_PLUS);
    // Gun M shows its unlimited rounds as 10000.
    Tap("InvTabPrimary");
    Tap("InvGunM");
    EXPECT_EQ(Text("InvTextStatAmmo"), "10000");
}

TEST_F(Upgrades, GetPlusOpensTheShopAtThatGunsPlus) {
    prefs().SetInt(K::GUN_H_UNLOCK, 1);
    prefs().SetInt(K::GUN_S_UNLOCK, 1);
    prefs().SetInt(K::GUN_F_UNLOCK, 1);
    GoHome(0);
    struct Case {
        const char *tab, *gun, *plusName, *gems;
    };
    // The three guns run one after the other in the same scene, so the shop must also move away
    // from the gun it showed last time.
    for (const Case c : {Case{"InvTabSpecial", "InvGunF", "F PLUS", "700"}, Case{"InvTabPrimary", "InvGunH", "H PLUS", "300"},
                         Case{"InvTabSpecial", "InvGunS", "S PLUS", "500"}}) {
        OpenInventory();
        Tap(c.tab);
        Tap(c.gun);
        Tap("BtnEvolutionGun");
        // Gives the inventory and the shop time to finish opening and closing; the same wait after
        // closing the shop leaves the home screen ready for the next OpenInventory.
        Seconds(0.5);
        EXPECT_TRUE(Active("ShopTab1")) << c.gun;
        EXPECT_EQ(Text("ShopTab1/Detail/TextGunName"), c.plusName) << c.gun;
        EXPECT_EQ(Text("ShopTab1/Detail/BtnBuyGunPlus/Price"), c.gems) << c.gun;
        Button("Shop/Window/BtnClose")->Click();
        Seconds(0.5);
    }
}

TEST_F(Upgrades, TheItemsTabListsWhatIsCarriedWithoutAComingSoonToast) {
    GoHome(0);
    // Set after the scene has loaded, so the dialog must read the totals when it is opened and not
    // keep those from the start.
    prefs().SetInt(K::TOTAL_HP, 3);
    prefs().SetInt(K::TOTAL_GRENADE, -2);
    OpenInventory();
    const std::size_t toastsBefore = toasts.shown.size();
    Tap("InvTabItem");
    EXPECT_EQ(Text("InvTextPotions"), "x3");
    EXPECT_EQ(Text("InvTextGrenades"), "x0") << "a negative count reads as none";
    // Compares the number of toasts, because an earlier message could still be the last one.
    EXPECT_EQ(toasts.shown.size(), toastsBefore);
}

TEST_F(Upgrades, CharactersSiaAndALockedGordonCannotBeSelected) {
    GoHome(0);
    OpenInventory();
    Tap("InvTabCharacter");
    EXPECT_EQ(Text("InvTextCharacterName"), "Meii");
    Tap("InvCharSia");
    EXPECT_EQ(toasts.last(), "You need unlock character Sia");
    Tap("InvCharGordon");
    EXPECT_EQ(toasts.last(), "You need unlock character Gordon");
    // Neither refused press may move the selection away from Meii.
    EXPECT_EQ(Text("InvTextCharacterName"), "Meii");
}

TEST_F(Upgrades, HealthAndSkillStepsUseTheBaseValuesOfTheSamePlayerID) {
    prefs().SetInt(K::CHAR_GORDON_UNLOCK, 1);
    // The base values in another order than the character table (Sia where Gordon's record
    // stands), with a cooldown of 10.5.
    prefs().SetString(K::BASE_DATA_PLAYER,
                      R"({"basePlayers":[)"
                      R"({"PlayerID":2,"BaseHealth":200,"BaseSpeed":5,"BaseDamageSkill":0,"BaseSkillRadius":0,"BaseSkillDuration":4,"BaseCoolDownSkill":10.5},)"
                      R"({"PlayerID":3,"BaseHealth":110,"BaseSpeed":6,"BaseDamageSkill":0,"BaseSkillRadius":0,"BaseSkillDuration":0,"BaseCoolDownSkill":12},)"
                      R"({"PlayerID":1,"BaseHealth":100,"BaseSpeed":6,"BaseDamageSkill":60,"BaseSkillRadius":2.5,"BaseSkillDuration":3,"BaseCoolDownSkill":15}]})");
    // A short table with one step of 20%, which makes the cooldown easy to work out below.
    prefs().SetString(K::DATA_SKILL_UPGRADE_CHARACTER_GORDON,
                      R"({"listDataSkill":[{"NoUgrade":0,"Price":0,"UpgradeInfo":"Base","PercentIncrease":0},)"
                      R"({"NoUgrade":1,"Price":150,"UpgradeInfo":"Cooldown -20%","PercentIncrease":20}]})");
    GoHome(5000);
    OpenInventory();
    Tap("InvTabCharacter");
    Tap("InvCharGordon");
    EXPECT_EQ(Text("InvTextCharacterName"), "Gordon");
    // He greets once, then idles.
    auto* puppet = Object("InvCharacterPuppet")->GetComponent<PuppetAnimation>();
    EXPECT_EQ(puppet->rig, "Characters/Gordon");
    EXPECT_EQ(puppet->CurrentAnimation(0), "win");
    Seconds(3.3);
    // The two waits bracket the change: the greeting still plays after 3.3 seconds and has given
    // way to the idle by about 3.7.
    EXPECT_EQ(puppet->CurrentAnimation(0), "win");
    Seconds(0.4);
    EXPECT_EQ(puppet->CurrentAnimation(0), "winIdle");
    const int hpPercent = UpgradeTables::HPSteps().hpCharacterUpgrade[1].PercentIncrease;
    Tap("BtnUpgradeHP");
    // Base 200 plus the row's percentage of 200. The base comes from the table stored above, not
    // from the health in the player's record.
    EXPECT_FLOAT_EQ(StoredPlayer(2).Health, 200.0f + 200.0f * static_cast<float>(hpPercent) / 100.0f);
    EXPECT_EQ(prefs().GetInt(K::NUMBER_HP_CHARACTER_GORDON_UPGRADE), 1);
    Tap("BtnUpgradeSkill");
    // 10.5 - 2.1 = 8.4, truncated.
    EXPECT_FLOAT_EQ(StoredPlayer(2).CoolDownSkill, 8.0f);
    EXPECT_EQ(prefs().GetInt(K::NUMBER_SKILL_CHARACTER_GORDON_UPGRADE), 1);
    EXPECT_FLOAT_EQ(StoredPlayer(1).Health, 100.0f) << "Meii untouched";
}

TEST_F(Upgrades, ACharacterMissingFromTheBaseValuesKeepsItsRecordAndOnlyTheCounterMoves) {
    // Only Gordon is listed. His health of 999 would stand out if the upgrade fell back on the
    // first entry for Meii.
    prefs().SetString(K::BASE_DATA_PLAYER,
                      R"({"basePlayers":[{"PlayerID":2,"BaseHealth":999,"BaseSpeed":5,"BaseDamageSkill":0,"BaseSkillRadius":0,"BaseSkillDuration":4,"BaseCoolDownSkill":20}]})");
    GoHome(5000);
    const PlayerData before = StoredPlayer(1);
    OpenInventory();
    Tap("InvTabCharacter");
    Tap("BtnUpgradeHP");
    EXPECT_EQ(prefs().GetInt(K::NUMBER_HP_CHARACTER_MEII_UPGRADE), 1);
    EXPECT_LT(Coins(), 5000);
    // The purchase goes through, with coins taken and the counter moved, but with no base to
    // calculate from the whole record stays equal to the copy taken before.
    EXPECT_EQ(StoredPlayer(1), before);
}

TEST_F(Upgrades, AVictoryShowsEachGunItUnlocksOneAfterTheOther) {
    StoreLifecycle::SeedFirstRun();
    prefs().SetInt(K::NORMAL_MAX_LEVEL, 3);
    Go("Sandbox");
    // The level knows only the GunUnlockPopup interface. The cast reaches the concrete popup,
    // which the test needs for queueing a second gun.
    auto* popup = dynamic_cast<PopupUnlockGun*>(engine.world().services().Find<GunUnlockPopup>());
    ASSERT_NE(popup, nullptr) << "the level's gun-unlock seam has no popup";
    auto* level = engine.world().FindObjectOfType<GameScreenManager>();
    ASSERT_NE(level, nullptr);
    // The popup has to run on unscaled time, or its window would never move while the game stands
    // still.
    engine.world().SetTimeScale(0.0f);  // as under the victory dialog
    GameObject* window = Object("PopupUnlockGunWindow");
    const float rest = window->transform().localPosition().y;
    // Normal level 3 has just unlocked gun S and nothing more, so this call brings up a single gun
    // and stores its unlock.
    level->CheckUnlockGun();
    EXPECT_TRUE(Active("PopupUnlockGunPanel"));
    Seconds(0.1);
    EXPECT_LT(window->transform().localPosition().y, rest) << "the window rises into place";
    Seconds(0.15);
    // 0.25 seconds after opening, the window is back at the height measured before the popup was
    // shown.
    EXPECT_NEAR(window->transform().localPosition().y, rest, 0.01f);
    EXPECT_EQ(Text("PopupUnlockGunName"), "Gun S");
    EXPECT_EQ(prefs().GetInt(K::GUN_S_UNLOCK), 1);
    // A second gun waits for the first to be closed.
    popup->ShowPopupUnlockGun(GameContext::GUN_H, "Gun H");
    EXPECT_EQ(Text("PopupUnlockGunName"), "Gun S");
    Tap("BtnHidePopupUnlockGun");
    // Long enough for the first window to sink and the second to come up. The panel is active
    // again without another call, so closing is what brings on the waiting gun.
    Seconds(0.5);
    EXPECT_TRUE(Active("PopupUnlockGunPanel"));
    EXPECT_EQ(Text("PopupUnlockGunName"), "Gun H");
    // The picture must change along with the name, since both guns use the same window.
    EXPECT_EQ(Object("PopupUnlockGunImage")->GetComponent<UIImage>()->art, "Guns/H");
    Tap("BtnHidePopupUnlockGun");
    Seconds(0.1);
    EXPECT_LT(window->transform().localPosition().y, rest) << "and sinks away";
    Seconds(0.4);
    // With nothing left waiting, closing switches the panel off.
    EXPECT_FALSE(Active("PopupUnlockGunPanel"));
    engine.world().SetTimeScale(1.0f);
}

}  // namespace
}  // namespace sv
