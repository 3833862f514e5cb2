#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// A gunship's bullet or rocket. A free one flies by itself at `speed` units a second along
// `direction` turned by its own rotation; one of a bullet pattern (`stBulletHell`) is moved by
// its emitter. On the player it hurts (its base damage scaled by the mode), on the ground it
// only bursts; either way a burst from the gunships' pool where it was (with `stExp`). Off
// screen it goes. Free ones still flying when a gunship dies all burst at once.
class BomBossFly : public Component {
public:
    std::string_view TypeName() const override { return "BomBossFly"; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override { seen_ = true; }
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void Burst();
    // A direction turned by a rotation in degrees: where a shot fired at that rotation flies.
    static Vec2 Along(Vec2 direction, float degrees);

    int damageStart = 10;
    float speed = 3.0f;
    Vec2 direction{1.0f, 0.0f};
    bool stBulletHell = false;
    bool stExp = true;

private:
    void Release();
    bool seen_ = false;
};

}  // namespace sv
