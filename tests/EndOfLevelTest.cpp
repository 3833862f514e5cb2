// The end of a level: death and the revive offer with its countdown, paying for a revival in
// gems or with a video, the starter pouch offer, the revival itself, victory with its rank and
// coin reward, the unlocks and the stored maximum level, and defeat.
#include "HudTestSupport.h"
#include "ServiceProbes.h"

#include <cmath>
#include <functional>

#include "core/CacheGame.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "economy/MiniShopManager.h"
#include "platform/AudioDevice.h"
#include "player/PlayerController.h"

namespace sv::hudtest {
namespace {

using Rank = DialogVictory::Rank;

// Fixture for the end-of-level tests. Its probes stand in for the features outside the level, and
// its helpers bring the level to a known point: the player dead, the offer open or the countdown
// running. A test usually sets the statics and stored values first, builds a HUD-only or sandbox
// scene, and then moves time on by hand with Step or Seconds, so nothing depends on real time.
class EndOfLevelTest : public HudScene {
protected:
    // The outside features the level reaches, for the whole run (scenes come and go under them).
    void SetUp() override {
        // The base goes first because the registrations below go through world(), which comes from
        // it.
        HudScene::SetUp();
        Services& services = world().services();
        services.Register<DailyMissionService>(daily, ServiceLifetime::Program);
        services.Register<AchievementService>(achievements, ServiceLifetime::Program);
        services.Register<GunUnlockPopup>(unlocks, ServiceLifetime::Program);
        services.Register<AdService>(ads, ServiceLifetime::Program);
        services.Register<MiniShopService>(miniShop, ServiceLifetime::Program);
    }
    void TearDown() override {
        // Some tests call TearDown and SetUp in mid-body for a second run, and the framework calls
        // TearDown again at the end. The services are cleared while the world is still there,
        // hence before the base takes it down.
        if (engine) world().services().Clear();
        HudScene::TearDown();
    }
    // The probes are members of the fixture, not of a scene, so a callback assigned to one stays
    // in place over a TearDown and SetUp within the same test.
    probes::DailyMissionProbe daily;
    probes::AchievementProbe achievements;
    probes::GunUnlockProbe unlocks;
    probes::AdProbe ads;
    probes::MiniShopProbe miniShop;

