// Local poolers, map streaming, effect lifetimes, objects kept across scenes, the dialog pop-up
// and the aim angles, on a real engine with templates written here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/BossMapState.h"
#include "core/CoreComponents.h"
#include "core/DestroyByTime.h"
#include "core/DestroyEffect.h"
#include "core/DontDestroyObject.h"
#include "core/EffectReattacher.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/LevelSession.h"
#include "core/NewObjectPoolerScript.h"
#include "core/PoolMap.h"
#include "core/SetObjPool.h"
#include "platform/BoxCollider2D.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr const char* kRock = R"({"name": "Rock"})";
// The engine steps 60 frames a second, so 0.5 seconds is 30 frames. The lifetime tests count their
// steps from this.
constexpr const char* kSpark = R"({"name": "Spark",
  "components": [{"type": "DestroyByTime", "settings": {"time": 0.5}}]})";
// The same timer as Spark, but userSetActive makes it switch the object off where an unpooled
// Spark would be destroyed.
constexpr const char* kSparkHidden = R"({"name": "SparkHidden",
  "components": [{"type": "DestroyByTime", "settings": {"time": 0.5, "userSetActive": true}}]})";
constexpr const char* kBurst = R"({"name": "Burst",
  "components": [{"type": "DestroyEffect", "settings": {"particlePool": true, "setTime": 0.5}}]})";
// A ground piece 12 units long that is followed by another ground piece.
constexpr const char* kGround = R"({"name": "Ground",
  "components": [{"type": "SetObjPool", "settings": {"sizeObj": 12, "numobj": 2}}]})";
constexpr const char* kWall = R"({"name": "Wall"})";

class CorePooling : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so engine must stay above world: the
    // reference is taken from an engine that already exists.
    CorePooling() : engine(MakeOptions()), world(engine.world()) {}

    // Static because it runs in the constructor's initializer list, before any member has been
    // built.
    static Engine::Options MakeOptions() {
        Engine::Options o;
        o.dataDir = "";
        o.resourcesDir = STORMVALE_RESOURCES;
        return o;
    }

    void SetUp() override {
        Log::SetStderrEnabled(false);
        CoreComponents::Register(ComponentTypes::Global());
        // Game state is static, so it is restored here and again in TearDown. A test neither
        // inherits values from an earlier one nor leaves its own behind.
        GameContext::RestoreStartValues();
        const std::pair<const char*, const char*> templates[] = {
            {"Rock", kRock},   {"Spark", kSpark},   {"SparkHidden", kSparkHidden},
            {"Burst", kBurst}, {"Ground", kGround}, {"Wall", kWall}};
        for (auto [name, text] : templates) {
            std::string error;
            ASSERT_TRUE(engine.templates().Add(name, text, error)) << error;
        }
    }

    void TearDown() override {
        GameContext::RestoreStartValues();
        Log::SetStderrEnabled(true);
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    // Only fills in the settings. The copies are made when the pooler starts on the next step, or
    // earlier if GetPooledObject is called first, so callers step once before they look at
    // Instances.
    NewObjectPoolerScript& MakePooler(const std::string& name, const std::string& templateName, int amount,
                                      bool grow = true) {
        GameObject& holder = world.CreateObject(name);
        auto& pooler = holder.AddComponent<NewObjectPoolerScript>();
        pooler.pooledObject = templateName;
        pooler.pooledAmout = amount;
        pooler.willGrow = grow;
        return pooler;
    }

    // A destroyed object stays in the world's list until destroys are flushed, so those already
    // marked are left out of the count.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects()) n += (!o->destroyPending() && o->name() == name) ? 1 : 0;
        return n;
    }

    Engine engine;
    World& world;
};

// ------------------------------------------------------------------ local poolers

TEST_F(CorePooling, PoolerMakesItsCopiesAtSceneStartAsSwitchedOffChildren) {
    NewObjectPoolerScript& pooler = MakePooler("Rocks", "Rock", 20);
    // The pooler makes itself current as soon as it is added, before any frame has run.
    EXPECT_EQ(NewObjectPoolerScript::current, &pooler);
    Steps(1);
    const std::vector<GameObject*> copies = pooler.Instances();
    ASSERT_EQ(copies.size(), 20u);
    for (GameObject* copy : copies) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), &pooler.gameObject());
    }
}

