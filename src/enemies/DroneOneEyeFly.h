#pragma once
#include <string>

#include "enemies/EnemyFlyGeneral.h"

namespace sv {

// The one-eyed drone ("DroneOne"): every `timeRate` seconds it picks a new point above the player
// (within `xAdd` either side, kept inside the camera, and between a unit over the player's head
// and the top of the screen) and drifts there, faster the farther it is. Once on screen its
// emitter (`posBullet`) fires its pattern. Killed, it blows up ("Explosion1") and is switched off.
class DroneOneEyeFly : public EnemyFlyGeneral {
public:
    std::string_view TypeName() const override { return "DroneOneEyeFly"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void Die() override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    void PickTarget();

    // The range a new point is drawn from, for the player at `player`, the camera's left and
    // right edges and its top.
    struct Range {
        float xMin, xMax, yMin, yMax;
    };
    static Range TargetRange(Vec2 player, float xAdd, float cameraLeft, float cameraRight, float cameraTop);

    float xAdd = 2.0f;
    float timeRate = 2.0f;
    std::string posBullet = "PosBullet";
    Vec2 target{};

    static constexpr float kAbovePlayer = 1.0f;
    static constexpr float kFacingSlack = 0.1f;

private:
    void Emit(bool on);
};

}  // namespace sv
