#pragma once
#include "platform/Component.h"

namespace sv {

// On a gunship's hit box: every report of a line laser of the scene stopping on it is a hit of
// `heath` on the box (and so on its gunship), through the gunship's own damage hold.
class CheckDamageLazeBossFly : public Component {
public:
    std::string_view TypeName() const override { return "CheckDamageLazeBossFly"; }
    void Reflect(FieldVisitor& v) override;
    void FixedUpdate() override;

    int heath = 20;
};

}  // namespace sv
