#pragma once
#include "platform/Component.h"

namespace sv {

// On the player's shield object: shots that hit it are absorbed.
class Shield : public Component {
public:
    std::string_view TypeName() const override { return "Shield"; }
    const MessageTable& Messages() const override;

    void TakeDamage(int damage);
};

}  // namespace sv
