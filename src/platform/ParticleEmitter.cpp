/*
 * Simulates and draws a capped set of short-lived particles. Update runs a pending Play and then
 * Advance, which ages and moves the living particles, spawns new ones from the rate and detects
 * the end; Draw only reads the result. Bursts, Emit and the rate all go through Spawn, which
 * enforces the capacity. emitting_ covers the rate alone, while playing_ lasts until the particles
 * are gone too.
 */
#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {
namespace {

// Enough for any effect in the game; a typo in a template must not reserve gigabytes.
constexpr int kMaxCapacity = 100000;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

}  // namespace

void ParticleEmitter::Reflect(FieldVisitor& v) {
    v.Field("playOnAwake", playOnAwake);
    v.Field("looping", looping);
    v.Field("duration", duration);
    v.Field("rate", rate);
    v.Field("burstCount", burstCount);
    v.Field("lifetime", lifetime);
    v.Field("lifetimeVariation", lifetimeVariation);
    v.Field("speed", speed);
    v.Field("speedVariation", speedVariation);
    v.Field("angle", angle);
    v.Field("spread", spread);
    v.Field("gravity", gravity);
    v.Field("emitRadius", emitRadius);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("startSize", startSize);
    v.Field("endSize", endSize);
    v.Field("capacity", capacity);
    v.Field("worldSpace", worldSpace);
    v.Field("round", round);
    v.Field("seed", seed);
    v.Field("unscaledTime", unscaledTime);
    ReflectSorting(v);
}

void ParticleEmitter::Preload() { EnsureCapacity(); }

// Play also calls this when it runs first; seeded_ keeps a second call from drawing another seed
// and disturbing the shared generator.
void ParticleEmitter::Awake() {
    if (!seeded_) {
        // Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes
        // 4294967295.
        random_.Seed(seed != 0 ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) : Random::Active().NextU32());
        appliedSeed_ = seed;
        seeded_ = true;
    }
    EnsureCapacity();
}

void ParticleEmitter::OnEnable() { playPending_ = playOnAwake; }

void ParticleEmitter::OnDisable() {
    playPending_ = false;
    Stop(true);
}

