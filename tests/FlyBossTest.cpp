// The gunships in a real engine with the shipped templates: the rocket rain's positions and
// patterns, the growth of rockets, shots and speed with lost health, the damage hold, the
// second path's floor of 20 %, free bullets bursting when a gunship dies while pattern bullets
// fly on, the flag cleared by the next gunship's intro, and delayed skills after death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/BomBossFly.h"
#include "enemies/FlyBoss.h"
#include "enemies/FlyBossSuper.h"
#include "enemies/GroundBossLife.h"
#include "enemies/PoolFlyBoss.h"
#include "enemies/StateControl.h"
#include "platform/PuppetAnimation.h"
#include "platform/TemplateLibrary.h"

namespace sv::enemytest {
namespace {

// Fixture for the gunship tests: it places a gunship from its shipped template, messages damage to
// it, and can set the flag that lets its attack cycle run without playing the intro. The static
// rules of FlyBossGeneral are checked here as well, without a gunship being placed.
class Gunships : public EnemyScene {
protected:
    template <class Kind>
    Kind* Place(const char* name, Vec2 at = {10.0f, 6.0f}) {
        // A name that yields no object gives null. Otherwise the copy is activated explicitly, so
        // the result does not depend on the active state it was created with.
        GameObject* o = engine->templates().Instantiate(name, at);
        if (!o) return nullptr;
        o->SetActive(true);
        return o->GetComponent<Kind>();
    }
    void Send(GameObject& to, int amount) {
        world().SendMessage(to, CombatNames::Messages::TakeDamage, MessageArg::Int(amount), true);
    }
    // Past the intro: the cycle runs.
    template <class Kind>
    void Fight(Kind& boss) {
        boss.startActiveBoss = true;
    }
};

TEST_F(Gunships, TwelveRocketPositionsFromTheLeftBoundaryToTheRight) {
    // Twelve positions leave eleven gaps, so the step is the width divided by 11: from 0 to 11 it
    // is 1, and from 100 to 122 it is 2. Both boundaries are positions themselves.
    const auto at = FlyBossGeneral::RocketPositions(0.0f, 11.0f);
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(at[static_cast<std::size_t>(i)], static_cast<float>(i)) << i;
    const auto wide = FlyBossGeneral::RocketPositions(100.0f, 122.0f);
    EXPECT_FLOAT_EQ(wide.front(), 100.0f);
    EXPECT_FLOAT_EQ(wide.back(), 122.0f);
    EXPECT_FLOAT_EQ(wide[1] - wide[0], 2.0f);
}

TEST_F(Gunships, TheRainIsTheSequenceAboveSeventyPercentOrOnALowRoll) {
    struct Case {
        float share;
        int roll;
        bool sequence;
    };
    // The health share is compared strictly: 0.71 gives the sequence even on a roll of 100, while
    // exactly 0.7 leaves it to the roll. There 49 still gives the sequence and 50 does not.
    for (const Case c : {Case{1.0f, 100, true}, Case{0.71f, 100, true}, Case{0.7f, 100, false}, Case{0.7f, 49, true},
                         Case{0.7f, 50, false}, Case{0.2f, 1, true}, Case{0.2f, 51, false}}) {
        EXPECT_EQ(FlyBossGeneral::SequenceRain(c.share, c.roll), c.sequence) << c.share << " " << c.roll;
    }
}

TEST_F(Gunships, RocketsShotsGrowWithTheHealthLost) {
    struct Case {
        int before;
        float share;
        int rockets, shots;
    };
    // The rockets gain ten times the lost share: 3 at 0.6 becomes 3 + 4 = 7, and the half rocket
    // at 0.95 is dropped. The shots are multiplied by one plus the lost share and cut to a whole
    // number: 4 at 0.6 is 5.6, so 5.
    for (const Case c : {Case{10, 1.0f, 10, 10}, Case{3, 0.6f, 7, 4}, Case{4, 0.6f, 8, 5}, Case{5, 0.6f, 9, 7},
                         Case{3, 0.95f, 3, 3}, Case{3, 0.0f, 13, 6}}) {
        EXPECT_EQ(FlyBossGeneral::GrowRockets(c.before, c.share), c.rockets) << c.before << " " << c.share;
        EXPECT_EQ(FlyBossGeneral::GrowShots(c.before, c.share), c.shots) << c.before << " " << c.share;
    }
}

TEST_F(Gunships, OnTheSecondPathNoDamageAtOrBelowTwentyPercent) {
    struct Case {
        float health;
        bool secondPath;
        float after;
    };
    // The floor is tested against the health before the hit, with 1000 as full health and 20 as
    // damage. So 201 still falls to 181, below the 200 mark, and only then do hits stop counting.
    // Off the second path the result stops at 0 instead of going negative.
    for (const Case c : {Case{500.0f, true, 480.0f}, Case{201.0f, true, 181.0f}, Case{200.0f, true, 200.0f},
                         Case{50.0f, true, 50.0f}, Case{200.0f, false, 180.0f}, Case{10.0f, false, 0.0f},
                         Case{0.0f, false, 0.0f}}) {
        EXPECT_FLOAT_EQ(FlyBossGeneral::HealthAfter(c.health, 1000.0f, 20, c.secondPath), c.after)
            << c.health << " " << c.secondPath;
    }
}

TEST_F(Gunships, AtFullHealthEveryRainIsTenRocketsLeftToRightNeverAtTheEnds) {
    Floor();
    Player(0.0f);
    FlyBoss* boss = Place<FlyBoss>("FlyBoss");
    ASSERT_NE(boss, nullptr);
    Step();
    Fight(*boss);
    // The gunship stands still, so its patrol plays no part while the rockets are sampled.
    boss->speed = 0.0f;
    boss->stSkill1 = true;  // no twin lasers
    const auto at = boss->rocketX();
    std::vector<float> xs;
    boss->numberRocket = 10;
    boss->addNumberRocket = 0;
    boss->SpawRocket();
    // Twelve samples about half a second apart leave room for all ten rockets. A rocket still
    // alive in a later sample has kept its x, so the 0.01 comparison counts it once, and ten
    // entries also mean ten different columns.
    for (int i = 0; i < 12; ++i) {
        Step();
        for (BomBossFly* r : Live<BomBossFly>()) {
            const float x = r->transform().position().x;
            bool known = false;
            for (float seen : xs) known = known || std::abs(seen - x) < 0.01f;
            if (!known) xs.push_back(x);
        }
        StepSeconds(0.5);
    }
    ASSERT_EQ(xs.size(), 10u);
    // Entries are in order of first sight, so matching them to positions 1 to 10 proves the left
    // to right order and leaves out both ends, 0 and 11.
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], at[i + 1], 0.05f) << i;
}

