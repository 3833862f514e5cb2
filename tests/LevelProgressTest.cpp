// Level progress: ways started by markers, wave spawners and their turns, the kill count that
// ends a way, the exit door after the last way, pits, power-item chances over replays, the
// camera lock, the elevator, and the level-file side of all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "core/EventDispatcher.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "enemies/CheckPoint.h"
#include "enemies/EnemyComponents.h"
#include "enemies/Enemys.h"
#include "enemies/Elevator.h"
#include "enemies/EnemyReports.h"
#include "enemies/MoveElevatorFloor.h"
#include "enemies/ProgressCameraLock.h"
#include "enemies/ProgressComponents.h"
#include "enemies/SpawEnemy.h"
#include "enemies/SpawnItemPowerUp.h"
#include "enemies/StateControl.h"
#include "enemies/SubWay.h"
#include "level/CameraManager.h"
#include "level/LevelFile.h"
#include "core/LevelLayers.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera2D.h"
#include "platform/CameraRig.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/ShapeRenderer.h"
#include "player/PitRespawn.h"
#include "ServiceProbes.h"

namespace sv {
namespace {

// Stands in for a pooled enemy: reports its death to the way like the real kinds do, and dies
// when a new way starts.
class StandInEnemy : public Component {
public:
    // Templates name a component type by this string: the JSON from StandIn() has to use the same
    // word in its "type" field.
    std::string_view TypeName() const override { return "StandInEnemy"; }
    // Exposes "reports" to the template's "settings" block, so one class can stand for both
    // counted and uncounted kinds.
    void Reflect(FieldVisitor& v) override { v.Field("reports", reports); }
    // Subscribes to the event that clears the field when a new way starts. Passing this as the
    // last argument ties the listener to the component. A death through the event takes the same
    // path as a direct Die(), so it is reported as a kill too.
    void Start() override {
        EventDispatcher::Instance(world()).RegisterListener(
            EventID::DestroyEnemy, [this](Component*, const std::any&) { Die(); }, this);
    }
    // A despawned enemy goes back to a pool and may be handed out again. Without this reset a
    // reused one would still be marked dead, ignore Die() and leave its way waiting for a kill.
    void OnEnable() override { dead = false; }
    // Reports one death per life. The guard turns away a second call on the same enemy, and a call
    // on one already lying inactive in the pool, so the way's count drops by one for each enemy
    // and not more.
    void Die() {
        if (dead || !gameObject().activeSelf()) return;
        // Set before the report, because ending a way runs other code that could lead back here. A
        // nested call then returns at once and does not count a second kill.
        dead = true;
        if (reports) EnemyReports::CheckEndWay(world());
        GameUtil::ObjectPoolDespawn(gameObject());
    }
    // False models a kind that the way does not count: it dies and returns to its pool without
    // calling CheckEndWay.
    bool reports = true;
    bool dead = false;
};

// Simulated time of one step as Seconds() reckons it. The waits in the tests are turned into frame
// counts with this value, so it has to match the engine's step.
constexpr float kFrame = 1.0f / 60.0f;

class LevelProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // Log lines are collected in memory so a test can check how many there were and what they
        // said. The callback holds this fixture's address, which is why TearDown() replaces it
        // with an empty one.
        Log::SetCapture([this](Log::Level, std::string_view line) { log.emplace_back(line); });
        ComponentTypes& types = ComponentTypes::Global();
        RegisterEngineComponents(types);
        CoreComponents::Register(types);
        RegisterProgressComponents(types);
        types.Register<StandInEnemy>();
        // GameContext holds static values that outlive a test. They are put back here and again in
        // TearDown(), so neither an earlier test nor this one can influence another through them.
        GameContext::RestoreStartValues();
        hud = {};
        // The probe callbacks write down what the HUD is told: the arrow's direction number, how
        // often arrows are hidden, one letter per side warning, and how often the door marker is
        // shown.
        hud.activeObjGo = [this](int d) { arrows.push_back(d); };
        hud.deactiveObjGo = [this] { ++arrowsHidden; };
        hud.activeWarningLeft = [this] { warnings += "L"; };
        hud.activeWarningRight = [this] { warnings += "R"; };
        hud.activeDoorMissionComplete = [this] { ++doorMarkers; };
        Engine::Options options;
        options.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(options);
        world().services().Register<WayHud>(hud);
        std::string error;
        if (!useStandIns) return;
        for (const char* kind : {"EnemySpider", "EnemyShooter1"}) {
            ASSERT_TRUE(engine->templates().Add(kind, StandIn(kind, true), error)) << error;
        }
        // The bomb-dropping flyer is not counted for its way.
        ASSERT_TRUE(engine->templates().Add("FlyBomber", StandIn("FlyBomber", false), error)) << error;
    }

