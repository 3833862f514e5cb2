#pragma once
#include <string>
#include <vector>

#include "platform/PuppetRig.h"
#include "platform/Renderable.h"

namespace sv {

// A sprite drawn from shapes: its own `shapes`, or a picture borrowed from a rig file (`rig` +
// `picture`, as slots use them). Unlike ShapeRenderer it turns with its object, can be mirrored
// on either axis and tinted, and takes polygons and ellipses.
class SpriteShape : public Renderable {
public:
    std::string_view TypeName() const override { return "SpriteShape"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Draw(DrawContext& context) override;
    // The circle round every shape, so large polygons are not culled while partly in view.
    void WorldBounds(Vec2& min, Vec2& max) const override;

    std::vector<PuppetShape> shapes;
    std::string rig;      // resource name under Rigs/
    std::string picture;  // a picture of that rig
    Color tint{};
    bool flipX = false;
    bool flipY = false;

    // Checks the shapes (and loads the borrowed picture); false with a log line on a bad one,
    // which then draws nothing.
    bool Prepare();

private:
    bool ready_ = false;
};

}  // namespace sv
