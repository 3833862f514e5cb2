// The ad manager over the stand-in networks: who gets paid for which video, the fallback
// network, the single-use reward slot, ad removal and the app-open ad's four hours.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "StandInTestSupport.h"
#include "TempFolder.h"
#include "platform/CallbackQueue.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "services/AdManager.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"
#include "services/LocalPush.h"
#include "services/LocalSecondAdNetwork.h"
#include "services/RewardSlot.h"

namespace sv {
namespace {

// Counts the answers to a video request. The callbacks capture this, so a Paid must stay in place
// until the videos it was passed to have finished.
struct Paid {
    int rewards = 0, noRewards = 0;
    std::function<void()> reward() {
        return [this] { ++rewards; };
    }
    std::function<void()> none() {
        return [this] { ++noRewards; };
    }
};

class AdsTest : public ::testing::Test {
protected:
    // Tests call this themselves instead of using SetUp, because each needs its own network
    // scripts and some set preferences first. The clients are registered before the manager is
    // created, so they are there whenever it first looks for them.
    void Open(StandInScript primary = {}, StandInScript second = {}) {
        Log::SetStderrEnabled(false);
        PreferenceStore::SetActive(&prefs);
        clock.StartAt(*Clock::ParseIso("2027-01-05T10:00:00"));
        Clock::SetActive(&clock);
        ads = std::make_unique<LocalAdNetwork>(primary, clock, queue);
        secondAds = std::make_unique<LocalSecondAdNetwork>(second, clock, queue);
        analytics = std::make_unique<LocalAnalytics>(StandInScript{}, clock, queue, "");
        world.services().Register<AdNetworkClient>(*ads);
        world.services().Register<SecondAdNetworkClient>(*secondAds);
        world.services().Register<AnalyticsClient>(*analytics);
        manager = &world.CreateObject("Ads").AddComponent<AdManager>();
        Pump(2.0);  // started, every format loaded
    }
    void TearDown() override {
        // The manager goes first, while the networks, the active clock and the preference store
        // are still in place.
        testing_support::RemoveManager(world, manager);
        Clock::SetActive(nullptr);
        PreferenceStore::SetActive(nullptr);
        Log::SetStderrEnabled(true);
    }
    // Uses both networks, so it can run only after Open has created them.
    void Pump(double seconds) { testing_support::PumpFrames(seconds, clock, queue, world, {ads.get(), secondAds.get()}); }
    // One rewarded video to its end.
    void Watch(Paid& paid) {
        // A failed ASSERT returns from this helper alone; the calling test carries on. The five
        // seconds that follow cover the video, its closing and the reload.
        ASSERT_TRUE(manager->ShowRewardAd(paid.reward(), paid.none()));
        Pump(5.0);
    }

