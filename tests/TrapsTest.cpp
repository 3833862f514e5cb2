// The traps, hazards, platforms and crates on their shipped templates and rigs, met by a
// stand-in player whose hit box records every message a trap sends; the pit check of the level
// builder on small maps; and the level's floor guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/BarrierScript.h"
#include "enemies/BoxWood.h"
#include "enemies/EnemyKinds.h"
#include "enemies/LevelFloorGuard.h"
#include "enemies/MoveToPos.h"
#include "enemies/PickupComponents.h"
#include "enemies/PitLedgeCheck.h"
#include "enemies/PlatformBreak.h"
#include "enemies/TrapDamage.h"
#include "enemies/TrapExp.h"
#include "enemies/TrapSlow.h"
#include "platform/Collider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteShape.h"
#include "platform/TemplateLibrary.h"
#include "platform/TiledMap.h"

namespace sv::enemytest {
namespace {

// What the traps hold the player with.
class HoldProbe : public Component {
public:
    std::string_view TypeName() const override { return "HoldProbe"; }
    // The table ties each message name to the method that answers it. It is static, so all probes
    // share the one built on the first call.
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&HoldProbe::TakeSlow>("TakeSlow"),
                                        Answer<&HoldProbe::TakeImmobile>("TakeImmobile")};
        return table;
    }
    // Values are appended rather than overwritten, so a test can check how many times a trap sent
    // the message as well as what it sent.
    void TakeSlow(int s) { slow.push_back(s); }
    void TakeImmobile(int s) { immobile.push_back(s); }
    std::vector<int> slow, immobile;
};

// Adds the trap and pickup pools to the enemy scene. A test calls Ready() for the floor and the
// player, puts a trap down with Place() and moves the player over it; what the trap sent is then
// read from hits and holds. A test with several cases calls TearDown() and SetUp() between them,
// and has to call Ready() and Place() again because the old objects belong to the old scene.
class TrapScene : public EnemyScene {
protected:
    void SetUp() override {
        EnemyScene::SetUp();
        RegisterPickupComponents(ComponentTypes::Global());
        for (const char* file : {"Pools/pickups", "Pools/traps"}) {
            auto text = engine->resources().ReadText(file);
            // ASSERT returns from SetUp, and when gtest itself called SetUp, the test body is then
            // skipped, so a missing or broken pool file shows up here and not as a trap that does
            // nothing.
            ASSERT_TRUE(text.has_value()) << file;
            std::string error;
            ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
        }
    }
    // The player stands far away until a test walks it in.
    void Ready() {
        Floor();
        Player(-30.0f);
        // The probe sits on the "HealPlayer" child, where the traps' messages arrive. The pointer
        // belongs to the current scene, so it has to be fetched anew after each SetUp().
        holds = &player->FindChild("HealPlayer")->AddComponent<HoldProbe>();
    }
    GameObject& Place(std::string_view name, Vec2 at = {}) {
        GameObject* o = engine->templates().Instantiate(name, at);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // In and out of the trap, a few frames each, as a player running across it.
    void WalkThrough(Vec2 at) {
        // The player is moved in one jump, and contacts are noticed as frames run: three frames
        // inside for the touch, then three far away so that it ends. Without the second part the
        // next walk would not count as a new touch.
        MovePlayer(at);
        Step(3);
        MovePlayer({-30.0f, 0.0f});
        Step(3);
    }
    HoldProbe* holds = nullptr;
};

TEST_F(TrapScene, TrapDamageIsTheSameInEveryMode) {
    for (std::string_view name : {"TrapDamage", "TrapSlow", "TrapExp", "TrapExpTime"}) {
        for (int mode : {1, 2, 3}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(mode));
            // Each pair of trap and mode gets a fresh scene, so neither earlier damage nor a spent
            // trap carries over.
            TearDown();
            SetUp();
            SetMode(mode);
            Ready();
            GameObject& trap = Place(name, {0.0f, 0.0f});
            // Read as soon as the trap is placed, before a frame has run, so any scaling by mode
            // applied later, at the start or at the bite, would show as a difference.
            const int base = trap.GetComponent<Traps>()->health;
            WalkThrough({0.0f, 0.0f});
            if (name == "TrapExpTime") WalkThrough({0.0f, 0.0f});  // lit by the first touch
            if (name == "TrapExpTime") {
                StepSeconds(1.0);  // the fuse's last window
                WalkThrough({0.0f, 0.0f});
            }
            // It has to be an ASSERT, because front() on an empty vector is undefined. Comparing
            // just the first entry leaves room for a trap that hits more than once over the
            // passes.
            ASSERT_FALSE(hits->damage.empty());
            EXPECT_EQ(hits->damage.front(), base);
        }
    }
}

