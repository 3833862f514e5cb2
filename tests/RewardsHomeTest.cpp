// The reward panels at home, through their buttons: the community panel against a stand-in
// social network, the back key closing a panel, and a claim button taken away on its first tap.
#include <filesystem>

#include "ShellTestSupport.h"
#include "core/DailyMissionContext.h"
#include "core/DateTimeText.h"
#include "core/PlayerPrefContext.h"
#include "core/StarterPackContext.h"
#include "platform/Random.h"
#include "core/GameContext.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Engine.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyMissionManager.h"
#include "services/AdService.h"
#include "services/SocialListener.h"
#include "services/SocialService.h"

namespace sv {
namespace {

using namespace testing_support;

// A network the player is logged in to, with seven friends; a share and a link both succeed at once.
struct StandInSocial : SocialService {
    // These fields are the test's controls: a test flips loggedIn or changes friends before a
    // press, and reads shares and logins after it.
    bool loggedIn = true;
    int friends = 7;
    int shares = 0, logins = 0;
    std::vector<SocialListener*> listeners;
    bool FBIsLoggedIn() const override { return loggedIn; }
    // Only counts the request. The player stays logged out until the test sets loggedIn itself, so
    // one test can see both the refused tap and the paid one.
    void FBLogIn() override { ++logins; }
    int FBGetNumberOfFriends() const override { return loggedIn ? friends : 0; }
    // The answer comes back inside the call, so by the time a click on the share button returns,
    // the listeners have already been told of the success and no frame is needed for it.
    void FBShare() override {
        ++shares;
        for (SocialListener* l : listeners) l->OnFacebookShareSuccessed();
    }
    // Only the like and the group link have a reward callback here; opening any other SocialType
    // tells the listeners nothing.
    void OpenSocialLink(SocialType type) override {
        for (SocialListener* l : listeners) {
            if (type == SocialType::LikeFB) l->OnLikeFBReward();
            if (type == SocialType::JoinFBGroup) l->OnJoinGroupFBReward();
        }
    }
    void AddListener(SocialListener* l) override { listeners.push_back(l); }
    void RemoveListener(SocialListener* l) override { std::erase(listeners, l); }
};

class RewardsHome : public ShellFixture {
protected:
    // The service and the two preferences go in before Go, because the scene decides its greeting
    // from them: with INTRO_GAME empty neither the daily gift nor the starter offer opens, as
    // NothingGreetsBeforeTheIntroIsWon checks.
    RewardsHome() {
        engine.world().services().Register<SocialService>(social, ServiceLifetime::Program);
        prefs().SetString(PlayerPrefContext::INTRO_GAME, "intro");
        prefs().SetString(PlayerPrefContext::FIRST_GAME, PlayerPrefContext::FIRST_GAME_DONE);
        Go("Home");
        Frames(2);
        // The day's gift and the starter offer greet the player first.
        Press("DailyGiftPanel/Window/BtnClose");
        // The offer waits behind the calendar, so this close has to come second. The frame that
        // Press runs after the first close lies between the two.
        Press("StarterPopup/Window/BtnClose");
    }
    // The stand-in goes before the engine that still lists it.
    ~RewardsHome() override { engine.world().services().Unregister<SocialService>(social); }
    // Clicks as a player could: a button that is not interactable gets no click, but the frame
    // still runs. A second Press on a spent button therefore checks that the button was switched
    // off; a test of the handler's own guard has to call Click directly. The assertion leaves only
    // Press when the button is missing, and the test carries on after it.
    void Press(const std::string& name) {
        UIButton* b = Button(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->interactable) b->Click();
        Frames(1);
    }
    int Gems() { return prefs().GetInt(PlayerPrefContext::TOTAL_GEM); }
    int Coins() { return prefs().GetInt(PlayerPrefContext::TOTAL_COIN); }