    // Members are destroyed in reverse order, so the networks go before the world. Removing the
    // manager in TearDown keeps it from being left in the world without them.
    PreferenceStore prefs;
    Clock clock;
    CallbackQueue queue;
    World world;
    std::unique_ptr<LocalAdNetwork> ads;
    std::unique_ptr<LocalSecondAdNetwork> secondAds;
    std::unique_ptr<LocalAnalytics> analytics;
    AdManager* manager = nullptr;
};

// Each case fills a fresh slot, plays a sequence of events on it and counts the callbacks. In
// "watched, then another video closes" the first Reward empties the slot, so the second Reward and
// the NoReward find nothing and the counts stay at 1 and 0.
TEST(RewardSlotTest, EachFillPaysAtMostOnceAndOnlyWhatHappened) {
    struct Case {
        const char* what;
        std::function<void(RewardSlot&)> then;
        int rewards, noRewards;
    };
    const std::vector<Case> cases = {
        {"watched", [](RewardSlot& s) { s.Reward(); }, 1, 0},
        {"closed early", [](RewardSlot& s) { s.NoReward(); }, 0, 1},
        {"watched, then another video closes", [](RewardSlot& s) { s.Reward(); s.Reward(); s.NoReward(); }, 1, 0},
        {"failed to open, then a later video pays", [](RewardSlot& s) { s.NoReward(); s.Reward(); }, 0, 1},
        {"the scene went first", [](RewardSlot& s) { s.Clear(); s.Reward(); }, 0, 0},
    };
    for (const Case& c : cases) {
        RewardSlot slot;
        int rewards = 0, noRewards = 0;
        slot.Fill([&] { ++rewards; }, [&] { ++noRewards; });
        c.then(slot);
        EXPECT_EQ(rewards, c.rewards) << c.what;
        EXPECT_EQ(noRewards, c.noRewards) << c.what;
        // Every sequence leaves the slot empty, including Clear, which calls neither callback.
        EXPECT_FALSE(slot.Filled()) << c.what;
    }
    // A callback may ask for the next video: the slot it fills is its own.
    RewardSlot slot;
    int second = 0;
    // The outer callback refills the slot while Reward is still running. That works only if Reward
    // empties the slot before calling out; emptying it afterwards would throw away the new fill,
    // and second would stay 0.
    slot.Fill([&] { slot.Fill([&] { ++second; }, {}); }, {});
    slot.Reward();
    EXPECT_TRUE(slot.Filled());
    slot.Reward();
    EXPECT_EQ(second, 1);
}

// What one request for a video ends in, by what each network does with it: paid only for a
// reward earned during the showing, and told "refused" only when no network could play one.
struct VideoCase {
    // An empty load list lets the formats load, as in a plain Open. In each case exactly one of
    // rewards and noRewards is 1, and a refusal comes on top of a noReward, not in place of it.
    const char* what;
    std::vector<std::string> primaryLoads, primaryShows;
    std::string secondStart;
    std::vector<std::string> secondShows;
    int rewards, noRewards, refusals;
};

// GoogleTest finds this by argument lookup and prints the case's description instead of its raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.what; }

class VideoOutcomesTest : public AdsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOutcomesTest, PaysOnlyAWatchedVideoAndRefusesOnlyWhenNoNetworkPlays) {
    const VideoCase& c = GetParam();
    StandInScript primary, second;
    primary.loads = c.primaryLoads;
    primary.outcomes = c.primaryShows;
    second.start = c.secondStart;
    second.outcomes = c.secondShows;
    Open(primary, second);
    Paid paid;
    int refusals = 0;
    // The request is accepted in every case, even when no network can play; the outcome arrives
    // through the callbacks alone.
    ASSERT_TRUE(manager->ShowRewardAd(paid.reward(), paid.none(), [&] { ++refusals; }));
    Pump(5.0);
    EXPECT_EQ(paid.rewards, c.rewards) << c.what;
    EXPECT_EQ(paid.noRewards, c.noRewards) << c.what;
    EXPECT_EQ(refusals, c.refusals) << c.what;
}

// Five loads happen at start, which leaves three more failures for reloads, so no primary video
// turns up during a case.
const std::vector<std::string> kNoFill(8, "no_fill");

// The last two cases differ only in refusals: an unsupported second network plays nothing and
// gives 1, while a skipped video did play and gives 0.
INSTANTIATE_TEST_SUITE_P(
    AdsTest, VideoOutcomesTest,
    ::testing::Values(VideoCase{"closed early", {}, {"closed_early"}, "ok", {}, 0, 1, 0},
                      VideoCase{"watched to its reward", {}, {"rewarded"}, "ok", {}, 1, 0, 0},
                      VideoCase{"failed to open, the second network completes", {}, {"show_fail"}, "ok", {"completed"}, 1, 0, 0},
                      VideoCase{"failed to open on both networks", {}, {"show_fail"}, "ok", {"show_fail"}, 0, 1, 1},
                      VideoCase{"no fill, the second network unsupported", kNoFill, {}, "unsupported", {}, 0, 1, 1},
                      VideoCase{"no fill, the second network's video skipped", kNoFill, {}, "ok", {"skipped"}, 0, 1, 0}));

TEST_F(AdsTest, ASecondVideoAfterARewardPaysNothingOfTheFirst) {
    Open();
    Paid first;
    Watch(first);
    EXPECT_EQ(first.rewards, 1);
    // Asked for with no callback of its own (the ad test buttons).
    manager->ShowRewardedAd();
    Pump(5.0);
    // A count of 2 would mean the first video's callback had stayed behind and been paid again.
    EXPECT_EQ(first.rewards, 1);
}

TEST_F(AdsTest, TheRewardedVideoReloadsWhenItClosesSoTheNextOneIsAPrimaryVideoToo) {
    Open();
    Paid a, b;
    Watch(a);
    Watch(b);
    EXPECT_EQ(a.rewards + b.rewards, 2);
    // The rewards alone can't tell which network paid, so the second network's call list must hold
    // no showing at all.
    for (const std::string& call : secondAds->calls()) EXPECT_EQ(call.find("Show"), std::string::npos) << call;
}

TEST_F(AdsTest, WithNoPrimaryVideoTheSecondNetworksCompletedVideoPaysAndItsSkippedOneDoesNot) {
    StandInScript primary;
    // In load order: app open (at start), interstitial, rewarded, rewarded interstitial, app
    // open, then each rewarded reload.
    primary.loads = {"ok", "ok", "no_fill", "ok", "ok", "ok", "no_fill", "no_fill", "no_fill"};
    // One outcome is used per showing on this network. The primary video watched in between takes
    // none, so skipped still gets the second entry and failed the third.
    StandInScript second;
    second.outcomes = {"completed", "skipped", "show_fail"};
    // The first five loads run inside Open and leave rewarded empty. The sixth, "ok", follows the
    // completed video and supplies primaryOne; the seventh and eighth fail, which sends skipped
    // and failed to the second network.
    Open(primary, second);
    ASSERT_FALSE(manager->HasLoaded(AdNetworkClient::Format::Rewarded));
    Paid completed, skipped, failed;
    Watch(completed);
    EXPECT_EQ(completed.rewards, 1);
    // The primary video that loaded meanwhile is used up first.
    ASSERT_TRUE(manager->HasLoaded(AdNetworkClient::Format::Rewarded)) << "a new primary video is loaded at once";
    Paid primaryOne;
    Watch(primaryOne);
    EXPECT_EQ(primaryOne.rewards, 1);
    ASSERT_FALSE(manager->HasLoaded(AdNetworkClient::Format::Rewarded));
    Watch(skipped);
    EXPECT_EQ(skipped.rewards, 0);
    EXPECT_EQ(skipped.noRewards, 1);
    ASSERT_FALSE(manager->HasLoaded(AdNetworkClient::Format::Rewarded));
    Watch(failed);
    EXPECT_EQ(failed.noRewards, 1);
    EXPECT_EQ(secondAds->calls().back(), std::string("Show ") + AdManager::REWARDED_VIDEO_PLACEMENT);
}

class SecondNetworkDownTest : public AdsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SecondNetworkDownTest, WithNoPrimaryVideoTheRequesterHearsNoReward) {
    StandInScript primary;
    // The third load is the rewarded one, so only that format is empty when Watch asks for a
    // video.
    primary.loads = {"ok", "ok", "no_fill"};
    StandInScript second;
    second.start = GetParam();
    Open(primary, second);
    Paid paid;
    Watch(paid);
    EXPECT_EQ(paid.rewards, 0);
    EXPECT_EQ(paid.noRewards, 1);
    // The showing is still requested from a network that didn't start, and its failure is what
    // brings the noReward.
    EXPECT_EQ(secondAds->calls().back(), std::string("Show ") + AdManager::REWARDED_VIDEO_PLACEMENT);
}

