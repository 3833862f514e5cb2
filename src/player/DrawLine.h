#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"

namespace sv {

// The manual aim: while the fire stick is dragged the aim line shows along the muzzle, and the
// first enemy on either of two probe segments becomes the target the HUD marks.
class DrawLine : public Component {
public:
    std::string_view TypeName() const override { return "DrawLine"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;

    void GetEnemy();
    void DisableObjLine();

    // Settings. The probe segments are in the frame of `probeFrame` (the muzzle group), so they
    // turn and mirror with the aim.
    std::string objLine = "GroupPosSpawBullet/Line";
    std::string probeFrame = "GroupPosSpawBullet";
    Vec2 posStart{1.0f, 0.05f}, posEnd{9.0f, 0.05f};
    Vec2 posStart2{1.0f, -0.05f}, posEnd2{9.0f, -0.05f};
    LayerMask layerEnemy = kAllLayers;
    std::string objTargetEnemyName = "IconTargetAttack";

    // State.
    ObjectHandle objTargetEnemy;
    ObjectHandle currentTarget;

    DrawLine() { hits_.reserve(16); }  // a probe in play grows nothing

private:
    GameObject* Probe(const Physics2D& physics, Vec2 a, Vec2 b);
    GameObject* Marker();
    ObjectHandle line_, frame_;
    std::vector<RaycastHit2D> hits_;
};

}  // namespace sv
