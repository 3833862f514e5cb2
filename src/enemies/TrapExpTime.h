#pragma once
#include <string>

#include "enemies/TrapExp.h"
#include "platform/Handle.h"

namespace sv {

class PuppetAnimation;

// A mine with a fuse: the first touch lights it (`exp` plays, the box goes off); the animation's
// event "box" opens a last window in which a second touch hurts, and "Explore" blows it up
// ("Explosion1"). Shot to 0 it blows up harmlessly, as the barrel does.
class TrapExpTime : public TrapExp {
public:
    std::string_view TypeName() const override { return "TrapExpTime"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    std::string idle = "idle";
    std::string exp = "exp";
    bool startexp = false;  // lit: the fuse is burning

private:
    void OnEvent(const std::string& event);

    Ref<PuppetAnimation> skeleton_;
};

}  // namespace sv
