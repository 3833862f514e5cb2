#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class PuppetAnimation;

// The base of the skeleton wrappers of enemies with their own attack sets: plays by name on
// track 1, sets the skeleton's track-0 animation, mirrors and freezes it. The kinds add their
// names and events.
class PuppetAnimEnemy : public Component {
public:
    static constexpr int kActionTrack = 1;
    static constexpr int kBaseTrack = 0;

    std::string_view TypeName() const override { return "PuppetAnimEnemy"; }

    // Loops on track 1 unless it is already the current animation.
    virtual void SetAnimation(std::string_view name);
    virtual void SetAnimationName(std::string_view name);
    virtual void SetFlip(bool isLeft);
    virtual void ActiveFreezing();
    virtual void DisableFreezing();

    // Plays on track 1 from the start, whatever played before.
    void SetAnimation(std::string_view name, bool loop);
    void SetAnimation(int track, std::string_view name, bool loop);

    PuppetAnimation* skeleton() const;

    // State.
    std::string currentAnimation;      // last started on track 1
    bool currentLoop = true;
    std::string currentAnimationName;  // track 0

protected:
    void Play(int track, std::string_view name, bool loop, float timeScale);

private:
    mutable Ref<PuppetAnimation> puppet_;
};

}  // namespace sv
