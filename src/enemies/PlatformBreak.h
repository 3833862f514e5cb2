#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class PuppetAnimation;

// A ledge that gives way: told to break ("TakeBreak") it shakes for `timeBreak` seconds, then its
// solid box goes and it crumbles (`breakPuppet`); the animation's `endBreak` event switches it
// off. Whoever stood on it falls.
class PlatformBreak : public Component {
public:
    std::string_view TypeName() const override { return "PlatformBreak"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    void TakeBreak();
    // Delayed step.
    void Break();

    float timeBreak = 0.8f;
    std::string idle = "idle";
    std::string shake = "shake";
    std::string breakPuppet = "break";
    std::string endBreak = "endBreak";
    bool breaking = false;

private:
    Ref<PuppetAnimation> skeleton_;
};

}  // namespace sv
