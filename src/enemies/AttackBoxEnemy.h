#pragma once
#include "platform/Component.h"

namespace sv {

class Collider2D;

// An enemy's attack box, shown while an attack swings: every entry of the player's hit box
// takes the base damage scaled by the level's difficulty at that moment.
class AttackBoxEnemy : public Component {
public:
    std::string_view TypeName() const override { return "AttackBoxEnemy"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    int damageStart = 10;
    int damagelv = 10;
};

}  // namespace sv
