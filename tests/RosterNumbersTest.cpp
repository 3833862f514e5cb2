// Every enemy kind's hurting part and its moving speed, through the three modes at once: the
// part touching the player sends the template's base damage times the mode's damage share,
// and the speed a fresh copy starts with is its base times the mode's speed share wherever
// the template asks for scaling (and left alone where it does not).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "enemies/BatEnemy.h"
#include "enemies/BatFollowEnemy.h"
#include "enemies/BoomFlyBoomer.h"
#include "enemies/DroneOneEyeFly.h"
#include "enemies/EnemyFlyGeneral.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/FlyFrameGeneral.h"
#include "platform/Collider2D.h"
#include "platform/TemplateLibrary.h"

namespace sv::enemytest {
namespace {

class RosterNumbers : public EnemyScene {
protected:
    // What the kind's moving speed is after its start, whichever base it stands on.
    static float SpeedOf(GameObject& o) {
        if (auto* g = o.GetComponent<EnemyGeneral>()) return g->speed;
        if (auto* f = o.GetComponent<FlyFrameGeneral>()) return f->dxfTime;
        if (auto* f = o.GetComponent<EnemyFlyGeneral>()) return f->speed;
        return 0.0f;
    }

    // The player's hit box entering the part, as the physics step would report it.
    std::vector<int> Touch(GameObject& part) {
        Collider2D* playerBox = hits->gameObject().GetComponent<Collider2D>();
        hits->damage.clear();
        // A carrier's bomb hurts only once it has been let go.
        if (auto* bomb = part.GetComponent<BoomFlyBoomer>()) bomb->Drop(2.0f);
        for (const auto& c : part.components()) c->OnTriggerEnter2D(*playerBox);
        return hits->damage;
    }
};

TEST_F(RosterNumbers, EachKindsHurtingPartAndSpeedFollowTheMode) {
    struct Case {
        const char* kind;
        const char* part;  // the child that hurts on contact; "" the kind itself
        int baseDamage;
        float baseSpeed;
        bool speedScaled;
    };
    // Kinds whose only harm is a thrown or fired shot (bomber, tank, small worms' spit, rocket
    // flyer, tower, turret, cannon) are covered by their shots' own tables.
    const Case cases[] = {
        {"Berseker", "DamageObj", 20, 1.2f, false},   {"BladeEnemy", "Blade", 10, 1.6f, true},
        {"BladeEnemyHard", "Blade", 15, 2.0f, true},  {"FeralGirl", "Hand", 12, 2.4f, false},
        {"BurrowWorm", "Bite", 15, 1.5f, false},      {"FlyWorm", "", 10, 3.0f, false},
        {"WormFlyFollow", "BoxDame", 8, -1.2f, true}, {"FlyBomber", "Boom", 15, 2.4f, true},
    };
    const int damagePercent[] = {100, 200, 300};
    const float speedShare[] = {1.0f, 1.1f, 1.3f};
    Floor();
    Player(-40.0f);
    for (int mode = 1; mode <= 3; ++mode) {
        SetMode(mode);
        for (const Case& c : cases) {
            GameObject* o = engine->templates().Instantiate(c.kind, {0.0f, 5.0f});
            ASSERT_NE(o, nullptr) << c.kind;
            Step();
            const float wantSpeed = c.speedScaled ? c.baseSpeed * speedShare[mode - 1] : c.baseSpeed;
            // The sign is the facing; the size is what the mode sets.
            EXPECT_NEAR(std::abs(SpeedOf(*o)), std::abs(wantSpeed), 1e-4f) << c.kind << " in mode " << mode;
            GameObject* part = *c.part ? o->FindChild(c.part) : o;
            ASSERT_NE(part, nullptr) << c.kind << " has no " << c.part;
            part->SetActive(true);
            const std::vector<int> sent = Touch(*part);
            ASSERT_FALSE(sent.empty()) << c.kind << " in mode " << mode;
            EXPECT_EQ(sent.front(), c.baseDamage * damagePercent[mode - 1] / 100) << c.kind << " in mode " << mode;
            world().Destroy(*o);
            Step();
        }
    }
}

}  // namespace
}  // namespace sv::enemytest
