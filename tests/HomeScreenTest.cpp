// The home screen: modes and the chapter maps, level select and quick play, the back key and
// the quit popup, the daily coin chest, and what leaving home saves.
#include "ShellTestSupport.h"

#include <functional>

#include "core/CacheGame.h"
#include "core/DateTimeText.h"
#include "core/HomeCountdowns.h"
#include "core/PlayerPrefContext.h"
#include "core/SoundPlayer.h"
#include "core/StoreLifecycle.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "shell/HomeScreenManager.h"
#include "shell/LevelManager.h"
#include "shell/MapPages.h"
#include "shell/PopupManager.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using testing_support::ShellFixture;

// GoHome must run before the accessors are used, since they follow the object lookup without a
// null check. They look the object up again at each call, so they can be used after a second
// GoHome in the same test.
class HomeScreen : public ShellFixture {
protected:
    // Home for a player who has won the intro, with these maximum levels (Normal, Hard, Hell).
    void GoHome(int normal = 1, int hard = 1, int hell = 1) {
        // The seeding comes before the writes below, so this test's own intro flag and levels are
        // the last values stored when the home scene loads and reads them.
        StoreLifecycle::SeedFirstRun();
        prefs().SetString(K::INTRO_GAME, "intro");
        prefs().SetInt(K::NORMAL_MAX_LEVEL, normal);
        prefs().SetInt(K::HARD_MAX_LEVEL, hard);
        prefs().SetInt(K::HELL_MAX_LEVEL, hell);
        Go("Home");
        // A failed assertion here leaves GoHome but not the calling test, which goes on with
        // whatever scene is loaded.
        ASSERT_EQ(engine.scenes().current(), "Home");
        // The day's gift and then the starter offer greet the player; back closes them in turn.
        for (int i = 0; i < 2 && (Active("DailyGiftPanel") || Active("StarterPopup")); ++i) Back();
    }
    HomeScreenManager& home() { return *Object("HomeScreen")->GetComponent<HomeScreenManager>(); }
    LevelManager& map(int chapter) { return *Object("Map" + std::to_string(chapter))->GetComponent<LevelManager>(); }
    // Pages count from 0 while chapters count from 1, so chapter 3 is page 2.
    int page() { return Object("Maps")->GetComponent<MapPages>()->CurrentPage(); }
    std::string mapArt(int chapter) {
        return Object("Map" + std::to_string(chapter) + "/Map")->GetComponent<UIImage>()->art;
    }
    // Which of a chapter's five stage buttons can be pressed, as "11100".
    std::string usable(int chapter) {
        std::string out;
        // A button that can't be found gives '0' just like a disabled one, so the text has five
        // characters whatever the screen holds.
        for (int i = 1; i <= 5; ++i) {
            UIButton* b = Button("Stage " + std::to_string(chapter) + "-" + std::to_string(i));
            out += b && b->interactable ? '1' : '0';
        }
        return out;
    }
};

// Five levels make a chapter, so a maximum of 12 means two full chapters and the first two stages
// of chapter 3, "11000" on page 2. The maximum 16 is one past the last level: everything is open
// and the screen starts on page 0 again.
TEST_F(HomeScreen, MapsShowWhatTheModesMaximumLevelOpens) {
    struct Case {
        int normal;
        int page;
        const char* chapter1;
        const char* chapter2;
        const char* chapter3;
        bool lock2, lock3;
    };
    // Button 1 of each chapter is drawn open by the screen and never changed; a locked map
    // covers its buttons.
    for (const Case c : {Case{1, 0, "10000", "10000", "10000", true, true},
                         Case{5, 0, "11111", "10000", "10000", true, true},
                         Case{7, 1, "11111", "11000", "10000", false, true},
                         Case{9, 1, "11111", "11110", "10000", false, true},
                         Case{10, 1, "11111", "11111", "10000", false, true},
                         Case{12, 2, "11111", "11111", "11000", false, false},
                         Case{16, 0, "11111", "11111", "11111", false, false}}) {
        GoHome(c.normal);
        EXPECT_EQ(page(), c.page) << c.normal;
        EXPECT_EQ(usable(1), c.chapter1) << c.normal;
        EXPECT_EQ(usable(2), c.chapter2) << c.normal;
        EXPECT_EQ(usable(3), c.chapter3) << c.normal;
        // The lock is checked apart from the buttons because they can disagree: at maximum 5,
        // chapter 2 is locked and its first button still reads as usable.
        EXPECT_EQ(map(2).locked(), c.lock2) << c.normal;
        EXPECT_EQ(map(3).locked(), c.lock3) << c.normal;
        EXPECT_EQ(mapArt(3), c.lock3 ? "Screens/map_chapter3_locked" : "Screens/map_chapter3") << c.normal;
    }
}

