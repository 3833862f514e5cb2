#pragma once
#include "platform/Component.h"

namespace sv {

class CharacterMover;
class Engine;
class PuppetAnimation;
class UIJoystick;

// A playground that shows the engine's presentation and physics at work before the levels
// exist: a soldier to run, jump, crouch and shoot with any device, ground with a slope and a
// one-way platform, a zone that tints him, falling crates, a tweened panel and the effects.
class EngineDemo {
public:
    static constexpr const char* kSceneName = "EngineDemo";
    static void Build(Engine& engine);
    static void RegisterComponents();
};

// The demo soldier: reads the controls, moves with the character mover, picks animations.
class DemoHero : public Component {
public:
    std::string_view TypeName() const override { return "DemoHero"; }
    void Start() override;
    void Update() override;

    float runSpeed = 6.0f;
    float gravity = -25.0f;
    float jumpHeight = 2.5f;
    float fireInterval = 0.18f;

private:
    void Fire();

    CharacterMover* mover_ = nullptr;
    PuppetAnimation* puppet_ = nullptr;
    UIJoystick* moveStick_ = nullptr;
    UIJoystick* fireStick_ = nullptr;
    Vec2 velocity_{};
    float fireCooldown_ = 0.0f;
    bool facingLeft_ = false;
    std::string lastAnimation_;
};

// Tints whoever stands inside it.
class DemoTintZone : public Component {
public:
    std::string_view TypeName() const override { return "DemoTintZone"; }
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    Color tint{1.0f, 0.45f, 0.45f, 1.0f};
};

// A demo bullet: flies, and goes back to its pool on leaving the arena or meeting a crate.
class DemoBullet : public Component {
public:
    std::string_view TypeName() const override { return "DemoBullet"; }
    void Reflect(FieldVisitor& v) override { v.Field("speed", speed); }
    void OnEnable() override { life_ = 1.2f; }
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    float speed = 16.0f;

private:
    float life_ = 1.2f;
};

// Drops a crate every few seconds, up to a handful.
class DemoCrateDropper : public Component {
public:
    std::string_view TypeName() const override { return "DemoCrateDropper"; }
    void Start() override;
    void Update() override;

private:
    float next_ = 0.5f;
    int dropped_ = 0;
};

}  // namespace sv