    // The character dies where it stands and the death animation plays out.
    void KillPlayer() {
        GameObject* hitBox = level().playerTransform.Get()->FindChild("HealPlayer");
        ASSERT_NE(hitBox, nullptr);
        // The damage goes in as a message to the hit box, the way a hit in play could arrive, and
        // 1000 is far beyond the player's 100 health, so a single hit is enough.
        world().SendMessage(*hitBox, "TakeDamage", MessageArg::Int(1000));
        // A failed ASSERT leaves only this helper and the calling test runs on, so callers check
        // the state they need themselves.
        ASSERT_TRUE(GameContext::playerDie);
        // Death can end in the offer or straight in the defeat dialog, so either one stops the
        // loop. Running through all 600 frames is no failure here; the caller's next check has to
        // notice it.
        for (int frame = 0; frame < 600 && !hud().isShowDialogRevive && !Active("DialogDefeat"); ++frame) Step();
    }
    // Dead, the offer up and its countdown running.
    void DieAndWaitForTheCountdown() {
        // Only for deaths that lead to an offer. The extra 0.3 seconds let the offer finish
        // opening, since the counter is expected to run only after that.
        KillPlayer();
        ASSERT_TRUE(hud().isShowDialogRevive);
        Seconds(0.3f);
        ASSERT_TRUE(hud().counterRunning());
    }
    // Looks the component up on each call, so it follows a rebuilt scene. It dereferences without
    // a check and therefore needs a built level with a player in it.
    HealPlayerManager& health() {
        return *level().playerTransform.Get()->GetComponentInChildren<HealPlayerManager>(true);
    }
    void SetGems(int gems) {
        CacheGame::SaveGem(gems);
    }
    // What the outside features were asked, by the level's seams.
    std::vector<std::string> asked;
    // Each callback appends one line to the same list, in the order of the calls, so a test can
    // compare the whole sequence and not just the presence of a call. The number at the end of a
    // line is the argument received: winning level 3 gives "clear 3".
    void RecordSeams() {
        daily.checkDailyMissionOnScene = [this] { asked.push_back("daily check"); };
        daily.resetDataDefault = [this] { asked.push_back("daily on"); };
        achievements.addAchievementClearChapter = [this](int l) { asked.push_back("clear " + std::to_string(l)); };
        achievements.addAchievementRankingA = [this](int l) { asked.push_back("rank A " + std::to_string(l)); };
        achievements.addAchievementRankingSS = [this](int l) { asked.push_back("rank SS " + std::to_string(l)); };
        unlocks.showPopupUnlockGun = [this](int id, const std::string& name) {
            asked.push_back("unlock " + name + " " + std::to_string(id));
        };
    }
    // Matches a whole entry wherever it stands in the list; tests that care about order compare
    // the list itself.
    bool Asked(const std::string& what) const { return std::find(asked.begin(), asked.end(), what) != asked.end(); }
};

// ------------------------------------------------------------------ rank and coins

TEST_F(EndOfLevelTest, TheRankTable) {
    struct Case {
        float score;
        Rank rank;
        float factor;
    };
    // Every upper bound belongs to the lower rank: 5.0 is still D and 5.01 is already C. The
    // factor grows by 0.1 with each rank, from 1.0 at D to 1.5 at SS, and a score below zero still
    // counts as D.
    const Case cases[] = {
        {-3.0f, Rank::D, 1.0f}, {5.0f, Rank::D, 1.0f},   {5.01f, Rank::C, 1.1f}, {6.0f, Rank::C, 1.1f},
        {6.5f, Rank::B, 1.2f},  {7.0f, Rank::B, 1.2f},   {7.9f, Rank::A, 1.3f},  {8.0f, Rank::A, 1.3f},
        {8.5f, Rank::S, 1.4f},  {9.0f, Rank::S, 1.4f},   {9.4f, Rank::SS, 1.5f}, {10.0f, Rank::SS, 1.5f},
    };
    for (const Case& c : cases) {
        // Rank F and factor 0 appear in no row, so a call that returns true without filling in its
        // results fails the checks below.
        Rank r = Rank::F;
        float factor = 0.0f;
        ASSERT_TRUE(DialogVictory::RankForScore(c.score, r, factor)) << c.score;
        EXPECT_EQ(r, c.rank) << c.score;
        EXPECT_FLOAT_EQ(factor, c.factor) << c.score;
    }
    Rank r = Rank::F;
    float factor = 0.0f;
    EXPECT_FALSE(DialogVictory::RankForScore(10.5f, r, factor)) << "above 10 there is no rank";
}

TEST_F(EndOfLevelTest, TheScoreWeighsTheWorstHealthLostAndEveryTwentySeconds) {
    RecordSeams();
    BuildHudOnly();
    // The level number is part of each reported achievement, so the expected texts below end in 4.
    GameContext::currentLevel = 4;
    struct Case {
        float lost;
        int seconds;
        float score;
        Rank rank;
        float factor;
        const char* reported;
    };
    // Each percent of health lost costs 0.05 and each full 20 seconds costs 0.1. With 30% and 125
    // seconds that is 1.5 plus 6 times 0.1, so 10 falls to 7.9, rank A. At 19 seconds nothing is
    // taken off yet, and 39 seconds cost no more than 20. Rank S is reported through the rank A
    // achievement.
    const Case cases[] = {
        {0.0f, 19, 10.0f, Rank::SS, 1.5f, "rank SS 4"},
        {10.0f, 20, 9.4f, Rank::SS, 1.5f, "rank SS 4"},
        {10.0f, 39, 9.4f, Rank::SS, 1.5f, "rank SS 4"},
        {20.0f, 0, 9.0f, Rank::S, 1.4f, "rank A 4"},
        {30.0f, 125, 7.9f, Rank::A, 1.3f, "rank A 4"},
        {80.0f, 300, 4.5f, Rank::D, 1.0f, ""},
    };
    for (const Case& c : cases) {
        // Without this the report of an earlier row would still be found and satisfy a later one.
        asked.clear();
        // Every row starts from the full 10 again, so the deductions of the previous row cannot
        // carry over.
        hud().score = 10.0f;
        HealPlayerManager::percentHealthLost = c.lost;
        TimeManager::current->totalSecond = c.seconds;
        hud().CheckRank();
        EXPECT_NEAR(hud().score, c.score, 1e-5f) << c.lost << "% " << c.seconds << " s";
        EXPECT_EQ(hud().victoryDialog()->rank, c.rank) << c.lost << "% " << c.seconds << " s";
        EXPECT_FLOAT_EQ(level().percentBonusCoinRank, c.factor);
        EXPECT_EQ(Asked(c.reported), *c.reported != '\0') << c.reported;
        // Checked apart from the row's own report, so that a lower rank which also claimed the SS
        // achievement would be caught.
        EXPECT_EQ(Asked("rank SS 4"), c.rank == Rank::SS);
    }
}

TEST_F(EndOfLevelTest, CoinRewardInSinglePrecisionInTheGivenOrder) {
    BuildHudOnly();
    GameScreenManager& m = level();
    // The float 1.4f lies slightly below 1.4. Multiplied in single precision the product rounds to
    // exactly 63, while in double precision it stays at about 62.999999 and the cast would cut it
    // to 62. One coin therefore depends on the arithmetic staying in float.
    EXPECT_EQ(static_cast<int>(1.4f * 45.0f), 63);
    struct Case {
        int coins;
        float mode, rank;
        bool won, x2;
        int afterBonus, credited, afterX2;
    };
    // The two bonuses are added, not multiplied: 100 coins at 1.2 and 1.4 give 120 + 140 - 100 =
    // 160, where multiplying would give 168. The credited part is what exceeds the coins picked
    // up, here 60. Fractions are cut, so 37 at 1.1 is 40.7 and becomes 40. A defeat keeps the
    // plain 80, even with the doubling switched on.
    const Case cases[] = {
        {45, 1.0f, 1.4f, true, false, 63, 18, 0},
        {100, 1.2f, 1.4f, true, false, 160, 60, 0},
        {100, 1.2f, 1.4f, true, true, 160, 60, 320},
        {37, 1.0f, 1.1f, true, false, 40, 3, 0},
        {0, 1.5f, 1.5f, true, true, 0, 0, 0},
        {80, 1.5f, 1.5f, false, true, 80, 0, 0},
    };
    for (const Case& c : cases) {
        m.coinEarned = c.coins;
        m.percentBonusCoinModeGame = c.mode;
        m.percentBonusCoinRank = c.rank;
        // Reset for each row, so that the 320 of the doubled row cannot show up where 0 is
        // expected.
        m.coinEarnedAffterX2 = 0;
        GameContext::isMissionComplete = c.won;
        // The doubling is read from the store, and it takes effect only together with a win, as
        // the last row shows.
        StoreAccess::SetInt(PlayerPrefContext::X2_COIN_REWARD, c.x2 ? 1 : 0);
        m.SetCoinBonus();
        EXPECT_EQ(m.coinEarnedAffterBonus, c.afterBonus) << c.coins;
        EXPECT_EQ(m.totalCoinBonus, c.credited) << c.coins;
        EXPECT_EQ(m.coinEarnedAffterX2, c.afterX2) << c.coins;
    }
}

TEST_F(EndOfLevelTest, TheModeFactorUnlocksAndTheStoredMaximumLevel) {
    RecordSeams();
    BuildHudOnly();
    GameScreenManager& m = level();
    // The order matters: mode 7 has no factor of its own and leaves the field alone, so it must
    // follow mode 3 to find 1.5 there.
    for (auto [mode, factor] : {std::pair{1, 1.0f}, {2, 1.2f}, {3, 1.5f}, {7, 1.5f}}) {
        GameContext::numHard = mode;
        m.SetPercentBonusCoinModeGame();
        EXPECT_FLOAT_EQ(m.percentBonusCoinModeGame, factor) << "mode " << mode << " (7 keeps the last)";
    }

    struct Max {
        int mode, stored, won, after;
    };
    // The stored maximum only rises. Winning level 4 with 3 stored writes 4, winning it again with
    // 9 stored leaves 9, and an equal level changes nothing.
    for (const Max& c : {Max{1, 3, 4, 4}, Max{1, 9, 4, 9}, Max{2, 15, 16, 16}, Max{3, 5, 5, 5}}) {
        const std::string_view keys[] = {PlayerPrefContext::NORMAL_MAX_LEVEL, PlayerPrefContext::HARD_MAX_LEVEL,
                                         PlayerPrefContext::HELL_MAX_LEVEL};
        // Modes count from 1 and the array from 0, so a row may only use modes 1 to 3.
        const std::string_view key = keys[c.mode - 1];
        StoreAccess::SetInt(key, c.stored);
        GameContext::numHard = c.mode;
        m.CheckMaxLevel(c.won);
        EXPECT_EQ(StoreAccess::GetInt(key), c.after) << c.mode << " " << c.stored << " " << c.won;
        // The manager keeps the maximum as it was before this win: in the first row the store
        // moves on to 4 while the field holds 3.
        EXPECT_EQ(m.maxLevel, c.stored);
    }
    GameContext::numHard = 0;
    StoreAccess::SetInt(PlayerPrefContext::NORMAL_MAX_LEVEL, 2);
    m.CheckMaxLevel(9);
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::NORMAL_MAX_LEVEL), 2) << "no mode, nothing stored";