// A mode's maximum is the furthest level opened, not the last one won. At 5 stage 1-5 is open but
// not cleared, and winning it gives 6, so 5 and 6 are the two sides of the gate.
TEST_F(HomeScreen, HardNeedsChapterOneClearedInNormalAndHellInHard) {
    GoHome(5, 1, 1);
    home().SetHardLevel();
    EXPECT_EQ(toasts.last(), "You need pass stage 1-5 normal");
    // A refusal has to leave the mode as it was, not just show the toast; the same is checked
    // below when Hell is refused from Hard.
    EXPECT_EQ(GameContext::numHard, GameContext::NORMAL);
    EXPECT_FALSE(Active("BonusBadge"));

    GoHome(6, 5, 1);
    home().SetHardLevel();
    EXPECT_EQ(GameContext::numHard, GameContext::HARD);
    EXPECT_EQ(mapArt(1), "Screens/map_chapter1_hard");
    EXPECT_EQ(mapArt(2), "Screens/map_chapter2_locked") << "Hard's own maximum is 5";
    EXPECT_TRUE(Active("BonusBadge"));
    EXPECT_EQ(Text("BonusBadge/Text"), "x1.2");
    home().SetHellLevel();
    EXPECT_EQ(toasts.last(), "You need pass stage 1-5 hard");
    EXPECT_EQ(GameContext::numHard, GameContext::HARD);

    // Hell's stored maximum is 0 here, below the first level, so that entering the mode has
    // something to raise to 1.
    GoHome(6, 6, 0);
    home().SetHellLevel();
    EXPECT_EQ(GameContext::numHard, GameContext::HELL);
    EXPECT_EQ(Text("BonusBadge/Text"), "x1.5");
    EXPECT_EQ(prefs().GetInt(K::HELL_MAX_LEVEL, -1), 1) << "a mode never played starts at level 1";
    EXPECT_EQ(mapArt(1), "Screens/map_chapter1_hell");
    home().SetNormalLevel();
    EXPECT_FALSE(Active("BonusBadge"));
    EXPECT_EQ(mapArt(1), "Screens/map_chapter1");
}

TEST_F(HomeScreen, LevelSelectHandsTheLevelOverAndRefusesWhatIsNotThere) {
    GoHome(12);
    // The 4 is a marker. Accepting a level sets the defeat count to 0, so finding 4 after a call
    // shows that the selection was turned down before it changed anything.
    GameContext::numberDefeat = 4;
    map(3).SelectLevel(16);
    EXPECT_EQ(toasts.last(), "New level coming soon!");
    EXPECT_EQ(GameContext::numberDefeat, 4);

    // A stage beyond the maximum is refused even when something reaches its button.
    map(3).SelectLevel(13);
    EXPECT_EQ(GameContext::numberDefeat, 4);
    EXPECT_EQ(engine.scenes().current(), "Home");

    // Level 0 opens the loadout but leaves the level as it was.
    GameContext::currentLevel = 9;
    ScenesIndex::sceneIndex = ScenesIndex::OfLevel(9);
    map(1).SelectLevel(0);
    EXPECT_EQ(GameContext::numberDefeat, 0);
    EXPECT_EQ(GameContext::currentLevel, 9);
    EXPECT_EQ(ScenesIndex::sceneIndex, ScenesIndex::OfLevel(9));
}

// The level number is (chapter - 1) * 5 + stage, so stage 3-2 is 2 * 5 + 2 = 12. The test goes
// through the button's click and not SelectLevel, which also covers the link between the two.
TEST_F(HomeScreen, StageThreeTwoOpensItsLevelThroughLoading) {
    GoHome(12);
    ASSERT_TRUE(Button("Stage 3-2")->interactable);
    Button("Stage 3-2")->Click();
    EXPECT_EQ(GameContext::currentLevel, 12);
    EXPECT_EQ(ScenesIndex::sceneIndex, ScenesIndex::STAGE12);
    // The stage goes through the loadout first.
    ASSERT_TRUE(Active("Loadout"));
    // The click alone must not leave home; the way to Loading opens with the loadout's own play
    // button.
    EXPECT_FALSE(ArriveAt("Loading", 1));
    Button("BtnLoadoutPlay")->Click();
    EXPECT_TRUE(ArriveAt("Loading", 2));
}