    // Takes the engine down while the probe is still alive. The hud member is declared after
    // engine, so leaving this to the destructor would destroy the probe first. The services are
    // cleared before the engine goes.
    void TearDown() override {
        if (engine) world().services().Clear();
        engine.reset();
        GameContext::RestoreStartValues();
        // The count is static and would otherwise carry over: a test that ends with enemies alive
        // would leave the next one starting above zero.
        StateControl::numberEnemyOnScenes = 0;
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    // Builds the template JSON. StandIn("FlyBomber", false) gives an object named FlyBomber,
    // tagged Enemy, with one StandInEnemy component whose "reports" setting is false. The name is
    // pasted in unescaped and is what Alive() filters by.
    static std::string StandIn(const std::string& name, bool reports) {
        return R"({"name": ")" + name + R"(", "tag": "Enemy", "components": [{"type": "StandInEnemy", "settings": {"reports": )" +
               (reports ? "true" : "false") + "}}]}";
    }

    World& world() { return engine->world(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    // Rounds up to whole frames, so at least the asked time passes. The small subtraction absorbs
    // float error: 0.5 s is 30 frames, and a quotient of 30.000002 must not become 31.
    void Seconds(float s) { Step(static_cast<int>(std::ceil(s / kFrame - 1e-3f))); }

    // Creates the controller with its ways filled in before FinishConstruction(), so it does not
    // come up with an empty list. The closing step lets it do its start-up work, such as hiding
    // the exits, before the test goes on.
    StateControl& Controller(std::vector<Way> ways = {}) {
        GameObject& o = world().CreateObject("StateControl");
        world().BeginConstruction(o);
        auto& s = o.AddComponent<StateControl>();
        s.ways = std::move(ways);
        world().FinishConstruction(o);
        Step();
        return s;
    }

    // Makes a spawner that does nothing until its way, a side marker or the test starts it. By
    // default it stands on the right, which shows up as an "R" in warnings.
    SpawEnemy& Spawner(std::vector<Turn> turns, bool isLeft = false, Vec2 at = {10.0f, 0.0f}) {
        GameObject& o = world().CreateObject("Spawner");
        o.transform().SetPosition(at);
        auto& s = o.AddComponent<SpawEnemy>();
        s.isLeft = isLeft;
        s.Turns = std::move(turns);
        return s;
    }

    // One group of a turn: number enemies of one kind, spawned after a wait of the given seconds.
    // With the default wait of 0 they appear within the call that starts the turn.
    static EnemySpaw Entry(NameEnemy kind, int number, float after = 0.0f) {
        EnemySpaw e;
        e.selectEnemy = kind;
        e.number = number;
        e.timeSpaw = after;
        return e;
    }
    // The defaults describe a turn that spawns at once and does not end its way. delay adds a
    // fixed one-second wait in front, and start is a further wait on top of it.
    static Turn MakeTurn(std::vector<EnemySpaw> entries, bool end = false, bool delay = false, float start = 0.0f) {
        Turn t;
        t.Enemy = std::move(entries);
        t.isEndTurn = end;
        t.delay = delay;
        t.timeStartTurn = start;
        return t;
    }
    // The spawners in first run when the way starts. Those in second wait for the way's second
    // wave, which a camera lock or ActiveTurn() sets off. Handles are stored, not pointers, so the
    // spawners must already exist.
    static Way MakeWay(std::vector<SpawEnemy*> first, std::vector<SpawEnemy*> second = {}, bool last = false) {
        Way w;
        for (SpawEnemy* s : first) w.ArrFirstEnemy.emplace_back(s->handle());
        for (SpawEnemy* s : second) w.ArrTurnEnemy.emplace_back(s->handle());
        w.LastWay = last;
        return w;
    }

    std::vector<StandInEnemy*> Alive(std::string_view name = {}) {
        std::vector<StandInEnemy*> out;
        for (const auto& o : world().objects()) {
            if (o->destroyPending() || !o->activeInHierarchy()) continue;
            if (!name.empty() && o->name() != name) continue;
            if (auto* e = o->GetComponent<StandInEnemy>()) out.push_back(e);
        }
        return out;
    }
    // Works on the copy that Alive() returns, because a death can change the world's objects while
    // the loop runs. Enemies that appear as a result of these deaths are not in the copy and
    // survive.
    void KillAll(std::string_view name = {}) {
        for (StandInEnemy* e : Alive(name)) e->Die();
    }

    // Read by SetUp(), so a derived fixture has to change it in its constructor; later is too
    // late.
    bool useStandIns = true;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> log;
    std::vector<int> arrows;
    int arrowsHidden = 0;
    std::string warnings;
    int doorMarkers = 0;
    probes::WayHudProbe hud;
};

// ------------------------------------------------------------------ ways and waves

TEST_F(LevelProgressTest, KillingAWaysEnemiesAfterItsEndTurnEndsItAndShowsItsExit) {
    // The first turn spawns two spiders at once. The second is the end turn and comes after three
    // waits in a row: the one-second delay, 0.25 s for the turn and 0.5 s for its entry.
    SpawEnemy& first = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 2)}),
                                MakeTurn({Entry(NameEnemy::EnemyShooter1, 1, 0.5f)}, true, true, 0.25f)});
    GameObject& exit = world().CreateObject("Exit");
    Way way = MakeWay({&first});
    way.TriggerBoundary = exit.handle();
    way.wayDirection = Way::Direction::RightUp;
    StateControl& state = Controller({way});
    EXPECT_FALSE(exit.activeSelf()) << "what a way shows waits for its end";

    // No step is needed before the checks: a turn without waits spawns inside ActiveWay().
    state.ActiveWay(1);
    EXPECT_EQ(Alive().size(), 2u);
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 2);
    KillAll();
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 0);
    // A count of zero is not enough to end a way. The end turn must also be out, or a quick player
    // would finish the way in the pause between two turns.
    EXPECT_FALSE(state.isEndFloor) << "the end turn has not been spawned yet";

    // The waits add up to 1.75 s; the extra 0.05 s is three frames of margin.
    Seconds(1.0f + 0.25f + 0.5f + 0.05f);  // the turn's delay, its start, the entry's wait
    EXPECT_EQ(Alive("EnemyShooter1").size(), 1u);
    EXPECT_TRUE(state.isEndWay);
    // One letter per turn: the right-hand spawner has warned twice by now.
    EXPECT_EQ(warnings, "RR");
    KillAll();
    EXPECT_TRUE(state.isEndFloor);
    EXPECT_FALSE(state.isEndWay);
    EXPECT_TRUE(exit.activeSelf());
    // RightUp reaches the HUD as direction 1. Comparing the whole list also proves that the arrow
    // was shown just once.
    EXPECT_EQ(arrows, std::vector<int>{1});
    // Two spiders and one gunner.
    EXPECT_EQ(GameContext::totalEnemyDieInStage, 3);
}

TEST_F(LevelProgressTest, AWayWhoseEndTurnIsUncountedEndsAtTheNextCountedDeathNotBefore) {
    SpawEnemy& first =
        Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 1)}), MakeTurn({Entry(NameEnemy::FlyBomber, 2)}, true, true)});
    // This spawner belongs to no way and is started by hand below, to supply a counted enemy after
    // the end turn is out.
    SpawEnemy& side = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 1)})});
    StateControl& state = Controller({MakeWay({&first})});
    state.ActiveWay(1);
    KillAll("EnemySpider");
    EXPECT_FALSE(state.isEndFloor);
    // Covers the one-second delay of the end turn with a little to spare.
    Seconds(1.1f);
    ASSERT_TRUE(state.isEndWay) << "the flyers are out";
    EXPECT_EQ(Alive("FlyBomber").size(), 2u);
    // The count is already zero and the end turn is out, yet the way goes on: the end is tested
    // only when a death is reported, and spawning does not trigger that test.
    EXPECT_FALSE(state.isEndFloor);
    KillAll("FlyBomber");  // uncounted kinds that do not report change nothing
    EXPECT_FALSE(state.isEndFloor);

    // Raises the count to 1. The spider's death brings it back to 0 and makes the report that the
    // way was waiting for.
    side.StartSpawnEnemy();
    KillAll("EnemySpider");
    EXPECT_TRUE(state.isEndFloor);
}

