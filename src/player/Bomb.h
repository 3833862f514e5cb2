#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"

namespace sv {

class Collider2D;
class Rigidbody2D;

// The thrown grenade: pushed once up and toward the player's facing side, it falls under
// gravity and explodes on the ground, an enemy or a boss box, hurting everything within
// `rangeTakeDamage`.
class Bomb : public Component {
public:
    static constexpr Vec2 kThrowForce{90.0f, 150.0f};

    std::string_view TypeName() const override { return "Bomb"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void ThrowBomb();
    // The blast: back to the pool, the shake, the damage, the sound.
    void Explode();

    float rangeTakeDamage = 1.5f;
    // The grenade's blast holds the frame a little longer than a rocket's.
    static constexpr float kHitStopSeconds = 0.08f;
    float damage = 10.0f;
    LayerMask layerEnemy = kAllLayers;
    bool playerIsLeft = false;

private:
    Ref<Rigidbody2D> body_;
    std::vector<Collider2D*> found_;
};

}  // namespace sv
