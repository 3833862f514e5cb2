#pragma once
#include <string>

#include "enemies/Traps.h"

namespace sv {

// A barrel of blasting powder: walking into it sets it off under the player ("Explosion1");
// shooting it down to 0 (`healthTrap` hit points, its bar showing what is left) blows it up
// harmlessly ("Explosion3"). Either way it is gone.
class TrapExp : public Traps {
public:
    std::string_view TypeName() const override { return "TrapExp"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void TakeDamage(int damage);
    // The auto-aim's and the freeze's calls: a barrel has nothing to do with them.
    void TargetNow() {}
    void TakeFreezing(float) {}

    int startHealth = 0;
    std::string healthBar = "HealthBar";  // child: scaled along x by the hit points left

protected:
    // Where a blast goes off and the trap is switched off.
    void Blow(std::string_view blast);
    void FillBar() const;
};

}  // namespace sv
