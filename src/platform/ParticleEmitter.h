#pragma once
#include <limits>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Random.h"
#include "platform/Renderable.h"

namespace sv {

// Sparks, smoke, blood and muzzle dust. A burst of `burstCount` leaves at Play; then `rate`
// particles a second, for ever when looping, for `duration` seconds when not. A non-looping
// emitter ends by itself once its last particle is gone (and calls `onFinished`).
//
// The particles live in one array of `capacity` slots made when the emitter wakes, so a
// level full of effects allocates nothing per frame; particles beyond capacity are not made.
// Every chance comes from the emitter's own generator: `seed`, or when it is 0 a seed drawn
// from the game's random source when the emitter wakes, so a seeded run repeats exactly.
class ParticleEmitter : public Renderable {
public:
    struct Particle {
        Vec2 position{};  // world units, or relative to the emitter when not in world space
        Vec2 velocity{};
        float age = 0.0f;
        float lifetime = 1.0f;
        float floor = -std::numeric_limits<float>::infinity();  // the emitter's when it was made
    };

    std::string_view TypeName() const override { return "ParticleEmitter"; }
    void Reflect(FieldVisitor& v) override;
    // Sizes the particle buffer only: the seed is drawn at the first activation, as ever.
    void Preload() override;
    void Awake() override;
    // Pooled effects are switched on for each use: each switch-on plays afresh (with playOnAwake,
    // at the next update, so settings filled in after AddComponent count) and switching off drops
    // what was left of the last use.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawContext& context) override;

    // Settings.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;       // seconds of emission when not looping
    float rate = 10.0f;          // particles per second
    int burstCount = 0;          // particles at Play
    float lifetime = 1.0f;       // seconds
    float lifetimeVariation = 0.0f;  // 0..1: each lifetime is lifetime × (1 ± variation)
    float speed = 2.0f;          // world units per second
    float speedVariation = 0.0f;     // 0..1, as for lifetime
    float angle = 90.0f;         // direction of travel, degrees from the emitter's x axis (90: up)
    float spread = 30.0f;        // full width of the cone, degrees (360: every way)
    float gravity = 0.0f;        // world units per second², pulling down (negative floats up)
    float emitRadius = 0.0f;     // particles start anywhere within this circle
    Color startColor{};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.1f;      // world units across
    float endSize = 0.1f;
    int capacity = 64;
    bool worldSpace = true;      // particles stay where they were emitted when the emitter moves
    bool round = true;           // circles; squares otherwise
    // Nothing is drawn below this world height, though the particles live on as before: an
    // effect on the ground does not show through it. Set by whoever knows where the ground is;
    // each particle also keeps the floor it was made with, so one emitter shared by blasts at
    // different heights cuts each at its own ground.
    float floor = -std::numeric_limits<float>::infinity();
    int seed = 0;
    bool unscaledTime = false;

    std::function<void()> onFinished;

    void Play();
    // Stops emitting; the particles out live their lives unless `clear`, which also ends the
    // emitter at once (without onFinished: the caller knows).
    void Stop(bool clear = false);
    void Clear();
    // Particles now, outside the rate (a hit flash).
    void Emit(int count);
    void Reseed(std::uint32_t newSeed) { random_.Seed(newSeed); }
    // (A `seed` set after the emitter woke takes effect at the next Play.)

    // Emitting, or particles still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    // Particles made since the last Play.
    std::uint64_t emittedCount() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the emitter on by `seconds`; Update calls it with the frame time.
    void Advance(float seconds);

private:
    void EnsureCapacity();
    void Spawn();

    Random random_;
    bool seeded_ = false;
    int appliedSeed_ = 0;
    bool playPending_ = false;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    double elapsed_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t emitted_ = 0;
};

}  // namespace sv
