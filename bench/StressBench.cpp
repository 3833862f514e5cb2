// The busiest fight we plan for, through the real engine: 60 walkers on the ground, 400 player
// bullets, 100 enemy bullets and 4 particle emitters. Reports the logic step, the whole frame
// (logic + off-screen render) against the 16.7 ms budget, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera2D.h"
#include "platform/CharacterMover.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/ShapeRenderer.h"

namespace sv {
namespace {

constexpr int kGround = 8, kWalker = 9, kPlayerBullet = 10, kEnemyBullet = 11;
constexpr float kField = 36.0f;

// Walks back and forth under gravity, as a pooled walker does.
class Walker : public Component {
public:
    std::string_view TypeName() const override { return "BenchWalker"; }
    void Start() override { mover_ = gameObject().GetComponent<CharacterMover>(); }
    void Update() override {
        float dt = time().deltaTime;
        velocity_.y = mover_->isGrounded() ? 0.0f : velocity_.y - 25.0f * dt;
        Vec2 p = transform().position();
        if (p.x > kField * 0.5f) direction_ = -1.0f;
        if (p.x < -kField * 0.5f) direction_ = 1.0f;
        velocity_.x = 2.0f * direction_;
        mover_->Move(velocity_ * dt, dt);
    }
    float direction_ = 1.0f;

private:
    CharacterMover* mover_ = nullptr;
    Vec2 velocity_{};
};

// Flies straight and wraps round, as a bullet leaving the screen comes back from its pool.
class Flyer : public Component {
public:
    std::string_view TypeName() const override { return "BenchFlyer"; }
    void Update() override {
        Vec2 p = transform().position();
        if (p.x > kField * 0.5f) transform().SetPosition({-kField * 0.5f, p.y});
        if (p.x < -kField * 0.5f) transform().SetPosition({kField * 0.5f, p.y});
    }
};

struct StressScene {
    std::unique_ptr<Engine> engine;

    StressScene() {
        Log::SetStderrEnabled(false);
        Engine::Options o;
        o.resourcesDir = STORMVALE_BENCH_RESOURCES;
        engine = std::make_unique<Engine>(o);
        World& w = engine->world();
        Physics2D& physics = engine->physics();
        physics.IgnoreLayerCollision(kPlayerBullet, kPlayerBullet);
        physics.IgnoreLayerCollision(kEnemyBullet, kEnemyBullet);
        physics.IgnoreLayerCollision(kPlayerBullet, kEnemyBullet);

        GameObject& cam = w.CreateObject("Main Camera");
        cam.transform().SetPosition({0.0f, 4.0f});
        cam.AddComponent<Camera2D>().orthographicSize = 10.0f;

        auto solid = [&](const char* name, Vec2 at, Vec2 size) {
            GameObject& g = w.CreateObject(name);
            g.SetTag("Ground");
            g.SetLayer(kGround);
            g.transform().SetPosition(at);
            g.AddComponent<BoxCollider2D>(size);
            auto& shape = g.AddComponent<ShapeRenderer>();
            shape.size = size;
            shape.color = {0.3f, 0.5f, 0.3f, 1.0f};
        };
        solid("Ground", {0.0f, -0.5f}, {kField + 8.0f, 1.0f});
        for (int i = 0; i < 4; ++i) solid("Platform", {-12.0f + 8.0f * static_cast<float>(i), 3.5f}, {4.0f, 0.4f});

        for (int i = 0; i < 60; ++i) {
            GameObject& e = w.CreateObject("Walker");
            e.SetTag("Enemy");
            e.SetLayer(kWalker);
            e.transform().SetPosition({-16.0f + static_cast<float>(i % 30) * 1.1f, 0.6f + static_cast<float>(i / 30) * 4.0f});
            e.AddComponent<BoxCollider2D>(Vec2{0.6f, 1.0f});
            auto& mover = e.AddComponent<CharacterMover>();
            mover.platformMask = LayerBit(kGround);
            e.AddComponent<Walker>().direction_ = (i % 2) ? 1.0f : -1.0f;
            auto& shape = e.AddComponent<ShapeRenderer>();
            shape.size = {0.6f, 1.0f};
            shape.color = {0.8f, 0.3f, 0.3f, 1.0f};
        }
        auto bullets = [&](int count, int layer, float speed, const char* tag, Color color) {
            for (int i = 0; i < count; ++i) {
                GameObject& b = w.CreateObject(tag);
                b.SetTag(tag);
                b.SetLayer(layer);
                b.transform().SetPosition({-kField * 0.5f + static_cast<float>(i % 36), 0.3f + static_cast<float>(i / 36) * 0.6f});
                b.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic).SetVelocity({speed, 0.0f});
                b.AddComponent<CircleCollider2D>(0.08f, Vec2{}, true);
                b.AddComponent<Flyer>();
                auto& shape = b.AddComponent<ShapeRenderer>();
                shape.shape = "circle";
                shape.size = {0.16f, 0.16f};
                shape.color = color;
            }
        };
        bullets(400, kPlayerBullet, 18.0f, "PlayerBullet", {1.0f, 0.9f, 0.3f, 1.0f});
        bullets(100, kEnemyBullet, -9.0f, "EnemyBullet", {1.0f, 0.4f, 0.9f, 1.0f});
        for (int i = 0; i < 4; ++i) {
            GameObject& fx = w.CreateObject("Sparks");
            fx.transform().SetPosition({-12.0f + 8.0f * static_cast<float>(i), 1.0f});
            auto& p = fx.AddComponent<ParticleEmitter>();
            p.rate = 60.0f;
            p.capacity = 128;
            p.spread = 120.0f;
            p.speed = 4.0f;
            p.gravity = 6.0f;
        }
        for (int i = 0; i < 180; ++i) engine->Step();  // settle and fill the emitters
    }
};

void BM_StressLogicStep(benchmark::State& state) {
    StressScene scene;
    std::uint64_t before = bench::Allocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scene.engine->Step();
        ++frames;
    }
    std::uint64_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StressLogicStep)->Unit(benchmark::kMicrosecond);

void BM_StressWholeFrame(benchmark::State& state) {
    StressScene scene;
    Renderer& renderer = scene.engine->renderer();
    std::uint64_t before = bench::Allocations();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scene.engine->Step();
        renderer.Render(scene.engine->world());
        benchmark::DoNotOptimize(renderer.canvas().pixels().data());
        ++frames;
    }
    std::uint64_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    // Share of a 60 Hz frame; the figure to keep under 1.
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(frames) * (1.0 / 60.0), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StressWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv
