#pragma once
#include "platform/Component.h"

namespace sv {

// A health pack: touching the player's hit box removes it and heals the player by `addHealth`.
class ItemHealth : public Component {
public:
    std::string_view TypeName() const override { return "ItemHealth"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Holds the pack where it is: no velocity, no gravity.
    void SetGravity();

    int addHealth = 10;
    bool collected = false;
};

}  // namespace sv
