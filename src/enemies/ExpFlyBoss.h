#pragma once
#include "platform/Component.h"

namespace sv {

// A gunship's burst: switched off by its own animation's end (`OffExp`), or `timeOff` after it
// appeared when it has none.
class ExpFlyBoss : public Component {
public:
    std::string_view TypeName() const override { return "ExpFlyBoss"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void OnEnable() override;

    void OffExp();

    float timeOff = 0.5f;
};

}  // namespace sv
