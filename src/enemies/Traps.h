#pragma once
#include "platform/Component.h"

namespace sv {

class Collider2D;

// What a trap does to the player it catches.
enum class Stun { Slow = 0, Damage = 1, Immobile = 2 };

// The shared part of the damage traps: how hard they bite (`health`), how long they hold
// (`time`), their own hit points for the shootable ones (`healthTrap`) and which hold they put on
// the player (`stunType`). Trap damage is the same in every mode: a spike is a spike.
class Traps : public Component {
public:
    void Reflect(FieldVisitor& v) override;

    // Damage sends "TakeDamage" with `health`, Slow "TakeSlow" with `time`; Immobile sends
    // "TakeImmobile" with `time`, and only from a trap that immobilises.
    virtual void SendStun(Stun type, GameObject& player);

    // The player's hit box, which is all a trap answers to.
    static bool IsPlayerHitBox(const Collider2D& other);

    int time = 2;
    int health = 10;
    int healthTrap = 10;
    int stunType = static_cast<int>(Stun::Damage);

protected:
    // The first collider of the trap's own object.
    Collider2D* Box() const;
    void SwitchBox(bool on) const;
};

}  // namespace sv
