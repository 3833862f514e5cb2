// The event bus, the pool each template belongs to, the boss damage throttle and the
// knock-back destinations.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/BossDamageThrottle.h"
#include "core/CombatNames.h"
#include "core/EventDispatcher.h"
#include "core/KnockBackDestination.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

// Checks the event bus inside a real World, then the pool lookup, boss throttle and knock-back as
// plain calls with fixed numbers. The bus tests share a fixture whose callbacks append tags to one
// list, so the order and number of calls become a vector to compare, while captured log lines show
// what the bus reported. This empty component serves as a receiver whose object can be destroyed.
// A test that needs a dead receiver calls Destroy and then FlushDestroys before it posts or cleans
// up.
class Listener : public Component {
public:
    std::string_view TypeName() const override { return "CoreTestListener"; }
};

class CoreBus : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The capture writes into this fixture's logLines through a raw this, so TearDown has to
        // unhook it before the fixture goes away.
        Log::SetCapture([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
        bus = &EventDispatcher::Instance(world);
    }
    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
        // The current bus is reached through a static call, so this world's bus is destroyed here
        // and the next test starts with its own.
        world.DestroySceneObjects();
        world.FlushDestroys();
    }
    // The tag is captured by value because the callback outlives this call; calls is reached
    // through this.
    EventDispatcher::Callback Note(std::string tag) {
        return [this, tag](Component*, const std::any&) { calls.push_back(tag); };
    }

    World world;
    // Points at a component owned by the world, so it dangles once a test destroys the bus object.
    EventDispatcher* bus = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> logLines;
};

TEST_F(CoreBus, CallsInRegistrationOrderDuplicatesTwice) {
    EXPECT_EQ(bus->gameObject().name(), "Singleton - EventDispatcher");
    EXPECT_EQ(&EventDispatcher::Instance(world), bus);

    bus->PostEvent(EventID::DestroyEnemy);  // nobody listens: nothing happens
    EXPECT_FALSE(bus->HasEvent(EventID::DestroyEnemy));

    EventDispatcher::Callback twice = Note("b");
    bus->RegisterListener(EventID::DestroyEnemy, Note("a"));
    // The same callback registered twice makes two entries. The returned handle names the first
    // one, so removing it later leaves the second in place.
    const auto firstB = bus->RegisterListener(EventID::DestroyEnemy, twice);
    bus->RegisterListener(EventID::DestroyEnemy, twice);
    bus->RegisterListener(EventID::ChangeData, Note("other"));
    bus->PostEvent(EventID::DestroyEnemy);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));

    calls.clear();
    bus->RemoveListener(EventID::DestroyEnemy, firstB);
    bus->PostEvent(EventID::DestroyEnemy);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    int seenParam = 0;
    Component* seenSender = nullptr;
    bus->RegisterListener(EventID::ChangeData, [&](Component* sender, const std::any& param) {
        seenSender = sender;
        // any_cast throws when the type differs, so the value posted for this listener must be an
        // int.
        seenParam = std::any_cast<int>(param);
    });
    bus->PostEvent(EventID::ChangeData, bus, 7);
    EXPECT_EQ(seenSender, bus);
    EXPECT_EQ(seenParam, 7);

    bus->ClearAllListener();
    EXPECT_FALSE(bus->HasEvent(EventID::DestroyEnemy));
    EXPECT_FALSE(bus->HasEvent(EventID::ChangeData));
}

