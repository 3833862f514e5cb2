#pragma once
#include "platform/Component.h"

namespace sv {

class Collider2D;

// An enemy's contact box: a trigger on an enemy part that hurts the player's hit box
// ("HealPlayer") on entry. An owner that scales its own damage hands the value over
// (`SetDamage`), and the box sends it unchanged; a box no owner feeds sends its base damage
// scaled by the level's difficulty. Nothing is sent while the player is dead. With
// `takeKnockBack` the hit also pushes the player away to just inside the far camera edge.
class DamageEnemy : public Component {
public:
    std::string_view TypeName() const override { return "DamageEnemy"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // The damage to send from now on, already scaled by the owner.
    void SetDamage(int scaledDamage);
    // What the next contact sends.
    int DamageToSend() const;

    int damage = 10;
    int damageStart = 10;  // the base, remembered from `damage` when the box wakes
    bool takeKnockBack = false;

private:
    bool fedByOwner_ = false;
};

}  // namespace sv
