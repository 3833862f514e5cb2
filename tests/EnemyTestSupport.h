// Shared set-up for the enemy tests: an engine on the shipped resources with the level's and
// the enemies' pools, the level's physics layers, a floor whose top is y = 0, a stand-in player
// (a root that hears the auto-aim messages and a "HealPlayer" hit box that records damage) known
// to the level controller, and a HardLevel. Every static holder the enemies touch starts from its
// program-start values, and the design table holds a few known records.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CombatNames.h"
#include "core/CoreComponents.h"
#include "core/EventDispatcher.h"
#include "core/GameContext.h"
#include "core/SaveDataEnemy.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/EnemyComponents.h"
#include "enemies/HardLevel.h"
#include "level/GameScreenManager.h"
#include "core/LevelLayers.h"
#include "platform/BoxCollider2D.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ServiceProbes.h"
#include "player/PlayerComponents.h"
#include "player/PlayerControlComponents.h"

namespace sv::enemytest {

constexpr float kFrame = 1.0f / 60.0f;

// The player's root as the enemies see it: it hears "FindNextTargetNow".
class PlayerProbe : public Component {
public:
    std::string_view TypeName() const override { return "PlayerProbe"; }
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&PlayerProbe::FindNextTargetNow>("FindNextTargetNow")};
        return table;
    }
    void FindNextTargetNow() { ++released; }
    int released = 0;
};

// The player's hit box: every "TakeDamage" with the game time it came at.
class HitProbe : public Component {
public:
    std::string_view TypeName() const override { return "HitProbe"; }
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&HitProbe::TakeDamage>("TakeDamage"),
                                        Answer<&HitProbe::TakeKnockBack>("TakeKnockBack")};
        return table;
    }
    void TakeDamage(int d) {
        damage.push_back(d);
        times.push_back(time().time);
    }
    void TakeKnockBack(float x) { knockBacks.push_back(x); }
    std::vector<int> damage;
    std::vector<double> times;
    std::vector<float> knockBacks;
};

// Records what reaches an object by a message name the enemies send to themselves.
class ShotRecorder : public Component {
public:
    std::string_view TypeName() const override { return "ShotRecorder"; }
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&ShotRecorder::SpawBullet>("SpawBullet")};
        return table;
    }
    void SpawBullet() { times.push_back(time().time); }
    std::vector<double> times;
};

class EnemyScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level level, std::string_view line) {
            logLines.emplace_back(line);
            if (level != Log::Level::Info) problems.emplace_back(line);
        });
        ComponentTypes& types = ComponentTypes::Global();
        RegisterEngineComponents(types);
        CoreComponents::Register(types);
        RegisterPlayerProjectileComponents(types);
        RegisterPlayerControlComponents(types);
        RegisterEnemyComponents(types);
        GameContext::RestoreStartValues();
        EnemyCoinDrop::ResetWarnings();
        way.checkEndWay = [this] { ++wayDeaths; };
        achievements.addKillEnemy = [this](int mode) { kills.push_back(mode); };
        SaveDataEnemy::enemyContainer.enemys = {
            {0, "Spider", 30.0f, 2.5f, 10, 0, 0.0f},
            {1, "Shooter1", 40.0f, 3.0f, 8, 6, 9.0f},
            {2, "Death", 150.0f, 4.0f, 10, 0, 0.0f},
            {7, "SpiderCave", 45.0f, 3.0f, 12, 0, 0.0f},
            {8, "Shooter2", 60.0f, 3.0f, 10, 8, 11.0f},
        };
        Engine::Options options;
        options.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(options);
        world().services().Register<WayProgress>(way);
        world().services().Register<AchievementService>(achievements);
        LevelLayers::Register(engine->physics());
        for (const char* file : {"Pools/level", "Pools/enemies"}) {
            auto text = engine->resources().ReadText(file);
            ASSERT_TRUE(text.has_value()) << file;
            std::string error;
            ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
        }
        hardLevel = &world().CreateObject("HardLevel").AddComponent<HardLevel>();
        logLines.clear();
        problems.clear();
    }

    void TearDown() override {
        if (engine) world().services().Clear();
        engine.reset();
        GameScreenManager::current = nullptr;
        HardLevel::current = nullptr;
        SaveDataEnemy::enemyContainer.enemys.clear();
        GameContext::RestoreStartValues();
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    World& world() { return engine->world(); }

    GameObject& Box(const std::string& name, std::string_view tag, int layer, Vec2 center, Vec2 size,
                    bool trigger = false) {
        GameObject& o = world().CreateObject(name);
        o.SetTag(std::string(tag));
        o.SetLayer(layer);
        o.transform().SetPosition(center);
        o.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
        return o;
    }
    // 200 units of floor, its top at y = 0.
    GameObject& Floor() { return Box("Floor", CombatNames::Tags::Ground, LevelLayers::Ground, {0.0f, -0.5f}, {200.0f, 1.0f}); }
    // A level marker zone ("CanJump", "Abyss", ...) on the trigger layer.
    GameObject& Zone(std::string_view tag, Vec2 center, Vec2 size) {
        return Box(std::string(tag), tag, LevelLayers::Trigger, center, size, true);
    }

    // The stand-in player standing at x, known to the level controller.
    void Player(float x, float y = 0.0f) {
        GameObject& root = world().CreateObject("Player");
        root.SetLayer(LevelLayers::Player);
        root.transform().SetPosition({x, y});
        playerProbe = &root.AddComponent<PlayerProbe>();
        GameObject& box = world().CreateObject("HealPlayer", &root);
        box.SetTag(std::string(CombatNames::Tags::HealPlayer));
        box.SetLayer(LevelLayers::PlayerHitBox);
        box.transform().SetLocalPosition({0.0f, 0.0f});
        box.AddComponent<BoxCollider2D>(Vec2{0.6f, 1.5f}, Vec2{0.0f, 0.75f}, true);
        hits = &box.AddComponent<HitProbe>();
        GameObject& level = world().CreateObject("GameScreenManager");
        level.AddComponent<GameScreenManager>();
        GameScreenManager::current->playerTransform = root.handle();
        player = &root;
    }
    void MovePlayer(Vec2 at) { player->transform().SetPosition(at); }

    GameObject* SpawnEnemy(std::string_view name, Vec2 at) {
        return engine->pools().Spawn(CombatNames::Pools::EnemyPool, name, at);
    }
    int Spawned(std::string_view pool, std::string_view name) const { return engine->pools().CountSpawned(pool, name); }
    // The switched-on objects carrying the component.
    template <class Kind>
    std::vector<Kind*> Live() {
        std::vector<Kind*> out;
        for (GameObject* o : world().liveObjects()) {
            if (auto* k = o->GetComponent<Kind>(); k && o->activeInHierarchy()) out.push_back(k);
        }
        return out;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    double Now() { return world().time().time; }

    void SetMode(int numHard) { GameContext::numHard = numHard; }
    void Post(EventID id) { EventDispatcher::Instance(world()).PostEvent(id); }

    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<Engine> engine;
    HardLevel* hardLevel = nullptr;
    GameObject* player = nullptr;
    PlayerProbe* playerProbe = nullptr;
    HitProbe* hits = nullptr;
    int wayDeaths = 0;
    probes::WayProbe way;
    probes::AchievementProbe achievements;
    std::vector<int> kills;
    std::vector<std::string> logLines;
    std::vector<std::string> problems;  // warnings and errors
};

}  // namespace sv::enemytest
