// Pickups and power items in a real engine with the shipped templates and pools: coins paid once
// and not in the try room, the power-item spawner's chance and places, carriers releasing the
// crate of their letter once, the crates' Plus look, the mini-shop crate opening its shop once.
//
//        camera view: x -8.9 .. 8.9, y -5 .. 5
//   +-----------------------------------------+
//   |            [hit box]   o coin           |   carriers fly in 3 units beyond an edge
//   |                                         |
//   |=========================================|   ground, top at y = 0
//   +-----------------------------------------+
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/CacheGame.h"
#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "enemies/DromeItem.h"
#include "enemies/ItemBullet.h"
#include "enemies/ItemCoin.h"
#include "enemies/ItemSupport.h"
#include "enemies/MoveItemPower.h"
#include "enemies/PickupComponents.h"
#include "ServiceProbes.h"
#include "enemies/PickupLayers.h"
#include "enemies/SpawnItemPowerUp.h"
#include "level/GameScreenManager.h"
#include "core/LevelLayers.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera2D.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "player/PlayerComponents.h"

namespace sv {
namespace {

using Names = CombatNames;
using G = GameScreenManager;

// The player's root object as the pickups see it: it hears the auto-aim reset and the heal.
class PlayerProbe : public Component {
public:
    std::string_view TypeName() const override { return "PlayerProbe"; }
    // SendMessage reaches a component by method name, so the strings in this table must match what
    // the pickups send. The table is static, so one copy serves each probe.
    const MessageTable& Messages() const override {
        static const MessageTable table{Answer<&PlayerProbe::FindNextTargetNow>("FindNextTargetNow"),
                                        Answer<&PlayerProbe::AddHealth>("AddHealth")};
        return table;
    }
    // Counted rather than flagged, so a test can tell one request for a new target from two.
    void FindNextTargetNow() { ++findNextTarget; }
    // Keeps each amount in order, so a pack that healed twice would show as two entries instead of
    // one larger sum.
    void AddHealth(int n) { healed.push_back(n); }

    int findNextTarget = 0;
    std::vector<int> healed;
};

// Gives each test its own engine with the level and pickup pools, a camera at the origin, a
// ground, a player who only listens and a level controller. GameContext and GunConfig are static
// and outlive the engine, so SetUp and TearDown both put them back to their start values.
class Pickups : public ::testing::Test {
protected:
    // The component registry is global, so it is filled once for the suite, before a template or
    // pool first needs to build these types.
    static void SetUpTestSuite() {
        RegisterEngineComponents(ComponentTypes::Global());
        RegisterPlayerProjectileComponents(ComponentTypes::Global());
        RegisterPickupComponents(ComponentTypes::Global());
    }

