#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

// A hit box on an enemy part, tagged "Enemy", that passes what the player's weapons send it on
// to the enemy it belongs to: "TakeDamage" unchanged, and the freeze skill's "TakeFreezing",
// which otherwise would stop at the part. The owner is the ancestor named `parentObj`, or the
// part's parent when the name is empty. The auto-aim tells a target's parent that it is
// targeted, so a hit box one level below its enemy also makes the targeting reach it.
class BoneTakeDamageEnemy : public Component {
public:
    std::string_view TypeName() const override { return "BoneTakeDamageEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;

    void TakeDamage(int damage);
    void TakeFreezing(float seconds);

    GameObject* Owner() const;

    std::string parentObj;

private:
    mutable ObjectHandle owner_;
};

}  // namespace sv
