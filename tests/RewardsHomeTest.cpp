// The reward panels at home, through their buttons: the community panel against a stand-in
// social network, the back key closing a panel, and a claim button taken away on its first tap.
#include "ShellTestSupport.h"
#include "core/DailyMissionContext.h"
#include "core/PlayerPrefContext.h"
#include "platform/Random.h"
#include "rewards/DailyMissionManager.h"
#include "services/SocialListener.h"
#include "services/SocialService.h"

namespace sv {
namespace {

using namespace testing_support;

// A network the player is logged in to, with seven friends; a share and a link both succeed at once.
struct StandInSocial : SocialService {
    bool loggedIn = true;
    int friends = 7;
    int shares = 0, logins = 0;
    std::vector<SocialListener*> listeners;
    bool FBIsLoggedIn() const override { return loggedIn; }
    void FBLogIn() override { ++logins; }
    int FBGetNumberOfFriends() const override { return loggedIn ? friends : 0; }
    void FBShare() override {
        ++shares;
        for (SocialListener* l : listeners) l->OnFacebookShareSuccessed();
    }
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
    RewardsHome() {
        engine.world().services().Register<SocialService>(social, ServiceLifetime::Program);
        prefs().SetString(PlayerPrefContext::INTRO_GAME, "intro");
        prefs().SetString(PlayerPrefContext::FIRST_GAME, PlayerPrefContext::FIRST_GAME_DONE);
        Go("Home");
        Frames(2);
        // The day's gift and the starter offer greet the player first.
        Press("DailyGiftPanel/Window/BtnClose");
        Press("StarterPopup/Window/BtnClose");
    }
    void Press(const std::string& name) {
        UIButton* b = Button(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->interactable) b->Click();
        Frames(1);
    }
    int Gems() { return prefs().GetInt(PlayerPrefContext::TOTAL_GEM); }
    int Coins() { return prefs().GetInt(PlayerPrefContext::TOTAL_COIN); }

    StandInSocial social;
};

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
    EXPECT_EQ(Text("RowShare/Time"), "4:59:59");
    engine.clock().StartAt(engine.clock().NowLocalTicks() + (5 * 3600 - 2) * Clock::kTicksPerSecond);
    Frames(1);
    Press("RowShare/Btn");
    EXPECT_EQ(Gems(), 10);
    engine.clock().StartAt(engine.clock().NowLocalTicks() + 2 * Clock::kTicksPerSecond);
    Frames(1);
    Press("RowShare/Btn");
    EXPECT_EQ(Gems(), 20);
}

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

TEST_F(RewardsHome, TheBackKeyClosesTheOpenPanelBeforeAskingToQuit) {
    Press("BtnAchievements");
    ASSERT_TRUE(Active("AchievementPanel"));
    Back();
    EXPECT_FALSE(Active("AchievementPanel"));
    EXPECT_FALSE(Active("PopupQuitGame"));
    Back();
    EXPECT_TRUE(Active("PopupQuitGame"));
}

TEST_F(RewardsHome, TheLockedMissionsSayHowToUnlockThem) {
    Press("BtnMissions");
    EXPECT_FALSE(Active("DailyMissionPanel"));
    EXPECT_EQ(toasts.last(), "Daily Mission: Clear level 1-5 Normal to unlock");
}

TEST_F(RewardsHome, AClaimButtonGoesOnTheFirstTap) {
    using C = DailyMissionContext;
    prefs().SetInt(C::stDailyMissionSuccess, 1);
    prefs().SetInt(C::strIDMission1, C::DAILY_MISSION_KILLBOSS);
    prefs().SetInt(C::strNumberMission1, 0);
    ASSERT_NE(DailyMissionManager::current, nullptr);
    DailyMissionManager::current->missions().DailyMissionStart(engine.clock().NowLocalTicks(), Random::Active());
    GameContext::numHard = GameContext::NORMAL;
    DailyMissionManager::current->SetKillBossMission();
    Press("BtnMissions");
    ASSERT_TRUE(Active("DailyMissionPanel"));
    UIButton* claim = Button("MissionRow1/BtnClaim");
    ASSERT_TRUE(claim->interactable);
    claim->Click();
    claim->Click();
    EXPECT_EQ(Coins(), 1000) << "two taps in one frame pay once";
    Frames(1);
    EXPECT_TRUE(Active("MissionRow1/Done"));
    EXPECT_EQ(Text("BtnMissions/Count"), "2");
}

}  // namespace
}  // namespace sv
