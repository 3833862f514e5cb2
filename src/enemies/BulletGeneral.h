#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class Collider2D;

// The base of the enemy bullets that keep their base damage: `Move` flies it `speed` along
// `direction` in its own axes (the kinds call it); the player's hit box takes the base damage
// scaled by the level's difficulty at the hit, and the bullet goes back to "BulletEnemyPool";
// the ground sends it back too.
class BulletGeneral : public Component {
public:
    std::string_view TypeName() const override { return "BulletGeneral"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void Move();
    // Back to "BulletEnemyPool"; nothing when it is already back.
    void Despawn();

    float speed = 2.0f;
    Vec2 direction{1.0f, 0.0f};
    int damage = 2;
};

}  // namespace sv
