#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/UIImage.h"
#include "player/HealPlayerManager.h"

namespace sv {

class World;

// The red rim round the screen that tells the player they were hurt, and, while their health is
// low, beats like a heart. It watches the player's health and nothing else, so it works however
// the hurt came. With the "Flashes" switch off there is no flash and no beat: low health shows
// as a steady dim rim instead.
class DamageEdge : public Component {
public:
    std::string_view TypeName() const override { return "DamageEdge"; }
    void Awake() override;
    void Update() override;

    // Its own object on the screen, under the dialogs and the fade.
    static DamageEdge& Build(World& world);

    static constexpr float kHurtSeconds = 0.45f;
    static constexpr float kHurtAlpha = 0.85f;
    // Below this share of full health the warning shows.
    static constexpr float kLowShare = 0.3f;
    static constexpr float kBeatSeconds = 0.8f;
    static constexpr float kSteadyAlpha = 0.35f;

    // The rim's opacity `sinceHurt` seconds after the last hurt, at `healthShare` (0..1) of full
    // health, `time` seconds into the level.
    static float EdgeAlpha(float sinceHurt, float healthShare, double time, bool flashes);

private:
    HealPlayerManager* player();

    Ref<UIImage> image_;
    Ref<HealPlayerManager> player_;
    float lastHealth_ = -1.0f;
    float sinceHurt_ = 1e9f;
};

}  // namespace sv
