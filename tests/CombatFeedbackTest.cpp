// Combat feedback: effects that never touch the game's chances, stay in their buffers and repeat
// exactly; the hurt rim and low-health beat; the hit-stop's hold on a window's real time.
#include <gtest/gtest.h>

#include "level/CombatFeedback.h"
#include "level/DamageEdge.h"
#include "platform/FrameHold.h"
#include "platform/ParticleEmitter.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {
namespace {

// Runs the combat effects, the hurt rim's alpha and the frame hold with fixed inputs and compares
// the results with exact numbers or narrow bands. Fight plays one scripted fight of 300 world
// steps and then gathers the particles of five emitters in a fixed order, so two runs can be
// compared index by index. The chances test depends on its order of calls: seed the shared random
// source, copy it, run the fight, then draw once from each. The alpha and hold tests need no
// world.
std::vector<ParticleEmitter::Particle> Fight(World& world, CombatFeedback& fx) {
    for (int i = 0; i < 300; ++i) {
        // x cycles through 0 to 16 and the facing alternates, so the script varies without drawing
        // a random number; debris bursts come at i = 0, 50, up to 250.
        const float x = static_cast<float>(i % 17);
        fx.ShellCasing({x, 1.0f}, i % 2 == 0);
        fx.ImpactSparks({x + 3.0f, 1.0f}, {1.0f, 0.0f}, i % 3 == 0);
        if (i % 50 == 0) fx.BlastDebris({x, 0.0f}, 1.5f);
        world.Step();
    }
    std::vector<ParticleEmitter::Particle> all;
    for (ParticleEmitter* e : {fx.casings(), fx.sparks(), fx.pops(), fx.debris(), fx.smoke()}) {
        all.insert(all.end(), e->particles().begin(), e->particles().end());
    }
    return all;
}

TEST(CombatFeedbackTest, EffectsLeaveTheGamesChancesAloneStayInTheirBuffersAndRepeat) {
    Random::Active().Seed(77);
    // A copy taken before Build, so a draw made while building or fighting would put the two
    // sources out of step.
    Random expected = Random::Active();
    World first;
    CombatFeedback& fx = CombatFeedback::Build(first);
    ASSERT_EQ(&first.services().Get<CombatEffects>(), static_cast<CombatEffects*>(&fx));
    std::vector<std::size_t> room;
    // Room is noted after Build and before the first effect; a vector that had to grow later would
    // show another capacity.
    for (ParticleEmitter* e : {fx.casings(), fx.sparks(), fx.pops(), fx.debris(), fx.smoke()}) {
        room.push_back(e->particles().capacity());
    }
    const auto a = Fight(first, fx);
    EXPECT_EQ(Random::Active().NextU32(), expected.NextU32()) << "an effect drew on the game's random source";

    std::size_t i = 0;
    for (ParticleEmitter* e : {fx.casings(), fx.sparks(), fx.pops(), fx.debris(), fx.smoke()}) {
        EXPECT_LE(e->aliveCount(), e->capacity);
        // room is matched by position, so this loop must list the emitters in the same order as
        // the one that filled it.
        EXPECT_EQ(e->particles().capacity(), room[i++]) << "an effect grew its buffer in a fight";
    }
    // Without live particles the buffer checks and the comparison below could pass on nothing.
    EXPECT_GT(fx.casings()->aliveCount(), 0);

    Random::Active().Seed(12345);  // another game's chances: the effects must not care
    World second;
    const auto b = Fight(second, CombatFeedback::Build(second));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].position.x, b[k].position.x);
        EXPECT_EQ(a[k].position.y, b[k].position.y);
    }
}

