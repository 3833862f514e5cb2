// Particle emitters: bursts that end, steady rates, stopping, fixed storage and seeded repeats.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/RenderCanvas.h"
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

namespace sv {
namespace {

// A blast on the ground is drawn only above it: one emitter cut at its floor, and one shared by
// two blasts cutting each burst at the floor it was made with. Below the floor nothing is drawn;
// above it the puffs are as they were.
TEST_F(ParticleEmitterTest, NothingIsDrawnBelowAParticlesFloor) {
    auto& e = MakeEmitter();
    e.rate = 0.0f;
    e.speed = 0.0f;
    e.startSize = e.endSize = 1.0f;
    e.startColor = e.endColor = {1.0f, 1.0f, 1.0f, 1.0f};
    // Rows drawn in a 64 x 64 canvas at 16 px a unit round the origin: row 32 is the world's 0.
    auto rowsLit = [&]() {
        RenderCanvas canvas(64, 64);
        canvas.Clear({0, 0, 0, 1});
        DrawContext context{canvas};
        context.pixelsPerUnit = 16.0f;
        e.Draw(context);
        canvas.Flush();
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(canvas.ReadPixels(pixels));
        std::vector<int> lit;  // per row, pixels lit in columns 0..31 and 32..63
        for (int y = 0; y < 64; ++y) {
            int left = 0, right = 0;
            for (int x = 0; x < 64; ++x) {
                if ((pixels[static_cast<std::size_t>(y) * 64 + x] & 0xFFFFFFu) == 0) continue;
                (x < 32 ? left : right)++;
            }
            lit.push_back(left * 100 + right);
        }
        return lit;
    };
    // One puff a unit across at (-1, 0) and one at (1, 0.2).
    e.transform().SetPosition({-1.0f, 0.0f});
    e.Emit(1);
    e.floor = 0.1f;  // the second blast stands on ground a little higher
    e.transform().SetPosition({1.0f, 0.2f});
    e.Emit(1);
    e.floor = -std::numeric_limits<float>::infinity();
    const std::vector<int> shared = rowsLit();
    int leftBelow = 0, rightBelowOwn = 0, rightAbove = 0;
    for (int y = 0; y < 64; ++y) {
        if (y > 32) leftBelow += shared[y] / 100;           // the first puff had no floor
        if (y >= 31) rightBelowOwn += shared[y] % 100;       // 0.1 up is row 30.4
        if (y < 29) rightAbove += shared[y] % 100;
    }
    EXPECT_GT(leftBelow, 0) << "a puff without a floor is drawn whole";
    EXPECT_EQ(rightBelowOwn, 0) << "nothing below the second puff's floor";
    EXPECT_GT(rightAbove, 0) << "what is above it is drawn";

    // The emitter's own floor cuts every particle, whenever it was made.
    e.floor = 0.0f;
    const std::vector<int> cut = rowsLit();
    for (int y = 33; y < 64; ++y) EXPECT_EQ(cut[y], 0) << "row " << y;
    EXPECT_GT(cut[28], 0);
}

}  // namespace
}  // namespace sv
