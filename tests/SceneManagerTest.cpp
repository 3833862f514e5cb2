// The scene table and loader: by name and index, in the background, keeping persistent objects.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace sv {
namespace {

// Each registered builder makes one root object named after its scene, so a test can tell from the
// world's objects which scene is loaded.
class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        Log::SetStderrEnabled(false);
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        for (const char* name : {"Home", "Level 1", "Loading"}) {
            // The name is captured by value; a reference would dangle once the loop moves on, as
            // builders run later.
            engine->scenes().Register(name, [name](Engine& e) { e.world().CreateObject(std::string("Root of ") + name); });
        }
    }
    ~SceneManagerTest() override { Log::SetStderrEnabled(true); }
    std::unique_ptr<Engine> engine;
};

TEST_F(SceneManagerTest, BuildIndicesFollowTheGamesTable) {
    EXPECT_EQ(SceneManager::IndexOf("Home"), 2);
    // Levels sit three places after their number: Level 1 is index 4 and Level 15 is index 18.
    for (int level = 1; level <= 15; ++level) EXPECT_EQ(SceneManager::NameOf(level + 3), "Level " + std::to_string(level));
    EXPECT_EQ(SceneManager::NameOf(99), "");
}

TEST_F(SceneManagerTest, LoadingSwapsTheSceneAtTheFrameEndAndKeepsPersistentObjects) {
    ASSERT_TRUE(engine->scenes().Load("Home"));
    engine->Step();
    GameObject& toast = engine->world().CreateObject("Notification");
    engine->world().DontDestroyOnLoad(toast);
    // Index 4 is Level 1. Load only accepts the request here; the swap happens inside the next
    // Step.
    ASSERT_TRUE(engine->scenes().Load(4));
    EXPECT_NE(engine->world().Find("Root of Home"), nullptr) << "the old scene stays until the frame ends";
    engine->Step();
    EXPECT_EQ(engine->scenes().current(), "Level 1");
    EXPECT_EQ(engine->world().Find("Root of Home"), nullptr);
    EXPECT_NE(engine->world().Find("Root of Level 1"), nullptr);
    EXPECT_NE(engine->world().Find("Notification"), nullptr);
    EXPECT_FALSE(engine->scenes().Load("Try Room")) << "a scene with no builder is refused";
    EXPECT_EQ(engine->scenes().current(), "Level 1");
}

TEST_F(SceneManagerTest, BackgroundLoadsReportRisingProgressThenOne) {
    auto progress = engine->scenes().LoadAsync("Loading");
    // Starting below zero lets a first reading of 0 pass the rising check.
    float last = -1.0f;
    int frames = 0;
    // The limit of 100 frames turns a load that never finishes into a failure instead of a hang.
    while (!progress->isDone && frames < 100) {
        engine->Step();
        EXPECT_GE(progress->progress, last);
        last = progress->progress;
        ++frames;
    }
    EXPECT_TRUE(progress->isDone);
    EXPECT_FLOAT_EQ(progress->progress, 1.0f);
    // The load has to take at least two steps, so a caller has progress to show.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(engine->scenes().current(), "Loading");
}

}  // namespace
}  // namespace sv
