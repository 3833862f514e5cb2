#pragma once
#include "platform/PuppetAnimation.h"

namespace sv {

// A puppet drawn on the reference canvas instead of in the world: the HUD's rank badge, the
// doubling badge, the end dialog's banner and the way arrow are rigs like the characters, but
// they sit on the screen above the level. Its object's position is in canvas pixels and its
// scale says how many canvas pixels one rig unit covers.
class LevelHudPuppet : public PuppetAnimation {
public:
    std::string_view TypeName() const override { return "LevelHudPuppet"; }
    bool IsUI() const override { return true; }
    void Draw(DrawContext& context) override;
};

}  // namespace sv
