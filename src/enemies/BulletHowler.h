#pragma once
#include "platform/Component.h"

namespace sv {

// A shell of the hell howler's cannon: on the player it hurts (its base damage scaled by the
// mode), on the ground it only bursts; either way a burst from the howler's pool where it was.
class BulletHowler : public Component {
public:
    std::string_view TypeName() const override { return "BulletHowler"; }
    void Reflect(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnBecameInvisible() override;

    int damageStart = 10;
};

}  // namespace sv
