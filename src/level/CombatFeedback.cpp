#include "level/CombatFeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/FeedbackSettings.h"
#include "core/GroundLine.h"
#include "platform/FrameHold.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/World.h"

namespace sv {

namespace {

// An emitter that never emits on its own: it only answers Emit.
struct Look {
    const char* name;
    int seed;
    int capacity;
    float lifetime, lifetimeVariation;
    float speed, speedVariation;
    float spread;
    float gravity;
    float emitRadius;
    Color start, end;
    float startSize, endSize;
    bool round;
    int order;
};

// Casings are brass and tumble to the ground; sparks are short hot streaks; a pop is the white
// blink on a body that is hit; debris is dark clods thrown high; smoke is slow, grey and rising.
constexpr Look kCasings{"Casings", 0x5E11, 48, 0.7f, 0.15f, 3.4f, 0.25f, 40.0f, 16.0f, 0.0f,
                        {1.0f, 0.82f, 0.36f, 1.0f}, {0.75f, 0.52f, 0.2f, 0.0f}, 0.09f, 0.07f, false, 3};
constexpr Look kSparks{"Sparks", 0x59A4, 96, 0.16f, 0.4f, 6.0f, 0.45f, 80.0f, 5.0f, 0.02f,
                       {1.0f, 0.97f, 0.7f, 1.0f}, {1.0f, 0.55f, 0.15f, 0.0f}, 0.08f, 0.02f, true, 4};
constexpr Look kPops{"Pops", 0x7011, 16, 0.06f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                     {1.0f, 1.0f, 1.0f, 0.85f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.7f, 0.45f, true, 5};
constexpr Look kDebris{"Debris", 0xDEB2, 64, 0.9f, 0.3f, 6.5f, 0.45f, 150.0f, 18.0f, 0.15f,
                       {0.36f, 0.27f, 0.2f, 1.0f}, {0.22f, 0.17f, 0.13f, 0.0f}, 0.16f, 0.1f, false, 2};
constexpr Look kSmoke{"Smoke", 0x5404, 48, 1.4f, 0.3f, 1.1f, 0.5f, 360.0f, -0.9f, 0.35f,
                      {0.32f, 0.3f, 0.3f, 0.65f}, {0.55f, 0.54f, 0.53f, 0.0f}, 0.6f, 1.6f, true, 0};

Ref<ParticleEmitter> MakeEmitter(World& world, GameObject& parent, const Look& look) {
    GameObject& o = world.CreateObject(look.name, &parent);
    // Filled in before it wakes: an emitter that woke without its seed would take one from
    // the game's chances.
    world.BeginConstruction(o);
    auto& e = o.AddComponent<ParticleEmitter>();
    e.seed = look.seed;
    e.playOnAwake = false;
    e.looping = true;
    e.rate = 0.0f;
    e.burstCount = 0;
    e.capacity = look.capacity;
    e.lifetime = look.lifetime;
    e.lifetimeVariation = look.lifetimeVariation;
    e.speed = look.speed;
    e.speedVariation = look.speedVariation;
    e.spread = look.spread;
    e.gravity = look.gravity;
    e.emitRadius = look.emitRadius;
    e.startColor = look.start;
    e.endColor = look.end;
    e.startSize = look.startSize;
    e.endSize = look.endSize;
    e.round = look.round;
    e.worldSpace = true;
    e.sortingLayer = SortingLayers::kEffects;
    e.sortingOrder = look.order;
    world.FinishConstruction(o);
    return Ref<ParticleEmitter>(e.handle());
}

float DegreesOf(Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

CombatFeedback& CombatFeedback::Build(World& world) {
    GameObject& o = world.CreateObject("CombatEffects");
    auto& fx = o.AddComponent<CombatFeedback>();
    fx.casings_ = MakeEmitter(world, o, kCasings);
    fx.sparks_ = MakeEmitter(world, o, kSparks);
    fx.pops_ = MakeEmitter(world, o, kPops);
    fx.debris_ = MakeEmitter(world, o, kDebris);
    fx.smoke_ = MakeEmitter(world, o, kSmoke);
    return fx;
}

void CombatFeedback::Awake() { world().services().Register<CombatEffects>(*this); }

void CombatFeedback::OnDestroy() { world().services().Unregister<CombatEffects>(*this); }

void CombatFeedback::EmitAt(ParticleEmitter* emitter, Vec2 at, float angle, int count) {
    if (!emitter || count <= 0) return;
    emitter->transform().SetPosition(at);
    emitter->angle = angle;
    emitter->Emit(count);
}

void CombatFeedback::ShellCasing(Vec2 at, bool facingLeft) {
    // Out of the ejection port, up and over the shooter's shoulder.
    EmitAt(casings(), at, facingLeft ? 70.0f : 110.0f, 1);
}

void CombatFeedback::ImpactSparks(Vec2 at, Vec2 heading, bool onBody) {
    // Sparks kick back the way the shot came.
    const float back = heading.x == 0.0f && heading.y == 0.0f ? 90.0f : DegreesOf(heading) + 180.0f;
    EmitAt(sparks(), at, back, onBody ? 4 : 6);
    if (onBody && FeedbackSettings::Flashes()) EmitAt(pops(), at, 0.0f, 1);
}

void CombatFeedback::BlastDebris(Vec2 at, float radius) {
    const float size = std::clamp(radius, 0.3f, 3.0f);
    // Clods and smoke of a blast on the ground stay above it, each blast at its own ground.
    const float ground = GroundLine::Under(world(), at);
    for (ParticleEmitter* e : {debris(), smoke()}) {
        if (e) e->floor = ground;
    }
    EmitAt(debris(), at, 90.0f, static_cast<int>(std::lround(6.0f + 6.0f * size)));
    EmitAt(smoke(), at, 90.0f, static_cast<int>(std::lround(4.0f + 4.0f * size)));
    for (ParticleEmitter* e : {debris(), smoke()}) {
        if (e) e->floor = -std::numeric_limits<float>::infinity();
    }
}

void CombatFeedback::HitStop(float seconds) {
    // Headless runs have no hold: they play on at once, the same for every run.
    if (FrameHold* hold = world().services().Find<FrameHold>()) hold->Request(seconds);
}

}  // namespace sv