TEST(CombatFeedbackTest, CasingsFlyUpAndBackFromTheWayTheGunFaces) {
    World world;
    CombatFeedback& fx = CombatFeedback::Build(world);
    fx.ShellCasing({0.0f, 0.0f}, false);
    fx.ShellCasing({0.0f, 0.0f}, true);
    // Both calls must have left a particle before p[0] and p[1] are read; they follow the order of
    // the calls.
    ASSERT_EQ(fx.casings()->aliveCount(), 2);
    const auto& p = fx.casings()->particles();
    EXPECT_LT(p[0].velocity.x, 0.0f);  // facing right: thrown to the left
    EXPECT_GT(p[1].velocity.x, 0.0f);
    EXPECT_GT(p[0].velocity.y, 0.0f);
    EXPECT_GT(p[1].velocity.y, 0.0f);
}

TEST(DamageEdgeTest, HurtFlashAndLowHealthBeat) {
    using E = DamageEdge;
    const float never = 1e9f;
    struct Case {
        const char* what;
        float sinceHurt, share;
        bool flashes;
        // Equal min and max pin one value to within 1e-4; the beating row gets a band, because its
        // alpha depends on the moment.
        float min, max;
    } cases[] = {
        {"healthy and unhurt: nothing", never, 1.0f, true, 0.0f, 0.0f},
        {"just hurt: a strong flash", 0.0f, 0.9f, true, E::kHurtAlpha, E::kHurtAlpha},
        {"the flash has faded", E::kHurtSeconds, 0.9f, true, 0.0f, 0.0f},
        {"flashes off: no hurt flash", 0.0f, 0.9f, false, 0.0f, 0.0f},
        {"just above the warning", never, E::kLowShare, true, 0.0f, 0.0f},
        {"just below the warning: it beats", never, E::kLowShare - 0.01f, true, 0.2f, 0.7f},
        {"flashes off, low health: a steady rim", never, 0.1f, false, E::kSteadyAlpha, E::kSteadyAlpha},
        {"down: the revive offer speaks", 0.0f, 0.0f, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float a = E::EdgeAlpha(c.sinceHurt, c.share, 0.05, c.flashes);
        EXPECT_GE(a, c.min - 1e-4f) << c.what;
        EXPECT_LE(a, c.max + 1e-4f) << c.what;
    }
    // The beat moves with time, and the steady rim does not.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 100; ++i) {
        const float a = E::EdgeAlpha(never, 0.1f, i * 0.01, true);
        low = std::min(low, a);
        high = std::max(high, a);
        EXPECT_FLOAT_EQ(E::EdgeAlpha(never, 0.1f, i * 0.01, false), E::kSteadyAlpha);
    }
    // The 100 samples cover 0 to 0.99 s, and within that span the beat must swing by more than
    // 0.3.
    EXPECT_GT(high - low, 0.3f);
}

TEST(FrameHoldTest, HoldsRealTimeOnceAndNeverAddsUp) {
    FrameHold hold;
    EXPECT_DOUBLE_EQ(hold.Absorb(0.016), 0.016);  // nothing asked: play on
    hold.Request(0.05);
    hold.Request(0.03);  // a shorter one during a hold changes nothing
    EXPECT_TRUE(hold.holding());
    EXPECT_DOUBLE_EQ(hold.Absorb(0.016), 0.0);
    EXPECT_DOUBLE_EQ(hold.Absorb(0.016), 0.0);
    EXPECT_DOUBLE_EQ(hold.Absorb(0.016), 0.0);
    // Three frames of 0.016 use up 0.048 of the 0.05 asked, so 0.002 is left to take from this
    // frame and 0.014 is played.
    EXPECT_NEAR(hold.Absorb(0.016), 0.014, 1e-9);  // the hold's last 2 ms, then play
    EXPECT_FALSE(hold.holding());
    hold.Request(5.0);  // capped
    // Uncapped, a 5 s hold would swallow this whole 1 s frame and return 0.
    EXPECT_NEAR(hold.Absorb(1.0), 1.0 - FrameHold::kLongest, 1e-9);
    // Zero and negative requests must start no hold.
    hold.Request(-1.0);
    hold.Request(0.0);
    EXPECT_FALSE(hold.holding());
}

}  // namespace
}  // namespace sv
