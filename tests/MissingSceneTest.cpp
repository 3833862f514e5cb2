// Every way out of a level to a scene that is not in the build: headless the run ends with
// status 2, in a window the loading screen says so and the game goes back to the level.
#include "HudTestSupport.h"

#include <functional>

#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "shell/LevelLoader.h"
#include "shell/LoadingManager.h"

namespace sv::hudtest {
namespace {

class MissingSceneTest : public HudScene {
protected:
    // The practice range, with the loading scene and nothing else of the shell.
    void BuildSandboxIn(bool headless) {
        Engine::Options options;
        options.resourcesDir = STORMVALE_RESOURCES;
        options.headless = headless;
        engine.reset();
        engine = std::make_unique<Engine>(options);
        DataResources::Use(&engine->resources());
        engine->scenes().Register(LoadingManager::kSceneName, LoadingManager::Build);
        BuildSandbox();
    }
public:
    // The ways to an end dialog, for the table below.
    void Defeat() {
        hud().coutNumberShowDialogRevive = 11;  // no offer left: straight to the defeat
        GameObject* hitBox = level().playerTransform.Get()->FindChild("HealPlayer");
        ASSERT_NE(hitBox, nullptr);
        world().SendMessage(*hitBox, "TakeDamage", MessageArg::Int(1000));
        for (int frame = 0; frame < 600 && !Active("DialogDefeat/Box/BtnHome"); ++frame) Step();
    }
    void Victory() {
        GameContext::isMissionComplete = true;
        hud().ShowDialogWin();
        for (int frame = 0; frame < 600 && !Active("DialogVictory/Box/BtnContinue"); ++frame) Step();
    }
    void Pause() {
        hud().ShowDialogPause();
        Seconds(0.5f);
    }
    // The next level goes through the loadout: play from it when it came up.
    void PlayFromTheLoadout() {
        Seconds(0.5f);
        if (Active("BtnLoadoutPlay")) Tap("BtnLoadoutPlay");
    }
};

struct Way {
    const char* name;
    void (MissingSceneTest::*reach)();
    const char* button;
};

const Way kWays[] = {
    {"pause, home", &MissingSceneTest::Pause, "DialogPause/BtnPauseHome"},
    {"defeat, home", &MissingSceneTest::Defeat, "DialogDefeat/Box/BtnHome"},
    {"defeat, upgrade", &MissingSceneTest::Defeat, "DialogDefeat/Box/BtnUpgrade"},
    {"victory, next level", &MissingSceneTest::Victory, "DialogVictory/Box/BtnContinue"},
};

TEST_F(MissingSceneTest, HeadlessTheRunEndsWithStatusTwo) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        GameContext::RestoreStartValues();
        BuildSandboxIn(true);
        (this->*way.reach)();
        ASSERT_TRUE(Active(way.button));
        Tap(way.button);
        PlayFromTheLoadout();
        for (int frame = 0; frame < 600 && !engine->quitRequested(); ++frame) Step();
        EXPECT_TRUE(engine->quitRequested()) << "still on " << engine->scenes().current();
        EXPECT_EQ(engine->exitCode(), 2);
        EXPECT_EQ(engine->scenes().current(), LoadingManager::kSceneName);
        EXPECT_TRUE(Logged("is not in the build"));
    }
}

TEST_F(MissingSceneTest, InAWindowTheLoadingScreenSaysSoAndGoesBack) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        GameContext::RestoreStartValues();
        BuildSandboxIn(false);
        (this->*way.reach)();
        Tap(way.button);
        PlayFromTheLoadout();
        for (int frame = 0; frame < 300 && engine->scenes().current() != LoadingManager::kSceneName; ++frame) Step();
        ASSERT_EQ(engine->scenes().current(), LoadingManager::kSceneName);
        Seconds(1.0f);
        const std::string shown = Text("Canvas/TextProgress");
        EXPECT_NE(shown.find("is not in this build"), std::string::npos) << shown;
        EXPECT_EQ(engine->scenes().current(), LoadingManager::kSceneName) << "the message stays a moment";
        Seconds(2.0f);
        EXPECT_FALSE(engine->quitRequested());
        EXPECT_EQ(engine->scenes().current(), "Sandbox");
        // Back in a level that plays: its controller and character are there again.
        Step(2);
        ASSERT_NE(GameScreenManager::current, nullptr);
        EXPECT_NE(GameScreenManager::current->playerTransform.Get(), nullptr);
    }
}

TEST_F(MissingSceneTest, InAWindowAMissingWayBackEndsTheRun) {
    // Started on the loading screen itself there is no level to go back to; the first scene a
    // player lands on stands in, and when that is missing too the run ends instead of looping.
    ScenesIndex::sceneIndex = ScenesIndex::HOME;
    engine.reset();
    Engine::Options options;
    options.resourcesDir = STORMVALE_RESOURCES;
    options.headless = false;
    engine = std::make_unique<Engine>(options);
    engine->scenes().Register(LoadingManager::kSceneName, LoadingManager::Build);
    ASSERT_TRUE(engine->scenes().Load(LoadingManager::kSceneName));
    for (int frame = 0; frame < 600 && !engine->quitRequested(); ++frame) Step();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(engine->exitCode(), 2);
}

}  // namespace
}  // namespace sv::hudtest
