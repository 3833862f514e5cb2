#pragma once
#include <string_view>

#include "platform/Component.h"

namespace sv {

// Ends a spawned effect `time` seconds after it appears: switches it off (userSetActive) or
// hands it back to "ObjectPool" (an object no pool made is destroyed). Each spawn starts a new
// timer.
class DestroyByTime : public Component {
public:
    std::string_view TypeName() const override { return "DestroyByTime"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Update() override;
    void OnDisable() override;

    // The delayed end of the effect.
    void DestroyObject();

    float time = 0.0f;
    bool userSetActive = false;
    bool needDestroy = true;

private:
    bool timerPending_ = false;
};

}  // namespace sv
