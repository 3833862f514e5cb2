#pragma once
#include <string>

#include "platform/Renderable.h"

namespace sv {

// One picture laid `count` times side by side along its object's x axis, each `cell` world
// units, the row centred on the object: a run of ground tiles or a plank deck drawn by one
// object instead of one per tile. Only the cells in view are queued. Unturned; flipX mirrors
// each cell in place.
class ArtStrip : public Renderable {
public:
    std::string_view TypeName() const override { return "ArtStrip"; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;
    void WorldBounds(Vec2& min, Vec2& max) const override;

    std::string art;
    Vec2 cell{1.0f, 1.0f};
    int count = 1;
    bool flipX = false;
    Color tint{};
};

}  // namespace sv
