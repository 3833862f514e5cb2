#pragma once
#include "platform/Component.h"

namespace sv {

// The flight of a power item: along x at `dxfTime` units per second (negative flies left),
// bobbing on a sine of height `dySin`; or, with `isAxisY`, rising at 1.5 units per second
// while swaying 2 units to either side.
class MoveItemPower : public Component {
public:
    std::string_view TypeName() const override { return "MoveItemPower"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Flies the template's way (+1) or the other (-1): a carrier taken again from its pool
    // starts from its template's speed, not from its last flight's.
    void SetDirection(int direction);

    // Where the path puts the item `t` seconds after it set off.
    Vec2 PositionAt(float t) const;

    float dxfTime = 3.0f;
    float dySin = 1.2f;
    float sinDx = 1.2f;
    bool isAxisY = false;
    Vec2 startPosition{};

private:
    float templateDxfTime_ = 3.0f;
    float elapsed_ = 0.0f;
    bool flying_ = false;
};

}  // namespace sv
