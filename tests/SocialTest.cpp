// The social manager over the stand-in network: what login asks and keeps, where the token
// lives, the friend count, and the links that pay when the player comes back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "StandInTestSupport.h"
#include "TempFolder.h"
#include "platform/CallbackQueue.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "services/CredentialStorage.h"
#include "services/LocalSocial.h"
#include "services/SocialListener.h"
#include "services/SocialManager.h"

namespace sv {
namespace {

using testing_support::TempFolder;

struct Heard : SocialListener {
    int loggedIn = 0, failed = 0, likes = 0, groups = 0, shares = 0;
    void OnFacebookLoginSuccessed() override { ++loggedIn; }
    void OnFacebookLoginFail() override { ++failed; }
    void OnLikeFBReward() override { ++likes; }
    void OnJoinGroupFBReward() override { ++groups; }
    void OnFacebookShareSuccessed() override { ++shares; }
};

class SocialTest : public ::testing::Test {
protected:
    void Open(StandInScript script = {}) {
        Log::SetStderrEnabled(false);
        prefs = std::make_unique<PreferenceStore>(folder.path());
        PreferenceStore::SetActive(prefs.get());
        // A fixed start keeps the token's expiry independent of the real date.
        clock.StartAt(*Clock::ParseIso("2027-01-05T10:00:00"));
        Clock::SetActive(&clock);
        social = std::make_unique<LocalSocial>(script, clock, queue);
        social->SetAppFocus([this](bool paused) { world.NotifyApplicationPause(paused); });
        world.services().Register<SocialClient>(*social);
        manager = &world.CreateObject("Social").AddComponent<SocialManager>();
        manager->SetCredentials(std::make_unique<CredentialStorage>(folder.path()));
        manager->AddListener(&heard);
        Pump(0.1);
    }
    void TearDown() override {
        // The manager goes first, while the clock and preference store are still active for its
        // OnDestroy. The fixture's members are destroyed in reverse order, so social would
        // otherwise go before the world whose services refer to it.
        testing_support::RemoveManager(world, manager);
        Clock::SetActive(nullptr);
        PreferenceStore::SetActive(nullptr);
        Log::SetStderrEnabled(true);
    }
    void Pump(double seconds) { testing_support::PumpFrames(seconds, clock, queue, world, {social.get()}); }
    void LogIn() {
        manager->FBLogIn();
        Pump(2.0);
    }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> prefs;
    Clock clock;
    CallbackQueue queue;
    World world;
    std::unique_ptr<LocalSocial> social;
    SocialManager* manager = nullptr;
    Heard heard;
};

TEST_F(SocialTest, LoginAsksOnlyForTheProfileAndFriendsAndKeepsTheTokenOutOfThePlainStore) {
    Open();
    LogIn();
    // The whole string is compared, so one extra permission fails the test.
    EXPECT_EQ(social->calls().front(), "LogIn public_profile user_friends");
    EXPECT_TRUE(manager->FBIsLoggedIn());
    EXPECT_EQ(heard.loggedIn, 1);
    const std::string token = manager->FBGetUserToken();
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(prefs->HasKey("M_FacebookUserToken"));
    EXPECT_EQ(prefs->GetString("M_FacebookUserID"), "10000001");
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() + "/credentials.json").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    manager->FBLogOut();
    EXPECT_FALSE(manager->FBIsLoggedIn());
    EXPECT_EQ(manager->FBGetUserToken(), "");
    // A new storage object on the same folder looks at what is kept there, not at the manager's
    // own state.
    EXPECT_EQ(CredentialStorage(folder.path()).Get("M_FacebookUserToken"), std::nullopt);
}

TEST_F(SocialTest, OnlyACurrentLoginCounts) {
    StandInScript script;
    // One outcome is used per login, in order. The first three all reach OnFacebookLoginFail, so
    // an already expired token counts as a failed login.
    script.outcomes = {"cancelled", "failed", "expired", "ok"};
    Open(script);
    const bool expected[] = {false, false, false, true};
    for (bool loggedIn : expected) {
        LogIn();
        EXPECT_EQ(manager->FBIsLoggedIn(), loggedIn);
    }
    EXPECT_EQ(heard.failed, 3);
    EXPECT_EQ(heard.loggedIn, 1);
    // Sixty days on, the token has run out.
    clock.Advance(61.0 * 86400.0);
    // No frame is pumped after the clock jumps, so the expiry has to show at the moment of asking.
    EXPECT_FALSE(manager->FBIsLoggedIn());
    EXPECT_EQ(manager->FBGetNumberOfFriends(), 0);
}

TEST_F(SocialTest, TheFriendCountIsTheNetworksAnswerNotTheEditableKey) {
    Open();
    EXPECT_EQ(manager->FBGetNumberOfFriends(), 0);
    LogIn();
    // Written after login, so a count read back from the preference would give 500.
    prefs->SetInt("M_FacebookFriendsNumber", 500);
    EXPECT_EQ(manager->FBGetNumberOfFriends(), LocalSocial::kFriends);
}

TEST_F(SocialTest, ALinkPaysWhenThePlayerComesBackFromTheAppAndOnlyThen) {
    StandInScript script;
    script.links = {"ok", "no_app"};
    Open(script);
    manager->FBOnClickBtnLike();
    Pump(4.0);
    EXPECT_EQ(heard.likes, 1);
    // With the pending reward cleared, a later return to the game has no like left to pay.
    EXPECT_EQ(manager->rewardSocialType, SocialService::SocialType::None);
    // No app: the web page opens after the wait, and the game never left, so nothing pays.
    manager->FBOnClickBtnJoinGroup();
    Pump(4.0);
    EXPECT_EQ(heard.groups, 0);
    EXPECT_FALSE(manager->isGamePaused);
}

TEST_F(SocialTest, ShareTellsOnlyOfASuccess) {
    StandInScript script;
    script.shares = {"cancelled", "failed", "ok"};
    Open(script);
    for (int i = 0; i < 3; ++i) {
        manager->FBShare();
        Pump(2.0);
    }
    EXPECT_EQ(heard.shares, 1);
}

TEST_F(SocialTest, TheNetworksOwnScreenStopsTheGameWhileItCoversIt) {
    Open();
    manager->FBLogIn();
    // Checked before any frame is pumped: the stop has to happen inside FBLogIn itself. Pump
    // advances the clock directly, so the answer still arrives while the time scale is zero.
    EXPECT_EQ(world.timeScale(), 0.0f);
    Pump(2.0);
    EXPECT_EQ(world.timeScale(), 1.0f);
}

}  // namespace
}  // namespace sv
