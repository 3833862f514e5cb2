#pragma once
#include <string_view>

#include "platform/GameObject.h"

namespace sv {

// Whether a boss is still fighting, as a boss's gun part asks it. Until the bosses answer, a
// boss is alive while its object is.
class BossLife {
public:
    static constexpr std::string_view kServiceName = "boss life";
    virtual ~BossLife() = default;

    virtual bool BossAlive(const GameObject& boss) const { return boss.activeInHierarchy(); }
};

}  // namespace sv