    // As a member of the derived class it is built after ShellFixture, so the constructor's body
    // can hand it to a running engine.
    StandInSocial social;
};

// One share is followed through its whole wait: paid at once, refused straight after, refused just
// short of five hours, and paid again once the five hours are over. The balance goes 10, 10, 10,
// 20.
TEST_F(RewardsHome, TheSharePaysTenGemsOnceInFiveHours) {
    Press("BtnCommunity");
    ASSERT_TRUE(Active("CommunityPanel"));
    EXPECT_EQ(Text("RowShare/Btn"), "Share");
    Press("RowShare/Btn");
    EXPECT_EQ(social.shares, 1);
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(toasts.last(), "Share FB Success, Gems +10");
    EXPECT_EQ(Text("RowShare/Btn"), "Wait");
    Press("RowShare/Btn");
    EXPECT_EQ(Gems(), 10) << "the share waits five hours";
    // Slightly less than five hours is left by now and the text shows whole seconds, so it reads
    // 4:59:59 rather than 5:00:00.
    EXPECT_EQ(Text("RowShare/Time"), "4:59:59");
    // Jumps 17998 seconds ahead, two short of the 18000 the wait lasts, instead of running the
    // frames between. The single frame after the jump lets the panel see the new time before the
    // button is pressed.
    engine.clock().StartAt(engine.clock().NowLocalTicks() + (5 * 3600 - 2) * Clock::kTicksPerSecond);
    Frames(1);
    Press("RowShare/Btn");
    EXPECT_EQ(Gems(), 10);
    // These two seconds take the total past 18000 whatever the frames in between added, so the
    // next press must pay.
    engine.clock().StartAt(engine.clock().NowLocalTicks() + 2 * Clock::kTicksPerSecond);
    Frames(1);
    Press("RowShare/Btn");
    EXPECT_EQ(Gems(), 20);
}

// The login is checked before any payment: the logged-out tap turns into a login request and
// leaves the coins at 0. Each reward then pays a single time, 3000 for the like and 5000 for five
// friends.
TEST_F(RewardsHome, LikeAndFriendRewardsPayOnceAndNeedALogin) {
    social.loggedIn = false;
    Press("BtnCommunity");
    Press("RowLikeUs/Btn");
    EXPECT_EQ(social.logins, 1);
    EXPECT_EQ(Coins(), 0);
    social.loggedIn = true;
    Press("RowLikeUs/Btn");
    EXPECT_EQ(Coins(), 3000);
    EXPECT_EQ(toasts.last(), "Thank for like us, Coins +3000");
    Press("RowLikeUs/Btn");
    EXPECT_EQ(Coins(), 3000);
    Press("RowFriend10/Btn");
    EXPECT_EQ(toasts.last(), "You need more friend");
    Press("RowFriend5/Btn");
    EXPECT_EQ(Coins(), 8000);
    EXPECT_EQ(Text("RowFriend5/Btn"), "Done");
    EXPECT_FALSE(Button("RowFriend5/Btn")->interactable);
    EXPECT_EQ(Text("TextCoin"), "8000") << "the top bar follows the payment";
}

// One back press does one thing. The first is used up by the open panel and must not reach the
// quit question as well; the second finds nothing open and brings the question up.
TEST_F(RewardsHome, TheBackKeyClosesTheOpenPanelBeforeAskingToQuit) {
    Press("BtnAchievements");
    ASSERT_TRUE(Active("AchievementPanel"));
    Back();
    EXPECT_FALSE(Active("AchievementPanel"));
    EXPECT_FALSE(Active("PopupQuitGame"));
    Back();
    EXPECT_TRUE(Active("PopupQuitGame"));
}

TEST_F(RewardsHome, ClaimedAchievementTiersAreListedUnderTheirRowOnceEach) {
    Achievements& a = AchievementManager::current->achievements();
    // Enough kills for every tier of the first row: its third tier ends at 1000, and the fourth
    // claim below leaves the row done. All four claims can then be made without playing on.
    for (int k = 0; k < 5000; ++k) a.AddKillEnemy(GameContext::NORMAL);
    Press("BtnAchievements");
    ASSERT_TRUE(Active("AchievementPanel"));
    // Joins the names of the list's children in order. It stops adding once the text has 90
    // characters, which keeps failure messages short and still covers the longest prefix compared
    // below, 74 characters.
    auto order = [&] {
        std::string names;
        for (GameObject* child : Object("AchievementPanel/Window/List")->children()) {
            if (names.size() < 90) names += child->name() + " ";
        }
        return names;
    };
    // rfind with position 0 can only match at the start, so a result of 0 means the list begins
    // with these names. Whatever rows follow are left out of the comparison.
    EXPECT_EQ(order().rfind("AchieRow1 AchieRow2 ", 0), 0u) << order();
    // Each claim moves the row on to its next tier and lists the claimed one beneath it, so the
    // same button is pressed again for the next tier.
    for (int claim = 0; claim < 3; ++claim) Press("AchieRow1/BtnGet");
    EXPECT_EQ(order().rfind("AchieRow1 AchieRow1Claimed1 AchieRow1Claimed2 AchieRow1Claimed3 AchieRow2 ", 0), 0u) << order();
    EXPECT_EQ(Text("AchieRow1Claimed1/Reward"), "1000");
    EXPECT_TRUE(Active("AchieRow1Claimed1/IconCoin"));
    EXPECT_EQ(Text("AchieRow1Claimed3/Reward"), "20");
    EXPECT_TRUE(Active("AchieRow1Claimed3/IconGem")) << "a gem tier keeps its gem";
    EXPECT_EQ(Text("AchieRow1Claimed3/Progress"), "1000/1000");

    // The last claim leaves its tier on the row, done, and not listed a second time; reopening
    // the panel lists nothing twice.
    Press("AchieRow1/BtnGet");
    Press("AchievementPanel/Window/BtnClose");
    // Opening the panel again has to arrive at the same list, whether the claimed rows are kept or
    // rebuilt, so the order is compared with the same prefix as before.
    Press("BtnAchievements");
    EXPECT_TRUE(Active("AchieRow1/Done"));
    EXPECT_FALSE(Active("AchieRow1/BtnGet"));
    EXPECT_EQ(order().rfind("AchieRow1 AchieRow1Claimed1 AchieRow1Claimed2 AchieRow1Claimed3 AchieRow2 ", 0), 0u) << order();
}

TEST_F(RewardsHome, LeavingTheProgramStampsTheTimeTheFreeGiftsWaitIsMeasuredFrom) {
    const std::string key(PlayerPrefContext::SAVE_TIME);
    // Empties the stored time first, so that what is read next can only have come from the pause.
    prefs().SetString(key, "");
    engine.SetApplicationPaused(true);
    const std::string paused = prefs().GetString(key);
    // No frame runs between the pause and this comparison, so the two tick values can be compared
    // for equality.
    EXPECT_EQ(DateTimeText::Decode(paused), engine.clock().NowLocalTicks()) << paused;
    engine.SetApplicationPaused(false);
    // Moves the clock 90 seconds on, so a quit that merely kept the pause's stamp would be caught
    // by the comparison below.
    engine.clock().StartAt(engine.clock().NowLocalTicks() + 90 * Clock::kTicksPerSecond);
    // Sends the quit notice without ending the engine, which leaves its store and clock readable
    // for the check.
    engine.world().NotifyApplicationQuit();
    EXPECT_EQ(DateTimeText::Decode(prefs().GetString(key)), engine.clock().NowLocalTicks())
        << "the quit stamps the program's clock, not the time the last pause took";
}

TEST_F(RewardsHome, AWheelPrizeShowsItsPictureAndAmountForAMoment) {
    Press("BtnLuckyWheel");
    Press("BtnFreeSpin");
    // The loop ends on the first frame that shows the won slot. Its limit of 600 frames makes a
    // wheel that never stops fail at the assertion below instead of hanging the run.
    for (int frame = 0; frame < 600 && !Active("WonSlot"); ++frame) Frames(1);
    ASSERT_TRUE(Active("WonSlot"));
    EXPECT_TRUE(Active("PopupGetItem"));
    EXPECT_EQ(Text("PopupGetItem/Window/TextGetItem"), Text("WonSlot"));
    EXPECT_EQ(Text("PopupGetItem/Window/TextGetItem").rfind("+", 0), 0u);
    // The two waits bracket the popup's life: it must still be there after 1.4 seconds and be gone
    // by 1.6, so changing how long it stays means changing both numbers.
    Seconds(1.4);
    EXPECT_TRUE(Active("PopupGetItem"));
    Seconds(0.2);
    EXPECT_FALSE(Active("PopupGetItem"));
    EXPECT_TRUE(Active("LuckyWheelPanel")) << "the wheel stays open for the next spin";
}

TEST_F(RewardsHome, AWaitingFreeGiftWigglesUntilItsOfferIsOpen) {
    Transform& icon = Object("BtnGifts/Icon")->transform();
    // The wiggle needs a few frames to swell the icon beyond 1.01; a check on the first frame
    // could find it still near its resting size.
    Frames(10);
    EXPECT_GT(icon.localScale().x, 1.01f) << "a gift waits on a fresh save";
    Press("BtnGifts");
    ASSERT_TRUE(Active("FreeGiftPopup"));
    // Exact equality is meant. Opening the offer has to put the icon back to scale 1 and rotation
    // 0, not just stop it partway through a wiggle.
    EXPECT_EQ(icon.localScale().x, 1.0f);
    EXPECT_EQ(icon.localRotation(), 0.0f);
    Press("FreeGiftPopup/Window/BtnNo");
    Frames(10);
    EXPECT_GT(icon.localScale().x, 1.01f) << "declining the video leaves the gift waiting";
}

TEST_F(RewardsHome, TheLockedMissionsSayHowToUnlockThem) {
    Press("BtnMissions");
    EXPECT_FALSE(Active("DailyMissionPanel"));
    EXPECT_EQ(toasts.last(), "Daily Mission: Clear level 1-5 Normal to unlock");
}

TEST_F(RewardsHome, AClaimButtonGoesOnTheFirstTap) {
    using C = DailyMissionContext;
    // The mission state is written to the preferences before DailyMissionStart runs, because that
    // call is what takes the stored slot up. Slot one becomes the boss mission, row 0, which a
    // single boss on Normal completes.
    prefs().SetInt(C::stDailyMissionSuccess, 1);
    prefs().SetInt(C::strIDMission1, C::DAILY_MISSION_KILLBOSS);
    prefs().SetInt(C::strNumberMission1, 0);
    ASSERT_NE(DailyMissionManager::current, nullptr);
    DailyMissionManager::current->missions().DailyMissionStart(engine.clock().NowLocalTicks(), Random::Active());
    // The manager's SetKillBossMission takes no mode, so the mode is set in GameContext
    // beforehand.
    GameContext::numHard = GameContext::NORMAL;
    DailyMissionManager::current->SetKillBossMission();
    Press("BtnMissions");
    ASSERT_TRUE(Active("DailyMissionPanel"));
    UIButton* claim = Button("MissionRow1/BtnClaim");
    ASSERT_TRUE(claim->interactable);
    // Calls Click twice with no frame between and without the interactable check that Press makes,
    // so the second tap really reaches the button.
    claim->Click();
    claim->Click();
    EXPECT_EQ(Coins(), 1000) << "two taps in one frame pay once";
    Frames(1);
    EXPECT_TRUE(Active("MissionRow1/Done"));
    // One of the day's three missions has been claimed, so the badge counts the two that are left.
    EXPECT_EQ(Text("BtnMissions/Count"), "2");
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

using namespace testing_support;

// An ad network whose videos end when the test says, with or without their reward.
struct StandInAds : AdService {
    std::function<void()> reward, noReward;
    int asked = 0;
    // Keeps both callbacks and returns before either has run, so the game is left waiting for as
    // long as the test likes. A later request replaces the callbacks of the one before.
    bool ShowRewardAd(std::function<void()> onRewardCompleted, std::function<void()> onNoReward) override {
        ++asked;
        reward = std::move(onRewardCompleted);
        noReward = std::move(onNoReward);
        return true;
    }
    // Takes the callback out before running it. A second call finds nothing to run, and a callback
    // that asks for another video can store its successor without having it wiped afterwards.
    void Watched() { auto r = std::exchange(reward, {}); if (r) r(); }
};

class RewardVideos : public ShellFixture {
protected:
    // The greeting panels are left alone here. Press looks a button up by name and clicks it
    // directly, so a panel lying over it does not matter.
    RewardVideos() {
        engine.world().services().Register<AdService>(ads, ServiceLifetime::Program);
        prefs().SetString(PlayerPrefContext::INTRO_GAME, "intro");
        prefs().SetString(PlayerPrefContext::FIRST_GAME, PlayerPrefContext::FIRST_GAME_DONE);
        Go("Home");
        Frames(2);
    }
    void Press(const std::string& name) {
        UIButton* b = Button(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->interactable) b->Click();
        Frames(1);
    }
    // Jumps the clock and runs a single frame, so a wait of minutes costs no more than a press.
    // Use it for waits; an animation such as the turning wheel needs Seconds.
    void Later(double seconds) {
        engine.clock().StartAt(engine.clock().NowLocalTicks() + static_cast<std::int64_t>(seconds * Clock::kTicksPerSecond));
        Frames(1);
    }
    int Gems() { return prefs().GetInt(PlayerPrefContext::TOTAL_GEM); }
    int Coins() { return prefs().GetInt(PlayerPrefContext::TOTAL_COIN); }
    StandInAds ads;
};

TEST_F(RewardVideos, TheFreeGiftPaysOnlyForAWatchedVideoAndAPressDuringTheWaitEndsNothing) {
    Press("BtnGifts");
    ASSERT_TRUE(Active("FreeGiftPopup"));
    Press("FreeGiftPopup/Window/BtnWatch");
    Press("FreeGiftPopup/Window/BtnWatch");
    EXPECT_EQ(ads.asked, 1) << "the button goes on the first tap";
    // The gift may be coins or gems, so the sum of both is compared: it rises whichever was drawn.
    const int before = Coins() + Gems();
    ads.Watched();
    ads.Watched();
    Frames(1);
    EXPECT_GT(Coins() + Gems(), before);
    const int after = Coins() + Gems();
    // The video was reported as watched twice, yet one gift is counted, because the first report
    // used up the callback.
    EXPECT_EQ(prefs().GetInt("NumberFreeGiff"), 1);
    EXPECT_FALSE(Active("FreeGiftPopup"));
    Press("BtnGifts");
    EXPECT_EQ(toasts.last(), "Video rewards will be available every 5 minutes.");
    EXPECT_FALSE(Active("FreeGiftPopup"));
    // The wait is 300 seconds; one more puts the press clearly past it.
    Later(301);
    Press("BtnGifts");
    EXPECT_TRUE(Active("FreeGiftPopup")) << "the refused press left the gift to show later";
    EXPECT_EQ(Coins() + Gems(), after);
}

TEST_F(RewardVideos, AVideoSpinRunsOnlyFromTheVideosRewardAndThenWaits) {
    Press("BtnLuckyWheel");
    Press("BtnFreeSpin");
    Seconds(4);  // the free spin turns and pays
    ASSERT_EQ(prefs().GetInt("NumberFreeSpin"), 1);
    ASSERT_TRUE(Active("BtnVideoSpin"));
    Press("BtnVideoSpin");
    Press("BtnVideoSpin");
    EXPECT_EQ(ads.asked, 1);
    // Ends the video without its reward. The spin must not be counted, and the button must work
    // again, which the next press shows by raising asked to 2.
    ads.noReward();
    Frames(1);
    EXPECT_EQ(prefs().GetInt("NumberVideoAdsToSpin"), 0) << "a video closed early spins nothing";
    Press("BtnVideoSpin");
    EXPECT_EQ(ads.asked, 2);
    ads.Watched();
    Seconds(4);
    EXPECT_EQ(prefs().GetInt("NumberVideoAdsToSpin"), 1);
    EXPECT_FALSE(Button("BtnVideoSpin")->interactable);
    // The wait starts at 120 seconds and about four have run since the press, so the time left
    // reads one minute and some seconds. Only the minutes are compared, which keeps the test free
    // of the exact frame.
    EXPECT_EQ(Text("BtnVideoSpin/Time").substr(0, 2), "1:") << "two minutes after the first video spin of the day";
    ads.Watched();  // a stale answer spins nothing
    Seconds(4);
    EXPECT_EQ(prefs().GetInt("NumberVideoAdsToSpin"), 1);
}

TEST_F(RewardVideos, APaidSpinWithoutGemsIsRefusedAndWithThemCostsTen) {
    Press("BtnLuckyWheel");
    Press("BtnFreeSpin");
    Seconds(4);
    Press("BtnGemSpin");
    EXPECT_EQ(toasts.last(), "Not Enough Gems");
    // Sets the balance outright, so whatever the free spin won no longer counts: 25 less the price
    // of 10 leaves 15 before the prize.
    prefs().SetInt(PlayerPrefContext::TOTAL_GEM, 25);
    Press("BtnGemSpin");
    Press("BtnGemSpin");
    Seconds(4);
    EXPECT_GE(Gems(), 15) << "one spin taken, whatever it won";
    // A prize can add up to 100 gems, so the balance can only be checked as a range from 15 to
    // 115.
    EXPECT_LE(Gems(), 15 + 100);
    // A prize could hide a second charge in the balance. This total counts only what was paid, so
    // 10 rather than 20 shows that the second press bought nothing.
    EXPECT_EQ(GameContext::totalGemsPayedLuckyWheel, 10);
}

// What the leave stamps rely on: the engine tells its objects of a quit while its own clock and
// store still answer, and what they write then is kept.
struct QuitProbe : Component {
    std::string_view TypeName() const override { return "QuitProbe"; }
    void OnApplicationQuit() override {
        *seenAt = Clock::Active().NowLocalTicks();
        if (PreferenceStore* store = PreferenceStore::Active()) store->SetString("QuitProbe", "seen");
    }
    // Points at a variable of the test, which must be set before the quit and outlive the engine.
    std::int64_t* seenAt = nullptr;
};

TEST(RewardsLeave, TheQuitNoticeComesWhileTheEnginesClockAndStoreStillAnswer) {
    Log::SetStderrEnabled(false);
    Engine::Options o;
    o.resourcesDir = STORMVALE_RESOURCES;
    o.dataDir = ::testing::TempDir() + "rewards-leave";
    // Starts from an empty directory, so the value found at the end cannot be left over from an
    // earlier run.
    std::filesystem::remove_all(o.dataDir);
    o.nowLocalTicks = *Clock::ParseIso("2027-01-05T10:00:00");
    std::int64_t seenAt = 0;
    {
        Engine engine(o);
        // The engine ends with this block and sends the quit notice as it goes. seenAt is declared
        // outside the block, so the probe can still write to it then.
        engine.world().CreateObject("Probe").AddComponent<QuitProbe>().seenAt = &seenAt;
    }
    EXPECT_EQ(seenAt, *o.nowLocalTicks) << "the engine's clock, not the machine's";
    // A second engine on the same directory has no probe of its own, so the value it reads must
    // have been saved by the first.
    Engine again(o);
    EXPECT_EQ(again.prefs().GetString("QuitProbe"), "seen") << "written at the quit and kept";
    Log::SetStderrEnabled(true);
}

// A fresh run at home: the day's gift opens by itself, the full starter offer follows it once,
// and a later visit on the same day greets with nothing in the way but the offer's reminder.
class RewardsGreeting : public ShellFixture {
protected:
    // The starter pack flags are static and outlast a test, so an offer shown by an earlier test
    // would count as shown in this run. They are cleared here, and going home is left to each test
    // so that it can change the preferences first.
    RewardsGreeting() {
        StarterPackContext::openStarterPack = false;
        StarterPackContext::activeStarterPack = false;
        prefs().SetString(PlayerPrefContext::INTRO_GAME, "intro");
        prefs().SetString(PlayerPrefContext::FIRST_GAME, PlayerPrefContext::FIRST_GAME_DONE);
    }
};

TEST_F(RewardsGreeting, TheDaysGiftThenTheStarterOfferOpenByThemselvesOnceARun) {
    Go("Home");
    Frames(2);
    EXPECT_TRUE(Active("DailyGiftPanel"));
    EXPECT_FALSE(Active("StarterPopup")) << "the offer waits behind the calendar";
    Button("DailyGiftPanel/Window/BtnCollect")->Click();
    // Gives the collect time to finish and the calendar time to close, since the offer opens only
    // after that.
    Seconds(2);
    EXPECT_EQ(prefs().GetInt("stringDayReceived"), 1);
    EXPECT_FALSE(Active("DailyGiftPanel"));
    EXPECT_TRUE(Active("StarterPopup"));
    Back();
    EXPECT_FALSE(Active("StarterPopup")) << "back collapses the offer";
    EXPECT_TRUE(Active("BtnStarterMini"));
    EXPECT_FALSE(Active("PopupQuitGame"));

    // Enters the scene again within the same run, with the flags and the collected day kept, so
    // neither greeting may open a second time.
    Go("Home");
    Frames(2);
    EXPECT_FALSE(Active("DailyGiftPanel")) << "today's gift is taken";
    EXPECT_FALSE(Active("StarterPopup")) << "the full offer shows once a run";
    EXPECT_TRUE(Active("BtnStarterMini"));
}

TEST_F(RewardsGreeting, NothingGreetsBeforeTheIntroIsWon) {
    // Undoes what the constructor stored; this has to happen before Go, which is when the greeting
    // is decided.
    prefs().SetString(PlayerPrefContext::INTRO_GAME, "");
    Go("Home");
    Frames(2);
    EXPECT_FALSE(Active("DailyGiftPanel"));
    EXPECT_FALSE(Active("StarterPopup"));
}

}  // namespace
}  // namespace sv
