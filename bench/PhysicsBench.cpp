// Physics step of a combat-sized scene: 60 dynamic crates settling on the ground and 400 small
// kinematic trigger bullets flying across it, as a busy level has them.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr int kGroundLayer = 8;
constexpr int kCrateLayer = 9;
constexpr int kBulletLayer = 10;
constexpr float kFieldWidth = 40.0f;

// Flies right and wraps to the left edge, as a pooled bullet respawns.
class Wrap : public Component {
public:
    std::string_view TypeName() const override { return "BenchWrap"; }
    // Only the right edge is tested, since the bullets all fly right. One at x 20.1 goes to
    // exactly -20 with its height kept; the overshoot is dropped.
    void Update() override {
        Vec2 p = transform().position();
        if (p.x > kFieldWidth * 0.5f) transform().SetPosition({-kFieldWidth * 0.5f, p.y});
    }
};

struct Scene {
    World world;
    // Built from world, so it must be declared after it; it is also destroyed before it.
    Physics2D physics{world};

    Scene() {
        physics.IgnoreLayerCollision(kBulletLayer, kBulletLayer);  // bullets pass each other
        GameObject& ground = world.CreateObject("Ground");
        ground.SetTag("Ground");
        ground.SetLayer(kGroundLayer);
        ground.transform().SetPosition({0.0f, -0.5f});
        ground.AddComponent<BoxCollider2D>(Vec2{kFieldWidth + 4.0f, 1.0f});
        // Twenty columns 1.5 apart and three rows one unit apart: crate 45 is column 5, row 2, so
        // it starts at x -7.5, y 3. Crates are 0.8 high and the ground's top is at y 0, so each
        // row starts with a gap below it to fall through.
        for (int i = 0; i < 60; ++i) {
            GameObject& crate = world.CreateObject("Crate");
            crate.SetLayer(kCrateLayer);
            crate.transform().SetPosition({-15.0f + static_cast<float>(i % 20) * 1.5f, 1.0f + static_cast<float>(i / 20)});
            crate.AddComponent<Rigidbody2D>();
            crate.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
        }
        // Forty to a row, ten rows: bullet 85 starts at x -15, y 1.1. The lowest row's underside
        // is at 0.12, just clear of the ground.
        for (int i = 0; i < 400; ++i) {
            GameObject& bullet = world.CreateObject("Bullet");
            bullet.SetTag("Bullet");
            bullet.SetLayer(kBulletLayer);
            bullet.transform().SetPosition(
                {-kFieldWidth * 0.5f + static_cast<float>(i % 40), 0.2f + static_cast<float>(i / 40) * 0.45f});
            auto& body = bullet.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            body.SetVelocity({12.0f, 0.0f});
            bullet.AddComponent<CircleCollider2D>(0.08f, Vec2{}, true);
            bullet.AddComponent<Wrap>();
        }
    }
};

void BM_PhysicsStepCombatScene(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < 120; ++i) scene->world.Step();  // let the crates settle
    // Only the world is stepped, so the time covers all that its step runs, not the collision work
    // alone.
    for (auto _ : state) scene->world.Step();
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Read once after the loop: the count as the last step left it, not an average.
    state.counters["contacts"] = static_cast<double>(scene->physics.contactCount());
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PhysicsStepCombatScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv
