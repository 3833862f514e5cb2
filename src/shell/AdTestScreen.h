#pragma once
#include "platform/Component.h"

namespace sv {

// The ad test scene, "splash" (off the player's path): buttons that ask the ad manager for
// each kind of ad and the second network for its placements, buy each store product, restore,
// log in, share, open the page link, and leave through the loading scene or straight home.
// Testers and scripts reach every service path from here.
class AdTestScreen : public Component {
public:
    static constexpr const char* kSceneName = "splash";
    std::string_view TypeName() const override { return "AdTestScreen"; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sv