    struct Unlock {
        int normal, hard;
        const char* popup;
        int gun;
    };
    // Unlocks stay in the store from row to row, so each row also shows that guns gained earlier
    // are not announced again. The first four depend on the Normal maximum; the last drops that to
    // 1 and gets its gun from a Hard maximum of 10.
    for (const Unlock& c : {Unlock{3, 1, "unlock Gun S 2", 2}, Unlock{5, 1, "unlock Gun H 9", 9},
                            Unlock{8, 1, "unlock Gun F 4", 4}, Unlock{13, 1, "unlock Gun C 6", 6},
                            Unlock{1, 10, "unlock Gun L 7", 7}}) {
        asked.clear();
        StoreAccess::SetInt(PlayerPrefContext::NORMAL_MAX_LEVEL, c.normal);
        StoreAccess::SetInt(PlayerPrefContext::HARD_MAX_LEVEL, c.hard);
        m.CheckUnlockGun();
        // Comparing the whole list demands exactly one popup, not merely that the expected one is
        // among them.
        EXPECT_EQ(asked, (std::vector<std::string>{c.popup}));
        EXPECT_TRUE(CacheGame::GetStateUnlockGun(c.gun));
        asked.clear();
        m.CheckUnlockGun();
        EXPECT_TRUE(asked.empty()) << "an unlocked gun is not unlocked again";
    }
}

// ------------------------------------------------------------------ victory

