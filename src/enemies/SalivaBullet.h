#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class Rigidbody2D;

// Worm spit. A thrown spit gets one push the first time it comes into view and arcs under a
// light gravity; a dripping one (`stBelow`, from a worm on the ceiling) drifts sideways as it
// falls. It bursts on the player (hurting them by its base damage scaled by the mode) or on the
// ground: a mini spit into a small splash, a full one into a splash and a spray of mini spits.
class SalivaBullet : public Component {
public:
    std::string_view TypeName() const override { return "SalivaBullet"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnBecameVisible() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Rolls the push: x in [minX, maxX], y in [minY, maxY], and the light gravity.
    void SetObj(float minXPush, float maxXPush, float minYPush, float maxYPush);
    void Push();
    void Burst();

    int damage = 10;
    float xForce = 32.0f;
    float yForce = 210.0f;
    float minX = -60.0f;
    float maxX = 60.0f;
    float minY = 120.0f;
    float maxY = 160.0f;
    float graBullet = 0.2f;
    int numberBulletMini = 5;
    bool minieffect = true;  // a mini spit: bursts into a small splash only
    bool stBelow = false;
    float speed = 1.0f;
    Vec2 direction{1.0f, 0.0f};

    static constexpr float kMaxFlightSeconds = 8.0f;
    static constexpr float kWorldGravity = 9.81f;

    bool pushed() const { return pushed_; }

private:
    Ref<Rigidbody2D> body_;
    bool pushed_ = false;
    float flown_ = 0.0f;
    float fall_ = 0.0f;
};

}  // namespace sv
