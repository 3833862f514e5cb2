#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The cave king's start trigger, placed where its arena comes into view. The first time it is
// on screen the player stops walking, the level stops following the player, the boss music
// starts and the boss (the scene object named `boss`) is told to begin: "StartKingCave".
// `timeStart` later it begins sending supply drones: every `timeRate` one carrier from
// "ObjectPool" (template `drome`) at its own position plus `posDrome`, carrying the rounds of a
// gun drawn from C, S and F. Switched off (the boss does it as it dies), it sends no more.
class CheckStartBoss : public Component {
public:
    std::string_view TypeName() const override { return "CheckStartBoss"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Preload() override;
    void Update() override;
    void OnDisable() override;

    void Fire();
    // Delayed step: one carrier.
    void SpawDrome();
    // The gun letter a roll (0..2) gives the carrier.
    static const char* LetterOfRoll(int roll);

    std::string boss;
    std::string drome = "ItemPower";
    Vec2 posDrome{-2.0f, 4.5f};
    float timeStart = 2.0f;
    float timeRate = 2.0f;
    bool check = false;      // it has fired
    bool checkspaw = false;  // the drones fly
    static constexpr const char* kStartOperation = "StartKingCave";
    static constexpr int kDronesReady = 4;
};

}  // namespace sv
