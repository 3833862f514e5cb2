#pragma once
#include <vector>

#include "platform/Vec2.h"

namespace sv {

class RenderCanvas;
struct ArtImage;

// A frame picture stretched over any rectangle without stretching its corners: the insets
// (left, top, right, bottom, in the picture's own reference pixels) cut it into nine parts;
// corners keep their drawn size, edges stretch along their length, the middle both ways. A
// rectangle smaller than its corners shrinks them all by the same factor so they still meet.
class NineSlice {
public:
    NineSlice() = delete;
    // Four insets, each at least 0: what a layout's "slice" field must hold to be used.
    static bool Valid(const std::vector<float>& insets);
    // left/top in output pixels; `scale` is output pixels per reference pixel.
    static void Draw(RenderCanvas& canvas, const ArtImage& image, float left, float top, float width, float height,
                     const std::vector<float>& insets, float scale, Color tint);
};

}  // namespace sv
