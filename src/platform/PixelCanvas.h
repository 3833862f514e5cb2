#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace sv {

// A software frame: 32-bit ARGB pixels, origin top-left. Everything is drawn by our own
// integer rasteriser so a frame is byte-identical on every machine.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    void Resize(int width, int height);

    void Clear(Color color);
    void FillRect(float x, float y, float w, float h, Color color);
    void FillCircle(float cx, float cy, float radius, Color color);
    void DrawRectOutline(float x, float y, float w, float h, float thickness, Color color);
    // A filled polygon (even-odd rule, so concave outlines work) in canvas pixels; rotated and
    // sheared shapes go through here. Points past kMaxPolygonPoints are ignored.
    static constexpr int kMaxPolygonPoints = 64;
    void FillPolygon(const Vec2* points, int count, Color color);
    // Text in the bitmap font; pixelSize is the size of one font pixel. Returns the drawn width.
    float DrawText(float x, float y, std::string_view text, float pixelSize, Color color);

    static std::uint32_t Pack(Color c);

    // Limits drawing to a rectangle (scroll lists clip their content); Unclip lifts it.
    void Clip(int x, int y, int w, int h);
    void Unclip();

private:
    void Blend(int x, int y, std::uint32_t argb, int alpha);
    void Span(int y, int x0, int x1, std::uint32_t argb, int alpha);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 1 << 30, clipY1_ = 1 << 30;
};

}  // namespace sv
