/*
 * Draws filled shapes and bitmap text in software into a row-major array of 32-bit pixels, alpha
 * in the top byte, then red, green and blue. Each shape packs its colour once, works out which
 * pixels it covers row by row and passes them through Span to Blend, where the clip rectangle and
 * the mixing are applied; outlines and glyphs are built from FillRect. The clip rectangle is
 * shared state that stays in force for later drawing until it is replaced or lifted. Stored pixels
 * are kept opaque, so a colour's alpha only decides how strongly it covers what is there.
 */
#include "platform/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/BitmapFont.h"

namespace sv {
namespace {

int ToByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

PixelCanvas::PixelCanvas(int width, int height) { Resize(width, height); }

// Discards the old picture for opaque black and leaves the clip rectangle as it was. Sizes below
// one become one, so the buffer is never empty.
void PixelCanvas::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
}

std::uint32_t PixelCanvas::Pack(Color c) {
    return (static_cast<std::uint32_t>(ToByte(c.a)) << 24) | (static_cast<std::uint32_t>(ToByte(c.r)) << 16) |
           (static_cast<std::uint32_t>(ToByte(c.g)) << 8) | static_cast<std::uint32_t>(ToByte(c.b));
}

// Ignores the clip rectangle and the colour's alpha.
void PixelCanvas::Clear(Color color) {
    std::uint32_t v = Pack(color) | 0xFF000000u;
    std::fill(pixels_.begin(), pixels_.end(), v);
}

// Replaces the previous rectangle instead of intersecting with it. A part left of or above the
// canvas is cut off, not shifted: x = -5 with w = 20 gives columns 0 to 14. A negative size gives
// an empty clip.
void PixelCanvas::Clip(int x, int y, int w, int h) {
    clipX0_ = std::max(0, x);
    clipY0_ = std::max(0, y);
    clipX1_ = std::max(clipX0_, x + w);
    clipY1_ = std::max(clipY0_, y + h);
}

void PixelCanvas::Unclip() {
    clipX0_ = clipY0_ = 0;
    clipX1_ = clipY1_ = 1 << 30;
}

// Coverage comes from alpha alone, expected in 0 to 255; the top byte of argb is not read.
void PixelCanvas::Blend(int x, int y, std::uint32_t argb, int alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_) return;
    std::uint32_t& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    if (alpha >= 255) {
        dst = argb | 0xFF000000u;
        return;
    }
    // Adding 127 rounds to nearest: 255 over 0 at alpha 128 gives 32767 / 255 = 128.
    auto mix = [alpha](std::uint32_t s, std::uint32_t d) { return (s * alpha + d * (255 - alpha) + 127) / 255; };
    std::uint32_t r = mix((argb >> 16) & 0xFF, (dst >> 16) & 0xFF);
    std::uint32_t g = mix((argb >> 8) & 0xFF, (dst >> 8) & 0xFF);
    std::uint32_t b = mix(argb & 0xFF, dst & 0xFF);
    dst = 0xFF000000u | (r << 16) | (g << 8) | b;
}

void PixelCanvas::Span(int y, int x0, int x1, std::uint32_t argb, int alpha) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    for (int x = x0; x < x1; ++x) Blend(x, y, argb, alpha);
}

void PixelCanvas::FillRect(float x, float y, float w, float h, Color color) {
    std::uint32_t argb = Pack(color);
    int alpha = static_cast<int>(argb >> 24);
    if (alpha == 0) return;
    // Both edges are rounded, not the width, so rectangles sharing an edge meet without a gap or a
    // doubled column: 0.4 to 1.6 fills columns 0 and 1, and the next one starts at 2.
    int x0 = static_cast<int>(std::lround(x)), x1 = static_cast<int>(std::lround(x + w));
    int y0 = static_cast<int>(std::lround(y)), y1 = static_cast<int>(std::lround(y + h));
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height_);
    for (int yy = y0; yy < y1; ++yy) Span(yy, x0, x1, argb, alpha);
}

