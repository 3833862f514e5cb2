#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Physics2D.h"

namespace sv {

class Rigidbody2D;

// The probe under a crate that keeps it resting on what it stands on: once it has been seen,
// every physics step it looks down from itself to `checkGround` (an offset) on the walls and
// floors; with something there the crate's body stands still (kinematic), with nothing it falls
// (dynamic) until it lands. `boxWood` names the crate among its ancestors; empty is the parent.
class BarrierScript : public Component {
public:
    std::string_view TypeName() const override { return "BarrierScript"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void OnBecameVisible() override;
    void FixedUpdate() override;

    // Kept for the crate's animation events; a crate's drops are its own business.
    void InsItem() {}
    void DesTroy() {}

    std::string boxWood;
    LayerMask layerWall = 0;
    Vec2 checkGround{0.0f, -0.15f};
    bool startg = false;

private:
    Ref<Rigidbody2D> rig_;
};

}  // namespace sv
