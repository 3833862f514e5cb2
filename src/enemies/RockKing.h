#pragma once
#include <string>

#include "platform/Component.h"

namespace sv {

// A rock the cave king's smash brings down. It falls where its warning flashed, hurting the
// player it lands on; on the floor it stands as a perch the player can hop onto.
// Spit that touches it breaks it `timeHide` later into a puff of dust. A rock nothing breaks
// crumbles by itself after `timeLife`, so a long fight does not wall the arena in.
class RockKing : public Component {
public:
    std::string_view TypeName() const override { return "RockKing"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Delayed step: the rock breaks.
    void BreakRock();

    bool landed() const { return landed_; }
    bool breaking() const { return breaking_; }

    float timeHide = 2.0f;
    float timeLife = 10.0f;
    int damage = 20;
    float gravity = 22.0f;
    float halfHeight = 0.6f;
    // The solid block it becomes on landing.
    std::string solid = "Solid";

    static constexpr const char* kSalivaTag = "Saliva";

private:
    void Land(float groundY);

    float fallSpeed_ = 0.0f;
    bool landed_ = false;
    bool breaking_ = false;
    bool hurt_ = false;
};

}  // namespace sv
