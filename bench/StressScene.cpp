/*
 * Assembles the stress fight from engine objects and hands back an engine that has already run its
 * settle frames. Positions, sizes and speeds come from the shared layout, so the scene starts out
 * like the raw Box2D one. Walkers move themselves through a CharacterMover each update, while
 * bullets get a velocity once and a Flyer only brings them back at the edges. The ground, walkers
 * and bullets also carry a shape to draw, so the same scene serves logic and render timings.
 */
#include "StressScene.h"

#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Camera2D.h"
#include "platform/CharacterMover.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Rigidbody2D.h"
#include "platform/ShapeRenderer.h"

namespace sv::bench::stress {
namespace {

// Walks back and forth under gravity, as a pooled walker does.
class Walker : public Component {
public:
    std::string_view TypeName() const override { return "BenchWalker"; }
    // Update uses the mover without a check, so a CharacterMover must be on the object by the time
    // Start runs; MakeEngineScene adds it before the Walker.
    void Start() override { mover_ = gameObject().GetComponent<CharacterMover>(); }
    void Update() override {
        float dt = time().deltaTime;
        // In the air the fall speed builds up: at 60 frames a second each frame adds about -0.42.
        // Landing resets it, so the next fall starts from rest.
        velocity_.y = mover_->isGrounded() ? 0.0f : velocity_.y + kWalkerGravity * dt;
        Vec2 p = transform().position();
        if (p.x > kField * 0.5f) direction_ = -1.0f;
        if (p.x < -kField * 0.5f) direction_ = 1.0f;
        velocity_.x = kWalkerSpeed * direction_;
        // Move is given a distance, not a speed: at 2 units a second, a 60th of a second makes
        // about 0.033.
        mover_->Move(velocity_ * dt, dt);
    }
    // Public so that the scene can set it after adding the component, before the first step.
    float direction_ = 1.0f;

private:
    CharacterMover* mover_ = nullptr;
    Vec2 velocity_{};
};

// Flies straight and wraps round, as a bullet leaving the screen comes back from its pool.
class Flyer : public Component {
public:
    std::string_view TypeName() const override { return "BenchFlyer"; }
    // Both edges are tested because player bullets fly right and enemy bullets left. The copied
    // position keeps the second test from undoing the first move.
    void Update() override {
        Vec2 p = transform().position();
        if (p.x > kField * 0.5f) transform().SetPosition({-kField * 0.5f, p.y});
        if (p.x < -kField * 0.5f) transform().SetPosition({kField * 0.5f, p.y});
    }
};

}  // namespace

std::unique_ptr<Engine> MakeEngineScene() {
    // Not turned back on here, so it stays off for the caller.
    Log::SetStderrEnabled(false);
    Engine::Options o;
    o.resourcesDir = STORMVALE_BENCH_RESOURCES;
    auto engine = std::make_unique<Engine>(o);
    World& w = engine->world();
    Physics2D& physics = engine->physics();
    // These three pairs match the raw scene's masks, where a bullet meets only ground and walkers.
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
    solid("Ground", kGroundAt, kGroundSize);
    for (int i = 0; i < kPlatformCount; ++i) solid("Platform", PlatformAt(i), kPlatformSize);

    for (int i = 0; i < kWalkerCount; ++i) {
        GameObject& e = w.CreateObject("Walker");
        e.SetTag("Enemy");
        e.SetLayer(kWalker);
        e.transform().SetPosition(WalkerAt(i));
        // Walkers get no Rigidbody2D; the mover carries them, where the raw scene uses dynamic
        // bodies.
        e.AddComponent<BoxCollider2D>(kWalkerSize);
        auto& mover = e.AddComponent<CharacterMover>();
        mover.platformMask = LayerBit(kGround);
        // Even walkers set off to the left, odd ones to the right.
        e.AddComponent<Walker>().direction_ = WalkerDirection(i);
        auto& shape = e.AddComponent<ShapeRenderer>();
        shape.size = kWalkerSize;
        shape.color = {0.8f, 0.3f, 0.3f, 1.0f};
    }
    auto bullets = [&](int count, int layer, float speed, const char* tag, Color color) {
        for (int i = 0; i < count; ++i) {
            GameObject& b = w.CreateObject(tag);
            b.SetTag(tag);
            b.SetLayer(layer);
            b.transform().SetPosition(BulletAt(i));
            b.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic).SetVelocity({speed, 0.0f});
            b.AddComponent<CircleCollider2D>(kBulletRadius, Vec2{}, true);
            b.AddComponent<Flyer>();
            auto& shape = b.AddComponent<ShapeRenderer>();
            shape.shape = "circle";
            // The size is the full diameter, 0.16 for a radius of 0.08, so the drawn circle
            // matches the collider.
            shape.size = {kBulletRadius * 2.0f, kBulletRadius * 2.0f};
            shape.color = color;
        }
    };
    bullets(kPlayerBulletCount, kPlayerBullet, kPlayerBulletSpeed, "PlayerBullet", {1.0f, 0.9f, 0.3f, 1.0f});
    bullets(kEnemyBulletCount, kEnemyBullet, kEnemyBulletSpeed, "EnemyBullet", {1.0f, 0.4f, 0.9f, 1.0f});
    for (int i = 0; i < kEmitterCount; ++i) {
        GameObject& fx = w.CreateObject("Sparks");
        // The emitters stand at x -12, -4, 4 and 12, each under the middle of a platform.
        fx.transform().SetPosition({-12.0f + 8.0f * static_cast<float>(i), 1.0f});
        auto& p = fx.AddComponent<ParticleEmitter>();
        p.rate = 60.0f;
        p.capacity = 128;
        p.spread = 120.0f;
        p.speed = 4.0f;
        p.gravity = 6.0f;
    }
    // The raw scene runs the same number of settle steps, so both are measured from the same point
    // in the fight.
    for (int i = 0; i < kSettleFrames; ++i) engine->Step();
    return engine;
}

}  // namespace sv::bench::stress
