// No key, token or receipt reaches the log, whatever the services answer: the attribution key
// even when the service throws with it in the message, the push token, the social token, the
// store's signing key and every receipt and signature of a purchase.
#include <gtest/gtest.h>

#include <memory>

#include "PurchaseTestSupport.h"
#include "StandInTestSupport.h"
#include "TempFolder.h"
#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/BeaconManager.h"
#include "services/CredentialStorage.h"
#include "services/LocalAttribution.h"
#include "services/LocalPush.h"
#include "services/LocalSocial.h"
#include "services/SocialManager.h"

namespace sv {
namespace {

using testing_support::PurchaseRig;
using testing_support::TempFolder;

// Gathers the captured log lines in one string, so a test can search everything written since its
// start or its last clear. Stderr output is switched off meanwhile and comes back in TearDown.
class ServiceSecretsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The capture holds `this`, so TearDown has to replace it before the fixture is destroyed.
        // The added newline keeps lines apart: a search cannot match across two of them, and a
        // test can check where a line ends.
        Log::SetCapture([this](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
    }
    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }
    ::testing::AssertionResult Unlogged(const std::string& secret, const char* what) const {
        // An empty string is found at position 0 of any text, so without this check a secret that
        // was never made would be reported as leaked instead of as missing.
        if (secret.empty()) return ::testing::AssertionFailure() << what << " was never made";
        if (log.find(secret) != std::string::npos) return ::testing::AssertionFailure() << what << " is in the log";
        return ::testing::AssertionSuccess();
    }
    std::string log;
};

TEST_F(ServiceSecretsTest, TheAttributionKeyStaysOutOfTheLogWhicheverStepThrows) {
    const std::string key = "AbCdEfGhIjKlMnOpQrSt12";
    for (const char* step : {"init", "app_id", "request", "fetch"}) {
        // `log` outlives the round. Without the clear, the failure line from "init" would satisfy
        // the check made for "app_id".
        log.clear();
        Clock clock;
        CallbackQueue queue;
        StandInScript script;
        script.outcomes = {step};
        LocalAttribution attribution(script, clock, queue);
        World world;
        world.services().Register<AttributionClient>(attribution);
        auto& beacon = world.CreateObject("Beacon").AddComponent<BeaconManager>();
        beacon.devKey = key;
        beacon.androidAppID = "com.stormvale.game";
        world.Step();
        // Only the kind of failure is expected in the line. The check also gives the next one its
        // meaning: a round in which nothing failed would keep the key out of the log without
        // proving anything.
        EXPECT_NE(log.find("Beacon: attribution start failed (InvalidOperation)"), std::string::npos) << step << "\n" << log;
        EXPECT_TRUE(Unlogged(key, "the developer key")) << step;
        const auto& calls = attribution.calls();
        EXPECT_EQ(calls.front(), "InitSDK");
        world.services().Clear();
    }
}

TEST_F(ServiceSecretsTest, TheAttributionStartsInOrderWithTheStartUpTag) {
    Clock clock;
    CallbackQueue queue;
    LocalAttribution attribution(StandInScript{}, clock, queue);
    World world;
    world.services().Register<AttributionClient>(attribution);
    world.CreateObject("Beacon").AddComponent<BeaconManager>().androidAppID = "com.stormvale.game";
    world.Step();
    // Comparing the whole vector catches a missing, an extra and a reordered call alike.
    EXPECT_EQ(attribution.calls(), (std::vector<std::string>{"InitSDK", "SetAppID com.stormvale.game",
                                                              "GetConversionData StartUp", "FetchConversionData"}));
    world.services().Clear();
}

TEST_F(ServiceSecretsTest, PushTokensAndSocialTokensStayOutOfTheLog) {
    TempFolder folder;
    PreferenceStore prefs;
    PreferenceStore::SetActive(&prefs);
    Clock clock;
    Clock::SetActive(&clock);
    CallbackQueue queue;
    StandInScript push;
    push.messages = {"news-sender"};
    LocalPush pushes(push, clock, queue);
    LocalSocial social(StandInScript{}, clock, queue);
    std::string token;
    {
        // The world has its own block so that its components are gone before the clock and the
        // preferences are deactivated at the end. `token` is declared outside because it is
        // checked afterwards.
        World world;
        world.services().Register<PushClient>(pushes);
        world.services().Register<SocialClient>(social);
        GameObject& o = world.CreateObject("Managers");
        o.AddComponent<AdManager>();
        auto& manager = o.AddComponent<SocialManager>();
        manager.SetCredentials(std::make_unique<CredentialStorage>(folder.path()));
        world.Step();
        manager.FBLogIn();
        testing_support::PumpFrames(4.0, clock, queue, world, {&pushes, &social});
        token = manager.FBGetUserToken();
        testing_support::RemoveManager(world, &manager);
    }
    // The line break directly after the colon is the point here: the registration is announced,
    // but nothing follows the label.
    EXPECT_NE(log.find("Received Registration Token: \n"), std::string::npos) << log;
    EXPECT_NE(log.find("Received a new message from: news-sender"), std::string::npos) << log;
    EXPECT_TRUE(Unlogged("local-push-token-", "the push token"));
    // If the login had not finished within the pumped four seconds, `token` would be empty and
    // Unlogged would fail rather than pass.
    EXPECT_TRUE(Unlogged(token, "the social token"));
    Clock::SetActive(nullptr);
    PreferenceStore::SetActive(nullptr);
}

TEST_F(ServiceSecretsTest, ReceiptsSignaturesAndTheStoresKeyStayOutOfTheLog) {
    TempFolder folder;
    StandInScript script;
    script.outcomes = {"completed", "forged", "twice"};
    PurchaseRig rig(folder.path(), script);
    rig.Ready();
    // Three purchases for three scripted outcomes, each pumped through before the next one starts.
    for (int i = 0; i < 3; ++i) {
        rig.manager->BuyInApp(3);
        rig.Pump();
    }
    LocalStore::Data data;
    // The values to look for are read back from the store's own file. Without them the checks
    // below would have nothing to compare, hence ASSERT.
    ASSERT_TRUE(rig.files.Load("store-standin.json", data));
    EXPECT_TRUE(Unlogged(data.secretKey, "the store's secret key"));
    for (const auto& held : data.held) {
        EXPECT_TRUE(Unlogged(held.purchase.signature, "a signature"));
        EXPECT_TRUE(Unlogged(held.purchase.receipt, "a receipt"));
    }
    // Shows that the forged purchase got as far as the signature check, so the log stayed free of
    // signatures although one was examined.
    EXPECT_NE(log.find("was refused: the signature does not match"), std::string::npos) << log;
}

}  // namespace
}  // namespace sv
