#pragma once
#include <string_view>

namespace sv {

// The HUD's health bar (HealthBarManager) as the player's health drives it. No bar, nothing shown.
class PlayerHealthBar {
public:
    static constexpr std::string_view kServiceName = "health bar";
    virtual ~PlayerHealthBar() = default;

    virtual void SetBar(float /*health*/) {}
    virtual void TakeHealthBar(float /*health*/) {}
    virtual void HealBar(float /*health*/) {}
};

}  // namespace sv
