#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class FrameAnimator;
class Rigidbody2D;

// A coin from the pool "Coin". It hangs still until it first comes into view after being
// spawned; then it jumps out with a random push and falls; touching the player's hit box credits `coinNumber` coins,
// pops it upwards and hands it back to its pool a moment later.
class ItemCoin : public Component {
public:
    std::string_view TypeName() const override { return "ItemCoin"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnBecameVisible() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Back to the pool "Coin" (a coin no pool made is destroyed).
    void SetDesCoin();

    static constexpr float kFlyOffSeconds = 0.45f;
    static constexpr float kFlyOffPush = 350.0f;

    int coinNumber = 1;
    // The launch push: x in [maxXLeft, maxXRight), y in [minY, maxY), whole numbers.
    int maxXLeft = -60;
    int maxXRight = 60;
    int minY = 200;
    int maxY = 350;
    bool flag = false;       // launched in this life
    bool collected = false;  // credited; flying off

private:
    void RestartAnimation();
    void Launch();

    Ref<Rigidbody2D> body_;
    Ref<FrameAnimator> animator_;
    float fallGravity_ = 1.0f;  // the template's, given back at the launch
};

}  // namespace sv