TEST_F(LevelProgressTest, CrossingTheNextWayMarkerKillsThePreviousWaysEnemiesAsCountedKills) {
    // Way 1 has no end turn, so killing its three spiders cannot end it; they are still alive when
    // the second marker is crossed.
    SpawEnemy& one = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 3)})});
    SpawEnemy& two = Spawner({MakeTurn({Entry(NameEnemy::EnemyShooter1, 1)}, true)});
    StateControl& state = Controller({MakeWay({&one}), MakeWay({&two})});
    GameObject& player = world().CreateObject("Player");
    auto& checkPoint = player.AddComponent<CheckPoint>();
    // Each call moves on to the next way: this one starts way 1, and the call after the step
    // starts way 2.
    checkPoint.ActiveWay();
    Step();
    ASSERT_EQ(Alive("EnemySpider").size(), 3u);
    checkPoint.ActiveWay();
    EXPECT_EQ(state.currentWay, 2);
    EXPECT_TRUE(Alive("EnemySpider").empty());
    EXPECT_EQ(GameContext::totalEnemyDieInStage, 3);
    // The balance is 3 spiders, less 3 reported deaths, plus 1 new gunner. If the cleared spiders
    // were not reported, the count would stand at 4 and way 2 could not end by killing what is
    // left.
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 1) << "only the new way's gunner is left to kill";
    EXPECT_GE(arrowsHidden, 1);
}

TEST_F(LevelProgressTest, TheKillCountNeverGoesBelowZero) {
    StateControl& state = Controller();
    // Forces a bad value to show that a report repairs it to 0 and does not lower it further.
    StateControl::numberEnemyOnScenes = -3;
    state.CheckEndWay();
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 0);
    state.CheckEndWay();
    EnemyReports::CheckEndWay(world());
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 0);
    // The stage total is kept apart from the clamped count: all three reports, two made directly
    // and one through EnemyReports, add to it.
    EXPECT_EQ(GameContext::totalEnemyDieInStage, 3);
}

TEST_F(LevelProgressTest, TheLastWayShowsTheExitDoorOnce) {
    SpawEnemy& only = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 2)}, true)});
    GameObject& door = world().CreateObject("Door");
    door.SetTag("MissionComplete");
    // Built by hand, not with Controller(), because doors must be filled in as well before the
    // first step, which is when the door is hidden.
    GameObject& o = world().CreateObject("StateControl");
    auto& state = o.AddComponent<StateControl>();
    state.ways = {MakeWay({&only}, {}, true)};
    state.doors = {door.handle()};
    Step();
    EXPECT_FALSE(door.activeSelf()) << "a level whose last way opens the exit starts with it shut";
    // Any value other than 0 would do; it makes the reset at the end of the last way visible.
    GameContext::countPlayLevel = 4;

    state.ActiveWay(1);
    EXPECT_TRUE(state.isLastWay);
    // The only turn is an end turn without waits, so the way has reached its final state as soon
    // as it is started.
    EXPECT_TRUE(state.isEndState);
    KillAll();
    EXPECT_TRUE(door.activeSelf());
    EXPECT_EQ(doorMarkers, 1);
    EXPECT_EQ(GameContext::countPlayLevel, 0);
    // A late report finds the count at zero and the last way ended. The exit must not be announced
    // a second time.
    state.CheckEndWay();  // a straggler
    EXPECT_EQ(doorMarkers, 1);
}

TEST_F(LevelProgressTest, AMissingEnemyTemplateLogsOneLineAndCountsNothing) {
    SpawEnemy& s = Spawner({});
    Controller();
    // Drops whatever start-up has logged, so the count of one line below covers the failed spawn
    // alone.
    log.clear();
    EXPECT_EQ(s.SpawnEnemy("Tank", 1.0f, true), nullptr);
    // The count may rise only for an enemy that exists. Otherwise the way would wait for the death
    // of something that was not spawned.
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Tank"), std::string::npos) << log[0];
}

TEST_F(LevelProgressTest, MarkersAreUsedOnceTutorialMarkersStay) {
    SpawEnemy& first = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 1)}, true)});
    SpawEnemy& sideSpawner = Spawner({MakeTurn({Entry(NameEnemy::EnemyShooter1, 2)})}, true);
    Controller({MakeWay({&first})});
    // The layers are set up in the physics before the player and the markers are given theirs, as
    // the triggers depend on which layers meet.
    LevelLayers::Register(engine->physics());
    GameObject& player = world().CreateObject("Player");
    player.SetLayer(LevelLayers::Player);
    player.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    player.AddComponent<BoxCollider2D>(Vec2{0.6f, 1.6f});
    player.AddComponent<CheckPoint>();
    // Makes a trigger box 1 wide and 4 high at the given x. What it does is decided by its tag,
    // and for the side marker also by the SubWay component added later.
    auto marker = [&](const char* name, std::string_view tag, float x) -> GameObject& {
        GameObject& m = world().CreateObject(name);
        m.SetTag(std::string(tag));
        m.SetLayer(LevelLayers::Trigger);
        m.transform().SetPosition({x, 0.0f});
        m.AddComponent<BoxCollider2D>(Vec2{1.0f, 4.0f}, Vec2{}, true);
        return m;
    };
    marker("Way", "CheckSpawEnemy", 2.0f);
    GameObject& side = marker("Side", "SubWay", 4.0f);
    side.AddComponent<SubWay>().arrEnemys.emplace_back(sideSpawner.handle());
    marker("Jump", "BtnJump", 6.0f);
    // Walks in quarter-unit steps with a frame after each. The player is 0.6 wide and a marker 1
    // wide, so they overlap within 0.8 of each other: the marker at 2 is touched from 1.25 to
    // 2.75, seven frames in a row, and must still fire once.
    for (float x = 0.0f; x <= 7.0f; x += 0.25f) {
        player.transform().SetPosition({x, 0.0f});
        Step();
    }
    // Only the way marker moves the way counter; the side marker and the tutorial marker leave it
    // alone.
    EXPECT_EQ(CheckPoint::current->countTrigger, 1);
    EXPECT_EQ(world().Find("Way"), nullptr);
    EXPECT_EQ(world().Find("Side"), nullptr);
    EXPECT_NE(world().Find("Jump"), nullptr);
    EXPECT_EQ(Alive("EnemyShooter1").size(), 2u);
    // The way's spawner on the right warns first, then the side marker's spawner on the left.
    EXPECT_EQ(warnings, "RL");
}

// The real walkers and gunners, as the level's pools hold them.
class LevelProgressKindsTest : public LevelProgressTest {
protected:
    LevelProgressKindsTest() { useStandIns = false; }
};