    // An ASSERT that fails here leaves SetUp early; gtest then skips the test body but still runs
    // TearDown. Log capture starts before the engine is built, so complaints during loading are
    // heard too.
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Info) problems.emplace_back(line);
        });
        GameContext::RestoreStartValues();
        GunConfig::RestoreStartValues();
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        // The layers are registered with this engine's physics before the ground and the hit boxes
        // are put on them.
        LevelLayers::Register(engine->physics());
        for (const char* file : {"Pools/level", "Pools/pickups"}) {
            auto text = engine->resources().ReadText(file);
            ASSERT_TRUE(text.has_value()) << file;
            std::string error;
            ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
        }
        camera = &world().CreateObject("Main Camera");
        // Half the height of the view: with the camera at the origin, y runs from -5 to 5. Tests
        // use x = 30 or x = 100 as places well out of view.
        camera->AddComponent<Camera2D>().orthographicSize = 5.0f;

        GameObject& ground = world().CreateObject("Ground");
        ground.SetTag(std::string(Names::Tags::Ground));
        ground.SetLayer(LevelLayers::Ground);
        // The box is 1 high, so a centre at -0.5 puts its top at y = 0. With a width of 80 it ends
        // at x = -40 and x = 40, which leaves nothing under an object at x = 100.
        ground.transform().SetPosition({0.0f, -0.5f});
        ground.AddComponent<BoxCollider2D>(Vec2{80.0f, 1.0f});

        player = &world().CreateObject("Player");
        player->SetTag(std::string(Names::Tags::Player));
        // The player object has no collider here and stands out of view; contact with pickups
        // comes from the separate boxes made by HitBox.
        player->transform().SetPosition({-40.0f, 0.0f});
        probe = &player->AddComponent<PlayerProbe>();

        GameObject& controller = world().CreateObject("GameScreenManager");
        level = &controller.AddComponent<G>();
        level->ListGuns = {{G::Gun_M, 0, "M"}, {G::Gun_S, 0, "S"}, {G::Gun_F, 0, "F"},
                           {G::Gun_C, 0, "C"}, {G::Gun_L, 0, "L"}, {G::Gun_H, 0, "H"}};
        level->playerTransform = player->handle();
        // One frame lets the scene start up. What was logged until then is dropped, so a test
        // judges just the complaints it causes itself.
        Steps(1);
        problems.clear();
    }

    void TearDown() override {
        // The shop test registers probes that are locals of its body, and they are gone by the
        // time TearDown runs. The registrations are cleared before the engine is taken down, so
        // nothing can call them then.
        if (engine) world().services().Clear();
        engine.reset();
        GameContext::RestoreStartValues();
        GunConfig::RestoreStartValues();
        // The capture function holds a pointer to this fixture, so it has to be removed before the
        // fixture is destroyed.
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    World& world() { return engine->world(); }
    // One step is one frame of a 60th of a second, so 30 steps are half a second of play.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }

    // The player's hit box, alone on its layer as in the character templates.
    GameObject& HitBox(Vec2 at, Vec2 size = {0.6f, 1.5f}) {
        GameObject& o = world().CreateObject("HealPlayer");
        o.SetTag(std::string(Names::Tags::HealPlayer));
        o.SetLayer(LevelLayers::PlayerHitBox);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider2D>(size, Vec2{}, true);
        return o;
    }
    // Builds directly from the template instead of taking an instance from a pool. Returns what
    // Instantiate gives, which callers check for null.
    GameObject* Make(std::string_view name, Vec2 at) { return engine->templates().Instantiate(name, at); }
    // A carrier with a chosen letter, ready to be shot or targeted; null if the template cannot be
    // built. The letter is set before the carrier's first frame.
    GameObject* Carrier(std::string_view letter, Vec2 at) {
        GameObject* c = Make("ItemPower", at);
        if (!c) return nullptr;
        c->GetComponent<DromeItem>()->itemBullet = std::string(letter);
        c->GetComponent<MoveItemPower>()->SetEnabled(false);  // held still where the test puts it
        return c;
    }
    // The ammunition crates lying in the level, by gun.
    std::vector<int> CratesOut() const {
        std::vector<int> guns;
        for (const auto& o : engine->world().objects()) {
            // A pooled object that has been put back is switched off rather than destroyed, so
            // both states are left out; otherwise a returned crate would still count as lying in
            // the level.
            if (o->destroyPending() || !o->activeInHierarchy()) continue;
            if (auto* item = o->GetComponent<ItemBullet>()) guns.push_back(item->bulletID);
        }
        return guns;
    }
    // Uses the same filter as CratesOut. Callers compare the count before and after a spawn, so
    // carriers left from earlier rolls do not matter.
    int CarriersOut() const {
        int n = 0;
        for (const auto& o : engine->world().objects()) {
            if (!o->destroyPending() && o->activeInHierarchy() && o->GetComponent<DromeItem>()) ++n;
        }
        return n;
    }
    int Blasts(std::string_view name) const { return engine->pools().CountSpawned(Names::Pools::ObjectPool, name); }
    // A player's bullet from the pool. Placed on top of its target, it hits during the next step,
    // which lets a test land two hits in the same frame.
    GameObject* Bullet(Vec2 at) { return engine->pools().Spawn(Names::Pools::ObjectPool, Names::Templates::BulletM, at); }

    std::unique_ptr<Engine> engine;
    GameObject* camera = nullptr;
    GameObject* player = nullptr;
    PlayerProbe* probe = nullptr;
    G* level = nullptr;
    std::vector<std::string> problems;  // warnings and errors
};

