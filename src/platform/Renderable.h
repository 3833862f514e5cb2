#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/RenderCanvas.h"

namespace sv {

// Where a frame is being drawn: world units through the camera, UI through the reference canvas.
struct DrawContext {
    RenderCanvas& canvas;
    Vec2 cameraCenter{};
    float pixelsPerUnit = 108.0f;  // output pixels per world unit
    float canvasScale = 1.0f;      // output pixels per reference-canvas pixel

    Vec2 WorldToScreen(Vec2 world) const {
        return {static_cast<float>(canvas.width()) * 0.5f + (world.x - cameraCenter.x) * pixelsPerUnit,
                static_cast<float>(canvas.height()) * 0.5f - (world.y - cameraCenter.y) * pixelsPerUnit};
    }
    // Reference canvas: 1920x1080, origin bottom-left.
    Vec2 CanvasToScreen(Vec2 p) const {
        return {p.x * canvasScale, static_cast<float>(canvas.height()) - p.y * canvasScale};
    }
};

// Named sorting layers, back to front. Within a layer a higher sorting order draws later.
struct SortingLayers {
    static constexpr int kBackground = -20, kDefault = 0, kForeground = 20, kEffects = 40;
    // "Background", "Default", "Foreground", "Effects"; unknown names read as Default.
    static int FromName(std::string_view name);
    static std::string_view NameOf(int layer);
};

// A component that draws something. UI elements sit on the reference canvas and are drawn
// above the world; within each, the sorting layer, then the sorting order, then creation order
// decide what is on top.
class Renderable : public Component {
public:
    Renderable* AsRenderable() override { return this; }
    virtual void Draw(DrawContext& context) = 0;
    virtual bool IsUI() const { return false; }
    // The world area it may cover, for culling and visibility; a unit box on the object unless
    // a kind knows better.
    virtual void WorldBounds(Vec2& min, Vec2& max) const;
    // Reads and writes "sortingLayer" (by name) and "sortingOrder".
    void ReflectSorting(FieldVisitor& v);

    int sortingLayer = SortingLayers::kDefault;
    int sortingOrder = 0;
    // Whether the camera saw it last frame; the renderer keeps this for visibility notices.
    bool visible = false;
};

}  // namespace sv