INSTANTIATE_TEST_SUITE_P(Starts, SecondNetworkDownTest, ::testing::Values("unsupported", "fail"));

TEST_F(AdsTest, ALoadThatAnswersWithNeitherAdNorErrorKeepsNothingAndSaysSo) {
    std::string log;
    // Capturing begins before Open because the loads happen inside it. The lambda refers to the
    // local log, so the capture is reset before that string goes out of scope.
    Log::SetCapture([&](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
    StandInScript primary;
    primary.loads = {"ok", "ok", "null"};
    Open(primary);
    Log::SetCapture({});
    EXPECT_FALSE(manager->HasLoaded(AdNetworkClient::Format::Rewarded));
    EXPECT_NE(log.find("Unexpected error: Rewarded load event fired with null ad and null error.\n"), std::string::npos) << log;
    // The rewarded interstitial loads after the rewarded video, so this line shows that one empty
    // answer doesn't stop the loads behind it.
    EXPECT_NE(log.find("Rewarded interstitial ad loaded with response : "), std::string::npos) << log;
}

TEST_F(AdsTest, AdRemovalStopsInterstitialsAndTheBannerButNeverRewardedVideos) {
    Open();
    manager->ShowBannerAd();
    EXPECT_TRUE(ads->BannerVisible());
    prefs.SetInt("RemoveAds", 1);  // bought while the banner shows
    // A short run of frames is enough for the manager to notice the purchase. The banner is then
    // destroyed, not just hidden, hence BannerExists.
    Pump(0.1);
    EXPECT_FALSE(ads->BannerExists());
    manager->ShowBannerAd();
    EXPECT_FALSE(ads->BannerVisible());
    bool closed = false;
    // A false return means the closed callback won't come, so a caller has to continue by itself.
    EXPECT_FALSE(manager->ShowInterstitialAd([&] { closed = true; }));
    Pump(5.0);
    EXPECT_FALSE(closed);
    Paid paid;
    Watch(paid);
    EXPECT_EQ(paid.rewards, 1);
}

TEST_F(AdsTest, NoBannerIsEverMadeWhileAdsAreRemoved) {
    // Set before Open, so the manager already sees the removal when it starts.
    prefs.SetInt("RemoveAds", 1);
    Open();
    manager->ShowBannerAd();
    for (const std::string& call : ads->calls()) EXPECT_EQ(call.find("Banner"), std::string::npos) << call;
}

TEST_F(AdsTest, AnInterstitialWithNothingLoadedFallsBackAndLoadsAgain) {
    StandInScript primary;
    primary.loads = {"ok", "no_fill"};  // the app-open ad at start, then the interstitial
    Open(primary);
    ASSERT_FALSE(manager->HasLoaded(AdNetworkClient::Format::Interstitial));
    bool closed = false;
    // True covers the fallback too: the second network's video runs the closed callback, and the
    // primary interstitial is loaded again meanwhile. The script has run out by then, and loads
    // past its end succeed.
    EXPECT_TRUE(manager->ShowInterstitialAd([&] { closed = true; }));
    Pump(5.0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(secondAds->calls().back(), std::string("Show ") + AdManager::VIDEO_PLACEMENT);
    EXPECT_TRUE(manager->HasLoaded(AdNetworkClient::Format::Interstitial));
}

TEST_F(AdsTest, AnAppOpenAdIsShownOnlyWithinFourHoursOfLoading) {
    Open();
    for (double hours : {3.99, 4.01}) {
        // On the second pass this also lets the ad just shown close and its replacement load. An
        // ad is at most about 7 seconds old here, well inside the 36 seconds by which 3.99 hours
        // falls short of four.
        Pump(5.0);  // a fresh one loaded
        // Moves the clock without running frames, so the manager can't replace the ageing ad
        // before it is asked to show it.
        clock.Advance(hours * 3600.0);
        const std::size_t before = ads->calls().size();
        manager->ShowOpenAppAd();
        // The size check must come first: when the ad is too old there may be no new call, and the
        // index would be past the end.
        const bool shown = ads->calls().size() > before && ads->calls()[before] == "Show app open";
        EXPECT_EQ(shown, hours < 4.0) << hours << " h";
    }
}

TEST_F(AdsTest, ScreenEventsCarryTheSinglePrecisionPointFourWidened) {
    Open();
    manager->TallyScreenChecker("Shop_Panel_Gems_Section_ON");
    const std::string& line = analytics->lastLine();
    EXPECT_NE(line.find("\"event\":\"Shop_Panel_Gems_Section_ON\""), std::string::npos) << line;
    // 0.4f has no exact binary form, and widening it to double exposes the difference. The closing
    // brace also pins percent as the last field.
    EXPECT_NE(line.find("\"percent\":0.4000000059604645}"), std::string::npos) << line;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line.rfind("{\"time\":\"2027-01-05T", 0), 0u) << line;
}

TEST(LocalAnalyticsTest, EachEventIsOneTimeStampedJsonLineInTheDataFolder) {
    testing_support::TempFolder folder;
    Clock clock;
    clock.StartAt(*Clock::ParseIso("2027-01-05T10:00:00"));
    CallbackQueue queue;
    {
        // The inner block destroys the analytics object before the file is read, so nothing is
        // left unwritten in it.
        LocalAnalytics analytics(StandInScript{}, clock, queue, folder.path());
        analytics.LogEvent("Setting_Panel_ON", "percent", static_cast<double>(0.4f));
        clock.Advance(1.5);
        analytics.LogEvent("Quote \"and\" line\nbreak", "percent", static_cast<double>(0.4f));
    }
    std::ifstream in(folder.path() + "/" + LocalAnalytics::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The clock has moved on 1.5 seconds since the first event, which is 15,000,000 ticks of 100
    // nanoseconds, so they are taken off again.
    EXPECT_EQ(lines[0], "{\"time\":\"" + Clock::FormatIso(clock.NowUtcTicks() - 15'000'000) +
                            "Z\",\"event\":\"Setting_Panel_ON\",\"percent\":0.4000000059604645}");
    // The line break inside the name must be escaped; written raw, it would split the second event
    // and the file would have three lines instead of two.
    EXPECT_NE(lines[1].find("\"event\":\"Quote \\\"and\\\" line\\u000abreak\""), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace sv
