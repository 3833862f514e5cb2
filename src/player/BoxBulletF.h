#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"

namespace sv {

// The damage of gun F's flame: three rays (upper, middle, lower) from the muzzle, cut short by
// walls and low obstacles, burn what they cross every `takeDamageRate` seconds, and the same
// cadence spends the rounds of gun F while it is in hand. Ray points are in this box's own
// frame, so they follow the flame as it turns and mirrors with the player.
class BoxBulletF : public Component {
public:
    static constexpr float kFlamePlusLifetime = 0.9f;
    static constexpr float kSoundSeconds = 1.0f;

    std::string_view TypeName() const override { return "BoxBulletF"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Whether this flame burns as F Plus (decided once, when it first starts).
    bool isGunFPlus() const { return isPlus_; }
    // The current far end of ray 0 (upper), 1 (middle) or 2 (lower), in world units.
    Vec2 FarEnd(int ray) const;

    float damage = 2.0f;
    float takeDamageRate = 0.2f;
    // Starts and full ends of the three rays.
    Vec2 pos1{0.0f, 0.25f}, pos2{5.0f, 0.6f};
    Vec2 pos2_1{0.0f, 0.0f}, pos2_2{5.0f, 0.0f};
    Vec2 pos3_1{0.0f, -0.25f}, pos3_2{5.0f, -0.6f};
    LayerMask layerBox = kAllLayers;
    LayerMask layerEnemy = kAllLayers;
    std::vector<ObjectHandle> listEnemys;
    bool isDisable = false;
    Color colorGunFPlus{0.04f, 0.46f, 0.29f, 1.0f};
    // The Plus flame reaches farther and wider. The design's (x, y, z) ends, with z along the
    // flame, read here as (along the flame, across it).
    Vec2 pos2GunFPlus{7.5f, 0.82f};
    Vec2 pos2_2GunFPlus{7.5f, 0.0f};
    Vec2 pos3_2GunFPlus{7.5f, -0.82f};
    double nextTime = 0.0;
    double nextTime2 = 0.0;
    double nextTime3 = 0.0;

private:
    struct Ray {
        Vec2* start;
        Vec2* end;
    };
    std::array<Ray, 3> Rays();
    void CutRays(const Physics2D& physics);
    void Burn(const Physics2D& physics);
    void ApplyPlusLook();

    bool isPlus_ = false;
    // The current far ends (pos3, pos2_3, pos3_3), kept in the box's own frame.
    std::array<Vec2, 3> farEnds_{};
    std::vector<RaycastHit2D> hits_;
};

}  // namespace sv
