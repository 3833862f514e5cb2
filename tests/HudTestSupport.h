// Shared set-up for the HUD and end-of-level tests: an engine on the shipped resources, the
// game's component types, and a level built with the full HUD — either the HUD and the level
// controller alone (no map, no character), or the practice range ("Sandbox") with its character,
// camera and music, as the game builds a level scene.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataResources.h"
#include "core/GameContext.h"
#include "core/ScenesIndex.h"
#include "level/DialogVictory.h"
#include "level/GameScreenManager.h"
#include "level/HealthBarManager.h"
#include "level/LevelHud.h"
#include "level/LevelScene.h"
#include "level/TimeManager.h"
#include "level/UIGameScreenManager.h"
#include "platform/AutomationDriver.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "player/HealPlayerManager.h"
#include "shell/StormvaleGame.h"

namespace sv::hudtest {

constexpr int kFramesPerSecond = 60;
// The scenario scripts, which the game binary runs too.
#define STORMVALE_SCENARIOS STORMVALE_RESOURCES "/../tests/scenarios"

class HudScene : public ::testing::Test {
protected:
    void SetUp() override {
        StormvaleGame();  // the component types
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
        ResetStatics();
        Engine::Options options;
        options.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(options);
        DataResources::Use(&engine->resources());
    }

    void TearDown() override {
        engine.reset();
        DataResources::Use(nullptr);
        ResetStatics();
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    static void ResetStatics() {
        GameContext::RestoreStartValues();
        HealPlayerManager::percentHealthLost = 0.0f;
        ScenesIndex::sceneIndex = ScenesIndex::HOME;
    }

    World& world() { return engine->world(); }

    // The HUD and a level controller without a map or a character.
    void BuildHudOnly() {
        LevelHud::Build(*engine, world());
        GameObject& controller = world().CreateObject("GameScreenManager");
        world().BeginConstruction(controller);
        auto& level = controller.AddComponent<GameScreenManager>();
        level.ListGuns = Guns();
        world().FinishConstruction(controller);
        Step(2);
    }

    // The practice range built by the level scene itself, with the full HUD, entered through the
    // scene table so the scene has its name.
    void BuildSandbox() {
        engine->scenes().Register("Sandbox", [](Engine& e) { LevelScene::Build(e, "sandbox"); });
        ASSERT_TRUE(engine->scenes().Load("Sandbox"));
        Step(2);
        ASSERT_NE(GameScreenManager::current, nullptr);
        ASSERT_NE(GameScreenManager::current->playerTransform.Get(), nullptr);
    }

    static std::vector<GameScreenManager::Gun> Guns() {
        return {{GameScreenManager::Gun_M, 0, "Gun M"}, {GameScreenManager::Gun_S, 0, "Gun S"},
                {GameScreenManager::Gun_F, 0, "Gun F"}, {GameScreenManager::Gun_C, 0, "Gun C"},
                {GameScreenManager::Gun_L, 0, "Gun L"}, {GameScreenManager::Gun_H, 0, "Gun H"}};
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Step();
            engine->input().BeginFrame();
        }
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    // Runs a scenario script in this process, as the game binary would; returns its failure.
    std::string RunScript(const std::string& path, int maxFrames = 60 * 120) {
        std::string error;
        auto driver = AutomationDriver::FromFile(path, error);
        if (!driver) return error;
        for (int frame = 0; frame < maxFrames && driver->status() == AutomationDriver::Status::Running; ++frame) {
            driver->Tick(*engine);
            engine->Step();
            engine->input().BeginFrame();
        }
        if (driver->status() == AutomationDriver::Status::Running) return "script still running";
        return driver->failure();
    }

    GameObject* Find(std::string_view name) { return world().FindIncludingInactive(name); }
    bool Active(std::string_view name) {
        GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    std::string Text(std::string_view name) {
        GameObject* o = Find(name);
        auto* label = o ? o->GetComponentInChildren<UILabel>(true) : nullptr;
        return label ? label->text() : std::string("<none>");
    }
    // Taps a button the way a finger does: down and up on its centre.
    void Tap(std::string_view name) {
        GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        Vec2 at = o->transform().position();
        engine->input().TouchDown(7, at);
        Step();
        engine->input().TouchUp(7, at);
        Step();
    }
    float LocalX(std::string_view name) { return Find(name)->transform().localPosition().x; }
    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    UIGameScreenManager& hud() { return *UIGameScreenManager::current; }
    GameScreenManager& level() { return *GameScreenManager::current; }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> logLines;
};

}  // namespace sv::hudtest