// Below the end, the furthest level wins over the current one: maximum 7 with current 1 plays 7.
// At maximum 16 there is no level 16, so a current level of 16 falls back to 15, while a current
// level of 7 is kept and can be replayed.
TEST_F(HomeScreen, PlayOffersTheFurthestLevelAndAfterTheLastOneALevelThatExists) {
    struct Case {
        int max;
        int currentBefore;
        int level;
    };
    for (const Case c : {Case{1, 1, 1}, Case{7, 1, 7}, Case{15, 3, 15}, Case{16, 16, 15}, Case{16, 7, 7}}) {
        GoHome(c.max);
        // This is set after GoHome so that nothing done while the screen loads can replace the
        // value Play is to start from.
        GameContext::currentLevel = c.currentBefore;
        home().Play();
        EXPECT_EQ(GameContext::currentLevel, c.level) << c.max << " " << c.currentBefore;
        EXPECT_EQ(ScenesIndex::sceneIndex, ScenesIndex::OfLevel(c.level)) << c.max;
    }
}

// The stored maximum stops at 16, one past the last level, which stands for a cleared mode.
// Winning 15 asks for 16 and gets it; the made-up win of 40 asks for 41 and still leaves 16.
TEST_F(HomeScreen, NoMaximumPastTheLastLevelIsStored) {
    StoreLifecycle::SeedFirstRun();
    // The mode is global state that another test may have changed, and the check below reads the
    // Normal key.
    GameContext::numHard = GameContext::NORMAL;
    for (auto [won, stored] : {std::pair{15, 16}, {16, 16}, {40, 16}}) {
        StoreLifecycle::AdvanceMaxLevel(won + 1);
        EXPECT_EQ(prefs().GetInt(K::NORMAL_MAX_LEVEL, 0), stored) << won;
    }
}

TEST_F(HomeScreen, BackAtHomeAsksToQuitAndASecondBackCloses) {
    GoHome();
    auto* popups = Object("Popups")->GetComponent<PopupManager>();
    // A greeting panel still open would take the first back for itself, and the quit popup would
    // not appear.
    ASSERT_FALSE(Active("DailyGiftPanel") || Active("StarterPopup"));
    EXPECT_FALSE(Active("PopupQuitGame"));
    Back();
    EXPECT_TRUE(Active("PopupQuitGame"));
    EXPECT_EQ(popups->currentPopup, PopupManager::Popup::QuitGame);
    Back();
    // The popup's state clears at once, while its object is given 0.4 s to close before it is
    // expected to be gone. Code that asks what is open should go by the state.
    EXPECT_EQ(popups->currentPopup, PopupManager::Popup::None);
    Seconds(0.4);
    EXPECT_FALSE(Active("PopupQuitGame"));
    EXPECT_FALSE(engine.quitRequested());
    // A back with a panel open closes the panel, not the game.
    home().currentScreen = HomeScreenManager::SCREEN::Loadout;
    Back();
    EXPECT_EQ(home().currentScreen, HomeScreenManager::SCREEN::Home);
    EXPECT_FALSE(Active("PopupQuitGame"));
}

TEST_F(HomeScreen, TheSettingsDialogUnfoldsAndFoldsAwayOnRealTimeEvenWithTheGameStopped) {
    GoHome();
    // With game time stopped, an animation driven by it would stay at its first frame and the
    // heights below would not change.
    engine.world().SetTimeScale(0.0f);
    GameObject* dialog = Object("DialogSetting");
    ASSERT_NE(dialog, nullptr);
    auto height = [dialog] { return dialog->transform().localScale().y; };
    home().ShowDialogSetting();
    EXPECT_TRUE(Active("DialogSetting"));
    EXPECT_LT(height(), 0.1f) << "it opens from nothing";
    // Four of the nine frames are about 44 percent of the way, and the bounds of 0.3 and 0.6 leave
    // room for easing and for a frame more or less.
    Frames(4);  // 0.067 of its 0.15 s
    EXPECT_GT(height(), 0.3f);
    EXPECT_LT(height(), 0.6f);
    // Ten frames in all are 0.167 s, just past the end of the unfolding, so the height must be
    // exactly 1 and not merely close to it.
    Frames(6);
    EXPECT_FLOAT_EQ(height(), 1.0f);
    home().HideDialogSetting();
    Frames(4);
    EXPECT_TRUE(Active("DialogSetting")) << "still folding";
    EXPECT_LT(height(), 0.7f);
    Frames(6);
    EXPECT_FALSE(Active("DialogSetting"));
    // Opened again at once, it unfolds again rather than being folded away by the last close.
    home().ShowDialogSetting();
    home().HideDialogSetting();
    // The three calls come with no frame between them, so the close is still pending when the
    // dialog is shown again. Twelve frames, 0.2 s, outlast both animations, and a close that had
    // not been cancelled would have hidden the dialog by then.
    home().ShowDialogSetting();
    Frames(12);
    EXPECT_TRUE(Active("DialogSetting"));
    EXPECT_FLOAT_EQ(height(), 1.0f);
}

