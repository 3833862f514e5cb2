#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class Physics2D;
struct PhysicsBody;

// Dynamic bodies fall and are pushed; kinematic bodies move only by their velocity or
// MovePosition and push dynamic ones; static bodies stay where their transform puts them.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Gives its object's colliders one moving body. Angles are degrees, angular velocity degrees per
// second, counter-clockwise. Mass is set, not derived from the shapes.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : bodyType_(type) {}
    ~Rigidbody2D() override;

    std::string_view TypeName() const override { return "Rigidbody2D"; }
    void Reflect(FieldVisitor& visitor) override;
    void Preload() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    // The body's pose (the transform follows it after each step).
    Vec2 position() const;
    float rotation() const;

    // Forces act over the next step; impulses change the velocity at once. Only dynamic bodies
    // answer them.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    void AddTorque(float torque);
    // Reaches the pose by the end of the next step, pushing what is in the way (kinematic and
    // dynamic bodies); a static body is placed at once.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    bool isAwake() const;
    void WakeUp();

private:
    friend class Physics2D;

    void ApplySettings();
    // The physics went away first: forget it without touching it.
    void ForgetPhysics();

    Physics2D* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
};

}  // namespace sv