TEST_F(LevelProgressKindsTest, EnemiesFaceAwayFromTheSideTheirSpawnerStandsOn) {
    // The real templates use these component types, so they have to be registered before the first
    // spawn.
    RegisterEnemyComponents(ComponentTypes::Global());
    Controller();
    struct Case {
        bool isLeft;
        const char* kind;
        bool canMove;
    };
    for (Case c : {Case{true, "EnemySpider", true}, Case{false, "EnemySpider", true}, Case{true, "EnemyShooter1", true},
                   Case{false, "EnemyShooter2", true}, Case{true, "EnemyShooter1", false}}) {
        // The spawner has no turns; SpawnEnemy() is called directly to choose kind, health factor
        // and movement for each case.
        SpawEnemy& s = Spawner({}, c.isLeft);
        GameObject* enemy = s.SpawnEnemy(c.kind, 1.5f, c.canMove);
        ASSERT_NE(enemy, nullptr) << c.kind;
        auto* e = enemy->GetComponent<Enemys>();
        ASSERT_NE(e, nullptr) << c.kind;
        // A spawner on the left sends its enemies to the right: faceIsLeft is false and the
        // horizontal speed is +1. From the right it is the mirror image, with speed -1. A still
        // enemy has speed 0 but faces the same way.
        EXPECT_EQ(e->faceIsLeft, !c.isLeft) << c.kind << (c.isLeft ? " from the left" : " from the right");
        EXPECT_FLOAT_EQ(e->percentHP, 1.5f) << c.kind;
        EXPECT_EQ(e->isActive, c.canMove) << c.kind << ": a gunner spawned still waits to be seen";
        EXPECT_FLOAT_EQ(e->normalizedHorizontalSpeed, !c.canMove ? 0.0f : (c.isLeft ? 1.0f : -1.0f)) << c.kind;
    }
    // One enemy per case, the still gunner included: standing still does not exempt an enemy from
    // the count.
    EXPECT_EQ(StateControl::numberEnemyOnScenes, 5);
}

TEST_F(LevelProgressTest, ACameraLockOfALaterWayWaitsForItsWay) {
    SpawEnemy& one = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 1)}, true)});
    SpawEnemy& twoSecond = Spawner({MakeTurn({Entry(NameEnemy::EnemyShooter1, 1)}, true)});
    // Way 2 has no first wave. Its only spawner sits in the second wave, so the gunner's
    // appearance shows that the lock marker has been accepted.
    StateControl& state = Controller({MakeWay({&one}), MakeWay({}, {&twoSecond})});
    LevelLayers::Register(engine->physics());
    GameObject& player = world().CreateObject("Player");
    player.SetLayer(LevelLayers::Player);
    player.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    player.AddComponent<BoxCollider2D>(Vec2{0.6f, 1.6f});
    auto& checkPoint = player.AddComponent<CheckPoint>();
    GameObject& lockMarker = world().CreateObject("Lock");
    lockMarker.SetTag("LockCamera");
    lockMarker.SetLayer(LevelLayers::Trigger);
    lockMarker.transform().SetPosition({5.0f, 0.0f});
    lockMarker.AddComponent<BoxCollider2D>(Vec2{1.0f, 4.0f}, Vec2{}, true);
    // The marker names the way it belongs to. A player can walk into it while an earlier way is
    // running, and it must then stay in place for later.
    lockMarker.AddComponent<ProgressCameraLock>().way = 2;
    checkPoint.ActiveWay();
    // Starts again from x = 0 on each call, which takes the player out of the marker so that the
    // second walk enters it anew.
    auto walkThrough = [&] {
        for (float x = 0.0f; x <= 8.0f; x += 0.25f) {
            player.transform().SetPosition({x, 0.0f});
            Step();
        }
    };
    walkThrough();
    EXPECT_NE(world().Find("Lock"), nullptr) << "way 1 runs: the lock of way 2 waits";
    EXPECT_TRUE(Alive("EnemyShooter1").empty());
    KillAll();
    checkPoint.ActiveWay();
    ASSERT_EQ(state.currentWay, 2);
    walkThrough();
    EXPECT_EQ(world().Find("Lock"), nullptr);
    EXPECT_EQ(Alive("EnemyShooter1").size(), 1u);
}

// ------------------------------------------------------------------ pits and replays

TEST_F(LevelProgressTest, APitRespawnsThePlayerAtTheNearestPointInXHalfASecondLater) {
    StateControl& state = Controller();
    // Both points are 10 away from the pit in x. In full distance from (20, -40) the second would
    // be nearer, 1781 against 2125 squared, so the result also shows that height is ignored.
    state.arrPositionPlayerCanReborn = {{10.0f, 5.0f}, {30.0f, 1.0f}};
    GameObject& player = world().CreateObject("Player");
    state.playerTransform = player.handle();
    // No pit trigger exists in this scene, so the test sets the flag that a fall would leave
    // behind.
    GameContext::isTriggerAbyss = true;
    PitRespawn& pits = world().services().Get<PitRespawn>();
    pits.SetPositionPlayerTriggerBoxAbyss(Vec2{20.0f, -40.0f});
    pits.RebornPlayer();
    // Moved after the request, to a place that is neither respawn point. The player has to stay
    // here until the delay is over.
    player.transform().SetPosition({20.0f, -3.0f});
    // 27 frames, just short of the 30 that make half a second. The next wait adds 6 and passes it.
    Seconds(0.45f);
    EXPECT_TRUE(GameContext::isTriggerAbyss);
    EXPECT_EQ(player.transform().position(), (Vec2{20.0f, -3.0f}));
    Seconds(0.1f);
    EXPECT_FALSE(GameContext::isTriggerAbyss);
    EXPECT_EQ(player.transform().position(), (Vec2{10.0f, 5.0f})) << "a tie goes to the first point";
}

TEST_F(LevelProgressTest, PowerItemsComeMoreOftenOnAReplayWithoutAResetAndNotMoreOnLaterOnes) {
    // Plays the opening of one scene: a fresh power marker and a controller that knows it. The
    // percentage is read after the first step, when the controller has applied any raise. The
    // returned pointers are valid only until the scene's objects are destroyed, so the first two
    // results are dropped.
    auto play = [this](int& percentSeen) {
        GameObject& marker = world().CreateObject("Power");
        auto& power = marker.AddComponent<SpawnItemPowerUp>();
        GameObject& o = world().CreateObject("StateControl");
        world().BeginConstruction(o);
        auto& state = o.AddComponent<StateControl>();
        state.spawnItemPowerUps = {Ref<SpawnItemPowerUp>(power.handle())};
        world().FinishConstruction(o);
        Step();
        percentSeen = power.percent;
        return std::pair<StateControl*, SpawnItemPowerUp*>{&state, &power};
    };
    int percent = 0;
    play(percent);
    EXPECT_EQ(percent, 70);
    // Leaves the scene without MissionComplete(), so the play count in GameContext survives and
    // the next scene counts as a replay.
    world().DestroySceneObjects();
    play(percent);
    EXPECT_EQ(percent, 80);
    world().DestroySceneObjects();
    auto [state, power] = play(percent);
    EXPECT_EQ(percent, 80) << "each scene makes its spawners afresh, so the raise never adds up";
    // Finishing the level takes back the raise on the live marker, 80 to 70, and clears the play
    // count, so the next play is a first one again.
    state->MissionComplete();
    EXPECT_EQ(power->percent, 70);
    EXPECT_EQ(GameContext::countPlayLevel, 0);
}

