// A level scene: the map plus the fixed objects; a bad level file ends the run with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/CameraManager.h"
#include "level/GameScreenManager.h"
#include "level/LevelScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

// Loads the shipped Sandbox by name and steps two frames before looking, so that a level which
// fails to build shows up as a requested quit and not just as missing objects.
TEST(LevelSceneTest, TheSandboxComesWithItsControllerCameraAndControls) {
    StormvaleGame();  // the component types the level's templates name
    Log::SetStderrEnabled(false);
    Engine::Options o;
    o.resourcesDir = STORMVALE_RESOURCES;
    Engine engine(o);
    LevelScene::RegisterScenes(engine);
    ASSERT_TRUE(engine.scenes().Load("Sandbox"));
    engine.Step();
    engine.Step();
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_NE(GameScreenManager::current, nullptr);
    EXPECT_NE(CameraManager::current, nullptr);
    // The search takes in inactive objects, so a control that is hidden at the start still counts
    // as present.
    for (const char* name : {"JoystickMove", "JoystickFire", "BtnJump", "BtnSwitchGun"}) {
        EXPECT_NE(engine.world().FindIncludingInactive(name), nullptr) << name;
    }
    Log::SetStderrEnabled(true);
}

TEST(LevelSceneTest, ABadLevelFileEndsTheRunWithStatusTwo) {
    Log::SetStderrEnabled(false);
    char pattern[] = "/tmp/stormvale-level-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so the pattern has to be a writable
    // array and the path is taken from it afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path dir = pattern;
    std::filesystem::create_directories(dir / "Levels");
    // A map with no "music" property.
    std::ofstream(dir / "Levels/broken.tmj")
        << R"({"type":"map","orientation":"orthogonal","width":10,"height":5,"tilewidth":32,"tileheight":32,
              "infinite":false,"layers":[],"properties":[{"name":"scene","type":"string","value":"Sandbox"}]})";
    Engine::Options o;
    o.resourcesDir = dir.string();
    Engine engine(o);
    std::string seen;
    // The capture holds a reference to the local string, so it is cleared as soon as the build is
    // over.
    Log::SetCapture([&seen](Log::Level, std::string_view line) { seen += std::string(line) + "\n"; });
    // Build is called directly and no frame is stepped: the quit request and its status are there
    // when it returns.
    LevelScene::Build(engine, "broken");
    Log::SetCapture(nullptr);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 2);
    EXPECT_NE(seen.find("Levels/broken.tmj"), std::string::npos) << seen;
    std::filesystem::remove_all(dir);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace sv
