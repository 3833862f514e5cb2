// The ground bosses' shared rules and the spider boss, in a real engine with the shipped
// template: numbers through the mode, the damage throttle, the hit boxes' contact and pauses,
// the attack choice, the brood below half health, and delayed steps after death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/BoneHealthBox.h"
#include "enemies/BossLook.h"
#include "enemies/GroundBossLife.h"
#include "enemies/SpiderBoss.h"
#include "enemies/StateControl.h"
#include "platform/Collider2D.h"
#include "platform/PuppetAnimation.h"
#include "platform/TemplateLibrary.h"

namespace sv::enemytest {
namespace {

// Runs the spider boss in a live engine and reads back what each hit, touch or delayed step did to
// it. A scene test instantiates the boss and steps a frame so that it has set up its health, then
// usually calls Fight to end the intro. Damage goes in as messages through the world, to the root
// or to a hit box, and ends in the one healthEnemy of the boss. What the player suffers is read
// from the `hits` record. The attack choice and the music choice are plain functions and are
// checked from tables without a boss.
class Bosses : public EnemyScene {
protected:
    // Null when the template cannot be instantiated or its object has no SpiderBoss on it.
    SpiderBoss* PlaceSpider(Vec2 at = {0.0f, 0.0f}) {
        GameObject* o = engine->templates().Instantiate("SpiderBoss", at);
        return o ? o->GetComponent<SpiderBoss>() : nullptr;
    }
    BoneHealthBox* BoxOf(SpiderBoss& boss, const char* name) {
        GameObject* part = boss.gameObject().FindChild(name);
        return part ? part->GetComponent<BoneHealthBox>() : nullptr;
    }
    void Send(GameObject& to, std::string_view message, int amount) {
        world().SendMessage(to, message, MessageArg::Int(amount), true);
    }
    // Past the intro: the fight runs.
    void Fight(SpiderBoss& boss) {
        // With stRun still set plain hits would be ignored, and steps the boss had already queued
        // could fire in the middle of a test. Call it after the first Step, as the tests do, so
        // that what that frame set up is cleared too.
        boss.stRun = false;
        boss.CancelInvoke();
    }
    // A spider boss in its fight, with the player standing in its body box after two frames.
    SpiderBoss* BossTouchingThePlayer(bool knocks) {
        Floor();
        // The player starts 40 units away, so nothing touches while the boss sets itself up and
        // stHowler is chosen. The contact then happens within the last two frames, with the box
        // already in its final setting.
        Player(40.0f);
        SpiderBoss* boss = PlaceSpider();
        Step();
        Fight(*boss);
        BoneHealthBox* body = BoxOf(*boss, "HitBody");
        body->stHowler = knocks;
        MovePlayer(body->transform().position() + Vec2{0.0f, -0.75f});
        Step(2);
        return boss;
    }
};

TEST_F(Bosses, HealthAndContactDamageFollowTheMode) {
    Floor();
    // Index 0 is a filler so that the mode, 1 to 3, indexes the table directly: mode 2 gives 1200
    // * 1.5 = 1800 health.
    const float percent[] = {0, 1.0f, 1.5f, 2.0f};
    for (int mode = 1; mode <= 3; ++mode) {
        SetMode(mode);
        Player(40.0f);
        SpiderBoss* boss = PlaceSpider();
        ASSERT_NE(boss, nullptr);
        Step();
        EXPECT_FLOAT_EQ(boss->healthEnemyStart, 1200.0f * percent[mode]) << mode;
        Fight(*boss);
        MovePlayer(boss->gameObject().FindChild("HitBody")->transform().position() + Vec2{0.0f, -0.75f});
        Step(2);
        ASSERT_FALSE(hits->damage.empty()) << mode;
        // Contact damage grows by whole multiples, 8, 16 and 24, while health grows by halves.
        EXPECT_EQ(hits->damage.front(), 8 * mode) << mode;
        world().Destroy(boss->gameObject());
        world().Destroy(*player);
        Step();
    }
}

TEST_F(Bosses, TheThrottleLetsOneAreaHitPerPauseAndOneHeavyHitPerFrame) {
    SpiderBoss* boss = PlaceSpider();
    Step();
    Fight(*boss);
    GameObject& root = boss->gameObject();
    const float full = boss->healthEnemy;
    // A grenade over three hit boxes in one frame lands once.
    for (const char* part : {"HitBody", "HitHead", "HitLegs"}) {
        Send(*root.FindChild(part), CombatNames::Messages::TakeDamageBoss, 40);
    }
    // The hold belongs to the boss and not to the box: three boxes take 40 each, but 40 is lost
    // instead of 120.
    EXPECT_FLOAT_EQ(boss->healthEnemy, full - 40.0f);
    Step(2);  // 0.033 s: still held
    Send(root, CombatNames::Messages::TakeDamageBoss, 40);
    EXPECT_FLOAT_EQ(boss->healthEnemy, full - 40.0f);
    Step(2);  // past 0.05 s
    Send(root, CombatNames::Messages::TakeDamageBoss, 40);
    EXPECT_FLOAT_EQ(boss->healthEnemy, full - 80.0f);

    struct Case {
        int damage;
        float lost;  // two hits in the same frame
    };
    // Damage from 90 up counts as heavy. Two hits of 89 in one frame both land, 178 in all, while
    // of two hits of 90 the second is dropped.
    for (const Case c : {Case{89, 178.0f}, Case{90, 90.0f}, Case{150, 150.0f}}) {
        // Four frames, about 0.067 s, outlast the hold of the round before, so the first hit of
        // each pair counts.
        Step(4);
        const float before = boss->healthEnemy;
        Send(root, CombatNames::Messages::TakeDamage, c.damage);
        Send(root, CombatNames::Messages::TakeDamage, c.damage);
        EXPECT_FLOAT_EQ(before - boss->healthEnemy, c.lost) << c.damage;
    }
    EXPECT_TRUE(boss->throttle().Tinted(Now()));
}

TEST_F(Bosses, TheIntroIgnoresPlainHitsButNotAreaDamage) {
    SpiderBoss* boss = PlaceSpider();
    Step();
    ASSERT_TRUE(boss->stRun);
    const float full = boss->healthEnemy;
    Send(boss->gameObject(), CombatNames::Messages::TakeDamage, 10);
    EXPECT_FLOAT_EQ(boss->healthEnemy, full);
    // Area damage goes through with stRun still on. The plain hit before it took nothing, so the
    // same starting health serves both checks.
    Send(boss->gameObject(), CombatNames::Messages::TakeDamageBoss, 10);
    EXPECT_FLOAT_EQ(boss->healthEnemy, full - 10.0f);
}

TEST_F(Bosses, AHitBoxThatHurtThePlayerRestsAndItsBossPausesForASecond) {
    SpiderBoss* boss = BossTouchingThePlayer(false);
    BoneHealthBox* head = BoxOf(*boss, "HitHead");
    ASSERT_EQ(hits->damage.size(), 1u);
    EXPECT_TRUE(hits->knockBacks.empty());  // the spider's boxes do not push
    EXPECT_TRUE(boss->HitBoxesPaused());
    // The pause is set at the contact itself, but the boxes need one more frame to switch their
    // colliders off.
    Step();
    EXPECT_FALSE(head->ColliderOn());  // every box of the boss, bullets included
    const float full = boss->healthEnemy;
    // The two waits bracket the second: with the few frames since the contact, about 0.95 s have
    // passed here, and about 1.15 s after the next wait.
    StepSeconds(0.9);
    EXPECT_FALSE(head->ColliderOn());
    StepSeconds(0.2);
    EXPECT_FALSE(boss->HitBoxesPaused());
    EXPECT_TRUE(head->ColliderOn());
    EXPECT_FLOAT_EQ(boss->healthEnemy, full);
}

// The same contact as in the test before, with stHowler on, now gives a push besides the damage.
// The recorded value is a place on the x axis, not a force.
TEST_F(Bosses, AKnockingBoxHurtsAndPushesTowardAnArenaEdge) {
    SpiderBoss* boss = BossTouchingThePlayer(true);
    // With `dirBon` off the push goes to the right arena edge less 2.
    ASSERT_EQ(hits->damage.size(), 1u);
    ASSERT_EQ(hits->knockBacks.size(), 1u);
    EXPECT_FLOAT_EQ(hits->knockBacks[0], boss->ArenaRight() - 2.0f);
}

TEST_F(Bosses, BelowHalfHealthOnlyTheHighLaser) {
    struct Case {
        float share;
        int roll;
        int attack;
    };
    // The half itself still obeys the roll: 0.5 with roll 1 gives attack 1, while 0.49 with roll 1
    // is turned into 2. Roll 2 stays 2 on either side.
    for (const Case c : {Case{1.0f, 1, 1}, Case{1.0f, 2, 2}, Case{0.5f, 1, 1}, Case{0.49f, 1, 2},
                         Case{0.49f, 2, 2}, Case{0.0f, 1, 2}}) {
        EXPECT_EQ(SpiderBoss::ChooseAttack(c.share, c.roll), c.attack) << c.share << " " << c.roll;
    }
}

TEST_F(Bosses, BelowHalfHealthAHighLaserIsFollowedByFiveSpiders) {
    Floor();
    Player(-10.0f);
    SpiderBoss* boss = PlaceSpider({5.0f, 0.0f});
    Step();
    Fight(*boss);
    boss->stmove = false;
    // From 1200 health this leaves 500, a share of about 0.42, so the brood is due when the shot
    // ends.
    Send(boss->gameObject(), CombatNames::Messages::TakeDamageBoss, 700);
    // Ending the shot by hand starts the brood without waiting for a laser to play.
    boss->EndHighShot();
    // Adds up to 3.15 s: 1.7 s of waiting, five spiders at 0.25 s each and 0.2 s to spare.
    StepSeconds(1.0 + 0.7 + 5 * 0.25 + 0.2);
    EXPECT_EQ(Spawned(CombatNames::Pools::EnemyPool, "EnemySpider"), 5);
}

TEST_F(Bosses, ADelayedStepAfterDeathDoesNothing) {
    Floor();
    SpiderBoss* boss = PlaceSpider();
    Step();
    Fight(*boss);
    boss->stmove = false;
    // Both steps are queued while the boss lives and fall due half a second into its death, so
    // they must check for themselves that it is still alive.
    boss->Invoke("SetAttack", 0.5f);
    boss->Invoke("SetJump", 0.5f);
    // More than the 2400 health of the hardest mode, so one hit kills whatever the mode.
    Send(boss->gameObject(), CombatNames::Messages::TakeDamageBoss, 5000);
    ASSERT_TRUE(boss->die);
    EXPECT_FALSE(GroundBossLife().BossAlive(boss->gameObject()));
    StepSeconds(1.0);
    EXPECT_FALSE(boss->stmove);
    EXPECT_EQ(boss->skeleton()->CurrentAnimation(1), boss->diePuppet);
    EXPECT_EQ(boss->ShownLaser(), nullptr);
}

TEST_F(Bosses, AHitShowsOnABossAsItsSofterTintSoItsWarningsStayReadable) {
    SpiderBoss* boss = PlaceSpider();
    Step();
    Fight(*boss);
    PuppetAnimation* skeleton = boss->skeleton();
    Send(boss->gameObject(), CombatNames::Messages::TakeDamageBoss, 10);
    // The tint is read after a frame has run, since the softer colour need not be there at the
    // moment of the hit.
    Step();
    EXPECT_EQ(skeleton->tint, BossLook::kHitTint);
    StepSeconds(0.3);
    EXPECT_EQ(skeleton->tint, Color{});  // the flash still ends
    skeleton->tint = Color{0.2f, 0.4f, 1.0f, 1.0f};  // a frost, say: not the flash, left alone
    BossLook::SoftenHitTint(skeleton);
    EXPECT_EQ(skeleton->tint, (Color{0.2f, 0.4f, 1.0f, 1.0f}));
}

TEST_F(Bosses, BossMusicFollowsTheChapterOnTheBossStages) {
    struct Case {
        int level;
        const char* clip;
    };
    // Levels 5, 10 and 15 map to clips 1, 2 and 3. The levels next to them get null, which stands
    // for no boss music.
    for (const Case c : {Case{5, "musicStage1Boss"}, Case{10, "musicStage2Boss"}, Case{15, "musicStage3Boss"},
                         Case{1, "musicStage1Boss"}, Case{3, "musicStage3Boss"}}) {
        EXPECT_STREQ(StateControl::BossMusicFor(c.level), c.clip) << c.level;
    }
    for (int level : {0, 4, 6, 14, 16}) EXPECT_EQ(StateControl::BossMusicFor(level), nullptr) << level;
}

}  // namespace
}  // namespace sv::enemytest