// The jaw sends its slow and its bite on one touch whatever its kind, holds fast only when it
// immobilises, and is spent 1.5 s after it snapped.
TEST_F(TrapScene, TheJawSlowsBitesAndIsOffAfterOneAndAHalfSeconds) {
    struct JawCase {
        int stunType;
        bool holdsFast;
    };
    // Kinds 0 and 1 must not hold the player and kind 2 must; the slow and the bite are expected
    // of all three.
    for (const JawCase& c : {JawCase{0, false}, JawCase{1, false}, JawCase{2, true}}) {
        SCOPED_TRACE(c.stunType);
        TearDown();
        SetUp();
        Ready();
        GameObject& jaw = Place("TrapSlow");
        auto& trap = *jaw.GetComponent<TrapSlow>();
        trap.stunType = c.stunType;
        WalkThrough({0.0f, 0.0f});
        // Comparing whole vectors checks the count too: one pass must send exactly one slow,
        // carrying the trap's own time.
        EXPECT_EQ(holds->slow, std::vector<int>{trap.time});
        EXPECT_EQ(hits->damage, std::vector<int>{trap.health});
        EXPECT_EQ(holds->immobile.size(), c.holdsFast ? 1u : 0u);
        // Touched again while it closes: it bites again.
        WalkThrough({0.0f, 0.0f});
        EXPECT_EQ(hits->damage.size(), 2u);
        // The snap was at the first touch, and two passes of six frames have gone by since.
        // Waiting 0.3 s less than kSpentAfter leaves room for those frames, and the 0.3 s that
        // follow go past the limit.
        StepSeconds(TrapSlow::kSpentAfter - 0.3);
        EXPECT_TRUE(jaw.activeSelf());
        StepSeconds(0.3);
        EXPECT_FALSE(jaw.activeSelf());
    }
}