TEST_F(HomeScreen, TheMapsStepBySwipeKeysAndShouldersEachWithItsSound) {
    GoHome(15);
    // This stands in for the sound service and keeps the clip names in order. It lives on the
    // test's stack and is registered by reference, so it must not be played through once the test
    // body has ended.
    struct CaughtSounds : SoundPlayer {
        std::vector<std::string> played;
        void PlaySound(std::string_view clip) override { played.emplace_back(clip); }
    } sounds;
    engine.world().services().Register<SoundPlayer>(sounds);
    Input& input = engine.input();
    // The checks below count sounds of any kind from the moment of registration, so this setup
    // must stay silent or the first case fails.
    home().SetNormalLevel();
    Frames(1);
    ASSERT_EQ(page(), 2) << "level 15 opens on chapter 3";
    // One frame with this input fed in, as the window feeds it.
    auto frame = [&](const std::function<void()>& feed) {
        // The input is fed after BeginFrame and before the engine's step, so that it belongs to
        // the frame being stepped. Press and release need a frame of their own, or the screen
        // would not see the one before the other.
        input.BeginFrame();
        feed();
        engine.Step();
    };
    // A drag takes three frames: down, halfway, up. From (700, 500) to (1000, 520) the middle
    // touch is at (850, 510).
    auto drag = [&](Vec2 from, Vec2 to) {
        frame([&] { input.TouchDown(1, from); });
        frame([&] { input.TouchMove(1, (from + to) * 0.5f); });
        frame([&] { input.TouchUp(1, to); });
    };
    auto key = [&](Key k) {
        frame([&] { input.SetKey(k, true); });
        frame([&] { input.SetKey(k, false); });
    };
    // SetPad hands over the whole pad state, so the 0 in the second frame is the release that lets
    // the next press count as new.
    auto pad = [&](std::uint32_t button) {
        frame([&] { input.SetPad({}, {}, button); });
        frame([&] { input.SetPad({}, {}, 0); });
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // The cases run in order and share the page, each starting where the one before it ended; the
    // number is the page afterwards. Moving or removing one changes what the later ones should
    // expect. A drag of 300 across turns the page and one of 140 does not.
    const Case cases[] = {
        {"a drag to the right brings the map before", [&] { drag({700, 500}, {1000, 520}); }, 1},
        {"a drag too short", [&] { drag({700, 500}, {840, 500}); }, 1},
        {"a drag mostly upward", [&] { drag({700, 300}, {900, 700}); }, 1},
        {"a drag begun on the top bar", [&] { drag({700, 1000}, {1100, 1000}); }, 1},
        {"a drag to the left brings the next map", [&] { drag({1200, 500}, {900, 480}); }, 2},
        {"the last map has no next", [&] { drag({1200, 500}, {800, 500}); }, 2},
        {"Q", [&] { key(Key::Q); }, 1},
        {"E", [&] { key(Key::E); }, 2},
        {"the left shoulder", [&] { pad(Input::PadHeal); }, 1},
        {"the right shoulder", [&] { pad(Input::PadSwitch); }, 2},
    };
    int steps = 0;
    int before = page();
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(page(), c.page) << c.what;
        // A sound is expected exactly when the page changed. Of the ten cases six change it, so a
        // refused drag or the missing map after the last one must add nothing to the list.
        if (page() != before) ++steps;
        before = page();
        EXPECT_EQ(sounds.played.size(), static_cast<std::size_t>(steps)) << c.what;
    }
    EXPECT_EQ(sounds.played.back(), "btnMapSwipe");
    // The page number changes at once but the map is still sliding, so its position is read after
    // a wait.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Object("Map3")->transform().localPosition().x, 0.0f) << "the new map slides into its place";

    // With a dialog up the maps stay where they are.
    home().ShowDialogSetting();
    Frames(12);
    // Without the dialog this drag of 400 to the right would bring page 1, and the Q after it page
    // 0.
    drag({700, 500}, {1100, 500});
    key(Key::Q);
    EXPECT_EQ(page(), 2);
}

