#pragma once
#include <cstdint>
#include <memory>

namespace sv::bench {

// The bodies of the stress scene written straight on Box2D, with no engine around them: what the
// physics of that fight costs at the least. The walkers are dynamic boxes walking by velocity, the
// bullets dynamic sensor circles without gravity (Box2D pairs nothing with a static body unless
// one side is dynamic, and the game's bullets must meet the ground), the ground and platforms
// static boxes; layers become Box2D's category and mask bits. Sensor begins and ends are gathered
// during the step, then handed out with the other side's tag, and every ongoing sensor overlap
// counts as a stay, as the engine's notifications do.
class RawStressScene {
public:
    RawStressScene();
    RawStressScene(const RawStressScene&) = delete;
    RawStressScene& operator=(const RawStressScene&) = delete;
    ~RawStressScene();

    void Step();
    // Sensor notifications handed out so far (enters, stays, exits), to keep the work observable.
    std::uint64_t notifications() const;
    int touchingContacts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sv::bench
