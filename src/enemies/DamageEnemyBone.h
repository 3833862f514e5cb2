#pragma once
#include "platform/Component.h"

namespace sv {

class Collider2D;

// A hurting part of an enemy's skeleton (a claw, a blade): every entry of the player's hit box
// takes the base damage scaled by the level's difficulty at that moment.
class DamageEnemyBone : public Component {
public:
    std::string_view TypeName() const override { return "DamageEnemyBone"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    int damageStart = 5;
    int damageLv = 5;
};

}  // namespace sv
