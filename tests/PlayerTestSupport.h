// Shared set-up for the player's tests: an engine on the shipped resources, the component
// types the player templates name, a floor whose top is y = 0, and a character spawned from its
// template. Every static holder the player touches starts from its program-start values.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreComponents.h"
#include "core/DailyMissionContext.h"
#include "core/DataResources.h"
#include "core/GameContext.h"
#include "core/SaveDataPlayer.h"
#include "platform/BoxCollider2D.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"
#include "player/HealPlayerManager.h"
#include "player/Player.h"
#include "player/PlayerComponents.h"
#include "player/PlayerControlComponents.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PuppetAnimationPlayer.h"

namespace sv::playertest {

constexpr int kGroundLayer = 8;
constexpr int kTriggerLayer = 10;
constexpr int kBoundaryLayer = 11;
constexpr int kHitBoxLayer = 13;
constexpr float kFrame = 1.0f / 60.0f;

class PlayerScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level level, std::string_view line) {
            logLines.emplace_back(line);
            if (level == Log::Level::Error) errorLines.emplace_back(line);
        });
        ComponentTypes& types = ComponentTypes::Global();
        RegisterEngineComponents(types);
        CoreComponents::Register(types);
        RegisterPlayerControlComponents(types);
        // Character templates carry the weapons and their flame box too.
        RegisterPlayerProjectileComponents(types);
        GameContext::RestoreStartValues();
        SaveDataPlayer::ClearGunsList();
        DailyMissionContext::numberGrenade = 0;
        DailyMissionContext::numberSkill = 0;
        HealPlayerManager::percentHealthLost = 0.0f;
        Engine::Options options;
        options.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(options);
        DataResources::Use(&engine->resources());
    }

    void TearDown() override {
        // Fakes a test registered may go before the scene does.
        if (engine) engine->world().services().Clear();
        engine.reset();
        DataResources::Use(nullptr);
        SaveDataPlayer::ClearGunsList();
        GameContext::RestoreStartValues();
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    World& world() { return engine->world(); }

    GameObject& Box(const std::string& name, const std::string& tag, int layer, Vec2 center, Vec2 size,
                    bool trigger = false) {
        GameObject& o = world().CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(layer);
        o.transform().SetPosition(center);
        o.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
        return o;
    }
    // 80 units of floor, its top at y = 0.
    GameObject& Floor() { return Box("Floor", "Ground", kGroundLayer, {0.0f, -0.5f}, {80.0f, 1.0f}); }

    GameObject& Spawn(std::string_view templateName = "Player Meii", Vec2 at = {0.0f, 0.0f}) {
        player = engine->templates().Instantiate(templateName, at);
        EXPECT_NE(player, nullptr) << templateName;
        return *player;
    }
    // Floor, character, and the frames it takes to stand on the floor.
    GameObject& SpawnStanding(std::string_view templateName = "Player Meii") {
        Floor();
        GameObject& p = Spawn(templateName);
        for (int i = 0; i < 5; ++i) engine->Step();
        EXPECT_TRUE(movement().isGrounded());
        return p;
    }

    PlayerController& controller() const { return *player->GetComponent<PlayerController>(); }
    PlayerMovement& movement() const { return *player->GetComponent<PlayerMovement>(); }
    PuppetAnimationPlayer& animation() const { return *player->GetComponent<PuppetAnimationPlayer>(); }
    HealPlayerManager& health() const { return *player->GetComponentInChildren<HealPlayerManager>(true); }
    GameObject& hitBox() const { return *player->FindChild("HealPlayer"); }
    PuppetAnimation& skeleton() const { return *player->GetComponent<PuppetAnimation>(); }

    Vec2 Position() const { return player->transform().position(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    // Sends "TakeDamage" to the hit box, as every enemy damage source does.
    void Hit(int damage) { world().SendMessage(hitBox(), "TakeDamage", MessageArg::Int(damage)); }

    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    std::vector<std::string> logLines;
    std::vector<std::string> errorLines;
};

}  // namespace sv::playertest
