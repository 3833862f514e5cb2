#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class BulletPatternEmitter;

// The flight of a bullet a pattern emitter fired: straight on at the velocity it was given, on
// game time, until its lifetime is over or it is released. It lives on the bullet, not the
// emitter, so a ring already in the air flies on when its emitter is switched off. A pooled
// bullet keeps the component between uses; each launch starts a fresh flight, and switching
// the bullet off ends it.
class PatternBullet : public Component {
public:
    std::string_view TypeName() const override { return "PatternBullet"; }
    void Reflect(FieldVisitor& v) override;
    void OnDisable() override;
    void Update() override;

    // Starts a flight; a lifetime of 0 flies until released.
    void Launch(Vec2 velocity, float lifetime, ComponentHandle emitter = {});
    // Back to its pool (or switched off when it came from none); a hit bullet calls this.
    void Release();

    bool flying() const { return flying_; }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    float age() const { return age_; }
    float lifetime() const { return lifetime_; }
    // The emitter that fired it, while that emitter exists.
    BulletPatternEmitter* emitter() const;

private:
    Vec2 velocity_{};
    float lifetime_ = 0.0f;
    float age_ = 0.0f;
    bool flying_ = false;
    ComponentHandle emitter_;
};

}  // namespace sv
