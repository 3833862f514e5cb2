#pragma once
#include <string>

namespace sv {

class Engine;

// Builds a level scene: the map from its level file plus the fixed objects every level has —
// the level controller, the camera rig with its managers, the pools, the on-screen controls, the
// difficulty scaler and the way controller.
// A bad level file ends the run with exit status 2 and one line naming the problem.
class LevelScene {
public:
    LevelScene() = delete;
    static void Build(Engine& engine, const std::string& levelName);
    // The test level of ways and waves (Levels/waves_test.tmj).
    static constexpr const char* kWavesTestScene = "WavesTest";
    // The spider boss's test arena (Levels/boss_test_spider.tmj).
    static constexpr const char* kBossTestSpiderScene = "BossTestSpider";
    static constexpr const char* kShopTestScene = "ShopTest";
    // Bosses: the hell howler's chase and the gunship's arena.
    static constexpr const char* kBossTestHowlerScene = "BossTestHowler";
    static constexpr const char* kBossTestGunshipScene = "BossTestGunship";
    // The shop's character trial (Levels/try_room.tmj): entered with GameContext::isTryRoom set.
    static constexpr const char* kTryRoomScene = "Try Room";
    // Registers a scene for every level file that exists: "Sandbox", "Stage 0", "WavesTest",
    // "BossTestSpider", "Level N", "Try Room".
    static void RegisterScenes(Engine& engine);
    // The practice range and the test level: a win there is only practice, and counts toward
    // no level, tutorial, mission or achievement.
    static bool IsPracticeScene(const std::string& sceneName);
    // The level file a scene reads, e.g. "Level 1" -> "level1", "Stage 0" -> "stage0".
    static std::string FileOfScene(const std::string& sceneName);
};

}  // namespace sv