void PixelCanvas::DrawRectOutline(float x, float y, float w, float h, float t, Color color) {
    FillRect(x, y, w, t, color);
    FillRect(x, y + h - t, w, t, color);
    // The sides run between the two bars, so a translucent colour is not blended twice at the
    // corners.
    FillRect(x, y + t, t, h - 2 * t, color);
    FillRect(x + w - t, y + t, t, h - 2 * t, color);
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, Color color) {
    std::uint32_t argb = Pack(color);
    int alpha = static_cast<int>(argb >> 24);
    if (alpha == 0 || radius <= 0.0f) return;
    int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
        // Half the row's width is taken at the pixel centre: with radius 2 around (5, 5), row 3
        // has dy = -1.5 and half = 1.32, filling columns 4 and 5.
        float dy = (static_cast<float>(y) + 0.5f) - cy;
        float d2 = radius * radius - dy * dy;
        if (d2 < 0.0f) continue;
        float half = std::sqrt(d2);
        Span(y, static_cast<int>(std::lround(cx - half)), static_cast<int>(std::lround(cx + half)), argb, alpha);
    }
}

void PixelCanvas::FillPolygon(const Vec2* points, int count, Color color) {
    std::uint32_t argb = Pack(color);
    int alpha = static_cast<int>(argb >> 24);
    // Each edge adds at most one crossing per row, so this cap also keeps the crossings array in
    // bounds; further points are dropped.
    count = std::min(count, kMaxPolygonPoints);
    if (alpha == 0 || count < 3 || !points) return;
    float minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    if (!std::isfinite(minY) || !std::isfinite(maxY)) return;
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    float crossings[kMaxPolygonPoints];
    for (int y = y0; y < y1; ++y) {
        // Sampling at pixel centres keeps shared edges of neighbouring shapes seamless.
        float sy = static_cast<float>(y) + 0.5f;
        int n = 0;
        for (int i = 0, j = count - 1; i < count; j = i++) {
            Vec2 a = points[j], b = points[i];
            // A point exactly on the sample line counts as above it, so a corner the outline
            // passes through gives one crossing, not two. Level edges are skipped too, which keeps
            // the division below from dividing by zero.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            crossings[n++] = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
        }
        for (int i = 1; i < n; ++i) {
            float v = crossings[i];
            int k = i - 1;
            for (; k >= 0 && crossings[k] > v; --k) crossings[k + 1] = crossings[k];
            crossings[k + 1] = v;
        }
        // Sorted crossings pair up as enter and leave, so areas the outline encloses twice stay
        // unfilled.
        for (int i = 0; i + 1 < n; i += 2) {
            // Clamped before rounding so far-off crossings fit an int; both limits lie outside the
            // canvas, so no visible pixel changes.
            float xa = std::clamp(crossings[i], -1.0f, static_cast<float>(width_) + 1.0f);
            float xb = std::clamp(crossings[i + 1], -1.0f, static_cast<float>(width_) + 1.0f);
            Span(y, static_cast<int>(std::lround(xa)), static_cast<int>(std::lround(xb)), argb, alpha);
        }
    }
}

// Returns the unrounded width advanced. Every character, a line break included, moves the cursor
// right on the same line.
float PixelCanvas::DrawText(float x, float y, std::string_view text, float pixelSize, Color color) {
    float px = std::max(1.0f, pixelSize);
    float cursor = x;
    for (char c : text) {
        const std::uint8_t* rows = BitmapFont::Glyph(c);
        for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
            for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
                if (rows[row] & (1u << (BitmapFont::kGlyphWidth - 1 - col))) {
                    // Whole pixels so glyph cells never overlap or leave seams.
                    float gx = std::floor(cursor + col * px), gy = std::floor(y + row * px);
                    // Sizes come from the next cell's floored edge: at 1.5 pixels per cell from 0,
                    // columns are 1, 2, 1 and 2 wide.
                    FillRect(gx, gy, std::floor(cursor + (col + 1) * px) - gx, std::floor(y + (row + 1) * px) - gy,
                             color);
                }
            }
        }
        cursor += BitmapFont::kAdvance * px;
    }
    return cursor - x;
}

}  // namespace sv