void ParticleEmitter::Update() {
    // Play comes before Advance, so a fresh burst already moves by this frame's time.
    if (playPending_) Play();
    const GameTime& t = time();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleEmitter::EnsureCapacity() {
    // Clamping the field itself matters because Spawn casts it to an unsigned type, where a
    // negative capacity would become enormous.
    capacity = std::clamp(capacity, 0, kMaxCapacity);
    particles_.reserve(static_cast<std::size_t>(capacity));
}

// Particles left from an earlier Play stay alive and count against capacity.
void ParticleEmitter::Play() {
    if (!seeded_) Awake();
    // Only a changed, nonzero seed restarts the generator; otherwise a repeated Play carries on
    // the sequence and looks different.
    if (seed != 0 && seed != appliedSeed_) {
        random_.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
        appliedSeed_ = seed;
    }
    playPending_ = false;
    EnsureCapacity();
    elapsed_ = 0.0;
    accumulator_ = 0.0;
    emitted_ = 0;
    playing_ = true;
    emitting_ = true;
    Emit(burstCount);
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleEmitter::Clear() {
    particles_.clear();
    // While emission goes on, playing_ stays set even with no particles left.
    if (!emitting_) playing_ = false;
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    EnsureCapacity();
    count = std::min(count, capacity);
    for (int i = 0; i < count; ++i) Spawn();
    // After a stop this sets playing_ without emitting_, so Advance ends the emitter and calls
    // onFinished once these particles die.
    if (!particles_.empty()) playing_ = true;
}

void ParticleEmitter::Spawn() {
    if (particles_.size() >= static_cast<std::size_t>(capacity)) return;
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    const Transform& tr = transform();
    bool mirrored = tr.lossyScale().x < 0.0f;
    // Every particle draws the same numbers in the same order, so a seed fixes the whole effect.
    float spin = random_.Range(-0.5f, 0.5f);
    float speedRoll = random_.Range(-1.0f, 1.0f);
    float lifeRoll = random_.Range(-1.0f, 1.0f);
    float ringAngle = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads particles evenly over the circle's area; a plain uniform radius
    // would crowd them towards the centre.
    float ringRadius = emitRadius > 0.0f ? emitRadius * std::sqrt(random_.Value()) : 0.0f;

    float direction = angle + spin * spread + tr.rotation();
    // A negative x scale flips the direction left to right: 30 degrees becomes 150.
    if (mirrored) direction = 180.0f - direction;
    float v = std::max(0.0f, speed * (1.0f + speedVariation * speedRoll));
    Particle p;
    p.velocity = {std::cos(direction * kDegrees) * v, std::sin(direction * kDegrees) * v};
    Vec2 offset{std::cos(ringAngle) * ringRadius, std::sin(ringAngle) * ringRadius};
    p.position = worldSpace ? tr.position() + offset : offset;
    // The lower limit keeps Draw from dividing age by zero.
    p.lifetime = std::max(0.001f, lifetime * (1.0f + lifetimeVariation * lifeRoll));
    p.age = 0.0f;
    p.floor = floor;
    particles_.push_back(p);
    ++emitted_;
}

void ParticleEmitter::Advance(float seconds) {
    // Negative or non-finite time counts as zero, so particles never run backwards.
    float dt = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (dt > 0.0f) {
        for (std::size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                // Order does not matter for drawing sparks; swapping keeps removal cheap.
                p = particles_.back();
                // The index stays put, because the particle moved into this slot has not been aged
                // yet.
                particles_.pop_back();
                continue;
            }
            p.velocity.y -= gravity * dt;
            p.position += p.velocity * dt;
            ++i;
        }
    }
    // Emission follows movement, so particles made here first age in the next call.
    if (emitting_) {
        double before = elapsed_;
        elapsed_ += dt;
        // The last step emits only for the time left: with duration 1, 0.9 elapsed and dt 0.25,
        // about 0.1 seconds count.
        double emitTime = dt;
        if (!looping && elapsed_ >= duration) {
            emitTime = std::max(0.0, static_cast<double>(duration) - before);
            emitting_ = false;
        }
        // The fraction carries over: rate 10 with dt 0.125 adds 1.25 a step, giving 1, 1, 1 and
        // then 2 particles.
        accumulator_ += std::max(0.0f, rate) * emitTime;
        double whole = std::floor(accumulator_);
        accumulator_ -= whole;
        // The cap comes before the cast, since converting a double too large for int is undefined.
        int count = static_cast<int>(std::min(whole, static_cast<double>(capacity)));
        for (int i = 0; i < count; ++i) Spawn();
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        // Cleared before the callback, so a Play called from onFinished is not undone.
        playing_ = false;
        if (onFinished) onFinished();
    }
}

void ParticleEmitter::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    Vec2 origin = worldSpace ? Vec2{} : transform().position();
    // Cut at the floor's line on screen, so a puff on the ground shows only above it; the cut
    // changes only where the next particle's floor does.
    float clipped = -std::numeric_limits<float>::infinity();
    // clipped remembers the floor now in force, with minus infinity for none. The old clip is
    // removed before the next is set, so they do not pile up.
    auto cutAt = [&](float under) {
        if (under == clipped) return;
        if (std::isfinite(clipped)) context.canvas.Unclip();
        clipped = under;
        if (!std::isfinite(under)) return;
        const float line = context.WorldToScreen({0.0f, under}).y;
        context.canvas.Clip(0, 0, context.canvas.width(), static_cast<int>(std::lround(std::max(0.0f, line))));
    };
    for (const Particle& p : particles_) {
        // The higher floor wins, so raising the emitter's floor also hides particles already in
        // flight.
        const float under = std::max(p.floor, floor);
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = Lerp(startColor, endColor, t);
        if (c.a <= 0.0f) continue;
        float size = std::max(0.0f, Lerp(startSize, endSize, t)) * context.pixelsPerUnit;
        if (origin.y + p.position.y < under) continue;  // its middle is under it
        cutAt(under);
        Vec2 s = context.WorldToScreen(origin + p.position);
        if (round) context.canvas.FillCircle(s.x, s.y, size * 0.5f, c);
        else context.canvas.FillRect(s.x - size * 0.5f, s.y - size * 0.5f, size, size, c);
    }
    // Drops the last clip, which would otherwise cut whatever is drawn next.
    cutAt(-std::numeric_limits<float>::infinity());
}

}  // namespace sv
