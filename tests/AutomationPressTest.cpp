// "press" in a script taps a button exactly as a finger would.
#include <gtest/gtest.h>

#include "platform/AutomationDriver.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"

namespace sv {
namespace {

class AutomationPressTest : public ::testing::Test {
protected:
    // Builds a canvas with two buttons that differ in whether they accept input, each with its own
    // counter, so a press that reaches the wrong one is noticed.
    AutomationPressTest() {
        Log::SetStderrEnabled(false);
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        GameObject& canvas = engine->world().CreateObject("Canvas");
        auto make = [&](const char* name, Vec2 at, bool interactable, int& counter) {
            GameObject& b = engine->world().CreateObject(name, &canvas);
            b.transform().SetLocalPosition(at);
            auto& button = b.AddComponent<UIButton>();
            button.interactable = interactable;
            // The counter is captured by reference and outlives this constructor because it is a
            // member of the fixture.
            button.AddListener([&counter] { ++counter; });
        };
        make("PausePlayAgain", {600.0f, 500.0f}, true, clicks);
        make("BuyLocked", {1200.0f, 500.0f}, false, lockedClicks);
    }
    ~AutomationPressTest() override { Log::SetStderrEnabled(true); }

    // Runs a script to its end the way the app does; returns the failure text, if any.
    std::string Run(const char* script) {
        std::string error;
        auto driver = AutomationDriver::FromText(script, error);
        EXPECT_TRUE(driver) << error;
        // The frame limit ends a script that never finishes, so the test cannot hang.
        for (int frame = 0; frame < 600 && driver->status() == AutomationDriver::Status::Running; ++frame) {
            engine->Step();
            // Input is moved on to the new frame before the driver ticks, so what the driver
            // presses here is there for the next Step.
            engine->input().BeginFrame();
            driver->Tick(*engine);
        }
        return driver->failure();
    }

    std::unique_ptr<Engine> engine;
    int clicks = 0;
    int lockedClicks = 0;
};

TEST_F(AutomationPressTest, APressFiresOnceAndADisabledButtonNotAtAll) {
    // The wait keeps frames running after the press, so a button that fired twice would be caught.
    EXPECT_EQ(Run(R"({"steps": [{"press": "PausePlayAgain"}, {"wait": 0.2}]})"), "");
    EXPECT_EQ(clicks, 1);
    // A button can be named by its path as well as by its bare name. Steps in the failure text
    // count from 1.
    std::string failure = Run(R"({"steps": [{"press": "Canvas/BuyLocked"}]})");
    EXPECT_NE(failure.find("script step 1 (press): Canvas/BuyLocked is not interactable"), std::string::npos) << failure;
    EXPECT_EQ(lockedClicks, 0);
    engine->world().Find("Canvas/PausePlayAgain")->SetActive(false);
    failure = Run(R"({"steps": [{"press": "PausePlayAgain"}]})");
    EXPECT_NE(failure.find("PausePlayAgain is inactive"), std::string::npos) << failure;
    // The engine and counters carry over between runs, so 1 is still the click from the first
    // script.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sv
