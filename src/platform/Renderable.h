#pragma once
#include "platform/Component.h"
#include "platform/PixelCanvas.h"

namespace sv {

// Where a frame is being drawn: world units through the camera, UI through the reference canvas.
struct DrawContext {
    PixelCanvas& canvas;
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

// A component that draws something. UI elements sit on the reference canvas and are drawn
// above the world; within each, a higher sorting order draws later.
class Renderable : public Component {
public:
    virtual void Draw(DrawContext& context) = 0;
    virtual bool IsUI() const { return false; }
    int sortingOrder = 0;
};

}  // namespace sv
