#include "level/LevelHudPuppet.h"

#include <algorithm>

namespace sv {

void LevelHudPuppet::Draw(DrawContext& context) {
    // A camera standing so that one "world" unit is one canvas pixel maps the puppet's object
    // space straight onto the canvas: x * scale across, y * scale up from the bottom edge.
    DrawContext onCanvas = context;
    const float scale = std::max(1e-6f, context.canvasScale);
    onCanvas.pixelsPerUnit = scale;
    onCanvas.cameraCenter = {static_cast<float>(context.canvas.width()) * 0.5f / scale,
                             static_cast<float>(context.canvas.height()) * 0.5f / scale};
    PuppetAnimation::Draw(onCanvas);
}

}  // namespace sv