TEST_F(EndOfLevelTest, WinningNormalLevelThreeRanksPaysUnlocksAndAdvances) {
    RecordSeams();
    GameContext::currentLevel = 3;
    // Both modes start with a maximum of 3, so it can be seen below that a win in Hard raises only
    // the Hard one.
    GameContext::numHard = GameContext::HARD;
    StoreAccess::SetInt(PlayerPrefContext::NORMAL_MAX_LEVEL, 3);
    StoreAccess::SetInt(PlayerPrefContext::HARD_MAX_LEVEL, 3);
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_COIN, 500);
    // The 20 bullets less the 3 fired further down must be stored as 17 once the level is won.
    GameContext::currentBulletGunS = 20;
    BuildHudOnly();
    GameScreenManager& m = level();
    // Picked-up coins go into the stored total at once, 500 to 600; the victory dialog later adds
    // only the bonus.
    m.AddCoin(100);
    m.MinusBullet(3);
    HealPlayerManager::percentHealthLost = 20.0f;  // score 9: rank S, 1.4
    GameContext::isMissionComplete = true;
    hud().ShowDialogWin();
    hud().ShowDialogWin();  // the win animation's end, heard twice

    EXPECT_EQ(GameContext::currentLevel, 4) << "advanced once";
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::HARD_MAX_LEVEL), 4);
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::NORMAL_MAX_LEVEL), 3) << "another mode's maximum stays";
    EXPECT_TRUE(CacheGame::GetStateUnlockGun(GameContext::GUN_S)) << "Normal maximum 3 unlocks S in any mode";
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_S), 17);
    // The full sequence is compared, which also proves that the second ShowDialogWin reported
    // nothing. The reports carry level 3, the one just won, although the current level has moved
    // on to 4.
    EXPECT_EQ(asked, (std::vector<std::string>{"unlock Gun S 2", "rank A 3", "daily check", "clear 3"}));
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::ST_DAILY_MISSION_SUCCESS), 0) << "only past level 4";
    EXPECT_TRUE(GameContext::isPause);
    EXPECT_TRUE(Active("DialogVictory"));
    EXPECT_TRUE(Active("Fade"));

    // Hard (1.2) and S (1.4) on 100 coins: 160 in all, 60 more than were picked up.
    EXPECT_EQ(m.coinEarnedAffterBonus, 160);
    DialogVictory& d = *hud().victoryDialog();
    EXPECT_FALSE(Active("DialogVictory/Box/BtnHome")) << "the buttons wait for the figures";
    // The dialog fills in step by step: after 2.4 seconds health, mode and rank are there, while
    // the coin figure and the buttons are checked only a second later.
    Seconds(2.4f);
    EXPECT_EQ(Text("DialogVictory/Box/InfoHealth/Value"), "20%");
    EXPECT_EQ(Text("DialogVictory/Box/InfoMode/Value"), "1.2");
    EXPECT_TRUE(Active("DialogVictory/Box/Rank"));
    Seconds(1.0f);
    EXPECT_EQ(Text("DialogVictory/Box/InfoCoin/Value"), "160");
    // 500 at the start, 100 picked up and 60 of bonus make 660.
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::TOTAL_COIN), 660);
    EXPECT_EQ(d.rank, Rank::S);
    for (const char* b : {"BtnHome", "BtnReplay", "BtnContinue"}) {
        EXPECT_TRUE(Active(std::string("DialogVictory/Box/") + b)) << b;
    }
    EXPECT_FALSE(Active("DialogVictory/Box/X2Badge"));
}

TEST_F(EndOfLevelTest, TheDoubleCoinRewardCountsOnAndPaysTheDoubling) {
    GameContext::currentLevel = 6;
    StoreAccess::SetInt(PlayerPrefContext::X2_COIN_REWARD, 1);
    StoreAccess::SetInt(PlayerPrefContext::NORMAL_MAX_LEVEL, 6);
    StoreAccess::SetInt(PlayerPrefContext::STATE_RATING, 2);
    BuildHudOnly();
    level().AddCoin(50);
    GameContext::isMissionComplete = true;
    hud().ShowDialogWin();
    // Long enough for both stages of the count, first to the bonus figure and then to the doubled
    // one.
    Seconds(6.0f);
    // Normal, rank SS: 50 + 75 - 50 = 75 after the bonus, 150 doubled, all of it paid.
    EXPECT_EQ(Text("DialogVictory/Box/InfoCoin/Value"), "150");
    // The 50 were paid when they were picked up, so the dialog adds the other 100 of the 150.
    EXPECT_EQ(CacheGame::GetTotalCoins(), 150);
    EXPECT_TRUE(Active("DialogVictory/Box/X2Badge"));
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::ST_DAILY_MISSION_SUCCESS), 1) << "level 6 switches them on";
    EXPECT_EQ(level().pendingCoinCredit(), 0);
}

TEST_F(EndOfLevelTest, LeavingDuringTheCountUpStillPaysIt) {
    GameContext::currentLevel = 7;
    BuildHudOnly();
    // An empty scene under this name gives the exit something to load without bringing in the real
    // one.
    engine->scenes().Register("Loading", [](Engine&) {});
    level().AddCoin(100);
    GameContext::isMissionComplete = true;
    hud().ShowDialogWin();
    Seconds(2.6f);  // the count-up is under way
    // If the count-up were already over, the checks below would hold without showing anything
    // about leaving early.
    ASSERT_GT(level().pendingCoinCredit(), 0);
    // Leaving has to settle at once whatever the count-up still owes. At 1.0 for the mode and 1.5
    // for the rank, 100 coins become 150, so 50 are due on top of those already paid. The second
    // after it shows that the count-up does not pay them again.
    level().PlayTransitionExit();
    EXPECT_EQ(CacheGame::GetTotalCoins(), 150) << "rank SS in Normal: 50 more than picked up";
    Seconds(1.0f);
    EXPECT_EQ(CacheGame::GetTotalCoins(), 150) << "and paid once";
}