TEST_F(CoreBus, DeadAndFailingListenersAreDroppedOthersStillCalled) {
    GameObject& doomed = world.CreateObject("Walker");
    Listener& receiver = doomed.AddComponent<Listener>();
    bus->RegisterListener(EventID::DestroyEnemy, Note("first"));
    bus->RegisterListener(EventID::DestroyEnemy, Note("walker"), &receiver);
    bus->RegisterListener(EventID::DestroyEnemy, [](Component*, const std::any&) {
        throw std::runtime_error("broken handler");
    });
    bus->RegisterListener(EventID::DestroyEnemy, Note("last"));
    world.Destroy(doomed);
    world.FlushDestroys();

    bus->PostEvent(EventID::DestroyEnemy);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    // Four were registered; the one with the dead receiver and the one that threw are removed
    // during the post, which leaves two.
    EXPECT_EQ(bus->ListenerCount(EventID::DestroyEnemy), 2u);
    // One line for each dropped listener, in registration order: the dead receiver first, then the
    // exception's text.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("whose object is gone"), std::string::npos);
    EXPECT_NE(logLines[1].find("broken handler"), std::string::npos);

    calls.clear();
    bus->PostEvent(EventID::DestroyEnemy);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

// A callback that posts again, nested, and registers more while the outer post runs: each post
// calls those there when it began, in order, and the outer one goes on where it was.
TEST_F(CoreBus, NestedPostsEachCallTheirOwnListenersInOrder) {
    bus->Reserve(EventID::DestroyEnemy, 4);
    EXPECT_FALSE(bus->HasEvent(EventID::DestroyEnemy)) << "room is not a listener";
    int depth = 0;
    bus->RegisterListener(EventID::DestroyEnemy, Note("a"));
    bus->RegisterListener(EventID::DestroyEnemy, [&](Component*, const std::any&) {
        calls.push_back("b");
        // Only the first run of this callback posts again; the nested run returns here, which ends
        // the recursion.
        if (depth++ > 0) return;
        // Eight registrations in the middle of a post can make the bus's storage grow while the
        // outer post is still walking its listeners.
        for (int i = 0; i < 8; ++i) bus->RegisterListener(EventID::ChangeData, Note("late"));
        bus->PostEvent(EventID::ChangeData);
        bus->PostEvent(EventID::DestroyEnemy);
    });
    bus->RegisterListener(EventID::DestroyEnemy, Note("c"));
    bus->PostEvent(EventID::DestroyEnemy);
    // The outer post calls a and b; b's first nested post gives eight late, its second gives a, b,
    // c, and then the outer post resumes with its own c.
    std::vector<std::string> expected = {"a", "b"};
    expected.insert(expected.end(), 8, "late");
    expected.insert(expected.end(), {"a", "b", "c", "c"});
    EXPECT_EQ(calls, expected);
}

TEST_F(CoreBus, RemoveRedundanciesDropsGoneReceiversAndEmptyEvents) {
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    bus->RegisterListener(EventID::ChangeData, Note("a"), &a.AddComponent<Listener>());
    bus->RegisterListener(EventID::DestroyEnemy, Note("b"), &b.AddComponent<Listener>());
    bus->RegisterListener(EventID::DestroyEnemy, Note("free"));
    world.Destroy(a);
    world.FlushDestroys();
    // A listener without a receiver has nothing that can die, so free stays beside b; ChangeData
    // loses its last listener and counts as having none.
    bus->RemoveRedundancies();
    EXPECT_FALSE(bus->HasEvent(EventID::ChangeData));
    EXPECT_EQ(bus->ListenerCount(EventID::DestroyEnemy), 2u);
}

TEST_F(CoreBus, SecondDispatcherRemovesItselfAndALostOneIsReplaced) {
    GameObject& extra = world.CreateObject("Another bus");
    // Adding the component is enough: it finds a bus already in place and marks its own object for
    // destruction.
    extra.AddComponent<EventDispatcher>();
    EXPECT_EQ(EventDispatcher::Current(), bus);
    EXPECT_TRUE(extra.destroyPending());

    bus->RegisterListener(EventID::ChangeData, Note("old"));
    world.Destroy(bus->gameObject());
    world.FlushDestroys();
    EXPECT_EQ(EventDispatcher::Current(), nullptr);
    // Instance builds a new bus when the current one is gone, and listeners of the old bus do not
    // carry over.
    EventDispatcher& fresh = EventDispatcher::Instance(world);
    EXPECT_FALSE(fresh.HasEvent(EventID::ChangeData));
}

TEST(CoreCombat, TemplatesBelongToTheirPools) {
    using T = CombatNames::Templates;
    EXPECT_EQ(CombatNames::PoolOf(T::BulletHPlus), "ObjectPool");
    EXPECT_EQ(CombatNames::PoolOf(T::ExplosionC), "ObjectPool");
    EXPECT_EQ(CombatNames::PoolOf(T::SmallWorm2), "EnemyPool");
    EXPECT_EQ(CombatNames::PoolOf(T::BulletEnemyNormal), "BulletEnemyPool");
    EXPECT_EQ(CombatNames::PoolOf(T::DeadWorm), "EffectPool");
    EXPECT_EQ(CombatNames::PoolOf(T::CoinLeft), "Coin");
    // A name that belongs to no pool, the empty one included, gives an empty pool name.
    EXPECT_EQ(CombatNames::PoolOf("Bullet Q"), "");
    EXPECT_EQ(CombatNames::PoolOf(""), "");
}

TEST(CoreCombat, BossThrottleLetsOneAreaHitPer50msAndOneHeavyHitPerFrame) {
    const double frame = 1.0 / 60.0;
    BossDamageThrottle boss;
    // A grenade covering three hit boxes in one frame, then the flame on the next frames.
    EXPECT_TRUE(boss.TakeDamageBoss(0.0));
    EXPECT_FALSE(boss.TakeDamageBoss(0.0));
    EXPECT_FALSE(boss.TakeDamageBoss(0.0));
    // One and two frames are about 16.7 and 33.3 ms after the accepted hit, still inside the 50
    // ms; three frames reach it.
    EXPECT_FALSE(boss.TakeDamageBoss(1 * frame));
    EXPECT_FALSE(boss.TakeDamageBoss(2 * frame));
    EXPECT_TRUE(boss.TakeDamageBoss(3 * frame));
    // Plain bullets land whatever the flag.
    EXPECT_TRUE(boss.TakeDamage(30, 3 * frame));
    // 89 is the largest damage here that still counts as plain; from 90 on a hit is subject to the
    // flag.
    EXPECT_TRUE(boss.TakeDamage(89, 3 * frame));
    // Heavy hits: once per frame, and not while an area hit holds the flag.
    EXPECT_FALSE(boss.TakeDamage(90, 3 * frame));
    // Frame 6 is three frames after the area hit of frame 3, so the flag is free again. This heavy
    // hit then blocks another in the same frame but not one a frame later.
    EXPECT_TRUE(boss.TakeDamage(120, 6 * frame));
    EXPECT_FALSE(boss.TakeDamage(120, 6 * frame));
    EXPECT_TRUE(boss.TakeDamage(90, 7 * frame));
    // The tint is measured from the hit accepted at frame 7 and is over once 0.2 s have passed.
    EXPECT_TRUE(boss.Tinted(7 * frame + 0.19));
    EXPECT_FALSE(boss.Tinted(7 * frame + 0.2));
}

TEST(CoreCombat, KnockBackPushesAwayFromTheHit) {
    // Camera edge markers at x = -8 and x = 8.
    EXPECT_EQ(KnockBackDestination::FromContactBox(-1.0f, 0.0f, -8.0f, 8.0f), 6.5f);
    // The target lies 1.5 inside an edge marker: -8 + 1.5 = -6.5. When the first two positions are
    // equal, the left side is chosen.
    EXPECT_EQ(KnockBackDestination::FromContactBox(1.0f, 0.0f, -8.0f, 8.0f), -6.5f);
    EXPECT_EQ(KnockBackDestination::FromContactBox(0.0f, 0.0f, -8.0f, 8.0f), -6.5f);
    // The target lies 2 units inside the chosen end: 10 + 2 = 12 for true, 28 - 2 = 26 for false.
    EXPECT_EQ(KnockBackDestination::FromHowlerBone(true, 10.0f, 28.0f), 12.0f);
    EXPECT_EQ(KnockBackDestination::FromHowlerBone(false, 10.0f, 28.0f), 26.0f);
}

}  // namespace
}  // namespace sv