TEST_F(TrapScene, SpikesBiteOncePerPassAndFollowTheirCycle) {
    Ready();
    GameObject& spikes = Place("TrapDamage");
    auto& trap = *spikes.GetComponent<TrapDamage>();
    Collider2D* box = spikes.GetComponent<Collider2D>();
    Step(10);  // the spikes are up
    EXPECT_TRUE(box->enabled());
    // Standing in the spikes: one bite, then the box rests half a second.
    MovePlayer({0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(hits->damage.size(), 1u);
    // The bite switches the box off, which is why standing inside for three frames costs one hit
    // and not three.
    EXPECT_FALSE(box->enabled());
    MovePlayer({-30.0f, 0.0f});
    StepSeconds(TrapDamage::kRebite + 0.1);
    EXPECT_TRUE(box->enabled());
    // Up for 5 s, then down (box off) for 4 s, then up again.
    StepSeconds(trap.timeoff - TrapDamage::kRebite + 0.1);
    // timeoff is how long the spikes stay up. The waits so far add up to timeoff + 0.2 s and a few
    // frames, just into the phase when they are down and sttLaze is false.
    EXPECT_FALSE(trap.sttLaze);
    EXPECT_FALSE(box->enabled());
    WalkThrough({0.0f, 0.0f});
    EXPECT_EQ(hits->damage.size(), 1u);
    // timestart is the length of the down phase. The extra 0.2 s makes sure that the spikes have
    // come up again.
    StepSeconds(trap.timestart + 0.2);
    EXPECT_TRUE(trap.sttLaze);
    EXPECT_TRUE(box->enabled());
}

TEST_F(TrapScene, ABarrelShotToNothingBlowsUpOnceAndOneWalkedIntoBlowsUnderThePlayer) {
    Ready();
    GameObject& shot = Place("TrapExp", {5.0f, 0.0f});
    auto& barrel = *shot.GetComponent<TrapExp>();
    const int hp = barrel.healthTrap;
    // One point less than its health must leave the barrel standing, with its bar shrunk to 1 / hp
    // of the full width. The next hit of 5 is more than the point that is left.
    world().SendMessage(shot, "TakeDamage", MessageArg::Int(hp - 1), true);
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_EQ(shot.FindChild("HealthBar")->transform().localScale().x, 1.0f / static_cast<float>(hp));
    world().SendMessage(shot, "TakeDamage", MessageArg::Int(5), true);
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_TRUE(Logged("Die"));
    // The two ends are told apart by their effect: Explosion3 when shot to nothing, Explosion1
    // when walked into. The player is still at x -30 here, so the first blast must not have hurt
    // it.
    EXPECT_EQ(Spawned("ObjectPool", "Explosion3"), 1);
    EXPECT_TRUE(hits->damage.empty());

    Place("TrapExp", {0.0f, 0.0f});
    WalkThrough({0.0f, 0.0f});
    EXPECT_EQ(hits->damage.size(), 1u);
    EXPECT_EQ(Spawned("ObjectPool", "Explosion1"), 1);
    // gtest evaluates the streamed part only when the check fails, that is when problems has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TrapScene, TheBiteBoxCannotBiteAgainWithinItsRestAndScalesByMode) {
    SetMode(2);
    Ready();
    GameObject& box = Place("HealthBoxTrap");
    WalkThrough({0.0f, 0.0f});
    // The two waits bracket the rest between bites: a pass after 1.3 s must do nothing, and one
    // after another 0.3 s must bite again.
    StepSeconds(1.3);
    WalkThrough({0.0f, 0.0f});
    EXPECT_EQ(hits->damage, std::vector<int>{20});  // 10, doubled in Hard
    StepSeconds(0.3);
    WalkThrough({0.0f, 0.0f});
    EXPECT_EQ(hits->damage.size(), 2u);
    (void)box;
}

struct CrateCase {
    int damage;
    bool breaks;
};

TEST_F(TrapScene, ACrateBreaksAtOnceWhenHitPastItsHealthWithItsDrops) {
    // 10 and 9 mark the edge: damage equal to the crate's health breaks it, and one point less
    // does not. 25 checks that a hit far past it still gives the drops once.
    for (const CrateCase& c : {CrateCase{25, true}, CrateCase{10, true}, CrateCase{9, false}}) {
        SCOPED_TRACE(c.damage);
        TearDown();
        SetUp();
        Ready();
        GameObject& crate = Place("BoxWood", {4.0f, 0.0f});
        auto& wood = *crate.GetComponent<BoxWood>();
        Step();
        // Shot through its hit box, as a bullet reaches it.
        world().SendMessage(*crate.FindChild("HitBox"), "TakeDamage", MessageArg::Int(c.damage), true);
        EXPECT_EQ(crate.activeSelf(), !c.breaks);
        EXPECT_EQ(Spawned("Coin", "Coin"), c.breaks ? wood.numberCoin : 0);
        EXPECT_EQ(Spawned("ObjectPool", "ItemHealth"), c.breaks ? 1 : 0);
        EXPECT_EQ(Spawned("ObjectPool", wood.expBox), c.breaks ? 1 : 0);
        // The rest concerns a crate that survived: a hit tints its picture at once, before another
        // frame runs, and the default colour is back after kFlash.
        if (c.breaks) continue;
        SpriteShape& picture = *crate.FindChild(wood.box)->GetComponent<SpriteShape>();
        EXPECT_NE(picture.tint, Color{});
        StepSeconds(BoxWood::kFlash + 0.05);
        EXPECT_EQ(picture.tint, Color{});
    }
}

TEST_F(TrapScene, ACrateRestsOnWhatItStandsOnAndFallsWhenThatGoes) {
    Ready();
    // The ledge is centred at y 2.5 and 1 high, so its top is at 3, exactly where the crate is put
    // down.
    GameObject& ledge = Box("Ledge", CombatNames::Tags::Ground, LevelLayers::Ground, {10.0f, 2.5f}, {2.0f, 1.0f});
    GameObject& crate = Place("BoxWood", {10.0f, 3.0f});
    auto* body = crate.GetComponent<Rigidbody2D>();
    // Never seen yet: nothing moves it.
    auto& barrier = *crate.FindChild("Barrier")->GetComponent<BarrierScript>();
    // Called by hand to stand in for the crate coming into view. The crate is held until then, so
    // without this call the checks below would pass without testing whether it really rests on the
    // ledge.
    barrier.OnBecameVisible();
    StepSeconds(0.5);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(crate.transform().position().y, 3.0f, 0.01f);
    ledge.SetActive(false);
    StepSeconds(1.0);
    // From y 3 it has to drop by more than 2 units within the second. The body is dynamic just for
    // the fall and kinematic again once it has landed.
    EXPECT_LT(crate.transform().position().y, 1.0f);
    EXPECT_TRUE(body->isKinematic());  // landed on the floor
}

TEST_F(TrapScene, ABreakableLedgeShakesThenLetsThePlayerThroughAndGoes) {
    Ready();
    GameObject& ledge = Place("PlatformBreak", {0.0f, 3.0f});
    auto& breaker = *ledge.GetComponent<PlatformBreak>();
    Collider2D* solid = ledge.GetComponent<Collider2D>();
    // The player's body (tagged "Player") lands on top.
    player->SetTag(std::string(CombatNames::Tags::Player));
    // Without gravity the player stays where MovePlayer puts it, so it neither sinks onto the
    // ledge nor falls when the ledge opens.
    player->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic).SetGravityScale(0.0f);
    player->AddComponent<BoxCollider2D>(Vec2{0.5f, 1.0f}, Vec2{0.0f, 0.5f}, true);
    MovePlayer({0.0f, 3.05f});
    Step(2);
    EXPECT_TRUE(breaker.breaking);
    // Stopping 0.1 s short and then stepping 0.2 s puts timeBreak between the two checks. The
    // collider goes first; the object itself is switched off later.
    StepSeconds(breaker.timeBreak - 0.1);
    EXPECT_TRUE(solid->enabled());
    StepSeconds(0.2);
    EXPECT_FALSE(solid->enabled());
    StepSeconds(1.0);
    EXPECT_FALSE(ledge.activeSelf());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TrapScene, AMoverGoesToEachEndWithoutOvershootingAndTurns) {
    GameObject& platform = Place("MovingPlatform", {0.0f, 2.0f});
    auto& mover = *platform.GetComponent<MoveToPos>();
    mover.posRight = {2.0f, 0.0f};
    mover.speed = 3.0f;
    Step();
    // The largest x is tracked over all frames, because an overshoot corrected a frame later would
    // not show in the final position.
    float farthest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Step();
        farthest = std::max(farthest, platform.transform().position().x);
    }
    EXPECT_NEAR(farthest, 2.0f, 1e-4f);
    EXPECT_LT(platform.transform().position().x, 2.0f);  // on its way back
    EXPECT_TRUE(mover.isMoveLeft);
}

