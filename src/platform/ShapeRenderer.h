#pragma once
#include <string>

#include "platform/Renderable.h"

namespace sv {

// A filled rectangle or circle in the world, sized in world units and centred on its object.
class ShapeRenderer : public Renderable {
public:
    std::string_view TypeName() const override { return "ShapeRenderer"; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;
    void WorldBounds(Vec2& min, Vec2& max) const override;

    std::string shape = "rect";  // "rect" or "circle"
    Vec2 size{1.0f, 1.0f};
    Color color{};
};

}  // namespace sv