TEST_F(Gunships, EveryDamageWithinFiveHundredthsOfATakenOneIsDropped) {
    FlyBoss* boss = Place<FlyBoss>("FlyBoss");
    Step();
    const float full = boss->healthEnemy;
    Send(boss->gameObject(), 30);
    Send(boss->gameObject(), 200);  // same frame: dropped however big
    EXPECT_FLOAT_EQ(boss->healthEnemy, full - 30.0f);
    // Two frames are about 0.033 s, still inside the hold of 0.05 s. Two more make about 0.067 s
    // since the hit that counted, so the last one lands; had the dropped hits restarted the hold,
    // it would be refused too.
    Step(2);
    Send(boss->gameObject(), 30);
    EXPECT_FLOAT_EQ(boss->healthEnemy, full - 30.0f);
    Step(2);
    Send(boss->gameObject(), 30);
    EXPECT_FLOAT_EQ(boss->healthEnemy, full - 60.0f);
}

TEST_F(Gunships, ADyingGunshipBurstsItsFreeBulletsButNotPatternOnesAndTheNextIntroClearsTheFlag) {
    Floor();
    Player(-30.0f);
    FlyBoss* boss = Place<FlyBoss>("FlyBoss");
    Step();
    Fight(*boss);
    PoolFlyBoss* pools = PoolFlyBoss::Of(world());
    ASSERT_NE(pools, nullptr);
    GameObject* free1 = pools->Take(pools->bulletFlyBoss, {5.0f, 5.0f}, 180.0f);
    GameObject* free2 = pools->Take(pools->rocket, {8.0f, 9.0f}, -90.0f);
    // The pattern bullet is made straight from its template, whereas the two free ones come out of
    // the gunship's pools.
    GameObject* pattern = engine->templates().Instantiate("BomBossFlyHell", {6.0f, 5.0f});
    ASSERT_TRUE(free1 && free2 && pattern);
    Step(3);
    EXPECT_TRUE(free1->activeSelf());
    Send(boss->gameObject(), 100000);
    ASSERT_TRUE(boss->die);
    EXPECT_TRUE(FlyBossGeneral::stBossFlyDie);
    Step(2);
    EXPECT_FALSE(free1->activeSelf());
    EXPECT_FALSE(free2->activeSelf());
    EXPECT_TRUE(pattern->activeSelf());
    // A replay: the level's way controller and the next gunship's intro both start it clear.
    world().CreateObject("StateControl").AddComponent<StateControl>();
    EXPECT_FALSE(FlyBossGeneral::stBossFlyDie);
    // Raised again by hand, so that the gunship's own clearing is tested apart from the one
    // StateControl has just done. No frame is stepped before either check.
    FlyBossGeneral::stBossFlyDie = true;
    Place<FlyBossSuper>("FlyBossSuper", {30.0f, 6.0f});
    EXPECT_FALSE(FlyBossGeneral::stBossFlyDie);
}