// ------------------------------------------------------------------ camera lock

TEST_F(LevelProgressTest, TheCameraStaysInTheArenaUntilTheWayEndsThenFollowsToTheLevelBounds) {
    GameObject& camera = world().CreateObject("Main Camera");
    camera.AddComponent<Camera2D>().orthographicSize = 5.0f;
    auto& rig = camera.AddComponent<CameraRig>();
    auto& manager = camera.AddComponent<CameraManager>();
    manager.boundLeft = 0.0f;
    manager.boundRight = 200.0f;
    manager.boundBottom = 0.0f;
    manager.boundTop = 20.0f;
    manager.useBoundaries = true;
    // The rig gets the same limits as the manager. A lock swaps the rig's limits for the arena's,
    // and the end of the way has to bring these back.
    rig.SetBoundaries(0.0f, 200.0f, 0.0f, 20.0f);
    GameObject& player = world().CreateObject("Player");
    player.transform().SetPosition({30.0f, 5.0f});
    rig.AddTarget(player);
    rig.CenterOnTargets();

    SpawEnemy& second = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 1)}, true)});
    // The way has only a second wave, so its single spider comes from ActiveTurn(1) below and not
    // from ActiveWay(1).
    StateControl& state = Controller({MakeWay({}, {&second})});
    GameObject& lockMarker = world().CreateObject("Lock");
    auto& lock = lockMarker.AddComponent<ProgressCameraLock>();
    lock.left = 40.0f;
    lock.right = 70.0f;
    lock.bottom = 0.0f;
    lock.top = 20.0f;
    GameObject& wall = world().CreateObject("BoundaryLeft");
    // Walls start switched off, as a level file leaves them; the lock switches them on and its
    // release switches them off.
    wall.SetActive(false);
    lock.walls = {wall.handle()};

    // The way must be running before LockCamera(), since a lock is ignored while no way runs. The
    // turn is started first so that there is an enemy whose death can end it.
    state.ActiveWay(1);
    state.ActiveTurn(1);
    state.LockCamera(lock);
    EXPECT_TRUE(wall.activeSelf());
    // Limits apply to the edges of the view, so the camera's centre can travel only from 40 + half
    // to 70 - half. The half width is read from the rig because it depends on the view's shape.
    const float half = rig.HalfExtents().x;
    // The camera eases towards its goal, so the test gives it time to settle and compares with a
    // tolerance.
    Seconds(3.0f);
    // The player stands left of the arena: the camera waits at the arena's left end.
    EXPECT_NEAR(camera.transform().position().x, 40.0f + half, 0.05f);
    // Now the player stands beyond the arena's other end, and the camera must stop at the right
    // limit.
    player.transform().SetPosition({120.0f, 5.0f});
    Seconds(3.0f);
    EXPECT_NEAR(camera.transform().position().x, 70.0f - half, 0.05f);

    // The spider was the whole end turn, so its death ends the way, and that releases both the
    // camera and the wall.
    KillAll();
    EXPECT_FALSE(state.cameraLocked());
    EXPECT_FALSE(wall.activeSelf());
    Seconds(4.0f);
    // The centre comes to rest at the player plus the follow offset, far enough from the level's
    // end at 200 not to be limited by it.
    EXPECT_NEAR(camera.transform().position().x, 120.0f + rig.followOffset.x, 0.2f);
    EXPECT_FLOAT_EQ(rig.boundRight, 200.0f);
}

TEST_F(LevelProgressTest, ALockMetAfterItsWayHasEndedHoldsNothing) {
    GameObject& camera = world().CreateObject("Main Camera");
    camera.AddComponent<Camera2D>();
    camera.AddComponent<CameraRig>();
    camera.AddComponent<CameraManager>();
    SpawEnemy& first = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 1)}, true)});
    StateControl& state = Controller({MakeWay({&first})});
    GameObject& lockMarker = world().CreateObject("Lock");
    auto& lock = lockMarker.AddComponent<ProgressCameraLock>();
    // Gives the arena an extent, so that a refusal comes from the state of the way and not from
    // bounds left at their defaults.
    lock.right = 10.0f;
    lock.top = 10.0f;
    state.LockCamera(lock);
    EXPECT_FALSE(state.cameraLocked()) << "no way runs yet";
    state.ActiveWay(1);
    KillAll();
    ASSERT_TRUE(state.isEndFloor);
    // If a lock took hold now, nothing would be left to release it, because the release comes with
    // the end of the way.
    state.LockCamera(lock);
    EXPECT_FALSE(state.cameraLocked());
}

// ------------------------------------------------------------------ elevator

