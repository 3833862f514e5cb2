#pragma once
#include <string_view>

namespace sv {

class GameObject;

// The automatic aim (AutoFire) as the fire stick switches it: whether it looks for a new
// target. Without it nothing looks.
class AutoAim {
public:
    static constexpr std::string_view kServiceName = "auto-aim";
    virtual ~AutoAim() = default;

    virtual void SetNeedSetNextTargetAttack(GameObject& /*player*/, bool /*need*/) {}
};

}  // namespace sv
