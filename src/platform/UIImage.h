#pragma once
#include "platform/Renderable.h"

namespace sv {

// A plain panel or picture placeholder on the canvas.
class UIImage : public Renderable {
public:
    std::string_view TypeName() const override { return "UIImage"; }
    bool IsUI() const override { return true; }
    void Reflect(FieldVisitor& v) override;
    void Draw(DrawContext& context) override;

    Vec2 size{100.0f, 100.0f};
    Color color{};
    bool round = false;
};

}  // namespace sv