TEST_F(LevelProgressTest, TheElevatorStopsAtEachFloorRunsTheWayThereAndItsShaftNeverGrows) {
    GameObject& camera = world().CreateObject("Main Camera");
    camera.transform().SetPosition({0.0f, 3.0f});
    camera.AddComponent<Camera2D>().orthographicSize = 5.0f;
    GameObject& carObject = world().CreateObject("Elevator");
    auto& car = carObject.AddComponent<Elevator>();
    // Floors to travel before each stop: two to the first and one more to the second. The line
    // below gives the enemies' door for each stop, and numberFloor is the number of stops, so the
    // lists need one entry per stop.
    car.numberFloorMove = {2, 1};
    car.stDirectionEnemy = {1, 2};
    car.numberFloor = 2;
    std::vector<GameObject*> segments;
    for (int i = 0; i < 3; ++i) {
        GameObject& s = world().CreateObject("Shaft");
        // Segments are 10.6 high and placed by their centres, at 5.3, 15.9 and 26.5, which stacks
        // them without a gap from y = 0 upwards.
        s.transform().SetPosition({0.0f, 5.3f + 10.6f * static_cast<float>(i)});
        auto& m = s.AddComponent<MoveElevatorFloor>();
        m.elevator = Ref<Elevator>(car.handle());
        // A centre at -5.3 puts a segment's top edge at y = 0, just below the ride. posOff lies
        // one segment height further down.
        m.posMain = -5.3f;
        m.posOff = -5.3f - 10.6f;
        segments.push_back(&s);
    }
    // A second loop, because the links form a ring: 0 to 1, 1 to 2 and 2 back to 0. The last
    // segment's neighbours have to exist before they can be linked.
    for (int i = 0; i < 3; ++i) {
        segments[static_cast<std::size_t>(i)]->GetComponent<MoveElevatorFloor>()->floor2Active =
            segments[static_cast<std::size_t>((i + 1) % 3)]->handle();
    }
    SpawEnemy& stop1 = Spawner({MakeTurn({Entry(NameEnemy::EnemySpider, 1)}, true)});
    SpawEnemy& stop2 = Spawner({MakeTurn({Entry(NameEnemy::EnemyShooter1, 1)}, true)});
    StateControl& state = Controller({MakeWay({&stop1}), MakeWay({&stop2}, {}, true)});
    world().CreateObject("Player").AddComponent<CheckPoint>();

    // The test does not call ActiveWay() from here on: reaching a stop is what starts a way. The
    // car first waits two seconds before it moves.
    car.StartElevator();
    Seconds(2.0f + 0.1f);
    ASSERT_TRUE(car.stMove);
    // Two floors of 10.6 at 2 units a second.
    Seconds(2.0f * 10.6f / 2.0f + 0.5f);
    EXPECT_FALSE(car.stMove);
    // Counts stops, not floors: two floors have gone by, but this is the first stop.
    EXPECT_EQ(car.numFloorNow, 1);
    // The way begins two seconds after the car has come to rest.
    Seconds(2.0f + 0.1f);
    EXPECT_EQ(state.currentWay, 1);
    ASSERT_EQ(Alive("EnemySpider").size(), 1u);
    KillAll();
    EXPECT_TRUE(state.isEndFloor);
    // Taken after the first way has ended, so that whatever its spider needed is already included
    // and only the second leg is measured.
    const std::size_t objectsAtFirstStop = world().objects().size();
    // The car leaves five seconds after the way's end: it still stands at 4.9 s and is moving at
    // 5.1 s.
    Seconds(4.9f);
    EXPECT_FALSE(car.stMove);
    Seconds(0.2f);
    EXPECT_TRUE(car.stMove);
    // One floor this time, 5.3 s at 2 units a second, with half a second of margin.
    Seconds(10.6f / 2.0f + 0.5f);
    EXPECT_EQ(car.numFloorNow, 2);
    Seconds(2.1f);
    EXPECT_EQ(state.currentWay, 2);
    KillAll();
    // Longer than the five-second pause after the first way, so a car that meant to go on would be
    // moving by now.
    Seconds(6.0f);
    EXPECT_FALSE(car.stMove) << "the last stop is the end of the ride";
    // The shaft went round its ring of three; the gunner and its pool's holder are all that is new.
    EXPECT_EQ(world().objects().size(), objectsAtFirstStop + 2);
}

// ------------------------------------------------------------------ level files

// Maps 60 x 12 tiles of 32 pixels: world y = 12 - pixel y / 32.
std::string Px(double units) { return std::to_string(units * 32.0); }
// Map files measure y downwards from the top edge, so the axis is flipped: world y 12 becomes 0
// and world y 2 becomes 320.
std::string PxY(double worldY) { return std::to_string((12.0 - worldY) * 32.0); }

// Pastes valueJson in as it stands, so a string value must bring its own quotes, as Text() does.
// Nothing is escaped, so names and texts must not contain quotes or backslashes.
std::string P(const std::string& name, const std::string& type, const std::string& valueJson) {
    return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "value": )" + valueJson + "}";
}
std::string Text(const std::string& name, const std::string& text) { return P(name, "string", "\"" + text + "\""); }
std::string Int(const std::string& name, int v) { return P(name, "int", std::to_string(v)); }
std::string Flag(const std::string& name, bool v) { return P(name, "bool", v ? "true" : "false"); }
// The value is the id of another object in the same map. The loader turns it into a link, so the
// target's id must match.
std::string ObjRef(const std::string& name, int id) { return P(name, "object", std::to_string(id)); }

// Starts with a comma because it follows other fields of an object, and gives nothing at all for
// an empty list.
std::string Props(const std::vector<std::string>& props) {
    if (props.empty()) return "";
    std::string out = R"(, "properties": [)";
    for (std::size_t i = 0; i < props.size(); ++i) out += (i ? ", " : "") + props[i];
    return out + "]";
}
// Takes the lower left and upper right corner in world units. The file wants the top left corner,
// hence y1: Rect(3, "CheckSpawEnemy", 10, 2, 11, 8) becomes x 320, y 128, width 32 and height 192.
std::string Rect(int id, const std::string& cls, double x0, double y0, double x1, double y1,
                 const std::vector<std::string>& props = {}) {
    return R"({"id": )" + std::to_string(id) + R"(, "type": ")" + cls + R"(", "x": )" + Px(x0) + R"(, "y": )" + PxY(y1) +
           R"(, "width": )" + Px(x1 - x0) + R"(, "height": )" + Px(y1 - y0) + Props(props) + "}";
}
std::string Point(int id, const std::string& cls, double x, double y, const std::vector<std::string>& props = {}) {
    return R"({"id": )" + std::to_string(id) + R"(, "type": ")" + cls + R"(", "point": true, "x": )" + Px(x) +
           R"(, "y": )" + PxY(y) + Props(props) + "}";
}

// Wraps the objects in a complete map and adds a spawn point and a floor, so that a test lists
// only what it is about. Ids 900 and 901 are taken by these two.
std::string Map(const std::vector<std::string>& objects) {
    std::vector<std::string> all = objects;
    all.push_back(Point(900, "SpawnPoint", 2, 3));
    all.push_back(Rect(901, "Ground", 0, 0, 60, 2));
    std::string list;
    for (std::size_t i = 0; i < all.size(); ++i) list += (i ? ",\n" : "") + all[i];
    // The camera bounds span the whole map, 0 to 60 and 0 to 12. They are also where an arena gets
    // its bottom and top when the lock gives none.
    return R"({"type": "map", "orientation": "orthogonal", "width": 60, "height": 12, "tilewidth": 32, "tileheight": 32,
               "properties": [)" +
           P("scene", "string", "\"WavesTest\"") + ", " + P("music", "string", "\"musicStage1\"") + ", " +
           P("cameraLeft", "float", "0") + ", " + P("cameraRight", "float", "60") + ", " + P("cameraBottom", "float", "0") +
           ", " + P("cameraTop", "float", "12") + R"(], "layers": [{"type": "objectgroup", "name": "Objects", "id": 1, "objects": [)" +
           list + "]}]}";
}

// Two ways: the first with a spawner per wave and a side wave, the second the last.
std::vector<std::string> TwoWays() {
    // Objects refer to each other in two ways: "boundary" and "subWay" hold object ids (4 and 8),
    // while "way" on a spawner holds the way's "number". Way 1 has its end turn in its second
    // wave, on object 7.
    return {
        Point(1, "Way", 1, 10, {Int("number", 1), ObjRef("boundary", 4), Int("wayDirection", 0)}),
        Point(2, "Way", 2, 10, {Int("number", 2), Flag("lastWay", true)}),
        Rect(3, "CheckSpawEnemy", 10, 2, 11, 8),
        Rect(4, "CheckSpawEnemy", 30, 2, 31, 8),
        Rect(5, "LockCamera", 14, 2, 34, 8),
        Point(6, "SpawEnemy", 26, 3,
              {Int("way", 1), Text("turn1", "3 EnemySpider, 2 EnemyShooter1 after 1.5 still hp 2"), P("turn1Start", "float", "0.5"),
               Flag("turn1Delay", false)}),
        Point(7, "SpawEnemy", 15, 3, {Int("way", 1), Int("wave", 2), Flag("isLeft", true), Text("turn1", "EnemySpider"),
                                      Text("turn2", "2 EnemySpiderCave"), Flag("turn2End", true)}),
        Rect(8, "SubWay", 20, 2, 21, 8),
        Point(9, "SpawEnemy", 24, 3, {ObjRef("subWay", 8), Text("turn1", "FeralGirl")}),
        Point(10, "SpawEnemy", 40, 3, {Int("way", 2), Text("turn1", "EnemyShooter2"), Flag("turn1End", true)}),
        Rect(11, "MissionComplete", 55, 2, 57, 5, {P("color", "color", "\"#ff40a040\"")}),
        Rect(12, "Decoration", 40, 2, 42, 6, {Int("decorWay", 1)}),
    };
}

class LevelProgressFileTest : public LevelProgressTest {
protected:
    // Parses and builds in the test's engine. The result is empty when either stage fails, with
    // the reason in error. The file name is made up and serves as the prefix of error messages.
    std::optional<LevelInfo> Build(const std::vector<std::string>& objects, std::string& error) {
        auto map = TiledMap::Parse(Map(objects), "Levels/test.tmj", error);
        if (!map) return std::nullopt;
        return LevelFile::Build(*engine, *map, error);
    }
};

TEST_F(LevelProgressFileTest, WaysSpawnersAndMarkersComeFromTheMap) {
    std::string error;
    auto info = Build(TwoWays(), error);
    ASSERT_TRUE(info) << error;
    ASSERT_EQ(info->ways.size(), 2u);
    const Way& one = info->ways[0];
    ASSERT_EQ(one.ArrFirstEnemy.size(), 1u);
    ASSERT_EQ(one.ArrTurnEnemy.size(), 1u);
    EXPECT_FALSE(one.LastWay);
    EXPECT_TRUE(info->ways[1].LastWay);
    // Object 4 is the next way's marker, so the end of way 1 is what makes the way onward
    // available.
    EXPECT_EQ(one.TriggerBoundary, info->Find(4)->object);

    SpawEnemy* first = one.ArrFirstEnemy[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), (Vec2{26.0f, 3.0f}));
    EXPECT_FALSE(first->isLeft);
    ASSERT_EQ(first->Turns.size(), 1u);
    const Turn& turn = first->Turns[0];
    EXPECT_FLOAT_EQ(turn.timeStartTurn, 0.5f);
    EXPECT_FALSE(turn.delay);
    EXPECT_FALSE(turn.isEndTurn);
    // The text "3 EnemySpider, 2 EnemyShooter1 after 1.5 still hp 2" splits at the comma into two
    // entries. Options apply to their own entry only: the spiders can move, while the gunners get
    // the wait, the standing still and the double health.
    ASSERT_EQ(turn.Enemy.size(), 2u);
    EXPECT_EQ(turn.Enemy[0].selectEnemy, NameEnemy::EnemySpider);
    EXPECT_EQ(turn.Enemy[0].number, 3);
    EXPECT_TRUE(turn.Enemy[0].canMove);
    EXPECT_EQ(turn.Enemy[1].selectEnemy, NameEnemy::EnemyShooter1);
    EXPECT_EQ(turn.Enemy[1].number, 2);
    EXPECT_FLOAT_EQ(turn.Enemy[1].timeSpaw, 1.5f);
    EXPECT_FALSE(turn.Enemy[1].canMove);
    EXPECT_FLOAT_EQ(turn.Enemy[1].percentHP, 2.0f);

    SpawEnemy* second = one.ArrTurnEnemy[0].Get();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isLeft);
    ASSERT_EQ(second->Turns.size(), 2u);
    EXPECT_TRUE(second->Turns[0].delay) << "turns wait a second first unless told not to";
    EXPECT_TRUE(second->Turns[1].isEndTurn);

    GameObject* side = info->Find(8)->object.Get();
    ASSERT_NE(side, nullptr);
    ASSERT_NE(side->GetComponent<SubWay>(), nullptr);
    // The spawner with "subWay" 8 is attached to this marker and not to a way, which is why way 1
    // has just one spawner per wave.
    EXPECT_EQ(side->GetComponent<SubWay>()->arrEnemys.size(), 1u);

    GameObject* lockMarker = info->Find(5)->object.Get();
    auto* lock = lockMarker->GetComponent<ProgressCameraLock>();
    ASSERT_NE(lock, nullptr);
    // Left and right come from the marker's own rectangle, 14 to 34. Its height, 2 to 8, is not
    // used for the arena.
    EXPECT_FLOAT_EQ(lock->left, 14.0f);
    EXPECT_FLOAT_EQ(lock->right, 34.0f);
    EXPECT_FLOAT_EQ(lock->bottom, 0.0f) << "the arena keeps the level's height unless told";
    EXPECT_FLOAT_EQ(lock->top, 12.0f);
    ASSERT_EQ(lock->walls.size(), 2u);
    ASSERT_NE(lock->walls[0].Get(), nullptr);
    EXPECT_FALSE(lock->walls[0].Get()->activeSelf()) << "the walls wait, switched off, for the lock";
    EXPECT_EQ(lock->walls[0].Get()->name(), "BoundaryLeft");
    EXPECT_EQ(info->doors.size(), 1u);
    // Indexed by way number: "decorWay" 1 lands in slot 1, which makes the list two long.
    ASSERT_EQ(info->decorWays.size(), 2u);
    EXPECT_EQ(info->decorWays[1], info->Find(12)->object);
}

// One refused level: a label for failure messages, the map objects, and a piece of text that the
// error must contain.
struct BadProgress {
    const char* name;
    std::vector<std::string> objects;
    const char* expected;
};