TEST_F(EndOfLevelTest, TheTutorialKeysTheIntroStageAndTheRatingRule) {
    GameContext::currentLevel = 1;
    BuildHudOnly();
    GameContext::isMissionComplete = true;
    hud().ShowDialogWin();
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::TUTORIAL_LEVEL1), 2);
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::TUTORIAL_LEVEL2), 0);

    // The second half needs a fresh world and store, so the fixture is taken down and set up again
    // by hand. Values for the new run must be set after SetUp and before the scene is built.
    TearDown();
    SetUp();
    GameContext::isSceneIntro = true;
    GameContext::currentLevel = 1;
    StoreAccess::SetInt(PlayerPrefContext::NORMAL_MAX_LEVEL, 6);  // and a rating never answered
    BuildHudOnly();
    level().AddCoin(30);
    GameContext::isMissionComplete = true;
    hud().ShowDialogWin();
    Seconds(5.0f);
    EXPECT_EQ(StoreAccess::GetString(PlayerPrefContext::INTRO_GAME), "intro");
    EXPECT_EQ(GameContext::currentLevel, 1) << "the intro stage does not advance the level";
    EXPECT_EQ(CacheGame::GetTotalCoins(), 30) << "no count-up pays anything";
    EXPECT_TRUE(GameContext::needShowPopupRating);
    EXPECT_TRUE(Active("DialogVictory/Box/BtnHome"));
    EXPECT_FALSE(Active("DialogVictory/Box/BtnContinue")) << "only home, where the rating is asked";
    EXPECT_FALSE(Active("DialogVictory/Box/BtnReplay"));
}

TEST_F(EndOfLevelTest, ReachingTheExitOfThePracticeRangeShowsTheVictory) {
    BuildSandbox();
    GameObject& player = *level().playerTransform.Get();
    // The player is put down near the exit and the frames run until the dialog opens. The limit
    // keeps a missed exit from looping forever, and the assertion after the loop reports it.
    player.transform().SetPosition({110.8f, 4.2f});
    for (int frame = 0; frame < 600 && !Active("DialogVictory"); ++frame) Step();
    ASSERT_TRUE(Active("DialogVictory"));
    EXPECT_EQ(engine->audio().musicName(), "victory");
    Seconds(4.0f);
    EXPECT_TRUE(Active("DialogVictory/Box/Rank"));
    EXPECT_TRUE(Active("DialogVictory/Box/BtnContinue"));
}

// ------------------------------------------------------------------ death and revival

