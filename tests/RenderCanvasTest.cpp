// Shapes on the headless canvas: SDL's software renderer gets rectangles and circles as fills,
// which must land on the same pixels, blend the same and keep their place among the batches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RenderCanvas.h"

namespace sv {
namespace {

// Holds one 64 by 48 canvas that the tests draw on and then read back as plain colour values.
// Drawing goes to the canvas first, Frame flushes it and copies the pixels out, and At picks
// single pixels from that copy.
class CanvasShapesTest : public ::testing::Test {
protected:
    CanvasShapesTest() : canvas(64, 48) {}
    std::vector<std::uint32_t> Frame() {
        canvas.Flush();
        std::vector<std::uint32_t> argb;
        EXPECT_TRUE(canvas.ReadPixels(argb));
        // Drops the alpha byte, so expected values are written as 0xRRGGBB.
        for (std::uint32_t& p : argb) p &= 0xFFFFFFu;
        return argb;
    }
    // Pixels lie row by row, so (2, 4) is at index 4 * 64 + 2 = 258. The 64 must match the width
    // given to the constructor.
    static std::uint32_t At(const std::vector<std::uint32_t>& f, int x, int y) { return f[static_cast<std::size_t>(y) * 64 + x]; }
    RenderCanvas canvas;
};

TEST_F(CanvasShapesTest, RectanglesCoverWholePixelsAndBlendWhenSeeThrough) {
    canvas.Clear({0, 0, 0, 1});
    // The edges run from 2.4 to 12.6 and from 3.6 to 7.6, which hold the pixel centres 2.5 to 12.5
    // and 4.5 to 7.5.
    canvas.FillRect(2.4f, 3.6f, 10.2f, 4.0f, {1, 0, 0, 1});  // pixels 2..12 by 4..7
    canvas.FillRect(20.0f, 20.0f, 8.0f, 8.0f, {0, 0, 1, 1});
    canvas.FillRect(24.0f, 24.0f, 8.0f, 8.0f, {1, 1, 1, 0.5f});
    const auto f = Frame();
    EXPECT_EQ(At(f, 2, 4), 0xFF0000u);
    EXPECT_EQ(At(f, 12, 7), 0xFF0000u);
    EXPECT_EQ(At(f, 1, 4), 0u);
    EXPECT_EQ(At(f, 13, 4), 0u);
    EXPECT_EQ(At(f, 2, 3), 0u);
    EXPECT_EQ(At(f, 2, 8), 0u);
    // Pixel (25, 25) lies in both squares, (30, 30) only in the white one over black. Half white
    // leaves blue at 255 but lifts red from 0 to about 128.
    const std::uint32_t over = At(f, 25, 25), alone = At(f, 30, 30);
    EXPECT_NEAR(static_cast<int>(over & 0xFF), 255, 1) << "blue under half white";
    EXPECT_NEAR(static_cast<int>((over >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(alone & 0xFF), 128, 2) << "black under half white";
}

TEST_F(CanvasShapesTest, ACircleCoversThePixelsWhoseCentresItHolds) {
    struct Case {
        float cx, cy, r;
    };
    // The third circle runs over the left and bottom edges of the canvas. The last sits on a pixel
    // corner, where the nearest centres are about 0.707 away, so a radius of 0.6 must colour
    // nothing.
    for (const Case c : {Case{32.0f, 24.0f, 10.0f}, Case{20.3f, 17.7f, 6.4f}, Case{0.5f, 40.0f, 12.0f}, Case{40.0f, 24.0f, 0.6f}}) {
        canvas.Clear({0, 0, 0, 1});
        canvas.FillCircle(c.cx, c.cy, c.r, {0, 1, 0, 1});
        const auto f = Frame();
        int wrong = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - c.cx, dy = static_cast<float>(y) + 0.5f - c.cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                // A pixel whose centre is right on the edge may go either way.
                if (std::fabs(d - c.r) < 0.01f) continue;
                // Counts a mismatch in either direction: a green pixel outside the circle or a
                // pixel inside it that is not green.
                wrong += (At(f, x, y) == 0x00FF00u) != (d < c.r);
            }
        }
        EXPECT_EQ(wrong, 0) << c.cx << "," << c.cy << " r " << c.r;
    }
}

TEST_F(CanvasShapesTest, SeeThroughCirclesBlendOnceAndStayInsideTheClip) {
    canvas.Clear({0, 0, 0, 1});
    canvas.Clip(0, 0, 32, 48);
    canvas.FillCircle(32.0f, 24.0f, 12.0f, {1, 1, 1, 0.5f});
    // Frame flushes only after this call, so the circle has to keep the clip it was drawn under.
    canvas.Unclip();
    const auto f = Frame();
    // One blend of half white over black gives about 128; a second on the same pixel would give
    // about 191.
    EXPECT_NEAR(static_cast<int>(At(f, 28, 24) & 0xFF), 128, 2) << "every pixel blended once, rows not overlapping";
    EXPECT_NEAR(static_cast<int>(At(f, 28, 14) & 0xFF), 128, 2);
    EXPECT_EQ(At(f, 33, 24), 0u) << "clipped";
}

TEST_F(CanvasShapesTest, FillsKeepTheirPlaceAmongTrianglesAndText) {
    const Vec2 tri[3] = {{0, 0}, {40, 0}, {0, 40}};
    canvas.Clear({0, 0, 0, 1});
    canvas.FillPolygon(tri, 3, {1, 0, 0, 1});
    canvas.FillRect(4, 4, 8, 8, {0, 1, 0, 1});
    // Zero alpha must leave no mark. Drawn solid, this triangle would turn the pixels checked at
    // (20, 2) and (11, 11) blue.
    canvas.FillPolygon(tri, 3, {0, 0, 1, 0.0f});  // nothing
    const Vec2 small[3] = {{6, 6}, {10, 6}, {6, 10}};
    canvas.FillPolygon(small, 3, {0, 0, 1, 1});
    canvas.FillCircle(30.0f, 30.0f, 4.0f, {1, 1, 0, 1});
    // The temporary vector lives until the end of this statement, so the pointer holds for the
    // call but not beyond it.
    canvas.FillPolygon(std::vector<Vec2>{{28, 28}, {36, 28}, {28, 36}}.data(), 3, {1, 0, 1, 1});
    const auto f = Frame();
    EXPECT_EQ(At(f, 20, 2), 0xFF0000u);
    EXPECT_EQ(At(f, 11, 11), 0x00FF00u) << "the rectangle over the first triangle";
    EXPECT_EQ(At(f, 7, 7), 0x0000FFu) << "the second triangle over the rectangle";
    EXPECT_EQ(At(f, 29, 29), 0xFF00FFu) << "the last triangle over the circle";
    // Inside the circle, about 3.8 from its centre, but just past the slanted side of the last
    // triangle, so the circle's yellow must still show.
    EXPECT_EQ(At(f, 33, 31), 0xFFFF00u);
}

}  // namespace
}  // namespace sv