TEST_F(HomeScreen, TheScreenComesInFromBlackAndLeavesTheSameWay) {
    GoHome();
    auto y = [this](const char* name) { return Object(name)->transform().localPosition().y; };
    auto dark = [this] { return Object("Transition")->GetComponent<UIImage>()->color.a; };
    // These heights must be read straight after GoHome, while the entrance still runs. The resting
    // heights are taken half a second later and serve as the reference for both the entrance and
    // the exit.
    const float playOpening = y("BtnPlay"), coinsOpening = y("Coins");
    EXPECT_TRUE(Active("Transition"));
    EXPECT_GT(dark(), 0.5f);
    Seconds(0.5);
    EXPECT_FALSE(Active("Transition"));
    const float playRest = y("BtnPlay"), coinsRest = y("Coins");
    EXPECT_LT(playOpening, playRest) << "the bottom row rises into place";
    EXPECT_GT(coinsOpening, coinsRest) << "the top bar drops into place";
    home().PlayTransitionExit();
    // Twelve frames are 0.2 s, far enough for the rows to have moved and the black to show.
    Frames(12);
    EXPECT_TRUE(Active("Transition"));
    EXPECT_GT(dark(), 0.3f);
    EXPECT_LT(y("BtnPlay"), playRest);
    EXPECT_GT(y("Coins"), coinsRest);
}

TEST_F(HomeScreen, TheDailyCoinChestPaysOncePerDayAndOnlyOnTheFirstTap) {
    GoHome();
    const std::int64_t now = DateTimeText::NowLocalTicks();
    const std::int64_t day = DateTimeText::kTicksPerDay;
    struct Case {
        int chest;
        std::int64_t claimedAgo;  // 0: never
        int paid;
    };
    // The wait is a full day to the tick: exactly one day after the last claim pays, one second
    // less does not. Without a chest nothing is paid, even if it was never claimed.
    for (const Case c : {Case{1, 0, 5000}, Case{1, day, 5000}, Case{1, day - DateTimeText::kTicksPerSecond, 0},
                         Case{0, 0, 0}}) {
        CacheGame::SaveCoin(0);
        prefs().SetInt(K::DAILY_COINS_CHEST, c.chest);
        // Three days since the purchase is well within the chest's run, so in these cases its age
        // can't be the reason for a refusal.
        DateTimeText::WriteKey(K::SAVE_DAY_BUY_DAILY_COIN, now - 3 * day);
        if (c.claimedAgo) DateTimeText::WriteKey(K::SAVE_TIME_CLAIM_DAILY_COIN, now - c.claimedAgo);
        else prefs().SetString(K::SAVE_TIME_CLAIM_DAILY_COIN, "");
        home().ShowDialogDailyCoins();
        home().ClaimDailyCoins();
        home().ClaimDailyCoins();  // a second tap while the dialog closes
        // The coins start from 0 in each round, so a second tap that counted would show as 10000.
        EXPECT_EQ(CacheGame::GetTotalCoins(), c.paid) << c.chest << " " << c.claimedAgo;
        Seconds(0.4);
        EXPECT_FALSE(Active("DialogDailyCoins"));
    }

    // The claim on the chest's last day uses it up.
    prefs().SetInt(K::DAILY_COINS_CHEST, 1);
    prefs().SetString(K::SAVE_TIME_CLAIM_DAILY_COIN, "");
    // Fourteen and a half days ago puts this claim in the middle of the last day, away from either
    // edge. It still pays its 5000, and the chest flag drops to 0 with the same claim.
    DateTimeText::WriteKey(K::SAVE_DAY_BUY_DAILY_COIN, now - 14 * day - day / 2);
    home().ShowDialogDailyCoins();
    home().ClaimDailyCoins();
    EXPECT_EQ(prefs().GetInt(K::DAILY_COINS_CHEST, -1), 0);
    EXPECT_EQ(toasts.last(), "Coins +5000");
}

// The stored key decides and the copy in memory follows it: asking with the key gone answers false
// and also resets the copy, which the last check reads directly.
TEST_F(HomeScreen, ADoubleCoinFlagLeftInMemoryStopsWhenItsKeyIsGone) {
    prefs().SetInt(K::X2_COIN_REWARD, 1);
    EXPECT_TRUE(CacheGame::IsX2Coins());
    StoreLifecycle::ClearAllData();
    GameContext::isX2Coins = true;  // as a stale copy would be
    EXPECT_FALSE(CacheGame::IsX2Coins());
    EXPECT_FALSE(GameContext::isX2Coins);
}