TEST_F(EndOfLevelTest, DeathSlowsTheGameThenOffersARevivalThatCountsDown) {
    BuildSandbox();
    Seconds(1.0f);
    GameObject* hitBox = level().playerTransform.Get()->FindChild("HealPlayer");
    // KillPlayer is not used here, because it would step through the animation. The pause, the
    // half speed and the defeat music must be in place right after the hit, before another frame
    // runs.
    world().SendMessage(*hitBox, "TakeDamage", MessageArg::Int(1000));
    EXPECT_TRUE(GameContext::isPause);
    EXPECT_FLOAT_EQ(world().timeScale(), 0.5f);
    EXPECT_EQ(engine->audio().musicName(), "defeat");
    for (int frame = 0; frame < 600 && !hud().isShowDialogRevive; ++frame) Step();
    ASSERT_TRUE(hud().isShowDialogRevive);
    EXPECT_EQ(GameContext::numberDefeat, 1);
    EXPECT_EQ(Text("TextPriceRevive"), "10");
    EXPECT_EQ(level().priceRevivePlayer, 10);
    Seconds(0.3f);
    // The game stands still from here on, yet the countdown below goes on, so it must not be
    // driven by scaled time.
    EXPECT_FLOAT_EQ(world().timeScale(), 0.0f);
    std::vector<std::string> shown;
    for (int s = 0; s < 3; ++s) {
        Seconds(1.0f);
        shown.push_back(Text("TextTimeRevive"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7"}));
    EXPECT_NEAR(LocalX("HudRight"), 800.0f, 0.01f) << "the HUD has gone";
    // With the three seconds above this makes ten, and the 0.3 spent before them carries the
    // countdown past its end.
    Seconds(7.0f);
    EXPECT_FALSE(hud().isShowDialogRevive) << "run out: declined";
    Seconds(0.5f);
    EXPECT_TRUE(Active("DialogDefeat"));
    EXPECT_FALSE(Active("DialogStarterCoinPounch"));
    EXPECT_EQ(hud().defeatDialog()->rank, Rank::F);
    // Put back to the full ten seconds, ready for another offer.
    EXPECT_EQ(hud().timeDisplay, 10);
}

TEST_F(EndOfLevelTest, TheCountdownCatchesUpOnSecondsSpentAway) {
    BuildSandbox();
    DieAndWaitForTheCountdown();
    // Four seconds go by with no frame in between (the app was in the background).
    engine->clock().Advance(4.0);
    // One frame must take off all the seconds that have passed, 10 to 6, and not one second per
    // frame.
    Step(1);
    EXPECT_EQ(hud().timeDisplay, 6);
    EXPECT_EQ(Text("TextTimeRevive"), "6");
    // Thirty seconds are far more than the 6 left, so the countdown has to stop at its end and not
    // run below zero.
    engine->clock().Advance(30.0);
    Step(1);
    EXPECT_FALSE(hud().isShowDialogRevive) << "all of it gone: the offer is declined once";
    EXPECT_EQ(hud().timeDisplay, 10);
    Seconds(0.5f);
    EXPECT_TRUE(Active("DialogDefeat"));
}

TEST_F(EndOfLevelTest, AVideoOrAnInterstitialHoldsTheCountdown) {
    // The probes keep the callbacks instead of calling them, so an ad lasts exactly until the test
    // calls one of these and decides how it ended.
    std::function<void()> reward, noReward, closeAd;
    ads.showRewardAd = [&](std::function<void()> r, std::function<void()> n) {
        reward = std::move(r);
        noReward = std::move(n);
        return true;
    };
    ads.showInterstitialAd = [&](std::function<void()> closed) {
        closeAd = std::move(closed);
        return true;
    };
    BuildSandbox();
    KillPlayer();
    ASSERT_TRUE(hud().isShowDialogRevive);
    Seconds(2.0f);
    EXPECT_FALSE(hud().counterRunning()) << "the interstitial over the offer holds it";
    ASSERT_TRUE(closeAd);
    closeAd();
    // The extra 0.05 puts the check just past the second full second, so it does not fall on the
    // very change of the figure.
    Seconds(2.05f);
    EXPECT_EQ(hud().timeDisplay, 8);

    Tap("BtnReviveVideo");
    EXPECT_EQ(GameContext::VIDEO_ACTION, GameContext::ACTION_VIDEO_ADS::REVIVE);
    Seconds(3.0f);
    EXPECT_EQ(hud().timeDisplay, 8) << "the video is on";
    noReward();
    Seconds(1.05f);
    EXPECT_EQ(hud().timeDisplay, 7) << "closed early: the seconds left go on";

    // The video can be asked for again after one that was closed early; this time the reward comes
    // and the player is revived.
    Tap("BtnReviveVideo");
    reward();
    EXPECT_FALSE(hud().isShowDialogRevive);
    Seconds(4.0f);
    EXPECT_FALSE(GameContext::playerDie);
    EXPECT_EQ(GameContext::GEM_REVIVE, 10) << "a video revival does not raise the gem price";
    reward();  // a reward heard again
    Seconds(1.0f);
    EXPECT_FALSE(hud().isShowDialogRevive);
    EXPECT_FALSE(hud().readyRunning());
}

TEST_F(EndOfLevelTest, GemRevivalsDoubleThePriceAndADoubleTapPaysOnce) {
    // Enough for the first revival at 10, and the 15 left are too few for the second at 20.
    SetGems(25);
    BuildSandbox();
    PlayerController& controller = *level().playerTransform.Get()->GetComponent<PlayerController>();
    DieAndWaitForTheCountdown();
    GameObject* button = Find("BtnReviveGem");
    // The position is read once, before the first tap. The second tap then hits the same spot
    // while the offer is already closing, which is how an impatient double tap arrives.
    Vec2 at = button->transform().position();
    for (int tap = 0; tap < 2; ++tap) {
        engine->input().TouchDown(5, at);
        Step();
        engine->input().TouchUp(5, at);
        Step();
    }
    EXPECT_EQ(CacheGame::GetTotalGems(), 15) << "charged once";
    EXPECT_FALSE(hud().isShowDialogRevive);
    Seconds(0.3f);
    EXPECT_TRUE(hud().readyRunning());
    EXPECT_TRUE(GameContext::playerDie) << "the ready countdown first";
    // Covers the ready countdown; only when it is over is the player alive and the game back at
    // full speed.
    Seconds(3.0f);
    EXPECT_FALSE(GameContext::playerDie);
    EXPECT_FALSE(GameContext::isPause);
    EXPECT_FALSE(GameContext::isPlayAnimDie);
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(health().healPlayer, 50.0f) << "half of Meii's 100";
    EXPECT_TRUE(controller.isImmortal);
    EXPECT_EQ(GameContext::GEM_REVIVE, 20);
    // The level's own mini shop drops the bonus gun item above the revived player.
    ASSERT_NE(MiniShopManager::current, nullptr);
    EXPECT_NEAR(MiniShopManager::current->positionSpawItem.y - level().playerTransform.Get()->transform().position().y,
                4.0f, 0.2f);
    EXPECT_TRUE(Active("EffectRevive"));
    Seconds(3.1f);
    EXPECT_FALSE(controller.isImmortal) << "three seconds of immunity";

    // The second offer asks 20; 15 gems are not enough.
    DieAndWaitForTheCountdown();
    EXPECT_EQ(Text("TextPriceRevive"), "20");
    Tap("BtnReviveGem");
    EXPECT_TRUE(hud().isShowDialogRevive);
    EXPECT_TRUE(Logged("toast: You don't have enough gems"));
    EXPECT_TRUE(Active("MiniShopCoinGem")) << "the gem top-up offered over the revive dialog";
    EXPECT_FALSE(hud().counterRunning()) << "the countdown waits for the top-up";
    EXPECT_EQ(CacheGame::GetTotalGems(), 15);
}

TEST_F(EndOfLevelTest, TheGemShopOverTheOfferPausesItsCountdown) {
    // Fewer than the 10 a first revival costs, so the gem button opens the top-up window.
    SetGems(3);
    BuildSandbox();
    DieAndWaitForTheCountdown();
    Tap("BtnReviveGem");
    EXPECT_TRUE(Active("MiniShopCoinGem"));
    // Taken as a reference and not assumed, since what counts is that the figure stands still
    // under the window and goes on from the same value after it.
    const int left = hud().timeDisplay;
    Seconds(3.0f);
    EXPECT_EQ(hud().timeDisplay, left);
    Tap("MiniShopCoinGem/Window/BtnClose");  // the top-up closes over the offer
    Seconds(1.05f);
    EXPECT_EQ(hud().timeDisplay, left - 1);
    EXPECT_TRUE(hud().isShowDialogRevive);
}

TEST_F(EndOfLevelTest, FromTheThirdDeathDecliningOffersTheStarterPouchOnce) {
    BuildSandbox();
    // The coming death is counted as well and makes it three, the first count at which the pouch
    // is offered.
    GameContext::numberDefeat = 2;
    DieAndWaitForTheCountdown();
    Tap("BtnNoThank");
    Seconds(0.7f);  // the revive offer closes, and the pouch slides up into place
    EXPECT_TRUE(Active("DialogStarterCoinPounch"));
    EXPECT_FALSE(Active("DialogDefeat"));
    Tap("DialogStarterCoinPounch/Box/BtnCloseStarterPouch");
    // The defeat dialog waits for the pouch to slide out: at 0.1 seconds it must not be there yet,
    // and 0.3 seconds later it must.
    Seconds(0.1f);
    EXPECT_FALSE(Active("DialogDefeat")) << "the offer slides away first";
    Seconds(0.3f);
    EXPECT_FALSE(Active("DialogStarterCoinPounch"));
    EXPECT_TRUE(Active("DialogDefeat"));

    TearDown();
    SetUp();
    StoreAccess::SetInt(PlayerPrefContext::STARTER_COIN_PACK, 1);
    BuildSandbox();
    // Set after the scene is built and well past the third death, so only the stored purchase can
    // be what holds the pouch back.
    GameContext::numberDefeat = 5;
    DieAndWaitForTheCountdown();
    hud().NoThank();
    Seconds(0.4f);
    EXPECT_FALSE(Active("DialogStarterCoinPounch")) << "a bought pouch is not offered again";
    EXPECT_TRUE(Active("DialogDefeat"));
}

// A tap on the offer while it slides up landed beside a button that had moved on: accepted,
// yet nothing happened. Now its buttons show as disabled until it is up, and then act fully.
TEST_F(EndOfLevelTest, TheStarterPouchTakesTapsOnlyOnceItIsUp) {
    BuildSandbox();
    GameContext::numberDefeat = 2;
    DieAndWaitForTheCountdown();
    Tap("BtnNoThank");
    // Stops at the first frame in which the pouch is active, which is the start of its slide and
    // the moment the next checks need.
    for (int frame = 0; frame < 60 && !Active("DialogStarterCoinPounch"); ++frame) Step();
    ASSERT_TRUE(Active("DialogStarterCoinPounch"));
    const char* close = "DialogStarterCoinPounch/Box/BtnCloseStarterPouch";
    auto interactable = [this](const char* name) { return Find(name)->GetComponent<UIButton>()->interactable; };
    Seconds(0.05f);
    EXPECT_FALSE(interactable(close)) << "still sliding";
    EXPECT_FALSE(interactable("DialogStarterCoinPounch/Box/BtnBuyStarterPouch"));
    Tap(close);  // a finger on it anyway: ignored, and the offer stays
    std::string error;
    // The same button is pressed through the automation driver as well. A finger on a disabled
    // button simply has no effect, but a script has to fail with the reason, or it would carry on
    // as if the press had worked.
    auto press = AutomationDriver::FromText(R"({"steps": [{"press": "DialogStarterCoinPounch/Box/BtnCloseStarterPouch"}]})", error);
    ASSERT_NE(press, nullptr) << error;
    EXPECT_EQ(press->Tick(*engine), AutomationDriver::Status::Failed) << "a script is told, not ignored";
    EXPECT_NE(press->failure().find("is not interactable"), std::string::npos) << press->failure();
    // By now the slide is over. The pouch still being open also shows that the early tap was not
    // kept and carried out later.
    Seconds(0.6f);
    EXPECT_TRUE(Active("DialogStarterCoinPounch"));
    EXPECT_FALSE(Active("DialogDefeat"));

    EXPECT_TRUE(interactable(close)) << "up: it takes taps";
    Tap(close);
    Seconds(0.4f);
    EXPECT_FALSE(Active("DialogStarterCoinPounch"));
    EXPECT_TRUE(Active("DialogDefeat"));
}

TEST_F(EndOfLevelTest, AfterElevenOffersTheTwelfthDeathIsADefeat) {
    BuildSandbox();
    // Puts the counter where eleven offers would have left it, without playing eleven deaths.
    // KillPlayer then ends on the defeat dialog.
    hud().coutNumberShowDialogRevive = 11;
    KillPlayer();
    EXPECT_FALSE(hud().isShowDialogRevive);
    EXPECT_TRUE(Active("DialogDefeat"));
    EXPECT_EQ(GameContext::numberDefeat, 1);
}

TEST_F(EndOfLevelTest, ARevivalClearsWhatTheDeathLeftAndOnlyAnOpenOfferRevives) {
    BuildSandbox();
    // Without an open offer the call must do nothing, so a late or stray one cannot start the
    // ready countdown for a living player.
    level().RevivePlayerNow();
    EXPECT_FALSE(hud().readyRunning()) << "alive, no offer: nothing happens";
    DieAndWaitForTheCountdown();
    // Set by hand, as if the death had cut off a knock-back and a skill. Left standing, these
    // flags would outlast the revival.
    GameContext::playerKnockBack = true;
    GameContext::playingSkill = true;
    level().RevivePlayerNow();
    EXPECT_FALSE(hud().isShowDialogRevive);
    EXPECT_FALSE(GameContext::isShowDialog);
    Seconds(4.0f);
    EXPECT_FALSE(GameContext::playerDie);
    EXPECT_FALSE(GameContext::playerKnockBack);
    EXPECT_FALSE(GameContext::playingSkill);
    EXPECT_EQ(hud().timeDisplay, 10);
    EXPECT_NEAR(LocalX("HudRight"), 0.0f, 0.01f) << "the HUD is back";
}

TEST_F(EndOfLevelTest, ARevivalAfterAFallPutsThePlayerBackOnTheGround) {
    BuildSandbox();
    GameObject& player = *level().playerTransform.Get();
    // Low enough for the pit's damage to kill. The player is placed above the pit and really
    // falls, so the death takes the abyss path and not that of a normal hit.
    health().healPlayer = 20.0f;  // the pit's damage is the last straw
    player.transform().SetPosition({48.0f, 3.0f});
    for (int frame = 0; frame < 600 && !hud().isShowDialogRevive; ++frame) Step();
    ASSERT_TRUE(hud().isShowDialogRevive);
    EXPECT_TRUE(GameContext::isTriggerAbyss);
    Seconds(0.3f);
    level().RevivePlayerNow();
    Seconds(4.5f);
    EXPECT_FALSE(GameContext::playerDie);
    // Reviving at the place of death would put the player back into the pit at x 48, so the
    // revival has to move it to about 52.
    EXPECT_NEAR(player.transform().position().x, 52.0f, 1.5f) << "the respawn point after the pit";
    EXPECT_GT(player.transform().position().y, 3.0f);
}

// ------------------------------------------------------------------ the scenarios, in this process

TEST_F(EndOfLevelTest, ScenarioPitUntilDeadThenTheOfferRunsOut) {
    BuildSandbox();
    // The folder macro has to be a string literal, since it is joined with the file name at
    // compile time. Any text RunScript returns is printed by the failed comparison.
    EXPECT_EQ(RunScript(STORMVALE_SCENARIOS "/hud_pit_revive.json"), "");
}

TEST_F(EndOfLevelTest, ScenarioExitShowsTheVictory) {
    BuildSandbox();
    EXPECT_EQ(RunScript(STORMVALE_SCENARIOS "/hud_exit_victory.json"), "");
}

TEST_F(EndOfLevelTest, ScenarioBackKeyPauseAndResume) {
    BuildSandbox();
    EXPECT_EQ(RunScript(STORMVALE_SCENARIOS "/hud_pause_back.json"), "");
}

// ------------------------------------------------------------------ defeat

TEST_F(EndOfLevelTest, TheDefeatDialogShowsTheRunAndOffersAnUpgrade) {
    GameContext::isWarningInventory = true;
    GameContext::totalEnemyDieInStage = 7;
    BuildHudOnly();
    level().AddCoin(12);
    HealPlayerManager::percentHealthLost = 100.0f;
    hud().ShowDialogDefeat();
    Seconds(3.0f);
    EXPECT_EQ(Text("DialogDefeat/Box/InfoHealth/Value"), "100%");
    EXPECT_EQ(Text("DialogDefeat/Box/InfoEnemy/Value"), "7");
    EXPECT_EQ(Text("DialogDefeat/Box/InfoCoin/Value"), "12");
    // The 12 coins were paid when they were picked up; neither a mode nor a rank bonus comes on
    // top.
    EXPECT_EQ(CacheGame::GetTotalCoins(), 12) << "a defeat pays nothing more";
    EXPECT_TRUE(Active("DialogDefeat/Box/BtnUpgrade"));
    EXPECT_TRUE(Active("DialogDefeat/Box/BtnUpgrade/Warning"));
    EXPECT_FALSE(Active("DialogDefeat/Box/BtnContinue"));

    // Without the loadout a replay goes straight back into the level.
    int loads = 0;
    engine->scenes().Register("Loading", [&loads](Engine&) { ++loads; });
    Tap("DialogDefeat/Box/BtnReplay");
    Seconds(1.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(Active("DialogDefeat"));
}

}  // namespace
}  // namespace sv::hudtest