// A small map: ground with a pit from x 10 to 14, a spawner at x 4 facing the pit.
std::string PitMap(bool marker) {
    std::string objects =
        R"({"id":1,"type":"Abyss","x":320,"y":256,"width":128,"height":64},)"
        R"({"id":2,"type":"SpawEnemy","point":true,"x":128,"y":250,"width":0,"height":0})";
    // The marker covers x 300 to 316, just short of the pit's edge at 320, and its lower edge is
    // at 256, level with the pit's top. It thus stands on the ground where a walker coming from x
    // 128 would reach the pit.
    if (marker) objects += R"(,{"id":3,"type":"CanotJump","x":300,"y":224,"width":16,"height":32})";
    return R"({"type":"map","orientation":"orthogonal","width":40,"height":10,"tilewidth":32,"tileheight":32,)"
           R"("infinite":false,"layers":[{"id":1,"name":"O","type":"objectgroup","objects":[)" +
           objects + "]}]}";
}

TEST(PitLedgeCheckTest, AWalkerThatOutlivesAFallNeedsALedgeMarkerBeforeThePit) {
    struct LedgeCase {
        const char* kind;
        bool marker;
        bool refused;
    };
    // "Death" is tried both ways, which shows that the marker alone lifts the refusal. The last
    // two kinds are accepted without one.
    for (const LedgeCase& c : {LedgeCase{"Death", false, true}, LedgeCase{"Death", true, false},
                               LedgeCase{"Tank", false, true}, LedgeCase{"EnemySpider", false, false},
                               LedgeCase{"FlyWorm", false, false}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.marker ? " with a marker" : ""));
        std::string error;
        auto map = TiledMap::Parse(PitMap(c.marker), "pit.tmj", error);
        ASSERT_TRUE(map) << error;
        Turn turn;
        EnemySpaw entry;
        entry.templateName = c.kind;
        turn.Enemy.push_back(entry);
        const TiledMap::Object* spawner = map->FindObject(2);
        // An empty result means that the spawner is accepted; otherwise it holds the reason, which
        // must name the marker class that would solve it.
        auto refusal = PitLedgeCheck::Refusal(*map, *spawner, {turn});
        EXPECT_EQ(refusal.has_value(), c.refused) << refusal.value_or("");
        if (refusal) EXPECT_NE(refusal->find("CanotJump"), std::string::npos);
    }
}

