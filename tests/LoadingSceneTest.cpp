// The loading scene: per-level state reset, then the chosen scene, with its progress shown.
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "shell/LevelLoader.h"
#include "shell/LoadingManager.h"
#include "core/ScenesIndex.h"

namespace sv {
namespace {

TEST(LoadingSceneTest, ResetsTheLevelStateAndGoesToTheChosenScene) {
    Log::SetStderrEnabled(false);
    Engine::Options o;
    o.resourcesDir = STORMVALE_RESOURCES;
    Engine engine(o);
    engine.scenes().Register(LoadingManager::kSceneName, LoadingManager::Build);
    engine.scenes().Register("Home", [](Engine& e) { e.world().CreateObject("HomeScreen"); });
    engine.scenes().Register("Try Room", [](Engine& e) { e.world().CreateObject("TryRoom"); });

    struct Case {
        bool tryRoom;
        const char* expected;
    };
    for (const Case c : {Case{false, "Home"}, Case{true, "Try Room"}}) {
        // The scene index is HOME in both rounds, so the try room flag alone decides where the
        // loading ends.
        GameContext::isTryRoom = c.tryRoom;
        GameContext::playerDie = true;
        ScenesIndex::sceneIndex = ScenesIndex::HOME;
        engine.world().SetTimeScale(0.0f);
        ASSERT_TRUE(engine.scenes().Load(LoadingManager::kSceneName));
        engine.Step();  // the loading scene comes in at the end of this frame
        engine.Step();  // and starts here, even though the game was paused
        EXPECT_FLOAT_EQ(engine.world().timeScale(), 1.0f);
        std::string shown;
        // The limit of 60 frames turns a load that gets stuck into a failed expectation, not an
        // endless loop.
        for (int i = 0; i < 60 && engine.scenes().current() == LoadingManager::kSceneName; ++i) {
            engine.Step();
            // The label goes away with the loading scene, so the last text seen is kept for the
            // check after the loop.
            if (GameObject* t = engine.world().Find("Canvas/TextProgress")) shown = t->GetComponent<UILabel>()->text();
        }
        EXPECT_EQ(engine.scenes().current(), c.expected);
        EXPECT_FALSE(GameContext::playerDie) << "the per-level state starts afresh";
        EXPECT_FALSE(shown.empty());
    }
    // This flag is static and outlives the engine, so it is put back for later tests.
    GameContext::isTryRoom = false;
    Log::SetStderrEnabled(true);
}

TEST(LoadingSceneTest, ProgressTextIsThePercentUnrounded) {
    // A fraction keeps its decimal, 0.455 giving 45.5, while whole values carry no trailing ".0".
    EXPECT_EQ(LevelLoader::ProgressText(0.455f), "45.5%");
    EXPECT_EQ(LevelLoader::ProgressText(1.0f), "100%");
    EXPECT_EQ(LevelLoader::ProgressText(0.0f), "0%");
}

}  // namespace
}  // namespace sv
