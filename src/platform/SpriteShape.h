#pragma once
#include <string>
#include <vector>

#include "platform/PuppetRig.h"
#include "platform/Renderable.h"

namespace sv {

// A sprite: a picture from the art folder by id (`art`, e.g. "Props/crate", `size` world units
// across or the picture's own size at 64 px a unit), its own `shapes`, or a picture borrowed from
// a rig file (`rig` + `picture`, as slots use them). Unlike ShapeRenderer it turns with its
// object, can be mirrored on either axis and tinted, and takes polygons and ellipses. With
// `tileX` the picture repeats along its object's x axis across the whole view: a ground strip,
// or with a ParallaxLayer on the same object, a background that scrolls without end.
class SpriteShape : public Renderable {
public:
    std::string_view TypeName() const override { return "SpriteShape"; }
    void Reflect(FieldVisitor& v) override;
    void Preload() override;
    void Awake() override;
    void Draw(DrawContext& context) override;
    // The circle round every shape, so large polygons are not culled while partly in view.
    void WorldBounds(Vec2& min, Vec2& max) const override;

    std::vector<PuppetShape> shapes;
    std::string rig;      // resource name under Rigs/
    std::string picture;  // a picture of that rig
    std::string art;      // an art id; drawn instead of shapes when set
    Vec2 size{};          // world units of the art; zero takes the picture's own
    bool tileX = false;
    Color tint{};
    bool flipX = false;
    bool flipY = false;

    // Checks the shapes (and loads the borrowed picture); false with a log line on a bad one,
    // which then draws nothing.
    bool Prepare();

private:
    void DrawArt(DrawContext& context, const Affine2D& toScreen);
    bool ready_ = false;
    bool preparedEarly_ = false;  // prepared while loading, before its first activation
    Vec2 artSize_{1.0f, 1.0f};
};

}  // namespace sv
