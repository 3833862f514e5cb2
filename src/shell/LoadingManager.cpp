/*
 * Runs the short scene between two others: it picks a random background colour and tip, clears the
 * per-level state and starts the next load. Build creates the objects in code, and Start later
 * finds the background and the tip by name, so the names in Build must match imgBackground and
 * _tip. What to load comes from GameContext::isTryRoom and ScenesIndex::sceneIndex, which have to
 * be set before this scene starts.
 */
#include "shell/LoadingManager.h"

#include "core/GameContext.h"
#include "platform/AudioDevice.h"
#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIWidgets.h"
#include "shell/LevelLoader.h"
#include "core/ScenesIndex.h"

namespace sv {

void LoadingManager::Reflect(FieldVisitor& v) {
    v.Field("_tip", _tip);
    v.Field("imgBackground", imgBackground);
    v.Field("arrSprite", arrSprite);
    v.Field("tips", tips);
}

void LoadingManager::Start() {
    // A pause or slow motion left by the previous scene would otherwise carry on into this one.
    world().SetTimeScale(1.0f);
    Engine* e = Engine::Of(world());
    Random& random = e ? e->random() : Random::Active();
    // An empty list leaves the colour given in Build. The draw relies on Range excluding its upper
    // bound: with three plates the valid indexes are 0, 1 and 2.
    if (!arrSprite.empty()) {
        Color plate = arrSprite[static_cast<std::size_t>(random.Range(0, static_cast<int>(arrSprite.size())))];
        if (GameObject* bg = world().Find(imgBackground)) {
            if (auto* image = bg->GetComponent<UIImage>()) image->color = plate;
        }
    }
    if (!tips.empty()) {
        const std::string& tip = tips[static_cast<std::size_t>(random.Range(0, static_cast<int>(tips.size())))];
        if (GameObject* t = world().Find(_tip)) {
            if (auto* label = t->GetComponent<UILabel>()) label->SetText(tip);
        }
    }
    if (e) e->audio().StopMusic();
    // The reset comes before the load so that the next scene starts from cleared state. The load
    // target is read after it, so Reset must leave isTryRoom alone for the choice below to hold.
    GameContext::Reset();
    if (!LevelLoader::current) return;
    if (GameContext::isTryRoom) LevelLoader::current->LoadLevel(std::string("Try Room"));
    else LevelLoader::current->LoadLevel(ScenesIndex::sceneIndex);
}

void LoadingManager::Build(Engine& engine) {
    World& world = engine.world();
    world.CreateObject("Main Camera").AddComponent<Camera2D>();
    GameObject& canvas = world.CreateObject("Canvas");

    GameObject& bg = world.CreateObject("Background", &canvas);
    bg.transform().SetLocalPosition({960.0f, 540.0f});
    auto& plate = bg.AddComponent<UIImage>();
    // Placed at half its own width and height, 960 and 540.
    plate.size = {1920.0f, 1080.0f};
    plate.color = {0.10f, 0.13f, 0.20f, 1.0f};

    GameObject& title = world.CreateObject("Title", &canvas);
    title.transform().SetLocalPosition({960.0f, 640.0f});
    auto& titleText = title.AddComponent<UILabel>();
    titleText.SetText("STORMVALE");
    titleText.fontSize = 120.0f;

    GameObject& tip = world.CreateObject("Tip", &canvas);
    tip.transform().SetLocalPosition({960.0f, 300.0f});
    tip.AddComponent<UILabel>().fontSize = 40.0f;

    GameObject& bar = world.CreateObject("ProgressBar", &canvas);
    bar.transform().SetLocalPosition({960.0f, 180.0f});
    auto& slider = bar.AddComponent<UISlider>();
    slider.size = {1000.0f, 40.0f};
    // The bar only displays progress and must not react to touch, so its look comes from the
    // disabled colour.
    slider.interactable = false;
    slider.disabledColor = {0.2f, 0.2f, 0.25f, 1.0f};
    slider.SetValue(0.0f, false);
    GameObject& percent = world.CreateObject("TextProgress", &canvas);
    percent.transform().SetLocalPosition({960.0f, 110.0f});
    percent.AddComponent<UILabel>().fontSize = 36.0f;

    GameObject& manager = world.CreateObject("LoadingManager");
    // Start reaches the loader through LevelLoader::current and loads nothing while that is null,
    // so the loader is added first.
    manager.AddComponent<LevelLoader>();
    auto& loading = manager.AddComponent<LoadingManager>();
    loading.arrSprite = {{0.10f, 0.13f, 0.20f, 1.0f}, {0.16f, 0.10f, 0.12f, 1.0f}, {0.08f, 0.16f, 0.14f, 1.0f}};
    loading.tips = {"Hold the fire stick to aim by hand; let go and your gun finds the nearest enemy.",
                    "Grenades reach over walls: throw them at gunners behind cover.",
                    "A potion heals at once - keep one for the boss.",
                    "Jump twice to reach the high ledges.",
                    "Harder modes pay more coins for every level."};
}

}  // namespace sv