TEST_F(TrapScene, WhatFallsOutOfTheLevelIsTakenOutAndAWaitingEnemyCountsForItsWay) {
    Ready();
    auto& guard = world().CreateObject("Guard").AddComponent<LevelFloorGuard>();
    guard.bottom = 0.0f;
    GameObject* spider = SpawnEnemy(CombatNames::Templates::EnemySpider, {20.0f, 0.5f});
    ASSERT_NE(spider, nullptr);
    // Sets the spider up as one of a wave, so that its removal has to be reported as a death. The
    // crate has no such tie and serves as the contrast.
    EnemyKinds::Global().SetUpSpawned(*spider, CombatNames::Templates::EnemySpider, WaveOrder{});
    GameObject& crate = Place("BoxWood", {25.0f, 0.0f});
    crate.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Step(2);
    crate.transform().SetPosition({25.0f, -40.0f});
    StepSeconds(1.0);
    EXPECT_TRUE(spider->activeSelf());
    // The crate counts as removed but not as a death of the way, and the spider, still above the
    // bottom, is left alone.
    EXPECT_EQ(guard.removed, 1);
    EXPECT_EQ(wayDeaths, 0);
    spider->transform().SetPosition({20.0f, -40.0f});
    StepSeconds(0.6);
    EXPECT_FALSE(spider->activeSelf());
    EXPECT_EQ(guard.removed, 2);
    // Of the two objects removed, just the spider was counted for its way. Without that count a
    // way waiting for its enemies to die would never be finished.
    EXPECT_EQ(guard.removedCounted, 1);
    EXPECT_EQ(wayDeaths, 1);
    EXPECT_TRUE(player->activeSelf());
}

}  // namespace
}  // namespace sv::enemytest
