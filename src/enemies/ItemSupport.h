#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class FrameAnimator;

// The mini-shop crate: a shootable box that flinches at every hit and shows its health bar;
// broken open, it hands its place to the mini shop, which opens with the price of a health
// refill, and an interstitial ad is shown.
class ItemSupport : public Component {
public:
    std::string_view TypeName() const override { return "ItemSupport"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void TakeDamage(int damage);
    void TargetNow();
    // Meii's freeze reaches everything tagged "Enemy"; there is nothing here to freeze.
    void TakeFreezing(float) {}

    static constexpr float kBlastRise = 0.4f;
    static constexpr float kBlastScale = 1.5f;

    int health = 50;
    int priceRecoveryHP = 2000;
    std::string animShop = "shop";
    std::string animShopBulletHit = "hit";
    std::string eventEndAnimShopBulletHit = "endHit";
    std::string healthBG = "HealthBG";    // child: the bar's frame
    std::string healthBar = "HealthBar";  // child: the bar, scaled along x by the health left
    bool isVisible = false;
    bool isTargeting = false;

private:
    void ShowHealth();
    void OpenShop();
    void OnAnimationEvent(const std::string& event);

    Ref<FrameAnimator> animator_;
    int maxHealth_ = 0;
};

}  // namespace sv