// The gunship and its free bullets move by speed per second of game time: slowed time (a
// lower frame time, as at a higher frame rate) carries them exactly as far per game second.
TEST_F(Gunships, TheGunshipAndItsFreeBulletsMoveBySpeedPerGameSecond) {
    Floor();
    Player(-30.0f);
    FlyBoss* boss = Place<FlyBoss>("FlyBoss", {0.0f, 6.0f});
    ASSERT_NE(boss, nullptr);
    Step();
    Fight(*boss);
    boss->timeRate = 1000.0f;  // no skill meanwhile: only the patrol moves it
    PoolFlyBoss* pools = PoolFlyBoss::Of(world());
    ASSERT_NE(pools, nullptr);
    // Twenty frames are about 0.33 s of game time at full speed and half that at scale 0.5. A
    // fixed move per frame would cover the same distance both times and miss the second
    // expectation.
    for (float scale : {1.0f, 0.5f}) {
        world().SetTimeScale(scale);
        GameObject* bullet = pools->Take(pools->bulletFlyBoss, {0.0f, 20.0f}, 180.0f);
        ASSERT_NE(bullet, nullptr);
        auto* free = bullet->GetComponent<BomBossFly>();
        ASSERT_NE(free, nullptr);
        // The start positions are read after one frame at the new scale, so the measured stretch
        // holds no step from before the change.
        Step();
        const Vec2 bulletFrom = bullet->transform().position();
        const float bossFrom = boss->transform().position().x;
        const double from = Now();
        Step(20);
        const float seconds = static_cast<float>(Now() - from);
        EXPECT_NEAR((bullet->transform().position() - bulletFrom).Length(), free->speed * seconds, 1e-3f) << scale;
        EXPECT_NEAR(std::fabs(boss->transform().position().x - bossFrom), boss->speed * seconds, 1e-3f) << scale;
        bullet->SetActive(false);
    }
    world().SetTimeScale(1.0f);
}

TEST_F(Gunships, ThreeShotsThenFourThenFiveAtSixtyPercent) {
    Floor();
    Player(0.0f);
    FlyBoss* boss = Place<FlyBoss>("FlyBoss");
    Step();
    Fight(*boss);
    boss->speed = 0.0f;
    boss->stSkill1 = true;
    boss->healthEnemy = boss->healthEnemyStart * 0.6f;
    // Each call grows the count left by the one before: 3 times 1.4 is 4.2, so 4, and then 4 times
    // 1.4 is 5.6, so 5.
    for (int expected : {4, 5}) {
        boss->SetSkill3();
        StepSeconds(0.6);  // the gun opens
        EXPECT_EQ(boss->numbershot, expected);
        // One second is allowed for each shot, plus 0.3 s of margin: 4.3 s for four shots and 5.3
        // s for five.
        StepSeconds(expected * 1.0 + 0.3);
        EXPECT_EQ(boss->addNumberShot, expected);
        // Pending calls are dropped, so nothing scheduled during this round runs into the next.
        boss->CancelInvoke();
    }
}

TEST_F(Gunships, DelayedSkillsDoNothingAfterDeath) {
    Floor();
    Player(0.0f);
    FlyBoss* boss = Place<FlyBoss>("FlyBoss");
    Step();
    Fight(*boss);
    // The calls are queued while the gunship lives and come due after 0.5 s, inside the full
    // second stepped after its death. They therefore do arrive, and must leave its speed and both
    // gun tracks alone.
    boss->Invoke("SetSkill2", 0.5f);
    boss->Invoke("SetSkill4", 0.5f);
    boss->Invoke("SetDamageBigLaze", 0.5f);
    const float speed = boss->speed;
    EXPECT_TRUE(GroundBossLife().BossAlive(boss->gameObject()));
    Send(boss->gameObject(), 100000);
    ASSERT_TRUE(boss->die);
    EXPECT_FALSE(GroundBossLife().BossAlive(boss->gameObject()));
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(boss->speed, speed);
    EXPECT_EQ(boss->skeleton()->CurrentAnimation(FlyBossGeneral::kGunTrack), "");
    EXPECT_EQ(boss->skeleton()->CurrentAnimation(FlyBossGeneral::kBigTrack), "");
}

}  // namespace
}  // namespace sv::enemytest
