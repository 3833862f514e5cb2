#include "level/CombatFeedback.h"
#include "level/DamageEdge.h"
#include "level/LevelScene.h"
#include "platform/UILayouts.h"

#include "core/LoadDataManager.h"
#include "core/MusicPlayer.h"
#include "core/SoundPlayer.h"
#include "enemies/AchievementService.h"
#include "enemies/HardLevel.h"
#include "enemies/LevelFloorGuard.h"
#include "enemies/StateControl.h"
#include "level/BossStageLink.h"
#include "level/CameraManager.h"
#include "level/DailyMissionService.h"
#include "level/GameScreenManager.h"
#include "level/LevelCameraFollow.h"
#include "level/LevelFile.h"
#include "level/LevelHud.h"
#include "level/LevelShopHost.h"
#include "level/SetPositionObjectFollowSizeCamera.h"
#include "platform/AudioDevice.h"
#include "platform/Camera2D.h"
#include "platform/CameraRig.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"

namespace sv {

std::string LevelScene::FileOfScene(const std::string& sceneName) {
    if (sceneName == "Sandbox") return "sandbox";
    if (sceneName == "Stage 0") return "stage0";
    if (sceneName == kWavesTestScene) return "waves_test";
    if (sceneName == kBossTestSpiderScene) return "boss_test_spider";
    // The shop crate's test room.
    if (sceneName == kShopTestScene) return "shop_test";
    if (sceneName == kBossTestHowlerScene) return "boss_test_howler";
    if (sceneName == kBossTestGunshipScene) return "boss_test_gunship";
    if (sceneName.rfind("Level ", 0) == 0) return "level" + sceneName.substr(6);
    // Levels: the shop's character trial.
    if (sceneName == kTryRoomScene) return "try_room";
    return {};
}

bool LevelScene::IsPracticeScene(const std::string& sceneName) {
    return sceneName == "Sandbox" || sceneName == kWavesTestScene || sceneName == kBossTestSpiderScene ||
           sceneName == kShopTestScene || sceneName == kBossTestHowlerScene || sceneName == kBossTestGunshipScene;
}

void LevelScene::RegisterScenes(Engine& engine) {
    std::vector<std::string> names = {"Sandbox", "Stage 0", kWavesTestScene, kBossTestSpiderScene,
                                      // the shop crate's test room
                                      kShopTestScene,
                                      // bosses: the hell howler's chase and the gunship's arena
                                      kBossTestHowlerScene, kBossTestGunshipScene};
    for (int level = 1; level <= 15; ++level) names.push_back("Level " + std::to_string(level));
    // Levels: the shop's character trial.
    names.push_back(kTryRoomScene);
    for (const std::string& scene : names) {
        std::string file = FileOfScene(scene);
        if (!engine.resources().Exists(LevelFile::PathFor(file))) continue;
        engine.scenes().Register(scene, [file](Engine& e) { Build(e, file); });
    }
}

void LevelScene::Build(Engine& engine, const std::string& levelName) {
    World& world = engine.world();
    std::string error;
    auto info = LevelFile::Load(engine, levelName, error);
    if (!info) {
        Log::Error(error);
        engine.RequestQuit(2);
        return;
    }
    // A level started directly (tests, --scene) still needs the design tables in memory.
    if (!world.FindObjectOfType<LoadDataManager>()) world.CreateObject("LoadDataManager").AddComponent<LoadDataManager>();
    std::string poolError;
    // Every file in Pools/ adds its pools, so each family of pooled things keeps its own sizes.
    for (const std::string& path : engine.resources().List("Pools")) {
        if (auto pools = engine.resources().ReadText(path)) {
            if (!engine.pools().ConfigureFromJson(*pools, poolError)) Log::Error(poolError);
        }
    }

    GameObject& camera = world.CreateObject("Main Camera");
    camera.transform().SetPosition(info->spawnPoint);
    camera.AddComponent<Camera2D>().orthographicSize = 5.0f;
    // Placed before the rig, so the focus has moved when the rig looks at it each frame.
    auto& follow = camera.AddComponent<LevelCameraFollow>();
    auto& rig = camera.AddComponent<CameraRig>();
    // The focus looks ahead; the rig keeps the player in the lower half.
    rig.followOffset = {0.0f, 1.5f};
    rig.SetBoundaries(info->cameraLeft, info->cameraRight, info->cameraBottom, info->cameraTop);
    auto& manager = camera.AddComponent<CameraManager>();
    manager.boundLeft = info->cameraLeft;
    manager.boundRight = info->cameraRight;
    manager.boundBottom = info->cameraBottom;
    manager.boundTop = info->cameraTop;
    manager.useBoundaries = true;
    camera.AddComponent<SetPositionObjectFollowSizeCamera>();
    rig.PlayEntry(0.5f);

    // The HUD's layout says where the thumbs' controls are, and so where the camera keeps the hero.
    LevelHud::Build(engine, world);
    const float unitsPerPixel = 2.0f * 5.0f / 1080.0f;
    manager.safeMarginLeft = follow.safeMinX * unitsPerPixel;
    manager.safeMarginRight = (1920.0f - follow.safeMaxX) * unitsPerPixel;
    CombatFeedback::Build(world);
    DamageEdge::Build(world);
    // Upgrades: the popup a victory shows for each gun it unlocks.
    std::string popupError;
    if (!engine.layouts().TryInstantiate("PopupUnlockGun", nullptr, popupError)) {
        Log::Info("level: no gun-unlock popup, unlocks are only logged: " + popupError);
    }

    // The scene's music and effect players are the shell's; the level names them and then
    // reaches them as services.
    GameObject& audio = world.CreateObject("Audio");
    for (std::string_view type : {MusicPlayer::kComponentType, SoundPlayer::kComponentType}) {
        if (auto player = ComponentTypes::Global().Create(type)) audio.AddComponent(std::move(player));
        else Log::Warning("level scene: no " + std::string(type) + " component type, the level is silent");
    }
    if (!info->music.empty()) {
        if (MusicPlayer* music = world.services().Find<MusicPlayer>()) {
            music->SetClip(info->music);
            music->PlayMusic();
        }
    }

    // Rewards: the daily missions and achievements hear the level's victories, kills and bosses.
    GameObject& rewards = world.CreateObject("Rewards");
    for (std::string_view type : {DailyMissionService::kComponentType, AchievementService::kComponentType}) {
        if (auto manager = ComponentTypes::Global().Create(type)) rewards.AddComponent(std::move(manager));
    }

    GameObject& controller = world.CreateObject("GameScreenManager");
    world.BeginConstruction(controller);
    auto& level = controller.AddComponent<GameScreenManager>();
    controller.AddComponent<BossStageLink>();
    // Loadout and mini shop: the panels before a replay and inside the level, and what they ask of it.
    controller.AddComponent<LevelShopHost>();
    level.positionSpawnCharacter = info->spawnPoint;
    level.ListGuns = {{GameScreenManager::Gun_M, 0, "Gun M"}, {GameScreenManager::Gun_S, 0, "Gun S"},
                      {GameScreenManager::Gun_F, 0, "Gun F"}, {GameScreenManager::Gun_C, 0, "Gun C"},
                      {GameScreenManager::Gun_L, 0, "Gun L"}, {GameScreenManager::Gun_H, 0, "Gun H"}};
    level.characters = {{GameScreenManager::Meii, "Player Meii"},
                        {GameScreenManager::Gordon, "Player Gordon"},
                        {GameScreenManager::Sia, "Player Sia"}};
    world.FinishConstruction(controller);
    for (const char* panel : {"Loadout", "MiniShop"}) engine.layouts().Instantiate(panel);

    // The level's difficulty and its progress through ways and waves.
    GameObject& progress = world.CreateObject("StateControl");
    world.BeginConstruction(progress);
    progress.AddComponent<HardLevel>();
    auto& state = progress.AddComponent<StateControl>();
    state.ways = info->ways;
    state.DecorWays = info->decorWays;
    state.doors = info->doors;
    state.spawnItemPowerUps = info->powerItemSpawners;
    state.arrPositionPlayerCanReborn = info->respawnPoints;
    state.mainCamera = camera.handle();
    state.playerTransform = level.playerTransform;
    // Nothing that falls past the bottom of the level is left falling for ever.
    progress.AddComponent<LevelFloorGuard>().bottom = info->cameraBottom;
    world.FinishConstruction(progress);
    // The level's switched-off parts (ways waiting for the player, their markers) get ready now
    // rather than when play first reaches them.
    world.PreloadAll();
}

}  // namespace sv
