#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// The start trigger of a boss fight, placed where the arena comes into view. The first time it
// is on screen the player stops walking, the way arrow goes, the boss music starts and the boss
// (the scene object named `boss`) is told to begin: "StartActionBoss".
class CheckStartBossGeneral : public Component {
public:
    std::string_view TypeName() const override { return "CheckStartBossGeneral"; }
    void Reflect(FieldVisitor& v) override;
    void Update() override;

    void Fire();
    // What every boss start does: the player's walk stops, the way arrow goes, the boss music
    // starts, and the scene object named `boss` is switched on and told `operation`. False when
    // the scene has no such boss.
    static bool BeginFight(World& world, const GameObject& trigger, const std::string& boss, const char* operation);

    std::string boss;
    bool check = false;  // it has fired
    static constexpr const char* kStartOperation = "StartActionBoss";

private:
    bool exitHeld_ = false;
};

}  // namespace sv
