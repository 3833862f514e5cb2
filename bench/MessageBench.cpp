// Cost of delivering a named message to an object with several components, as a bullet hit does.
#include <benchmark/benchmark.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

class Target : public Component {
public:
    std::string_view TypeName() const override { return "Target"; }
    const MessageTable& Messages() const override {
        // Built once, on the first call, and shared by every Target, so repeated sends do not pay
        // to build it again.
        static const MessageTable table{Answer<&Target::TakeDamage>("TakeDamage"), Answer<&Target::Ping>("Ping"),
                                        Answer<&Target::TakeFreezing>("TakeFreezing")};
        return table;
    }
    void TakeDamage(int amount) { health -= amount; }
    void TakeFreezing(float) {}
    void Ping() {}
    // Starts at 1,073,741,824, so one-point hits can go on for over three billion deliveries
    // before the int would overflow.
    int health = 1 << 30;
};

class Bystander : public Component {
public:
    std::string_view TypeName() const override { return "Bystander"; }
};

void BM_SendMessage(benchmark::State& state) {
    World world;
    GameObject& enemy = world.CreateObject("Enemy");
    enemy.AddComponent<Bystander>();
    // The loop reads health through this reference, so the component must stay at its address
    // while the next two are added.
    Target& t = enemy.AddComponent<Target>();
    enemy.AddComponent<Bystander>();
    enemy.AddComponent<Target>();
    for (auto _ : state) {
        world.SendMessage(enemy, "TakeDamage", MessageArg::Int(1));
        benchmark::DoNotOptimize(t.health);
    }
    // Counts sends, one per iteration, even though the enemy carries two Targets.
    state.counters["messages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SendMessage);

void BM_SendMessageNoReceiver(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    GameObject& wall = world.CreateObject("Wall");
    wall.AddComponent<Bystander>();
    // The only Target in this world sits on another object than the wall the message is addressed
    // to.
    world.CreateObject("Enemy").AddComponent<Target>();
    for (auto _ : state) benchmark::DoNotOptimize(world.SendMessage(wall, "TakeDamage", MessageArg::Int(1), false));
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SendMessageNoReceiver);

}  // namespace
}  // namespace sv