TEST_F(CorePooling, PoolerGrowsByOneOnlyWhenAllowed) {
    struct Case {
        bool willGrow;
        bool expectCopy;
        std::size_t sizeAfter;
    };
    // With all three copies in use, a fourth request makes one more and the size becomes 4. With
    // willGrow off it returns null and the size stays 3.
    for (const Case& c : {Case{true, true, 4}, Case{false, false, 3}}) {
        SCOPED_TRACE(c.willGrow ? "willGrow" : "fixed size");
        NewObjectPoolerScript& pooler = MakePooler("Shots", "Rock", 3, c.willGrow);
        Steps(1);
        for (int i = 0; i < 3; ++i) {
            GameObject* copy = pooler.GetPooledObject();
            ASSERT_NE(copy, nullptr);
            // A copy counts as taken only while it is switched on. Without this line every request
            // would return the same first copy and the pooler would never run out.
            copy->SetActive(true);
        }
        GameObject* extra = pooler.GetPooledObject();
        EXPECT_EQ(extra != nullptr, c.expectCopy);
        EXPECT_EQ(pooler.Instances().size(), c.sizeAfter);
        if (extra) {
            // The caller places and switches on what it is given.
            EXPECT_FALSE(extra->activeSelf());
            EXPECT_EQ(extra->parent(), &pooler.gameObject());
            EXPECT_EQ(pooler.Instances().back(), extra);
        }
        // Removes the pooler and lets a frame finish the destroy, so the next case does not start
        // beside another "Shots".
        world.Destroy(pooler.gameObject());
        Steps(1);
    }
}

TEST_F(CorePooling, AFreeCopyIsAnySwitchedOffOneInCreationOrder) {
    NewObjectPoolerScript& pooler = MakePooler("Shots", "Rock", 3, false);
    // Asked before the scene has started: the start copies are made then, not one extra.
    GameObject* first = pooler.GetPooledObject();
    ASSERT_EQ(pooler.Instances().size(), 3u);
    Steps(1);
    // The early request already made the three start copies, so the pooler's own start must not
    // make them a second time and end with six.
    EXPECT_EQ(pooler.Instances().size(), 3u);
    EXPECT_EQ(first, pooler.Instances()[0]);

    for (GameObject* copy : pooler.Instances()) copy->SetActive(true);
    EXPECT_EQ(pooler.GetPooledObject(), nullptr);
    // Switched off by itself, not handed back through the pooler: free again.
    pooler.Instances()[2]->SetActive(false);
    // Copy 2 was switched off before copy 1, yet copy 1 is handed out next. The search goes
    // through the copies from the oldest and does not remember the order in which they were freed.
    pooler.Instances()[1]->SetActive(false);
    EXPECT_EQ(pooler.GetPooledObject(), pooler.Instances()[1]);

    pooler.DeactivePool();
    for (GameObject* copy : pooler.Instances()) EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pooler.GetPooledObject(), pooler.Instances()[0]);

    // A copy someone destroyed drops out instead of being handed out.
    world.Destroy(*pooler.Instances()[0]);
    // Carries out the destroy without running a frame, so the check sees only the pooler's
    // handling of a lost copy.
    world.FlushDestroys();
    EXPECT_EQ(pooler.Instances().size(), 2u);
    EXPECT_NE(pooler.GetPooledObject(), nullptr);
}

// ------------------------------------------------------------------ map streaming

class CoreMapStreaming : public CorePooling {
protected:
    // Builds a map whose ground1 slot finds its pooler by name, so that pooler has to be a child
    // of the map object. The player and both services are in place before the first step, which
    // starts the map and makes the two ground copies.
    void SetUp() override {
        CorePooling::SetUp();
        GameObject& mapObject = world.CreateObject("PoolMap");
        map = &mapObject.AddComponent<PoolMap>();
        ground = &MakePooler("Ground1", "Ground", 2);
        ground->gameObject().SetParent(&mapObject);
        map->ground1.path = "Ground1";  // found among the map's children by name
        player = &world.CreateObject("Player");
        level.player = player;
        world.services().Register<LevelSession>(level);
        world.services().Register<BossMapState>(bossMap);
        Steps(1);
    }

    // The level controller names the player; the boss map says whether its boss is beaten.
    struct FakeLevel : LevelSession {
        GameObject* player = nullptr;
        GameObject* PlayerTransform() override { return player; }
    } level;
    struct FakeBossMap : BossMapState {
        bool victory = false;
        bool MapVictory() const override { return victory; }
    } bossMap;

    // A piece of kind 2, which the map resolves to ground1, with its follower 12 units on. Callers
    // run a step after this so that the piece has started before its visibility changes.
    SetObjPool& MakePiece(Vec2 at, bool background = false) {
        GameObject& o = world.CreateObject("Piece");
        o.transform().SetPosition(at);
        auto& piece = o.AddComponent<SetObjPool>();
        piece.sizeObj = 12.0f;
        piece.numobj = 2;
        piece.bgPool = background;
        return piece;
    }

    // The result follows the pooler's creation order. As the pooler hands out its oldest free copy
    // first, index 0 is the first piece laid and index 1 the second.
    std::vector<GameObject*> ActiveGround() const {
        std::vector<GameObject*> out;
        for (GameObject* copy : ground->Instances()) {
            if (copy->activeSelf()) out.push_back(copy);
        }
        return out;
    }

    // These point at objects owned by the world. They stop being valid once the map object or the
    // player is destroyed.
    PoolMap* map = nullptr;
    NewObjectPoolerScript* ground = nullptr;
    GameObject* player = nullptr;
};

TEST_F(CoreMapStreaming, FirstSightLaysTheNextPieceSizeObjToTheRightAfterATenthOfASecond) {
    SetObjPool& piece = MakePiece({3.0f, -1.0f});
    Steps(1);
    world.SetVisible(piece.gameObject(), true);
    EXPECT_TRUE(piece.setpoolObj);
    Steps(5);
    EXPECT_TRUE(ActiveGround().empty());
    Steps(2);
    ASSERT_EQ(ActiveGround().size(), 1u);
    GameObject* next = ActiveGround()[0];
    EXPECT_FLOAT_EQ(next->transform().position().x, 15.0f);
    EXPECT_FLOAT_EQ(next->transform().position().y, -1.0f);

    // Seen again while armed: nothing more is laid.
    world.SetVisible(piece.gameObject(), false);
    world.SetVisible(piece.gameObject(), true);
    Steps(10);
    EXPECT_EQ(ActiveGround().size(), 1u);

    // The laid piece in turn lays its own follower when the camera reaches it.
    world.SetVisible(*next, true);
    Steps(7);
    ASSERT_EQ(ActiveGround().size(), 2u);
    // The follower uses its own sizeObj of 12 from the template, so the next piece is at 15 + 12 =
    // 27.
    EXPECT_FLOAT_EQ(ActiveGround()[1]->transform().position().x, 27.0f);
}