TEST_F(LevelProgressFileTest, ALevelWhoseWaysCouldNeverEndOrThatMisspellsThemIsRefused) {
    const std::vector<std::string> wayOne = {Point(1, "Way", 1, 10, {Int("number", 1)})};
    // Adds objects to a valid first way, so such a case differs from a loadable level only in what
    // it lists. Cases about the ways themselves write out their whole list.
    auto with = [&wayOne](std::vector<std::string> more) {
        std::vector<std::string> all = wayOne;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // Some entries break more than one rule. The one with wave 3 also lacks an end turn, yet its
    // message must name the "wave" property, so the order in which the loader checks matters here.
    const BadProgress cases[] = {
        {"an end turn of uncounted kinds only",
         with({Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Text("turn1", "2 FlyBomber, SmallWorm"), Flag("turn1End", true)})}),
         "object 6 (SpawEnemy): property \"turn1End\": this end turn spawns no kind that counts"},
        {"no end turn", with({Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Text("turn1", "EnemySpider")})}),
         "object 1 (Way): way 1 never ends"},
        {"a misspelt kind", with({Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Text("turn1", "3 EnemySpidr"), Flag("turn1End", true)})}),
         "property \"turn1\": entry 1 \"3 EnemySpidr\": unknown enemy kind \"EnemySpidr\" (did you mean \"EnemySpider\"?)"},
        {"an unknown option",
         with({Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Text("turn1", "EnemySpider fast"), Flag("turn1End", true)})}),
         "unknown word \"fast\""},
        {"a zero count", with({Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Text("turn1", "0 EnemySpider"), Flag("turn1End", true)})}),
         "the count must be 1 to 100"},
        {"a spawner of nothing", with({Point(6, "SpawEnemy", 20, 3, {Text("turn1", "EnemySpider"), Flag("turn1End", true)})}),
         "object 6 (SpawEnemy): belongs to nothing"},
        {"a way that is not there",
         with({Point(6, "SpawEnemy", 20, 3, {Int("way", 2), Text("turn1", "EnemySpider"), Flag("turn1End", true)})}),
         "property \"way\": there is no way 2"},
        {"a gap in the turns", with({Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Text("turn2", "EnemySpider"), Flag("turn2End", true)})}),
         "no property \"turn1\""},
        {"a gap in the ways",
         {Point(1, "Way", 1, 10, {Int("number", 2)}),
          Point(6, "SpawEnemy", 20, 3, {Int("way", 2), Text("turn1", "EnemySpider"), Flag("turn1End", true)})},
         "object 1 (Way): property \"number\": ways are numbered 1, 2, 3"},
        {"a last way without a first wave",
         {Point(1, "Way", 1, 10, {Int("number", 1), Flag("lastWay", true)}),
          Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Int("wave", 2), Text("turn1", "EnemySpider"), Flag("turn1End", true)})},
         "property \"lastWay\": the last way needs at least one spawner of its first wave"},
        {"a wave that is neither", with({Point(6, "SpawEnemy", 20, 3, {Int("way", 1), Int("wave", 3), Text("turn1", "EnemySpider")})}),
         "property \"wave\": must be 1"},
        {"a side wave on a non-marker",
         with({Point(6, "SpawEnemy", 20, 3, {ObjRef("subWay", 1), Text("turn1", "EnemySpider")})}),
         "property \"subWay\": must refer to an object of class SubWay"},
        {"a shaft ring of two",
         {Point(20, "Elevator", 30, 2, {Text("stops", "1")}),
          Rect(21, "ElevatorShaft", 25, 2, 35, 12, {ObjRef("elevator", 20), ObjRef("next", 22)}),
          Rect(22, "ElevatorShaft", 25, 12, 35, 22, {ObjRef("elevator", 20), ObjRef("next", 21)})},
         "a shaft needs a ring of at least three segments"},
        {"doors that do not match the stops", {Point(20, "Elevator", 30, 2, {Text("stops", "1, 2"), Text("doors", "1")})},
         "property \"doors\": gives 1 doors for 2 stops"},
    };
    for (const BadProgress& c : cases) {
        std::string error;
        // All cases share one engine, so a refused level must leave no objects behind, or the
        // following case would start in a half-built world.
        auto info = Build(c.objects, error);
        EXPECT_FALSE(info) << c.name;
        EXPECT_NE(error.find("Levels/test.tmj: "), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(world().Find("Level"), nullptr) << c.name << ": a refused file builds nothing";
    }
}

TEST_F(LevelProgressFileTest, AnElevatorSectionIsLinkedIntoOneRing) {
    std::string error;
    // The shaft runs 21 to 22 to 23 and back to 21, the smallest ring allowed. Its upper segments
    // lie above the 12-tile map and get negative pixel positions, which the loader must accept.
    auto info = Build({Point(1, "Way", 1, 10, {Int("number", 1), Flag("lastWay", true)}),
                       Point(6, "SpawEnemy", 28, 3, {Int("way", 1), Text("turn1", "EnemySpider"), Flag("turn1End", true)}),
                       Rect(19, "Boundary", 24, 0, 25, 12),
                       Point(20, "Elevator", 30, 2, {Text("stops", "2"), Text("doors", "3"), ObjRef("boundaryLeft", 19),
                                                     P("speed", "float", "3")}),
                       Rect(21, "ElevatorShaft", 25, 2, 35, 12, {ObjRef("elevator", 20), ObjRef("next", 22)}),
                       Rect(22, "ElevatorShaft", 25, 12, 35, 22, {ObjRef("elevator", 20), ObjRef("next", 23)}),
                       Rect(23, "ElevatorShaft", 25, 22, 35, 32, {ObjRef("elevator", 20), ObjRef("next", 21)}),
                       Rect(24, "ElevatorStart", 26, 2, 34, 5, {ObjRef("elevator", 20)}),
                       Rect(25, "ElevatorDoor", 25, 2, 26, 6, {Text("side", "left"), P("openY", "float", "4")})},
                      error);
    ASSERT_TRUE(info) << error;
    auto* car = info->Find(20)->object.Get()->GetComponent<Elevator>();
    ASSERT_NE(car, nullptr);
    // "stops" with the single entry 2 means one stop, reached after two floors. "doors" runs
    // parallel to it and gives door 3 for that stop.
    EXPECT_EQ(car->numberFloor, 1);
    EXPECT_EQ(car->numberFloorMove, std::vector<int>{2});
    EXPECT_EQ(car->stDirectionEnemy, std::vector<int>{3});
    EXPECT_EQ(car->boundaryLeft, info->Find(19)->object);
    auto* bottom = info->Find(21)->object.Get()->GetComponent<MoveElevatorFloor>();
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->floor2Active, info->Find(22)->object);
    // Height and speed are handed on to the segments: 10 from the rectangle, 2 to 12, and 3 from
    // the elevator object.
    EXPECT_FLOAT_EQ(bottom->floorHeight, 10.0f);
    EXPECT_FLOAT_EQ(bottom->speed, 3.0f);
    // The lowest segment's base, y = 2, less half its height of 10: there its top edge is level
    // with the base of the shaft.
    EXPECT_FLOAT_EQ(bottom->posMain, 2.0f - 5.0f);
}

}  // namespace
}  // namespace sv
