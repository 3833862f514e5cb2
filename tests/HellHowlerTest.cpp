// The hell howler in a real engine with the shipped template: the fan of its five shots and the
// sixth back at the start, its skills in turn, its stride, the five quiet seconds after its
// howl, no hurt during its intro, the exit put 25 units on at its death, and delayed steps
// after death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/BoneHealthBox.h"
#include "enemies/HellHowlerBoss.h"
#include "enemies/MapHowler.h"
#include "platform/PuppetAnimation.h"
#include "platform/TemplateLibrary.h"

namespace sv::enemytest {
namespace {

class Howler : public EnemyScene {
protected:
    HellHowlerBoss* PlaceHowler(Vec2 at = {0.0f, 0.0f}) {
        GameObject* o = engine->templates().Instantiate("HellHowler", at);
        if (!o) return nullptr;
        o->SetActive(true);  // as its start marker does
        return o->GetComponent<HellHowlerBoss>();
    }
    void Send(GameObject& to, std::string_view message, int amount) {
        world().SendMessage(to, message, MessageArg::Int(amount), true);
    }
};

TEST_F(Howler, TheVolleyFansDownAndTheSixthShotStartsAgain) {
    const float expected[] = {0.0f, -5.0f, -15.0f, -25.0f, -35.0f, 0.0f, -5.0f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(HellHowlerBoss::ShotAngle(i), expected[i]) << i;

    Floor();
    Player(20.0f);
    HellHowlerBoss* boss = PlaceHowler();
    Step();
    boss->StartActionBoss();  // it turns to chase the player, on its right
    boss->stStart = true;
    std::vector<float> turns;
    for (int i = 0; i < 6; ++i) {
        boss->ShotFiveEvent();
        Step();
    }
    for (GameObject* o : world().liveObjects()) {
        if (o->name().rfind("BulletHowler", 0) == 0 && o->activeInHierarchy()) turns.push_back(o->transform().rotation());
    }
    ASSERT_EQ(turns.size(), 6u);
    // Facing the player it chases (right), each shell leaves turned by its index's angle.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(turns[static_cast<std::size_t>(i)], expected[i], 0.01f) << i;
    EXPECT_EQ(boss->numberAttackbullet, 1);  // the sixth was the first of a new fan
}

TEST_F(Howler, SkillsInTurnAndTheStride) {
    int n = 1;
    std::vector<int> order;
    for (int i = 0; i < 7; ++i) {
        order.push_back(n);
        n = HellHowlerBoss::NextSkill(n);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    struct Case {
        float speed, xspeed, moved, animation;
    };
    for (const Case c : {Case{0.0f, 3.2f, 0.0f, 1.0f}, Case{1.6f, 3.2f, 1.6f, 1.0f}, Case{2.69f, 3.2f, 2.69f, 1.0f},
                         Case{2.7f, 3.2f, 3.2f, 1.2f}, Case{3.2f, 3.2f, 3.2f, 1.2f}}) {
        const auto stride = HellHowlerBoss::StrideFor(c.speed, c.xspeed);
        EXPECT_FLOAT_EQ(stride.speed, c.moved) << c.speed;
        EXPECT_FLOAT_EQ(stride.animation, c.animation) << c.speed;
    }
}

TEST_F(Howler, DuringItsIntroItTakesNoHitsAndHurtsNoOne) {
    Floor();
    Player(30.0f);
    HellHowlerBoss* boss = PlaceHowler();
    Step();
    const float full = boss->healthEnemy;
    Send(boss->gameObject(), CombatNames::Messages::TakeDamage, 10);
    Send(boss->gameObject(), CombatNames::Messages::TakeDamageBoss, 10);
    EXPECT_FLOAT_EQ(boss->healthEnemy, full);
    MovePlayer(boss->gameObject().FindChild("HitBody")->transform().position() + Vec2{0.0f, -0.75f});
    Step(3);
    EXPECT_TRUE(hits->damage.empty());
}

TEST_F(Howler, AttacksBeginFiveSecondsAfterTheHowl) {
    Floor();
    Player(30.0f);
    HellHowlerBoss* boss = PlaceHowler();
    boss->posCheckStart = 1.0f;
    Step();
    boss->StartActionBoss();
    StepSeconds(0.8);  // past its stop
    EXPECT_FLOAT_EQ(boss->speed, 0.0f);
    boss->EndIntro();
    EXPECT_TRUE(boss->stStart);
    EXPECT_FALSE(boss->startAttack);
    StepSeconds(4.9);
    EXPECT_FALSE(boss->startAttack);
    EXPECT_FALSE(boss->sttAtack);
    StepSeconds(0.2);
    EXPECT_TRUE(boss->startAttack);
    StepSeconds(2.1);  // the first tick picks the jump smash and it charges
    EXPECT_TRUE(boss->sttAtack);
    EXPECT_EQ(boss->numAttack, 2);
}

TEST_F(Howler, ItsDeathPutsTheExitTwentyFiveUnitsOnAndLaterStepsDoNothing) {
    Floor();
    Player(30.0f);
    GameObject& exit = world().CreateObject("Exit");
    exit.SetActive(false);
    HellHowlerBoss* boss = PlaceHowler({4.0f, 0.0f});
    boss->caveWin = "Exit";
    Step();
    boss->stStart = true;
    ASSERT_FALSE(MapHowler::Of(world()).victory);
    boss->Invoke("ChooseSkill", 0.5f);
    Send(boss->gameObject(), CombatNames::Messages::TakeDamageBoss, 100000);
    ASSERT_TRUE(boss->die);
    StepSeconds(3.0);
    EXPECT_FALSE(boss->sttAtack);
    EXPECT_TRUE(MapHowler::Of(world()).victory);
    EXPECT_TRUE(exit.activeSelf());
    EXPECT_NEAR(exit.transform().position().x, boss->transform().position().x + 25.0f, 0.01f);
}

}  // namespace
}  // namespace sv::enemytest