TEST_F(HomeScreen, TheX2IndicatorCountsTheLastDayDownAndGoes) {
    const std::int64_t now = DateTimeText::NowLocalTicks();
    prefs().SetInt(K::X2_COIN_REWARD, 1);
    // The two keys have to agree: a purchase seven days less five seconds ago ends five seconds
    // from now, which is what the second key says.
    DateTimeText::WriteKey(K::SAVE_DAY_BUY_X2_COIN, now - 7 * DateTimeText::kTicksPerDay + 5 * DateTimeText::kTicksPerSecond);
    DateTimeText::WriteKey(K::SAVE_END_TIME_X2_COIN, now + 5 * DateTimeText::kTicksPerSecond);
    GoHome();
    EXPECT_TRUE(Active("BtnX2Coin"));
    // The seconds depend on how long the screen took to load, so just the hours and minutes are
    // compared.
    EXPECT_EQ(Text("BtnX2Coin/Text").substr(0, 6), "00:00:");
    Seconds(6);
    EXPECT_FALSE(Active("BtnX2Coin"));
    EXPECT_EQ(prefs().GetInt(K::X2_COIN_REWARD, -1), 0);
    EXPECT_FALSE(GameContext::isX2Coins);

    // Whole days are dropped and not turned into hours: two days and five hours show as 05, not
    // 53.
    EXPECT_EQ(HomeScreenManager::ClockText(2 * 86400 + 5 * 3600 + 7 * 60 + 9), "05:07:09") << "the hours component";
}

// The key is held as an own string because SecondsKey returns a view into it; the view is good for
// as long as this object lives.
struct FakeCountdown : HomeCountdowns::Countdown {
    std::string key;
    float left;
    FakeCountdown(std::string k, float l) : key(std::move(k)), left(l) {}
    std::string_view SecondsKey() const override { return key; }
    float SecondsLeft() const override { return left; }
};

TEST_F(HomeScreen, LeavingHomeSavesEveryCountdownWithOneStamp) {
    GoHome();
    // Both are handed to home by address, so they have to stay alive until home has saved them on
    // its way to Loading. The different values show that each is stored under its own key.
    FakeCountdown wheel("SaveCurrentSecondToFreeSpin", 120.0f), gift("SaveCurrentSecond", 30.5f);
    home().countdowns().Add(&wheel);
    home().countdowns().Add(&gift);
    home().PlayTransitionExit();
    ASSERT_TRUE(ArriveAt("Loading", 2));
    EXPECT_FLOAT_EQ(prefs().GetFloat("SaveCurrentSecondToFreeSpin", 0.0f), 120.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("SaveCurrentSecond", 0.0f), 30.5f);
    auto stamp = DateTimeText::ReadKey(K::LAST_TIME_IN_SCENE_HOME);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_LE(DateTimeText::NowLocalTicks() - *stamp, DateTimeText::kTicksPerSecond);
}

// The result is the saved wait, cut to the full wait, less the time away, and not below 0: 100 -
// 30 = 70, and 900 is cut to 300. A clock set back gives a negative time away, which counts as
// none; taken as it is, an hour back would turn 100 into 3700.
TEST(HomeCountdownsTest, TimeAwayShortensAWaitAndAClockSetBackNeverLengthensIt) {
    constexpr std::int64_t s = DateTimeText::kTicksPerSecond;
    const std::int64_t left = 1'000'000 * s;
    struct Case {
        float saved, full;
        std::optional<std::int64_t> leftAt;
        std::int64_t now;
        float remaining;
    };
    for (const Case c : {Case{100, 300, left, left + 30 * s, 70},    // 30 s away
                         Case{100, 300, left, left + 500 * s, 0},    // longer than the wait
                         Case{100, 300, left, left - 3600 * s, 100},  // clock set back an hour
                         Case{900, 300, left, left, 300},            // a saved value beyond the full wait
                         Case{100, 300, std::nullopt, left, 100}}) {  // no stamp
        EXPECT_FLOAT_EQ(HomeCountdowns::Remaining(c.saved, c.full, c.leftAt, c.now), c.remaining)
            << c.saved << " " << (c.now - left) / s;
    }
}

}  // namespace
}  // namespace sv
