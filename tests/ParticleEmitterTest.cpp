// Particle emitters: bursts that end, steady rates, stopping, fixed storage and seeded repeats.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/World.h"

namespace sv {
namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitter& MakeEmitter(const char* name = "Sparks") {
        auto& e = world.CreateObject(name).AddComponent<ParticleEmitter>();
        e.capacity = 1000;
        e.lifetime = 10.0f;
        return e;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    World world;
};

TEST_F(ParticleEmitterTest, ABurstEmitsItsCountAndEndsByItself) {
    auto& e = MakeEmitter();
    e.looping = false;
    e.duration = 0.0f;
    e.rate = 50.0f;  // no time to emit at this rate: only the burst leaves
    e.burstCount = 12;
    e.lifetime = 0.5f;
    e.gravity = 9.8f;
    e.spread = 0.0f;
    int finished = 0;
    e.onFinished = [&] { ++finished; };
    e.Play();
    EXPECT_EQ(e.aliveCount(), 12);
    Frames(10);
    EXPECT_EQ(e.emittedCount(), 12u);
    EXPECT_TRUE(e.isPlaying());
    EXPECT_NEAR(e.particles()[0].velocity.y, e.speed - 9.8f * 10.0f / 60.0f, 1e-3f);  // gravity pulls
    Frames(30);
    EXPECT_EQ(e.aliveCount(), 0);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_EQ(finished, 1);
    Frames(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(ParticleEmitterTest, ALoopingEmitterKeepsItsRateOnGameTime) {
    struct Case {
        float rate, timeScale, expected;  // expected over two real seconds
    };
    for (Case c : {Case{30.0f, 1.0f, 60.0f}, Case{7.5f, 1.0f, 15.0f}, Case{30.0f, 0.5f, 30.0f}, Case{30.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " time scale " << c.timeScale);
        World w;
        auto& e = w.CreateObject("Smoke").AddComponent<ParticleEmitter>();
        e.capacity = 1000;
        e.lifetime = 10.0f;
        e.rate = c.rate;
        w.SetTimeScale(c.timeScale);
        for (int i = 0; i < 120; ++i) w.Step();
        EXPECT_NEAR(static_cast<float>(e.emittedCount()), c.expected, 1.0f);
        EXPECT_EQ(e.isEmitting(), true);
    }
}

TEST_F(ParticleEmitterTest, StopEndsEmissionAndTheRestDieOut) {
    auto& e = MakeEmitter();
    e.rate = 60.0f;
    e.lifetime = 0.5f;
    Frames(60);
    std::uint64_t emitted = e.emittedCount();
    EXPECT_GT(e.aliveCount(), 20);
    e.Stop();
    Frames(10);
    EXPECT_EQ(e.emittedCount(), emitted);
    EXPECT_TRUE(e.isPlaying());
    Frames(30);
    EXPECT_EQ(e.aliveCount(), 0);
    EXPECT_FALSE(e.isPlaying());

    e.Play();
    Frames(30);
    EXPECT_GT(e.aliveCount(), 0);
    e.Stop(true);
    EXPECT_EQ(e.aliveCount(), 0);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticleEmitterTest, ParticlesStayInTheirFixedStorage) {
    auto& e = MakeEmitter();
    e.capacity = 40;
    e.rate = 600.0f;
    e.lifetime = 0.3f;
    Frames(5);
    const ParticleEmitter::Particle* storage = e.particles().data();
    std::size_t capacity = e.particles().capacity();
    for (int i = 0; i < 120; ++i) {
        world.Step();
        EXPECT_LE(e.aliveCount(), 40);
    }
    EXPECT_EQ(e.aliveCount(), 40);  // full: the rate outruns the lifetimes
    EXPECT_EQ(e.particles().data(), storage);
    EXPECT_EQ(e.particles().capacity(), capacity);
}

TEST_F(ParticleEmitterTest, TheSameSeedRepeatsTheEffectExactly) {
    auto run = [](int seed) {
        World w;
        GameObject& o = w.CreateObject("Blood");
        o.transform().SetPosition({2.0f, 1.0f});
        auto& e = o.AddComponent<ParticleEmitter>();
        e.seed = seed;
        e.rate = 40.0f;
        e.spread = 120.0f;
        e.speedVariation = 0.5f;
        e.lifetimeVariation = 0.5f;
        e.emitRadius = 0.3f;
        e.gravity = 5.0f;
        e.burstCount = 5;
        e.Play();
        for (int i = 0; i < 45; ++i) w.Step();
        std::vector<float> out;
        for (const auto& p : e.particles()) {
            out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.lifetime});
        }
        return out;
    };
    auto a = run(42), b = run(42), c = run(43);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace sv