TEST_F(Pickups, EveryShippedPickupTemplateBuildsAndDrawsWithoutComplaint) {
    const char* names[] = {"Coin", "CoinLeft", "CoinRight", "ItemHealth", "ItemBullet S", "ItemBullet F",
                           "ItemBullet C", "ItemBullet L", "ItemBullet H", "ItemPower", "ItemPowerRise",
                           "ItemSupport"};
    // Twelve objects 1.2 apart run from x = -7 to x = 6.2, so the whole row is inside the view and
    // takes part in the render below.
    float x = -7.0f;
    for (const char* name : names) {
        EXPECT_NE(Make(name, {x, 3.0f}), nullptr) << name;
        x += 1.2f;
    }
    for (std::string_view coin : {Names::Templates::CoinCenter, Names::Templates::CoinLeft, Names::Templates::CoinRight}) {
        EXPECT_GT(engine->pools().CountFree(Names::Pools::Coin, coin), 0) << coin;
    }
    // Half a second passes before drawing, so problems from starting up, animating and moving are
    // caught as well as those from building.
    Steps(30);
    engine->renderer().Render(world());
    // Each captured line becomes a failure of its own, so one run reports the full list instead of
    // stopping at the first.
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

TEST_F(Pickups, ACoinJumpsOutTheFirstTimeItIsSeenAndOnlyThen) {
    GameObject* coin = engine->pools().Spawn(Names::Pools::Coin, Names::Templates::CoinCenter, {0.0f, 1.0f});
    ASSERT_NE(coin, nullptr);
    auto* body = coin->GetComponent<Rigidbody2D>();
    auto* look = coin->GetComponent<FrameAnimator>();
    Steps(3);  // seen at the end of the first frame, pushed in the next physics step
    const Vec2 v = body->velocity();
    // The bounds are a push acting for one 60th of a second: sideways from -1 up to but not
    // including 1, upwards from 200 / 60 = 3.33 to 350 / 60 = 5.83. The 0.5 taken off the lower
    // bound leaves room for gravity in the steps before the reading.
    EXPECT_GE(v.x, -60.0f / 60.0f);
    EXPECT_LT(v.x, 60.0f / 60.0f);
    EXPECT_GT(v.y, 200.0f / 60.0f - 0.5f) << "the launch push lifts it";
    EXPECT_LE(v.y, 350.0f / 60.0f);
    EXPECT_NE(look->currentState(), "New State") << "one of the three spins started";

    Steps(180);  // landed and settled
    // Fatal on purpose: the later check that the coin was not launched again means something only
    // if it was at rest before the camera moved.
    ASSERT_LT(std::abs(body->velocity().y), 0.1f);
    // One frame with the camera far away makes the coin unseen, and the next brings it back, which
    // is what triggers the second sighting.
    camera->transform().SetPosition({100.0f, 0.0f});
    Steps(1);
    camera->transform().SetPosition({0.0f, 0.0f});
    Steps(1);
    // This frame falls between the animator's reset and the choice of a new spin, so the start
    // state is visible here and has to be gone two frames later.
    EXPECT_EQ(look->currentState(), "New State") << "back in view: the spin starts again";
    Steps(2);
    EXPECT_LT(std::abs(body->velocity().y), 0.1f) << "but it is not launched a second time";
    EXPECT_NE(look->currentState(), "New State");
}

// A coin laid over a pit far ahead used to drop out of the level before the player got there.
TEST_F(Pickups, ACoinOutOfViewHangsWhereItWasPutUntilItIsSeen) {
    GameObject* coin = engine->pools().Spawn(Names::Pools::Coin, Names::Templates::CoinCenter, {100.0f, 1.0f});
    ASSERT_NE(coin, nullptr);
    auto* body = coin->GetComponent<Rigidbody2D>();
    // Four seconds, long enough for a falling coin to be far below its starting height of 1.
    Steps(240);
    EXPECT_NEAR(coin->transform().position().y, 1.0f, 1e-3f) << "nothing below it, yet unseen it does not fall";
    EXPECT_FALSE(coin->GetComponent<ItemCoin>()->flag);
    camera->transform().SetPosition({100.0f, 0.0f});
    Steps(3);
    EXPECT_GT(body->velocity().y, 1.0f) << "seen: it jumps out";
    // Two seconds on, the coin is below y = 0, where the ground's top would be if the ground
    // reached this far.
    Steps(120);
    EXPECT_LT(coin->transform().position().y, 0.0f) << "and then falls as any coin";
}

// Runs the same pickup in the level and in the try room. Both passes must collect the coin, pop it
// up and return it to the pool; just the payment differs, 10 against 0.
TEST_F(Pickups, ACoinIsPaidOnceThoughTwoHitBoxesMeetItAndItFliesOffBackToItsPool) {
    struct Case {
        bool tryRoom;
        int paid;
    };
    for (const Case& c : {Case{false, 10}, Case{true, 0}}) {
        SCOPED_TRACE(c.tryRoom ? "try room" : "level");
        GameContext::isTryRoom = c.tryRoom;
        // A known balance makes the total exact: 110 after the level pass, 100 after the try room.
        // Both passes share one level controller, so its earnings are also set back.
        CacheGame::SaveCoin(100);
        level->coinEarned = 0;
        // Two overlapping hit boxes the coin is inside at once, the taller one also covering its
        // whole fly-off, so it keeps meeting the player while it pops up.
        GameObject& a = HitBox({0.0f, 1.0f});
        GameObject& b = HitBox({0.0f, 2.5f}, {0.6f, 6.0f});
        // Counted before the coin is taken out, so the same number at the end shows that it went
        // back.
        const int freeBefore = engine->pools().CountFree(Names::Pools::Coin, Names::Templates::CoinCenter);
        GameObject* coin = engine->pools().Spawn(Names::Pools::Coin, Names::Templates::CoinCenter, {0.0f, 1.0f});
        ASSERT_NE(coin, nullptr);
        Steps(2);
        EXPECT_TRUE(coin->GetComponent<ItemCoin>()->collected);
        EXPECT_GT(coin->GetComponent<Rigidbody2D>()->velocity().y, 4.0f) << "popped upwards";
        // Moving a hit box away and back mid-flight makes a fresh contact.
        a.transform().SetPosition({30.0f, 0.0f});
        Steps(3);
        // The box returns to where the coin is now, not to where it was first touched, since the
        // coin has moved on in the meantime.
        a.transform().SetPosition(coin->transform().position());
        Steps(3);
        EXPECT_EQ(level->coinEarned, c.paid);
        EXPECT_EQ(CacheGame::GetTotalCoins(), 100 + c.paid);
        EXPECT_TRUE(coin->activeSelf()) << "still flying off";
        // Eight frames have already passed since the spawn with the coin still out. These 27 are
        // 0.45 s by themselves, so the fly-off is over whichever of the first two frames brought
        // the touch.
        Steps(27);  // 0.45 s after the touch
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(engine->pools().CountFree(Names::Pools::Coin, Names::Templates::CoinCenter), freeBefore);
        EXPECT_EQ(level->coinEarned, c.paid);
        world().Destroy(a);
        world().Destroy(b);
        Steps(1);
    }
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Passes the roll in directly, so no chance is involved. The limit is inclusive: at 70 percent a
// roll of 70 sends a carrier and 71 does not. Raising the chance moves the limit to 80, and
// resetting brings it back to 70.
TEST_F(Pickups, TheSpawnerSendsACarrierOnRollsUpToItsPercent) {
    GameObject& marker = world().CreateObject("SpawnItemPower");
    auto& spawner = marker.AddComponent<SpawnItemPowerUp>();
    Steps(1);
    ASSERT_EQ(spawner.percent, 70);
    struct Roll {
        int roll;
        bool spawns;
    };
    auto check = [&](const std::vector<Roll>& rolls) {
        for (const Roll& r : rolls) {
            const int before = CarriersOut();
            spawner.SpawnItemPowerWithRoll(r.roll);
            EXPECT_EQ(CarriersOut() - before, r.spawns ? 1 : 0) << "roll " << r.roll << " at " << spawner.percent;
        }
    };
    check({{0, true}, {35, true}, {70, true}, {71, false}, {99, false}});
    spawner.SetPercentSpawnItem();
    EXPECT_EQ(spawner.percent, 80);
    check({{80, true}, {81, false}});
    spawner.ResetPercent();
    check({{70, true}, {71, false}});
}

TEST_F(Pickups, TheCarrierStartsBeyondTheLeftEdgeWhenBothEdgesAreSet) {
    camera->transform().SetPosition({10.0f, 3.0f});
    // Stands for half the view's width in the spawner's sums. With the camera at x = 10, the left
    // start is 10 - (8 + 3) = -1 and the right start is 10 + 8 + 3 = 21.
    GameContext::sizeBoundCam = 8.0f;
    struct Case {
        bool left, right;
        Vec2 start;
        float speed;
    };
    const Case cases[] = {
        {true, true, {-1.0f, 5.5f}, 3.0f},  // 10 - (8 + 3), 3 + 2.5, flying right
        {true, false, {-1.0f, 5.5f}, 3.0f},
        {false, true, {21.0f, 5.5f}, -3.0f},
        {false, false, {4.0f, 1.0f}, 3.0f},  // the spawner's own place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        GameObject& marker = world().CreateObject("SpawnItemPower");
        auto& spawner = marker.AddComponent<SpawnItemPowerUp>();
        spawner.spawnLeft = c.left;
        spawner.spawnRight = c.right;
        spawner.posToSpawn = {4.0f, 1.0f};
        spawner.bullets = SpawnItemPowerUp::S;
        // A roll of 0 is within the spawner's chance, so a carrier comes out whatever the edge
        // settings are.
        GameObject* carrier = spawner.SpawnItemPowerWithRoll(0);
        ASSERT_NE(carrier, nullptr);
        EXPECT_FLOAT_EQ(carrier->transform().position().x, c.start.x);
        EXPECT_FLOAT_EQ(carrier->transform().position().y, c.start.y);
        // The sign of the speed is the direction: a carrier from the right edge has -3 and flies
        // left, into the view.
        EXPECT_FLOAT_EQ(carrier->GetComponent<MoveItemPower>()->dxfTime, c.speed);
        EXPECT_EQ(carrier->GetComponent<DromeItem>()->itemBullet, "S");
        // The first frame only sets the carrier off; the other 30 move it for half a second. From
        // -1 at speed 3 it reaches 0.5, from 21 at -3 it reaches 19.5.
        Steps(31);
        EXPECT_NEAR(carrier->transform().position().x, c.start.x + 0.5f * c.speed, 1e-3f) << "half a second on";
    }
}

TEST_F(Pickups, ACarrierTakenAgainFromItsPoolFliesAtItsTemplatesSpeedWhicheverWayItWentBefore) {
    camera->transform().SetPosition({10.0f, 3.0f});
    GameContext::sizeBoundCam = 8.0f;
    GameObject& marker = world().CreateObject("SpawnItemPower");
    auto& spawner = marker.AddComponent<SpawnItemPowerUp>();
    spawner.bullets = SpawnItemPowerUp::S;
    // Left twice running is where a speed kept from the last flight would turn it round.
    const struct {
        bool fromLeft;
        float speed;
    } flights[] = {{false, -3.0f}, {false, -3.0f}, {true, 3.0f}, {true, 3.0f}, {false, -3.0f}};
    GameObject* first = nullptr;
    for (const auto& f : flights) {
        spawner.spawnLeft = f.fromLeft;
        spawner.spawnRight = !f.fromLeft;
        GameObject* carrier = spawner.SpawnItemPowerWithRoll(0);
        ASSERT_NE(carrier, nullptr);
        if (!first) first = carrier;
        // Without this the test could pass on a new carrier each time and say nothing about what a
        // reused one remembers.
        EXPECT_EQ(carrier, first) << "the same pooled carrier each time";
        EXPECT_FLOAT_EQ(carrier->GetComponent<MoveItemPower>()->dxfTime, f.speed);
        engine->pools().Despawn(*carrier);
        Steps(1);
    }
}

TEST_F(Pickups, AnAmmunitionCrateTakenAgainFromItsPoolDropsFromRestAsANewOneDoes) {
    // Drops a crate for a third of a second and returns its height in x and its vertical speed in
    // y. The crate comes back through the parameter so that the caller can despawn it and compare
    // instances.
    auto drop = [&](GameObject*& crate) {
        crate = engine->pools().Spawn(Names::Pools::ObjectPool, "ItemBullet S", {20.0f, 6.0f});
        EXPECT_NE(crate, nullptr);
        // gtest's fatal checks cannot be used in a function that returns a value, so the null case
        // is left by hand after the failure above is recorded.
        if (!crate) return Vec2{};
        auto* body = crate->GetComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(body->velocity().y, 0.0f) << "at rest when it appears";
        Steps(20);
        return Vec2{crate->transform().position().y, body->velocity().y};
    };
    GameObject* fresh = nullptr;
    const Vec2 freshFall = drop(fresh);
    ASSERT_NE(fresh, nullptr);
    EXPECT_LT(freshFall.y, -1.0f) << "still falling when it goes back: the reuse has a speed to forget";
    engine->pools().Despawn(*fresh);
    Steps(1);
    GameObject* reused = nullptr;
    const Vec2 reusedFall = drop(reused);
    EXPECT_EQ(reused, fresh);
    EXPECT_FLOAT_EQ(reusedFall.x, freshFall.x) << "the same drop, frame for frame";
    EXPECT_FLOAT_EQ(reusedFall.y, freshFall.y);
}

// Across, the item moves 3 units a second while y swings as a sine of height 1.2: at 0.5 s that is
// sin(1.8) * 1.2 = 1.17 up. Rising, it climbs 1.5 units a second while x swings 2 units to either
// side: sin(1.2) * 2 = 1.86 at 0.5 s.
TEST_F(Pickups, APowerItemFollowsItsFlightPath) {
    struct Case {
        bool rising;
        float seconds;
        Vec2 offset;
    };
    const Case cases[] = {
        {false, 0.5f, {1.5f, 1.2f * std::sin(0.5f * 3.0f * 1.2f)}},
        {false, 1.0f, {3.0f, 1.2f * std::sin(1.0f * 3.0f * 1.2f)}},
        {true, 0.5f, {2.0f * std::sin(1.2f), 0.75f}},
        {true, 1.0f, {2.0f * std::sin(2.4f), 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rising ? "rising " : "across ") + std::to_string(c.seconds));
        GameObject* item = Make(c.rising ? "ItemPowerRise" : "ItemPower", {2.0f, 1.0f});
        ASSERT_NE(item, nullptr);
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under 30 is
        // not cut to 29. Half a second gives 1 + 30 steps.
        Steps(1 + static_cast<int>(c.seconds * 60.0f + 0.5f));  // the first frame sets off
        EXPECT_NEAR(item->transform().position().x, 2.0f + c.offset.x, 1e-3f);
        EXPECT_NEAR(item->transform().position().y, 1.0f + c.offset.y, 1e-3f);
        world().Destroy(*item);
    }
}

TEST_F(Pickups, AShotCarrierBurstsAndDropsTheCrateOfItsLetter) {
    struct Case {
        const char* letter;
        std::vector<int> crates;
    };
    // The numbers are the gun ids of the crates. The letter X belongs to no crate: that carrier
    // still bursts but leaves nothing behind.
    const Case cases[] = {{"S", {2}}, {"F", {4}}, {"C", {6}}, {"L", {7}}, {"H", {9}}, {"X", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        GameObject* carrier = Carrier(c.letter, {0.0f, 3.0f});
        ASSERT_NE(carrier, nullptr);
        Steps(1);
        const int blasts = Blasts(Names::Templates::Explosion3);
        // One point of damage is enough, and the burst and the crate follow within the call, so
        // the checks need no further frame.
        world().SendMessage(*carrier, "TakeDamage", MessageArg::Int(1));
        EXPECT_FALSE(carrier->activeSelf());
        EXPECT_EQ(Blasts(Names::Templates::Explosion3), blasts + 1);
        EXPECT_EQ(CratesOut(), c.crates);
        // Removes this case's crate so that the next case counts from none.
        for (const auto& o : world().objects()) {
            if (o->GetComponent<ItemBullet>()) world().Destroy(*o);
        }
        Steps(1);
    }
}

// Goes through real collisions instead of a message: both bullets overlap the carrier in the same
// step, so it can be hit again after it has already burst. The second hit must add neither a crate
// nor a blast.
TEST_F(Pickups, TwoBulletsInOneFrameReleaseOneCrate) {
    GameObject* carrier = Carrier("H", {0.0f, 3.0f});
    ASSERT_NE(carrier, nullptr);
    Steps(1);
    ASSERT_NE(Bullet({0.0f, 3.0f}), nullptr);
    ASSERT_NE(Bullet({0.1f, 3.0f}), nullptr);
    Steps(1);
    EXPECT_FALSE(carrier->activeSelf());
    EXPECT_EQ(CratesOut(), std::vector<int>{GameContext::GUN_H});
    EXPECT_EQ(Blasts(Names::Templates::Explosion3), 1);
}

TEST_F(Pickups, ACarrierTellsTheAutoAimWhenItCannotOrNoLongerBeTargeted) {
    GameObject* carrier = Carrier("C", {30.0f, 3.0f});
    ASSERT_NE(carrier, nullptr);
    auto* drone = carrier->GetComponent<DromeItem>();
    Steps(1);
    // Asks the carrier to become the auto-aim's target. Out of view it refuses by telling the
    // player to look for another, which the probe counts.
    world().SendMessage(*carrier, "TargetNow");
    EXPECT_EQ(probe->findNextTarget, 1) << "out of view: refused at once";
    EXPECT_FALSE(drone->isTargeting);

    carrier->transform().SetPosition({3.0f, 3.0f});
    Steps(1);
    world().SendMessage(*carrier, "TargetNow");
    EXPECT_TRUE(drone->isTargeting);
    EXPECT_EQ(probe->findNextTarget, 1);

    carrier->transform().SetPosition({30.0f, 3.0f});
    Steps(1);
    EXPECT_EQ(probe->findNextTarget, 2) << "it left the view while targeted";
    // With the frame above this makes 299 since the carrier left the view, one short of 5 s at 60
    // frames a second. The two steps after it pass the limit.
    Steps(298);
    EXPECT_TRUE(carrier->activeSelf());
    Steps(2);
    EXPECT_FALSE(carrier->activeSelf()) << "gone 5 s after leaving the view";
    EXPECT_EQ(CratesOut(), std::vector<int>{}) << "nothing is dropped when it just leaves";
}

TEST_F(Pickups, AnAmmunitionCrateShowsThePlusLookWhenItsPlusGunIsUnlockedOrInTheTryRoom) {
    struct Case {
        const char* crate;
        bool sPlusUnlocked;
        bool tryRoom;
        bool unlockLook;
    };
    const Case cases[] = {
        {"ItemBullet S", false, false, false},
        {"ItemBullet S", true, false, true},
        {"ItemBullet S", false, true, true},
        {"ItemBullet F", true, false, false},  // another gun's Plus says nothing about F
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.crate) + (c.sPlusUnlocked ? " S+" : "") + (c.tryRoom ? " try room" : ""));
        // Both settings are written for each case, so nothing carries over from the case before.
        GameContext::isUnlockGunSPlus = c.sPlusUnlocked;
        GameContext::isTryRoom = c.tryRoom;
        GameObject* crate = Make(c.crate, {0.0f, 3.0f});
        ASSERT_NE(crate, nullptr);
        // The look is read after two frames, when the crate has started and its animator has had
        // time to act on the flag.
        Steps(2);
        auto* look = crate->FindChild("Look")->GetComponent<FrameAnimator>();
        EXPECT_EQ(look->GetBool("unlock"), c.unlockLook);
        EXPECT_EQ(look->currentState(), c.unlockLook ? "plus" : "normal");
        world().Destroy(*crate);
    }
}

TEST_F(Pickups, CratesAndHealthPacksGiveWhatTheyCarryOnceAndGo) {
    GameObject* ammo = Make("ItemBullet F", {0.0f, 0.4f});
    GameObject* pack = Make("ItemHealth", {0.3f, 0.4f});
    ASSERT_TRUE(ammo && pack);
    // Both pickups are destroyed once taken, so the raw pointers must not be used after that; a
    // handle to a destroyed object gives null instead.
    const ObjectHandle ammoHandle = ammo->handle(), packHandle = pack->handle();
    // The boxes span x from -0.3 to 0.3 and from -0.1 to 0.5, so they overlap and both reach the
    // crate and the pack. Each pickup is thus touched twice.
    HitBox({0.0f, 0.8f});
    HitBox({0.2f, 0.8f});
    Steps(3);
    EXPECT_EQ(level->currentGun, G::Gun_F) << "the pickup takes its gun in hand";
    EXPECT_EQ(level->currentNumberBullet, 80);
    EXPECT_EQ(probe->healed, std::vector<int>{10});
    EXPECT_FALSE(ammoHandle.Get());
    EXPECT_FALSE(packHandle.Get());
}

TEST_F(Pickups, TheShopCrateFlinchesShowsItsHealthAndOpensTheShopOnceWhenBroken) {
    int opened = 0, ads = 0, price = 0;
    std::vector<Vec2> places;
    probes::MiniShopProbe miniShop;
    miniShop.openMiniShop = [&](int p) {
        ++opened;
        price = p;
    };
    miniShop.setPositionSpawItem = [&](Vec2 at) { places.push_back(at); };
    probes::AdProbe adManager;
    // Answers false and does not run the callback it is given. The shop is still expected to open,
    // so its opening does not hang on an ad being shown.
    adManager.showInterstitialAd = [&](std::function<void()>) {
        ++ads;
        return false;
    };
    // Both services are in place before the crate exists, so it finds them whenever it looks them
    // up.
    world().services().Register<MiniShopService>(miniShop);
    world().services().Register<AdService>(adManager);
    GameObject* crate = Make("ItemSupport", {2.0f, 0.0f});
    ASSERT_NE(crate, nullptr);
    auto* shop = crate->GetComponent<ItemSupport>();
    auto* look = crate->GetComponent<FrameAnimator>();
    GameObject* bar = crate->FindChild("HealthBar");
    Steps(2);
    EXPECT_EQ(look->currentState(), "shop");
    EXPECT_FALSE(bar->activeSelf()) << "the bar waits for the first hit";

    // The crate starts with 50 health, so 40 damage leaves 10 and the bar shrinks to 10 / 50 = 0.2
    // of its width.
    world().SendMessage(*crate, "TakeDamage", MessageArg::Int(40));
    EXPECT_EQ(shop->health, 10);
    EXPECT_EQ(look->currentState(), "hit");
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.2f);
    Steps(20);
    EXPECT_EQ(look->currentState(), "shop") << "the flinch ends on its event";
    EXPECT_EQ(opened, 0);

    // Two bullets of 10 each in the same frame: the first breaks it, the second finds nothing.
    GunConfig::M_damageBullet = 10;
    // The damage was set before the bullets are taken from the pool. The crate has exactly 10
    // health left, so one bullet brings it to zero.
    ASSERT_NE(Bullet({2.0f, 0.4f}), nullptr);
    ASSERT_NE(Bullet({2.1f, 0.4f}), nullptr);
    const int blasts = Blasts(Names::Templates::Explosion1);
    Steps(1);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(price, 2000);
    EXPECT_EQ(ads, 1);
    ASSERT_EQ(places.size(), 1u);
    // The shop is told where the crate stood, and exactly once.
    EXPECT_FLOAT_EQ(places[0].x, 2.0f);
    EXPECT_FLOAT_EQ(places[0].y, 0.0f);
    EXPECT_EQ(Blasts(Names::Templates::Explosion1), blasts + 1);
    // A few more frames would reveal a second opening that came late.
    Steps(5);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace sv
