#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// A gunship's start trigger: when the player's hit box enters, the player's walk stops, the
// HUD goes, the boss music starts, the gunship (the scene object named `boss`) is switched on
// and the trigger switched off. Until then the level's exit stays shut: the gunship's death opens it.
class CheckActiveFlyBoss : public Component {
public:
    std::string_view TypeName() const override { return "CheckActiveFlyBoss"; }
    void Reflect(FieldVisitor& v) override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void Fire();

    std::string boss;

private:
    bool exitHeld_ = false;
};

}  // namespace sv
