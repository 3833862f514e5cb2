// The outside services' managers in the whole game: made once whichever scene a run starts in,
// kept across scenes, and a video asked for in a scene that has gone pays nobody.
#include "ShellTestSupport.h"
#include "economy/InAppService.h"
#include "platform/World.h"
#include "services/AdService.h"
#include "services/AnalyticsSink.h"
#include "services/LocalAnalytics.h"
#include "services/ServiceStandIns.h"
#include "services/SocialService.h"
#include "shell/ServiceManagers.h"

namespace sv {
namespace {

class ServiceManagersTest : public testing_support::ShellFixture {};

TEST_F(ServiceManagersTest, TheManagersAreMadeOnceAndOutliveEveryScene) {
    ASSERT_EQ(ServiceManagers::Create(engine), "");
    ASSERT_EQ(ServiceManagers::Create(engine), "");
    Go("splash");
    Go("Splash");
    Services& s = engine.world().services();
    EXPECT_NE(s.Find<AdService>(), nullptr);
    EXPECT_NE(s.Find<InAppService>(), nullptr);
    EXPECT_NE(s.Find<SocialService>(), nullptr);
    int holders = 0;
    for (const auto& o : engine.world().objects()) holders += o->GetComponent<ServiceStandIns>() != nullptr;
    EXPECT_EQ(holders, 1);
    Seconds(2.0);
    EXPECT_TRUE(s.Get<InAppService>().IsInitialized());
}

TEST_F(ServiceManagersTest, AVideoAskedForInASceneThatHasGonePaysNobody) {
    ASSERT_EQ(ServiceManagers::Create(engine), "");
    Go("splash");
    Seconds(2.0);
    int paid = 0, unpaid = 0;
    EXPECT_TRUE(engine.world().services().Get<AdService>().ShowRewardAd([&] { ++paid; }, [&] { ++unpaid; }));
    Go("Splash");
    Seconds(6.0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(unpaid, 0);
    // The next request in the new scene is paid as usual.
    EXPECT_TRUE(engine.world().services().Get<AdService>().ShowRewardAd([&] { ++paid; }, [&] { ++unpaid; }));
    Seconds(6.0);
    EXPECT_EQ(paid, 1);
}

TEST_F(ServiceManagersTest, ScreenEventsReachTheAnalyticsServiceThroughTheAdManager) {
    ASSERT_EQ(ServiceManagers::Create(engine), "");
    Go("splash");
    AnalyticsSink::Report(engine.world(), "OnClick_PauseButton_LevelNumber: Level 3");
    ServiceStandIns* standIns = nullptr;
    for (const auto& o : engine.world().objects()) {
        if (auto* s = o->GetComponent<ServiceStandIns>()) standIns = s;
    }
    ASSERT_NE(standIns, nullptr);
    const std::string line = standIns->analytics()->lastLine();
    EXPECT_NE(line.find("\"event\":\"OnClick_PauseButton_LevelNumber: Level 3\",\"percent\":0.4000000059604645"),
              std::string::npos)
        << line;
}

}  // namespace
}  // namespace sv
