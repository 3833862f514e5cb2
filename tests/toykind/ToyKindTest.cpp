// A kind added from outside the game's code: one class (ToyCrawler), one template and one rig in
// this folder's Resources, and one registration of each. A wave of the level's way controller
// spawns it, the player's damage hurts and kills it, and the way and the achievements count the
// kill — with no spawner or enemy base knowing the kind exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ServiceProbes.h"
#include "ToyCrawler.h"
#include "core/CombatNames.h"
#include "core/CoreComponents.h"
#include "core/GameContext.h"
#include "enemies/EnemyComponents.h"
#include "enemies/EnemyKinds.h"
#include "enemies/HardLevel.h"
#include "enemies/SpawEnemy.h"
#include "enemies/StateControl.h"
#include "level/GameScreenManager.h"
#include "core/LevelLayers.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv::toykind {
namespace {

constexpr std::string_view kToy = "ToyCrawler";

// The player's root as enemies see it: it hears the auto-aim being let go.
class AimProbe : public Component {
public:
    std::string_view TypeName() const override { return "AimProbe"; }
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&AimProbe::FindNextTargetNow>("FindNextTargetNow")};
        return table;
    }
    void FindNextTargetNow() { ++released; }
    int released = 0;
};

class ToyKindTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level level, std::string_view line) {
            // This folder holds no sounds: the level's music may be missing, nothing else.
            if (level != Log::Level::Info && !line.starts_with("audio:")) problems.emplace_back(line);
        });
        ComponentTypes& types = ComponentTypes::Global();
        RegisterEngineComponents(types);
        CoreComponents::Register(types);
        RegisterEnemyComponents(types);
        // The new kind, made known the way every kind is: its component and its wave kind.
        types.Register<ToyCrawler>();
        EnemyKinds::Global().Register<ToyCrawler>(kToy);

        GameContext::RestoreStartValues();
        achievements = {};
        achievements.addKillEnemy = [this](int mode) { kills.push_back(mode); };

        Engine::Options options;
        options.resourcesDir = STORMVALE_TOYKIND_RESOURCES;
        engine = std::make_unique<Engine>(options);
        world().services().Register<AchievementService>(achievements);
        LevelLayers::Register(engine->physics());
        auto pools = engine->resources().ReadText("Pools/toy");
        ASSERT_TRUE(pools.has_value());
        std::string error;
        ASSERT_TRUE(engine->pools().ConfigureFromJson(*pools, error)) << error;
        world().CreateObject("HardLevel").AddComponent<HardLevel>();

        GameObject& player = world().CreateObject("Player");
        player.transform().SetPosition({-10.0f, 0.0f});
        aim = &player.AddComponent<AimProbe>();
        world().CreateObject("GameScreenManager").AddComponent<GameScreenManager>();
        GameScreenManager::current->playerTransform = player.handle();
    }

    void TearDown() override {
        if (engine) world().services().Clear();
        engine.reset();
        GameScreenManager::current = nullptr;
        HardLevel::current = nullptr;
        StateControl::numberEnemyOnScenes = 0;
        GameContext::RestoreStartValues();
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    World& world() { return engine->world(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }

    // One way whose only wave is one spawner on the right with one turn: `number` toys.
    StateControl& LevelWithToyWave(int number, float percentHP) {
        GameObject& at = world().CreateObject("Spawner");
        at.transform().SetPosition({10.0f, 0.0f});
        auto& spawner = at.AddComponent<SpawEnemy>();
        EnemySpaw entry;
        entry.templateName = std::string(kToy);
        entry.number = number;
        entry.percentHP = percentHP;
        Turn turn;
        turn.Enemy = {entry};
        turn.delay = false;
        turn.isEndTurn = true;
        spawner.Turns = {turn};

        GameObject& o = world().CreateObject("StateControl");
        world().BeginConstruction(o);
        auto& state = o.AddComponent<StateControl>();
        Way way;
        way.ArrFirstEnemy = {Ref<SpawEnemy>(spawner.handle())};
        way.LastWay = true;
        state.ways = {way};
        world().FinishConstruction(o);
        Step();
        return state;
    }

    std::vector<ToyCrawler*> Toys() {
        std::vector<ToyCrawler*> out;
        for (const auto& o : world().objects()) {
            if (o->destroyPending() || !o->activeInHierarchy()) continue;
            if (auto* toy = o->GetComponent<ToyCrawler>()) out.push_back(toy);
        }
        return out;
    }

    std::unique_ptr<Engine> engine;
    probes::AchievementProbe achievements;
    AimProbe* aim = nullptr;
    std::vector<int> kills;
    std::vector<std::string> problems;
};

TEST_F(ToyKindTest, AWaveSpawnsTheNewKindWhichTakesDamageDiesAndIsCounted) {
    GameContext::numHard = GameContext::HARD;
    StateControl& state = LevelWithToyWave(1, 1.5f);
    state.ActiveWay(1);
    Step();
    std::vector<ToyCrawler*> toys = Toys();
    ASSERT_EQ(toys.size(), 1u);
    ToyCrawler& toy = *toys.front();
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 1) << "a kind the wave table does not know holds its way up";
    // The general base's set-up from the spawner: 40 base health, Hard's 150 %, the entry's 1.5.
    EXPECT_FLOAT_EQ(toy.healthEnemyStart, 90.0f);
    EXPECT_FLOAT_EQ(toy.healthEnemy, 90.0f);

    // Its own behaviour: it creeps toward the player on its left. Its first start, a frame after
    // the spawner set it up, keeps the spawner's strength.
    const float startX = toy.transform().position().x;
    Step(30);
    EXPECT_LT(toy.transform().position().x, startX);
    EXPECT_FLOAT_EQ(toy.healthEnemy, 90.0f);

    GameObject& body = toy.gameObject();
    GameObject* bar = body.FindChild("HealthBG");
    auto* skeleton = body.GetComponentInChildren<PuppetAnimation>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FALSE(bar->activeSelf());
    world().SendMessage(body, CombatNames::Messages::TakeDamage, MessageArg::Int(30));
    EXPECT_FLOAT_EQ(toy.healthEnemy, 60.0f);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_NEAR(body.FindChild("HealthBG/HealthBar")->transform().localScale().x, 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(skeleton->tint, EnemyHealth::kFlashColor);
    Step(11);
    EXPECT_EQ(skeleton->tint, EnemyHealth::kFlashColor) << "still red just before 0.2 s";
    Step(2);
    EXPECT_EQ(skeleton->tint, Color{});
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(GameContext::totalEnemyDieInStage, 0);

    world().SendMessage(body, CombatNames::Messages::TakeDamage, MessageArg::Int(100));
    EXPECT_TRUE(toy.die);
    EXPECT_FLOAT_EQ(toy.healthEnemy, 0.0f);
    EXPECT_EQ(kills, std::vector<int>{GameContext::HARD});
    EXPECT_EQ(GameContext::totalEnemyDieInStage, 1);
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 0);
    EXPECT_TRUE(state.isEndFloor) << "its death ended the level's last way";
    EXPECT_EQ(aim->released, 1);

    // A dead body takes no more; half a second later it is back in its pool.
    world().SendMessage(body, CombatNames::Messages::TakeDamage, MessageArg::Int(100));
    EXPECT_EQ(kills.size(), 1u);
    Step(31);
    EXPECT_TRUE(Toys().empty());
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

TEST_F(ToyKindTest, ACopyTakenFromThePoolAgainComesBackWholeWithItsNewSpawnersStrength) {
    StateControl& state = LevelWithToyWave(1, 1.0f);
    state.ActiveWay(1);
    Step();
    ASSERT_EQ(Toys().size(), 1u);
    world().SendMessage(Toys().front()->gameObject(), CombatNames::Messages::TakeDamage, MessageArg::Int(1000));
    Step(31);
    ASSERT_TRUE(Toys().empty());

    auto* spawner = world().Find("Spawner")->GetComponent<SpawEnemy>();
    GameObject* again = spawner->SpawnEnemy(kToy, 2.0f, true);
    ASSERT_NE(again, nullptr);
    auto* toy = again->GetComponent<ToyCrawler>();
    ASSERT_NE(toy, nullptr);
    EXPECT_FALSE(toy->die);
    EXPECT_FLOAT_EQ(toy->healthEnemy, 80.0f);
    world().SendMessage(*again, CombatNames::Messages::TakeDamage, MessageArg::Int(79));
    EXPECT_FALSE(toy->die);
    world().SendMessage(*again, CombatNames::Messages::TakeDamage, MessageArg::Int(1));
    EXPECT_TRUE(toy->die);
    EXPECT_EQ(GameContext::totalEnemyDieInStage, 2);
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

TEST(EnemyKindsTable, AKindCountsForItsWayAsTheWaveTableSaysUnlessItRegistersOtherwise) {
    EnemyKinds kinds;
    kinds.Register("FlyBomber", nullptr);
    kinds.Register("EnemySpider", nullptr, false);
    kinds.Register("Newcomer", nullptr);
    kinds.Register("QuietNewcomer", nullptr, false);
    struct Case {
        const char* name;
        bool counted;
    };
    for (const Case& c : {Case{"FlyBomber", false}, Case{"EnemySpider", false}, Case{"Newcomer", true},
                          Case{"QuietNewcomer", false}, Case{"Death", true}, Case{"SmallWorm", false},
                          Case{"Stranger", false}}) {
        EXPECT_EQ(kinds.Counted(c.name), c.counted) << c.name;
    }
    EXPECT_TRUE(kinds.Has("Newcomer"));
    EXPECT_FALSE(kinds.Has("Death")) << "a kind without a set-up of its own needs no entry";
}

}  // namespace
}  // namespace sv::toykind