// The kind numbers do not follow the order of the map's slots: kind 3 is centerground1 and kind 4
// is ground2. Kind 5 has no pooler, and neither do numbers outside 1 to 7, so callers must expect
// null.
TEST_F(CoreMapStreaming, KindsTableNamesThePoolerOfEachKind) {
    NewObjectPoolerScript* slots[7] = {};
    PoolMap::Slot* mapSlots[] = {&map->bg, &map->ground1, &map->ground2, &map->centerground1,
                                 &map->centerground3, &map->boxItem, &map->posBoxItem};
    for (int i = 0; i < 7; ++i) {
        // No copies are needed, since only the identity of the pooler is compared.
        slots[i] = &MakePooler("Pooler" + std::to_string(i), "Rock", 0);
        mapSlots[i]->Set(*slots[i]);
    }
    struct Case {
        int kind;
        NewObjectPoolerScript* expected;
    };
    const Case cases[] = {{1, slots[0]}, {2, slots[1]}, {3, slots[3]}, {4, slots[2]}, {5, nullptr},
                          {6, slots[4]}, {7, slots[6]}, {0, nullptr},  {8, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(SetObjPool::PoolerOfKind(*map, c.kind), c.expected);
    }
}

TEST_F(CoreMapStreaming, ABoxItemPieceComesReArmedWithAWallFiveUnitsOnAndNothingIsLaidWithoutAMap) {
    NewObjectPoolerScript& boxes = MakePooler("Boxes", "Ground", 1);
    map->posBoxItem.Set(boxes);
    Steps(1);
    // A reused box that stayed armed would ignore being seen and the map would end there. Laying
    // it has to clear the flag, which is checked below.
    boxes.Instances()[0]->GetComponent<SetObjPool>()->setpoolObj = true;  // left armed from its last use

    SetObjPool& piece = MakePiece({0.0f, 2.0f});
    piece.numobj = SetObjPool::kKindBoxItem;
    piece.wall = "Wall";
    Steps(1);
    world.SetVisible(piece.gameObject(), true);
    Steps(7);
    GameObject* box = boxes.Instances()[0];
    EXPECT_TRUE(box->activeSelf());
    // The box is laid sizeObj to the right, 0 + 12, while the wall stands at a fixed 0 + 5. Both
    // keep the piece's height of 2.
    EXPECT_FLOAT_EQ(box->transform().position().x, 12.0f);
    EXPECT_FALSE(box->GetComponent<SetObjPool>()->setpoolObj);
    GameObject* wall = world.Find("Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(wall->transform().position().y, 2.0f);

    // The map clears its static instance when it is destroyed, so pieces that outlive it find null
    // and not a dead object.
    world.Destroy(map->gameObject());
    Steps(1);
    EXPECT_EQ(PoolMap::instance, nullptr);
    SetObjPool& lonely = MakePiece({50.0f, 0.0f});
    Steps(1);
    world.SetVisible(lonely.gameObject(), true);
    Steps(10);  // no map, nothing laid, nothing fails
    // The piece arms itself when seen even though there is no map to lay a follower from.
    EXPECT_TRUE(lonely.setpoolObj);
}

// A piece that leaves the view counts as passed only if it is left of the player. Here floor and
// sky at x 0 are behind the player at 5, and ahead at 30 is not.
TEST_F(CoreMapStreaming, PiecesBehindThePlayerHideAndBackgroundStaysUntilTwentyUnitsBehind) {
    SetObjPool& floor = MakePiece({0.0f, 0.0f});
    SetObjPool& sky = MakePiece({0.0f, 5.0f}, true);
    SetObjPool& ahead = MakePiece({30.0f, 0.0f});
    for (SetObjPool* p : {&floor, &sky, &ahead}) p->setpoolObj = true;
    player->transform().SetPosition({5.0f, 0.0f});
    Steps(1);
    for (SetObjPool* p : {&floor, &sky, &ahead}) world.SetVisible(p->gameObject(), false);
    EXPECT_FALSE(floor.setpoolObj);  // re-armed at once
    EXPECT_TRUE(sky.setpoolObj);     // background waits until it is really gone
    EXPECT_TRUE(ahead.setpoolObj);   // right of the player: untouched
    // Hiding is delayed by the same 0.1 seconds as laying, so 7 steps are enough for the floor to
    // go.
    Steps(7);
    EXPECT_FALSE(floor.gameObject().activeSelf());
    EXPECT_TRUE(ahead.gameObject().activeSelf());
    // checkendCam marks a background piece that is out of view and now compares its distance to
    // the player every frame.
    EXPECT_TRUE(sky.checkendCam);

    // Player x by frame, and whether the background piece at x 0 is still shown after it.
    struct Row {
        float playerX;
        bool shown;
    };
    // The limit is strict: at exactly 20 units the piece is still shown, and at 20.5 it is hidden.
    for (const Row& r : {Row{10.0f, true}, Row{19.9f, true}, Row{20.0f, true}, Row{20.5f, false}}) {
        player->transform().SetPosition({r.playerX, 0.0f});
        Steps(1);
        EXPECT_EQ(sky.gameObject().activeSelf(), r.shown) << "player at " << r.playerX;
    }
    // Hiding clears both flags, so the piece starts fresh when it is used again.
    EXPECT_FALSE(sky.setpoolObj);
    EXPECT_FALSE(sky.checkendCam);

    // A piece switched off while out of sight is re-armed (a background one is not).
    SetObjPool& stored = MakePiece({-40.0f, 0.0f});
    SetObjPool& storedSky = MakePiece({-40.0f, 5.0f}, true);
    stored.setpoolObj = storedSky.setpoolObj = true;
    // Visibility changes still reach a switched-off object. The player is at 20.5 by now, so both
    // pieces at x -40 are behind.
    stored.gameObject().SetActive(false);
    storedSky.gameObject().SetActive(false);
    world.SetVisible(stored.gameObject(), false);
    world.SetVisible(storedSky.gameObject(), false);
    EXPECT_FALSE(stored.setpoolObj);
    EXPECT_TRUE(storedSky.setpoolObj);
}

// The player at x 40 is well past the arena piece at 0, so it would normally be hidden. Victory
// only prevents the hiding: the piece is re-armed in both rounds.
TEST_F(CoreMapStreaming, BossMapPiecesStayOnceTheBossIsBeaten) {
    bool& victory = bossMap.victory;
    player->transform().SetPosition({40.0f, 0.0f});
    for (bool beaten : {false, true}) {
        victory = beaten;
        SetObjPool& arena = MakePiece({0.0f, 0.0f});
        arena.poolMapBoss = true;
        arena.setpoolObj = true;
        Steps(1);
        world.SetVisible(arena.gameObject(), false);
        Steps(7);
        EXPECT_EQ(arena.gameObject().activeSelf(), beaten) << (beaten ? "beaten" : "fighting");
        EXPECT_FALSE(arena.setpoolObj);
    }
}

// Pieces reach the player only through LevelSession, although a Player object still exists in the
// world. At x -100 with checkendCam set, this piece would otherwise be hidden by the distance
// check alone.
TEST_F(CoreMapStreaming, WithoutALevelControllerPiecesNeverHide) {
    world.services().Unregister<LevelSession>(level);
    SetObjPool& piece = MakePiece({-100.0f, 0.0f}, true);
    piece.checkendCam = true;
    Steps(3);
    world.SetVisible(piece.gameObject(), false);
    Steps(10);
    EXPECT_TRUE(piece.gameObject().activeSelf());
}

// ------------------------------------------------------------------ effect lifetimes

TEST_F(CorePooling, DestroyByTimeReturnsAPooledEffectAfterItsTimeEverySpawn) {
    // One copy in the pool means the second round gets the same object back, so it also proves
    // that the timer restarts on each spawn.
    engine.pools().Configure({{"ObjectPool", "Spark", 1}});
    for (int spawn = 0; spawn < 2; ++spawn) {
        SCOPED_TRACE(spawn);
        GameObject* spark = GameUtil::objectPoolSpawn(world, "Spark", {1.0f, 2.0f}, 0.0f);
        ASSERT_NE(spark, nullptr);
        EXPECT_FLOAT_EQ(spark->transform().position().y, 2.0f);
        // Its timer starts on its first frame, one after the spawn: 0.5 s is 30 frames from there.
        Steps(30);
        EXPECT_TRUE(spark->activeSelf());
        Steps(1);
        EXPECT_FALSE(spark->activeSelf());
        EXPECT_EQ(engine.pools().CountFree("ObjectPool", "Spark"), 1);
        // needDestroy has to survive the trip through the pool, or the next spawn would never be
        // returned.
        EXPECT_TRUE(spark->GetComponent<DestroyByTime>()->needDestroy);
    }
}

// The first timer would run out 31 frames after the first spawn. Since 10 + 5 = 15 frames pass
// before the second spawn, a timer that survived the return would switch the effect off 16 frames
// into its second life, well before the 30 checked here.
TEST_F(CorePooling, DestroyByTimeStartsAFreshTimerAfterAnEarlyReturn) {
    engine.pools().Configure({{"ObjectPool", "Spark", 1}});
    GameObject* spark = GameUtil::objectPoolSpawn(world, "Spark", {}, 0.0f);
    ASSERT_NE(spark, nullptr);
    Steps(10);
    GameUtil::ObjectPoolDespawn(*spark);  // hit something before its time ran out
    Steps(5);
    ASSERT_EQ(GameUtil::objectPoolSpawn(world, "Spark", {}, 0.0f), spark);
    Steps(30);
    EXPECT_TRUE(spark->activeSelf());
    Steps(1);
    EXPECT_FALSE(spark->activeSelf());
}

// Without a pool to go back to, Spark is destroyed when its time is up, while SparkHidden stays in
// the world switched off.
TEST_F(CorePooling, DestroyByTimeDestroysAnUnpooledEffectOrOnlyHidesIt) {
    GameObject* loose = engine.templates().Instantiate("Spark", {});
    GameObject* hidden = engine.templates().Instantiate("SparkHidden", {});
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(hidden, nullptr);
    // A handle gives null once its object is gone. The raw pointer could not be tested after the
    // destroy.
    const ObjectHandle looseHandle = loose->handle();
    const ObjectHandle hiddenHandle = hidden->handle();
    Steps(31);
    EXPECT_EQ(looseHandle.Get(), nullptr);
    ASSERT_NE(hiddenHandle.Get(), nullptr);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(CorePooling, DestroyEffectGoesBackToEffectPoolAndItsHitBoxWorksOnEveryShowing) {
    engine.pools().Configure({{"EffectPool", "Burst", 1}});
    GameObject* burst = GameUtil::objectPoolSpawn(world, "EffectPool", "Burst", {}, 0.0f);
    ASSERT_NE(burst, nullptr);
    Steps(31);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(engine.pools().CountFree("EffectPool", "Burst"), 1);

    // A healing burst whose box is a hit area for its first tenth of a second.
    auto& box = burst->AddComponent<BoxCollider2D>();
    auto* effect = burst->GetComponent<DestroyEffect>();
    effect->healthBox = true;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_EQ(GameUtil::objectPoolSpawn(world, "EffectPool", "Burst", {}, 0.0f), burst);
        EXPECT_TRUE(box.enabled());
        // The hit area closes after 0.1 seconds, long before the effect's own 0.5 seconds are
        // over. It has to open again on the second showing, when the copy comes back with its box
        // disabled.
        Steps(7);
        EXPECT_FALSE(box.enabled());
        // Ends the showing early and frees the only copy. Without it the next spawn of the loop
        // could not return burst.
        effect->DisableObj();
        EXPECT_FALSE(burst->activeSelf());
    }
}

TEST_F(CorePooling, ReattacherPutsTheEffectBackUnderItsPlayer) {
    GameObject& player = world.CreateObject("Player");
    player.transform().SetPosition({4.0f, 1.0f});
    GameObject& wave = world.CreateObject("Wave", &player);
    auto& reattacher = wave.AddComponent<EffectReattacher>();
    wave.SetParent(nullptr);
    wave.transform().SetPosition({30.0f, 1.0f});
    // The wave is loose and far away at this point. Putting it back means three things: parent
    // set, position moved to the player's x of 4, and object switched off.
    reattacher.DisableObj();
    EXPECT_EQ(wave.parent(), &player);
    EXPECT_FLOAT_EQ(wave.transform().position().x, 4.0f);
    EXPECT_FALSE(wave.activeSelf());
}

// ------------------------------------------------------------------ kept across scenes

TEST_F(CorePooling, DontDestroyObjectKeepsTheFirstAndRemovesLaterDuplicates) {
    // Both scenes build the same two objects. Scenery is the control: it goes with its scene, so
    // its count stays at one, while Keeper has to stay at one by removing the newcomer.
    auto keeperScene = [](Engine& e) {
        e.world().CreateObject("Keeper").AddComponent<DontDestroyObject>();
        e.world().CreateObject("Scenery");
    };
    engine.scenes().Register("KeepA", keeperScene);
    engine.scenes().Register("KeepB", keeperScene);

    ASSERT_TRUE(engine.scenes().Load("KeepA"));
    Steps(2);
    GameObject* first = world.Find("Keeper");
    ASSERT_NE(first, nullptr);
    const ObjectHandle kept = first->handle();
    EXPECT_TRUE(DontDestroyObject::created);

    for (const char* next : {"KeepB", "KeepA"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(engine.scenes().Load(next));
        Steps(3);
        EXPECT_EQ(CountNamed("Keeper"), 1);
        EXPECT_EQ(CountNamed("Scenery"), 1);
        // The count alone would also pass if the new Keeper had replaced the old one. The handle
        // shows that the first one survived.
        EXPECT_EQ(world.Find("Keeper"), kept.Get());
    }

    // Once the kept object is gone, the next one made is kept instead of removing itself.
    world.Destroy(*kept.Get());
    Steps(1);
    // The static flag must fall with the kept object. If it stayed true, every later Keeper would
    // take itself for a duplicate and none would remain.
    EXPECT_FALSE(DontDestroyObject::created);
    ASSERT_TRUE(engine.scenes().Load("KeepB"));
    Steps(2);
    EXPECT_EQ(CountNamed("Keeper"), 1);
}

// ------------------------------------------------------------------ dialogs and angles

TEST_F(CorePooling, DialogsPopUpOnRealTimeAndAReShowOutlivesAClosingTween) {
    GameObject& dialog = world.CreateObject("DialogRevive");
    dialog.SetActive(false);
    // Stops scaled time, as in a paused game. The pop-up tweens must run on real time or the
    // dialog would never open or close.
    world.SetTimeScale(0.0f);

    GameUtil::ShowDialog(dialog);
    EXPECT_TRUE(GameContext::isPause);
    EXPECT_TRUE(GameContext::isShowDialog);
    EXPECT_TRUE(dialog.activeSelf());
    Steps(13);
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 1.0f);

    GameUtil::HideDialog(dialog);
    // Closing happens in two stages: isShowDialog drops at once, but the game stays paused and the
    // dialog active until the tween has shrunk it to 0.01.
    EXPECT_FALSE(GameContext::isShowDialog);
    EXPECT_TRUE(GameContext::isPause);
    Steps(13);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_FALSE(GameContext::isPause);
    EXPECT_NEAR(dialog.transform().localScale().x, 0.01f, 1e-4f);

    GameUtil::ShowDialog(dialog);
    Steps(13);
    GameUtil::HideDialog(dialog);
    Steps(5);
    GameUtil::ShowDialog(dialog);  // opened again before the close finished
    // Longer than the 13 steps a close needs. If the interrupted close still ran to its end, it
    // would switch the reopened dialog off and lift the pause.
    Steps(20);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_TRUE(GameContext::isPause);
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 1.0f);
}

// AngleInDeg is the usual signed angle from the x axis. getAngleBetweenTwoVector has the same
// size, but its sign depends only on x: positive if from is left of to, otherwise negative. From
// {2, 3} to {3, 2} the first gives -45 and the second 45.
TEST_F(CorePooling, AimAngles) {
    struct Case {
        Vec2 from, to;
        float deg;       // AngleInDeg
        float unsigned_; // getAngleBetweenTwoVector
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 0.0f, 0.0f},
        {{0, 0}, {1, 1}, 45.0f, 45.0f},
        {{0, 0}, {0, 1}, 90.0f, -90.0f},  // not left of the target: negative
        {{0, 0}, {-1, 0}, 180.0f, -180.0f},
        {{0, 0}, {-1, -1}, -135.0f, -135.0f},
        {{2, 3}, {3, 2}, -45.0f, 45.0f},
        {{0, 0}, {0, -1}, -90.0f, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        EXPECT_NEAR(GameUtil::AngleInDeg(c.from, c.to), c.deg, 1e-4f);
        EXPECT_NEAR(GameUtil::AngleInRad(c.from, c.to), c.deg * 3.14159265f / 180.0f, 1e-5f);
        EXPECT_NEAR(GameUtil::getAngleBetweenTwoVector(c.from, c.to), c.unsigned_, 1e-4f);
    }
    // A plain atan2 with a y of minus zero and a negative x gives -180. The result has to be 180,
    // the same as for an ordinary zero.
    EXPECT_FLOAT_EQ(GameUtil::AngleInDeg({0, 0}, {-1.0f, -0.0f}), 180.0f);
    const float same = GameUtil::getAngleBetweenTwoVector({1, 1}, {1, 1});
    EXPECT_EQ(same, 0.0f);
    // Equal points are not left of each other, so the zero angle takes the negative sign. Minus
    // zero compares equal to zero, so only the sign bit shows it.
    EXPECT_TRUE(std::signbit(same));
}

}  // namespace
}  // namespace sv
