#include "level/LevelScene.h"

#include "core/LoadDataManager.h"
#include "level/CameraManager.h"
#include "level/GameScreenManager.h"
#include "level/LevelFile.h"
#include "level/SetPositionObjectFollowSizeCamera.h"
#include "platform/AudioDevice.h"
#include "platform/Camera2D.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "shell/MusicManager.h"
#include "shell/SoundManager.h"

namespace sv {
namespace {

UIButton& HudButton(World& world, GameObject& canvas, const char* name, const char* label, Vec2 at, float size,
                    const char* message) {
    GameObject& o = world.CreateObject(name, &canvas);
    o.transform().SetLocalPosition(at);
    auto& b = o.AddComponent<UIButton>();
    b.round = true;
    b.size = {size, size};
    b.target = "GameScreenManager";
    b.message = message;
    GameObject& text = world.CreateObject("Label", &o);
    auto& l = text.AddComponent<UILabel>();
    l.SetText(label);
    l.fontSize = size * 0.22f;
    return b;
}

UILabel& HudText(World& world, GameObject& canvas, const char* name, Vec2 at, const char* alignment = "left") {
    GameObject& o = world.CreateObject(name, &canvas);
    o.transform().SetLocalPosition(at);
    auto& l = o.AddComponent<UILabel>();
    l.fontSize = 44.0f;
    l.alignment = alignment;
    return l;
}

// The on-screen controls, laid out for two thumbs in landscape; the HUD proper replaces this.
void BuildControls(World& world) {
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& hud = world.CreateObject("HUD", &canvas);
    GameObject& move = world.CreateObject("JoystickMove", &hud);
    move.transform().SetLocalPosition({260.0f, 250.0f});
    move.AddComponent<UIJoystick>().source = "move";
    GameObject& fire = world.CreateObject("JoystickFire", &hud);
    fire.transform().SetLocalPosition({1640.0f, 300.0f});
    auto& fireStick = fire.AddComponent<UIJoystick>();
    fireStick.source = "fire";
    fireStick.areaSize = {480.0f, 480.0f};
    HudButton(world, hud, "BtnJump", "JUMP", {1340.0f, 140.0f}, 170.0f, "OnDownButtonJump");
    HudButton(world, hud, "BtnGrenade", "BOMB", {1360.0f, 380.0f}, 130.0f, "OnDownButtonBomb");
    HudButton(world, hud, "BtnSkill", "SKILL", {1820.0f, 600.0f}, 130.0f, "OnDownButtonSkill");
    HudButton(world, hud, "BtnHeal", "HEAL", {1180.0f, 120.0f}, 120.0f, "AddHealth");
    HudButton(world, hud, "BtnSwitchGun", "SWITCH", {1600.0f, 620.0f}, 130.0f, "SwicthGun2");
    HudText(world, hud, "TextCoin", {60.0f, 1020.0f});
    HudText(world, hud, "TextGem", {300.0f, 1020.0f});
    HudText(world, hud, "TextHealthPotion", {1120.0f, 210.0f}, "center");
    HudText(world, hud, "TextGrenade", {1360.0f, 470.0f}, "center");
    HudText(world, hud, "TextGunName", {1600.0f, 720.0f}, "center");
    HudText(world, hud, "TextBullet", {1600.0f, 520.0f}, "center");
    HudText(world, hud, "IconInfinity", {1600.0f, 520.0f}, "center").SetText("INF");
}

}  // namespace

std::string LevelScene::FileOfScene(const std::string& sceneName) {
    if (sceneName == "Sandbox") return "sandbox";
    if (sceneName == "Stage 0") return "stage0";
    if (sceneName.rfind("Level ", 0) == 0) return "level" + sceneName.substr(6);
    return {};
}

void LevelScene::RegisterScenes(Engine& engine) {
    std::vector<std::string> names = {"Sandbox", "Stage 0"};
    for (int level = 1; level <= 15; ++level) names.push_back("Level " + std::to_string(level));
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
    auto& rig = camera.AddComponent<CameraRig>();
    // Look ahead to the right, where the level goes, and keep the player in the lower half.
    rig.followOffset = {2.5f, 1.5f};
    rig.SetBoundaries(info->cameraLeft, info->cameraRight, info->cameraBottom, info->cameraTop);
    auto& manager = camera.AddComponent<CameraManager>();
    manager.boundLeft = info->cameraLeft;
    manager.boundRight = info->cameraRight;
    manager.boundBottom = info->cameraBottom;
    manager.boundTop = info->cameraTop;
    manager.useBoundaries = true;
    camera.AddComponent<SetPositionObjectFollowSizeCamera>();
    rig.PlayEntry(0.5f);

    BuildControls(world);

    GameObject& audio = world.CreateObject("Audio");
    auto& music = audio.AddComponent<MusicManager>();
    audio.AddComponent<SoundManager>();
    if (!info->music.empty()) {
        music.SetClip(info->music);
        music.PlayMusic();
    }

    GameObject& controller = world.CreateObject("GameScreenManager");
    world.BeginConstruction(controller);
    auto& level = controller.AddComponent<GameScreenManager>();
    level.positionSpawnCharacter = info->spawnPoint;
    level.respawnPoints = info->respawnPoints;
    level.ListGuns = {{GameScreenManager::Gun_M, 0, "Gun M"}, {GameScreenManager::Gun_S, 0, "Gun S"},
                      {GameScreenManager::Gun_F, 0, "Gun F"}, {GameScreenManager::Gun_C, 0, "Gun C"},
                      {GameScreenManager::Gun_L, 0, "Gun L"}, {GameScreenManager::Gun_H, 0, "Gun H"}};
    level.characters = {{GameScreenManager::Meii, "Player Meii"},
                        {GameScreenManager::Gordon, "Player Gordon"},
                        {GameScreenManager::Sia, "Player Sia"}};
    world.FinishConstruction(controller);
}

}  // namespace sv
