// The cave king in a real engine with the shipped template: its attack cycles on either side of
// half health, the spit volleys' pushes, the smash's warning pairs and rocks, spit breaking a
// rock, the intro that ignores every hit, the supply drones, and delayed steps after death.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/CheckStartBoss.h"
#include "enemies/KingOfCave.h"
#include "enemies/PickupComponents.h"
#include "enemies/PoolKingOfCave.h"
#include "enemies/RockKing.h"
#include "enemies/SalivaBullet.h"
#include "enemies/SpawRockKing.h"
#include "platform/PuppetAnimation.h"
#include "platform/TemplateLibrary.h"

namespace sv::enemytest {
namespace {

// Plays the cave king's fight in a live engine, from single rules up to whole timed sequences.
// SetUp adds the pickups' components and pools to the enemy scene, which the supply drones are
// drawn from. A test places the king, steps a frame so that it sets up, and then either lets the
// entrance run or skips it with Fight. From there it calls one attack step directly or lets the
// clock choose, and counts the live spits, warnings, rocks or drones. Hits are sent as messages
// and have no effect while sttStart is on.
class CaveKing : public EnemyScene {
protected:
    void SetUp() override {
        // The base comes first because it makes the engine whose resources and pools are used
        // below. The component types are registered before the pools are configured with them.
        EnemyScene::SetUp();
        RegisterPickupComponents(ComponentTypes::Global());
        auto text = engine->resources().ReadText("Pools/pickups");
        ASSERT_TRUE(text.has_value());
        std::string error;
        ASSERT_TRUE(engine->pools().ConfigureFromJson(*text, error)) << error;
    }
    KingOfCave* PlaceKing(Vec2 at = {10.0f, 0.0f}) {
        GameObject* o = engine->templates().Instantiate("KingOfCave", at);
        return o ? o->GetComponent<KingOfCave>() : nullptr;
    }
    void Send(GameObject& to, std::string_view message, int amount) {
        world().SendMessage(to, message, MessageArg::Int(amount), true);
    }
    // Past the intro: the fight runs, the attack clock still.
    void Fight(KingOfCave& king) {
        // cini marks the entrance as already begun and sttStart off lets hits count. Cancelling
        // the queued calls stops the attack clock, so a test sees just the attack it starts
        // itself.
        king.cini = true;
        king.sttStart = false;
        king.CancelInvoke();
    }
};

TEST_F(CaveKing, TheCyclesAboveAndBelowHalfHealth) {
    struct Case {
        bool aboveHalf;
        std::vector<int> attacks;  // the first eight, played in turn
    };
    // Above half the order is 1, 2, 1, 3, so the cycle must remember more than its current attack:
    // a spit is followed by a smash one time and by the long attack the next. At or below half,
    // two spits come in a row before 2 and 3.
    for (const Case& c : {Case{true, {1, 2, 1, 3, 1, 2, 1, 3}}, Case{false, {1, 1, 2, 3, 1, 1, 2, 3}}}) {
        KingAttackCycle cycle;
        std::vector<int> played;
        for (int i = 0; i < 8; ++i) {
            played.push_back(cycle.setAttack);
            if (cycle.setAttack == 1) cycle.EndSpit(c.aboveHalf);
            else if (cycle.setAttack == 2) cycle.EndSmash(c.aboveHalf);
            else cycle.EndLong();
        }
        EXPECT_EQ(played, c.attacks) << c.aboveHalf;
    }
}

TEST_F(CaveKing, AttackOneIsTheRageAtOrBelowHalfHealthAndTheClockPlaysTheCycle) {
    Floor();
    Player(0.0f);
    KingOfCave* king = PlaceKing();
    ASSERT_NE(king, nullptr);
    Step();
    EXPECT_FLOAT_EQ(king->health50, king->healthEnemyStart * 0.5f);
    EXPECT_EQ(king->AttackAnimation(1, true), king->normalAttackPuppet);
    EXPECT_EQ(king->AttackAnimation(1, false), king->rageAttackPuppet);
    // The boundary itself: at half health the king rages, a point above it does not.
    for (const auto& [health, above] : {std::pair{king->health50 + 1.0f, true}, std::pair{king->health50, false}}) {
        king->healthEnemy = health;
        EXPECT_EQ(king->AboveHalf(), above) << health;
    }
    // Full health again, or the clock below would play the rage cycle.
    king->healthEnemy = king->healthEnemyStart;
    king->StartKingCave();
    world().SendMessage(king->gameObject(), "StartKingCave", {}, true);  // once only
    StepSeconds(3.2);  // the walk in
    ASSERT_FALSE(king->sttStart);
    std::vector<std::string> seen;
    // Looks at the animation every half second, for 20 s at the most. Idle is skipped and an
    // animation seen twice running is noted once, which loses nothing here because no attack
    // follows itself above half health.
    for (int i = 0; i < 40 && seen.size() < 4; ++i) {
        StepSeconds(0.5);
        const std::string now = king->skeleton()->CurrentAnimation(1);
        if (now != king->idlePuppet && (seen.empty() || seen.back() != now)) seen.push_back(now);
    }
    const std::vector<std::string> expected{king->normalAttackPuppet, king->smashPuppet, king->normalAttackPuppet,
                                            king->longAttackPuppet};
    EXPECT_EQ(seen, expected);
}

TEST_F(CaveKing, EachVolleyPushesItsTwoSpitsLeft) {
    const std::array<float, 6> pushes{-120.0f, -140.0f, -160.0f, -180.0f, -200.0f, -220.0f};
    struct Case {
        int volley;
        float near, far;
    };
    // A volley takes one push from each half of the six: volley 2 uses the second and the fifth,
    // -140 and -200.
    for (const Case c : {Case{1, -120.0f, -180.0f}, Case{2, -140.0f, -200.0f}, Case{3, -160.0f, -220.0f}}) {
        const auto [near, far] = KingOfCave::VolleyPushes(pushes, c.volley);
        EXPECT_FLOAT_EQ(near, c.near) << c.volley;
        EXPECT_FLOAT_EQ(far, c.far) << c.volley;
    }
    Floor();
    Player(0.0f);
    KingOfCave* king = PlaceKing();
    Step();
    Fight(*king);
    king->SpitVolley3();
    // A multiset, because the order in which live spits are listed does not matter but their
    // number does.
    std::multiset<float> given;
    for (SalivaBullet* spit : Live<SalivaBullet>()) given.insert(spit->xForce);
    EXPECT_EQ(given, (std::multiset<float>{-220.0f, -160.0f}));
}

TEST_F(CaveKing, ASmashMarksOneOfTheSixPairsAndTheirRocksFall) {
    std::set<std::pair<int, int>> pairs;
    for (int roll = 0; roll < KingOfCave::kWarningPairs; ++roll) {
        const auto [a, b] = KingOfCave::WarningPair(roll);
        EXPECT_LT(a, b);
        EXPECT_GE(a, 0);
        EXPECT_LE(b, 3);
        pairs.insert({a, b});
    }
    // Four places give 4 * 3 / 2 = 6 different pairs. With a below b no pair can appear twice in
    // reverse, so six entries mean that each one is reachable.
    EXPECT_EQ(pairs.size(), 6u);

    Floor();
    Player(-20.0f);
    KingOfCave* king = PlaceKing();
    Step();
    Fight(*king);
    king->StartSmash();
    Step();
    // A warning stands for one rock: two now, none after 1.4 s, and two rocks in their place.
    EXPECT_EQ(Live<SpawRockKing>().size(), 2u);
    StepSeconds(1.4);  // the warnings' time is up: rocks instead
    EXPECT_EQ(Live<SpawRockKing>().size(), 0u);
    EXPECT_EQ(Live<RockKing>().size(), 2u);
    StepSeconds(1.5);
    std::vector<RockKing*> rocks = Live<RockKing>();
    ASSERT_EQ(rocks.size(), 2u);
    for (RockKing* r : rocks) {
        EXPECT_TRUE(r->landed());
        // A rock's position is its centre, so at rest it lies half its height above the floor at y
        // = 0.
        EXPECT_NEAR(r->transform().position().y, r->halfHeight, 0.05f);
    }
}

TEST_F(CaveKing, SpitBreaksARockTwoSecondsLater) {
    Floor();
    Player(-20.0f);
    PoolKingOfCave* pools = PoolKingOfCave::Of(world());
    ASSERT_NE(pools, nullptr);
    GameObject* rock = pools->Take(pools->rockKing, {0.0f, 0.6f});
    ASSERT_NE(rock, nullptr);
    Step(3);
    GameObject& spit = Box("Spit", RockKing::kSalivaTag, LevelLayers::EnemyBullet, {0.0f, 0.6f}, {0.3f, 0.3f}, true);
    Step(2);
    // The spit is gone after two frames, which shows that a touch is enough to start the
    // countdown. The waits then end at about 1.93 s and 2.13 s, on either side of the two seconds.
    world().Destroy(spit);
    StepSeconds(1.9);
    EXPECT_TRUE(rock->activeSelf());
    StepSeconds(0.2);
    // The rock is switched off and not destroyed, so it can still be asked through the same
    // pointer.
    EXPECT_FALSE(rock->activeSelf());
}

TEST_F(CaveKing, TheIntroIgnoresEveryHit) {
    KingOfCave* king = PlaceKing();
    Step();
    const float full = king->healthEnemy;
    Send(king->gameObject(), CombatNames::Messages::TakeDamage, 10);
    // Unlike the spider boss, the king ignores area damage as well during its intro.
    Send(king->gameObject(), CombatNames::Messages::TakeDamageBoss, 10);
    EXPECT_FLOAT_EQ(king->healthEnemy, full);
    king->sttStart = false;
    Send(king->gameObject(), CombatNames::Messages::TakeDamage, 10);
    EXPECT_FLOAT_EQ(king->healthEnemy, full - 10.0f);
}

TEST_F(CaveKing, DronesEveryTwoSecondsFromTwoUntilTheKingDies) {
    Floor();
    Player(0.0f);
    KingOfCave* king = PlaceKing();
    GameObject& trigger = world().CreateObject("BossStart");
    trigger.transform().SetPosition({0.0f, 1.0f});
    auto& start = trigger.AddComponent<CheckStartBoss>();
    start.boss = "KingOfCave";
    // The trigger knows its boss by name, so the king's object must carry exactly that name before
    // Fire.
    king->gameObject().SetName("KingOfCave");
    Step();
    start.Fire();
    EXPECT_TRUE(king->cini);
    // The checks fall at 1.9, 2.1 and 4.1 s after Fire: none, one and two drones.
    StepSeconds(1.9);
    EXPECT_EQ(Spawned(CombatNames::Pools::ObjectPool, "ItemPower"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Spawned(CombatNames::Pools::ObjectPool, "ItemPower"), 1);
    StepSeconds(2.0);
    EXPECT_EQ(Spawned(CombatNames::Pools::ObjectPool, "ItemPower"), 2);
    const char* const letters[] = {"C", "S", "F"};
    for (int roll = 0; roll < 3; ++roll) EXPECT_STREQ(CheckStartBoss::LetterOfRoll(roll), letters[roll]);

    // The entrance is still running as far as this flag goes, and the killing hit would be ignored
    // with it on.
    king->sttStart = false;
    Send(king->gameObject(), CombatNames::Messages::TakeDamageBoss, 100000);
    ASSERT_TRUE(king->die);
    StepSeconds(0.2);  // the death's first event switches the spawner off
    EXPECT_FALSE(trigger.activeSelf());
    const int sent = Spawned(CombatNames::Pools::ObjectPool, "ItemPower");
    trigger.SetActive(true);  // even switched on again it has stopped
    // Long enough for two more drones if the spawner were still counting.
    StepSeconds(4.0);
    EXPECT_EQ(Spawned(CombatNames::Pools::ObjectPool, "ItemPower"), sent);
}

TEST_F(CaveKing, ADelayedAttackAfterDeathDoesNothing) {
    Floor();
    KingOfCave* king = PlaceKing();
    Step();
    Fight(*king);
    // Queued before the killing hit and due half a second after it. A smash chosen then would
    // replace the death animation or leave warnings on the floor, and the last two checks look for
    // both.
    king->Invoke("SetAttack", 0.5f);
    Send(king->gameObject(), CombatNames::Messages::TakeDamageBoss, 100000);
    ASSERT_TRUE(king->die);
    StepSeconds(1.0);
    EXPECT_EQ(king->skeleton()->CurrentAnimation(1), king->diePuppet);
    EXPECT_EQ(Live<SpawRockKing>().size(), 0u);
}

}  // namespace
}  // namespace sv::enemytest
