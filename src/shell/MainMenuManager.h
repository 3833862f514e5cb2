#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace sv {

// The home scene's way to the ad manager and the screen reports: each call is passed on when
// an ad manager exists and does nothing otherwise.
class MainMenuManager : public Component {
public:
    static constexpr std::string_view kServiceName = "main menu";

    std::string_view TypeName() const override { return "MainMenuManager"; }
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnDestroy() override;

    void Show_Interstitial_Ad();
    void Show_Banner_Ad();
    void Show_Reward_Ad();
    void Show_Reward_Intersitial_Ad();
    void TallyScreenChecker_MainMenu(const std::string& msg);
};

}  // namespace sv
