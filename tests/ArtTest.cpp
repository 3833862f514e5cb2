// Art by id: the ids the loader accepts, picture sizes, atlas pages, missing pictures, and
// pictures drawn through sprites and UI images (the pictures live in tests/data/art).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ArtLibrary.h"
#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PolygonTriangles.h"
#include "platform/RenderCanvas.h"
#include "platform/Renderer.h"
#include "platform/SpriteShape.h"
#include "platform/UIImage.h"
#include "platform/World.h"

namespace sv {
namespace {

// Both fixtures give this folder to their canvas's art library, so an id such as Test/halves is
// looked up beneath it and the tests do not depend on the shipped art.
const std::string kArt = std::string(STORMVALE_TEST_DATA) + "/art";

// An id is a relative path with forward slashes and no extension. Refusing dots as well as empty
// parts, backslashes and a leading slash means an id cannot climb out of the folder, and that a
// picture is not also reachable under a second spelling with its extension.
TEST(ArtLibraryTest, IdsNameOnlyFilesInsideTheArtFolder) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"Icons/fire", true},        {"Tiles/Chapter1/ground-top", true}, {"Props/crate_2", true},
        {"", false},                 {"../secret", false},                {"Icons/../../etc/passwd", false},
        {"/etc/passwd", false},      {"Icons//fire", false},              {"Icons/", false},
        {"Icons\\fire", false},      {"Icons/fire.svg", false},           {"Icons/fire extra", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ArtLibrary::ValidId(c.id), c.valid) << c.id;
}

// Only plain or px lengths count as pixels. Otherwise the last two numbers of the view box give
// the size, so "0 0 40 20" is 40 x 20. Names that merely end in width or height, such as
// stroke-width, must not match, and a zero width counts as no size.
TEST(ArtLibraryTest, PictureSizeComesFromWidthAndHeightOrTheViewBox) {
    struct Case {
        const char* svg;
        bool found;
        Vec2 size;
    };
    const Case cases[] = {
        {R"(<svg width="128" height="64">)", true, {128.0f, 64.0f}},
        {R"(<?xml version="1.0"?><svg xmlns="x" width='64px' height='32px'>)", true, {64.0f, 32.0f}},
        // Lengths in other units say nothing about pixels: the view box decides.
        {R"(<svg width="10mm" height="5mm" viewBox="0 0 40 20">)", true, {40.0f, 20.0f}},
        {R"(<svg viewBox="0,0,256,128">)", true, {256.0f, 128.0f}},
        {R"(<svg stroke-width="3" data-height="9">)", false, {}},
        {R"(<svg width="0" height="64">)", false, {}},
        {R"(<rect width="64" height="64"/>)", false, {}},
    };
    for (const Case& c : cases) {
        Vec2 size{};
        ASSERT_EQ(ArtLibrary::ParseSvgSize(c.svg, size), c.found) << c.svg;
        // The size is compared only when one was found; what the call leaves in it otherwise is
        // not tested here.
        if (c.found) {
            EXPECT_EQ(size.x, c.size.x) << c.svg;
            EXPECT_EQ(size.y, c.size.y) << c.svg;
        }
    }
}

// The canvas is 64 x 32, the same as the natural size of Test/halves, so Cover draws that picture
// at scale 1 with one texel to a pixel. Tests draw, call Flush, and then read the pixels back.
class ArtCanvasTest : public ::testing::Test {
protected:
    ArtCanvasTest() : canvas(64, 32) { canvas.art().SetFolder(kArt); }
    // Reads the whole canvas back for one pixel and masks off the alpha, so the expected values
    // are plain RRGGBB. This is slow but fine for a few samples; tests that scan many pixels call
    // ReadPixels once themselves.
    std::uint32_t Pixel(int x, int y) {
        std::vector<std::uint32_t> argb;
        EXPECT_TRUE(canvas.ReadPixels(argb));
        return argb[static_cast<std::size_t>(y) * canvas.width() + x] & 0xFFFFFFu;
    }
    void Cover(const ArtImage& image, Color tint = {}) {
        // Corners run clockwise from the top left with y pointing down, and the uv values follow
        // the same order. Swapping one list without the other would turn or mirror the picture.
        const Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        canvas.DrawImage(image, corners, uv, tint);
    }
    RenderCanvas canvas;
};

TEST_F(ArtCanvasTest, APictureIsRasterisedOnceAtEachScaleAndShareAPage) {
    canvas.Clear({0, 0, 0, 1});
    const ArtImage& a = canvas.Art("Test/halves", 1.0f);
    // Comparing addresses proves that the second request was answered from the cache. The test
    // goes on using a after asking for other pictures, so references returned by Art must stay
    // valid as more are added.
    EXPECT_EQ(&canvas.Art("Test/halves", 1.0f), &a);
    EXPECT_EQ(a.natural.x, 64.0f);
    EXPECT_EQ(a.natural.y, 32.0f);
    EXPECT_FALSE(a.placeholder);
    const ArtImage& b = canvas.Art("Test/boxed", 0.5f);
    const ArtImage& c = canvas.Art("Test/halves", 2.0f);
    EXPECT_NE(&c, &a);
    EXPECT_EQ(canvas.art().pageCount(), 1);
    ASSERT_EQ(a.pieces.size(), 1u);
    ASSERT_EQ(b.pieces.size(), 1u);
    ASSERT_EQ(c.pieces.size(), 1u);
    EXPECT_EQ(a.pieces[0].texture, b.pieces[0].texture);
    // Their places on the page do not overlap.
    auto apart = [](const ArtImage& i, const ArtImage& j) {
        const ArtPiece& p = i.pieces[0];
        const ArtPiece& q = j.pieces[0];
        // Two rectangles are apart when one ends before the other begins in either direction.
        // Touching edges are allowed, hence <= and not <.
        return p.u1 <= q.u0 || q.u1 <= p.u0 || p.v1 <= q.v0 || q.v1 <= p.v0;
    };
    EXPECT_TRUE(apart(a, b));
    EXPECT_TRUE(apart(a, c));
    EXPECT_TRUE(apart(b, c));

    Cover(a);
    canvas.Flush();
    EXPECT_EQ(Pixel(4, 16), 0xFF0000u);
    EXPECT_EQ(Pixel(60, 16), 0x0000FFu);
}

// Checks that a big picture is stored as cells, that fully transparent ones are dropped, and that
// solid ones are kept separately as opaque.
TEST_F(ArtCanvasTest, ALargePictureIsCutIntoCellsWithoutItsEmptyOnesAndDrawnWhole) {
    canvas.Resize(192, 128);
    canvas.Clear({0, 0, 0, 1});
    // 768 x 512: a red dot round (100, 100) in the empty top half, a solid green bottom half.
    const ArtImage& wide = canvas.Art("Test/wide", 1.0f);
    // The green half is 768 x 256 pixels. With cells of 64 that makes 12 * 4 = 48 pieces, none of
    // which may be missing.
    const int cells = (768 / ArtLibrary::kCell) * (256 / ArtLibrary::kCell);
    int solid = 0;
    for (const ArtPiece& p : wide.pieces) {
        if (p.y0 >= 0.5f) {
            ++solid;
            EXPECT_TRUE(p.opaque);
            // Compares with the last piece in the list, which has to be one of the dot's. The
            // check therefore relies on solid pieces coming before see-through ones.
            EXPECT_NE(p.texture, wide.pieces.back().texture) << "solid cells sit on a page of their own";
        } else {
            EXPECT_FALSE(p.opaque);
            EXPECT_TRUE(p.x < 140 && p.x + p.w > 60 && p.y < 140 && p.y + p.h > 60) << "an empty cell kept";
        }
    }
    EXPECT_EQ(solid, cells);
    // The dot covers pixels 60 to 139. With cells of 64 that spans columns 0 to 2, so 3 each way
    // and at most 9 cells. They need not all be used, as the corners of the square may be empty,
    // so the total lies between 49 and 57.
    const int dotCells = (139 / ArtLibrary::kCell - 60 / ArtLibrary::kCell + 1);
    EXPECT_GT(wide.pieces.size(), static_cast<std::size_t>(cells));
    EXPECT_LE(wide.pieces.size(), static_cast<std::size_t>(cells + dotCells * dotCells)) << "only the dot's cells above";
    const Vec2 corners[4] = {{0, 0}, {192, 0}, {192, 128}, {0, 128}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    canvas.DrawImage(wide, corners, uv, {});
    canvas.Flush();
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(canvas.ReadPixels(argb));
    auto at = [&](int x, int y) { return argb[static_cast<std::size_t>(y) * 192 + x] & 0xFFFFFFu; };
    // The picture is drawn at a quarter of its size, which puts the dot's centre at (100 / 4, 100
    // / 4) = (25, 25). The row at y = 100 comes from source row 400, inside the green half, and
    // the x values sit on both sides of cell borders and at the outer edges.
    EXPECT_EQ(at(25, 25), 0xFF0000u);
    EXPECT_EQ(at(150, 30), 0x000000u);
    for (int x : {0, 63, 64, 127, 128, 191}) EXPECT_EQ(at(x, 100), 0x00FF00u) << "no seam at " << x;
}

TEST_F(ArtCanvasTest, APictureShownAtItsOwnSizeIsLaidOnWholePixelsWithoutSeams) {
    // 768 x 512 at a quarter: 192 x 128 pixels in cells of 64, asked for a little smaller and
    // between pixels, as a view's scale leaves a background.
    canvas.Resize(256, 160);
    const ArtImage& wide = canvas.Art("Test/wide", 0.25f);
    ASSERT_EQ(wide.width, 192);
    ASSERT_EQ(wide.height, 128);
    for (float x : {10.0f, 10.4f, 10.6f, 31.5f}) {
        canvas.Clear({0, 0, 0, 1});
        // The width asked for is 191.4, close enough to the raster's 192 for it to be placed on
        // whole pixels without scaling. The fractional starts cover rounding both ways: 10.4 goes
        // to 10, 10.6 to 11, and 31.5 to 32.
        const Vec2 corners[4] = {{x, 3.3f}, {x + 191.4f, 3.3f}, {x + 191.4f, 131.0f}, {x, 131.0f}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        canvas.DrawImage(wide, corners, uv, {});
        canvas.Flush();
        std::vector<std::uint32_t> argb;
        ASSERT_TRUE(canvas.ReadPixels(argb));
        const int left = static_cast<int>(std::round(x));
        int green = 0;
        // The canvas is wider than the picture, so an exact count of 192 rules out both a gap
        // between cells and a picture stretched too wide. The two checks after it pin down where
        // the row starts and ends.
        for (int px = 0; px < 256; ++px) green += (argb[100 * 256 + px] & 0xFFFFFFu) == 0x00FF00u;
        EXPECT_EQ(green, 192) << "the solid row, edge to edge without a gap, at " << x;
        EXPECT_EQ(argb[100 * 256 + left] & 0xFFFFFFu, 0x00FF00u) << x;
        EXPECT_EQ(argb[100 * 256 + left + 191] & 0xFFFFFFu, 0x00FF00u) << x;
    }
}

TEST_F(ArtCanvasTest, APictureDrawnScaledShowsNoSeamsBetweenItsCells) {
    // 768 x 512 rasterised whole-size and drawn at 0.6: its cells of 64 texels end between
    // pixels, where a gap or a filtered edge would show against the solid green half.
    canvas.Resize(480, 320);
    const ArtImage& wide = canvas.Art("Test/wide", 1.0f);
    ASSERT_EQ(wide.width, 768);
    struct Case {
        float x, y;
        bool mirrored;
    };
    for (const Case& c : {Case{0.0f, 0.0f, false}, Case{7.3f, 5.7f, false}, Case{3.6f, 1.2f, true}}) {
        canvas.Clear({0, 0, 0, 1});
        // 460.8 and 307.2 are 0.6 times 768 and 512. A cell then covers 38.4 pixels, so its
        // borders keep falling at different fractions of a pixel.
        const float l = c.x, r = c.x + 460.8f, t = c.y, b = c.y + 307.2f;
        const float a = c.mirrored ? r : l, z = c.mirrored ? l : r;
        const Vec2 corners[4] = {{a, t}, {z, t}, {z, b}, {a, b}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        canvas.DrawImage(wide, corners, uv, {});
        canvas.Flush();
        std::vector<std::uint32_t> argb;
        ASSERT_TRUE(canvas.ReadPixels(argb));
        int off = 0, firstX = -1, firstY = -1;
        // The green half starts 153.6 pixels down. The scan keeps a pixel or two clear of the
        // outer edges, where the picture rightly blends with the black behind; only borders inside
        // it are under test.
        for (int y = static_cast<int>(t + 153.6f) + 2; y < static_cast<int>(b) - 1; ++y) {
            for (int x = static_cast<int>(l) + 2; x < static_cast<int>(r) - 1; ++x) {
                if ((argb[static_cast<std::size_t>(y) * 480 + x] & 0xFFFFFFu) == 0x00FF00u) continue;
                if (off++ == 0) firstX = x, firstY = y;
            }
        }
        EXPECT_EQ(off, 0) << "pixels off green in the solid half at " << c.x << ", " << c.y << (c.mirrored ? " mirrored" : "")
                          << "; the first at " << firstX << ", " << firstY;
    }
}

// Being opaque is stored per cell, but the tint can still make a cell transparent.
// Half-transparent green over red must give about 128 of each. If solid cells were drawn without
// blending whatever the tint, no red would be left.
TEST_F(ArtCanvasTest, SolidCellsTintedSeeThroughAreBlended) {
    canvas.Resize(192, 128);
    canvas.Clear({1, 0, 0, 1});
    const ArtImage& wide = canvas.Art("Test/wide", 0.25f);
    const Vec2 corners[4] = {{0, 0}, {192, 0}, {192, 128}, {0, 128}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    canvas.DrawImage(wide, corners, uv, {1, 1, 1, 0.5f});
    canvas.Flush();
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(canvas.ReadPixels(argb));
    const std::uint32_t p = argb[100 * 192 + 50];
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 2) << "the red behind shows through";
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 2);
}

TEST_F(ArtCanvasTest, AFirstOrSteadySizeIsRasterisedExactlyAndAChangingOneInSteps) {
    // 64 x 32 at 0.55 is 35.2 x 17.6: exactly 36 x 18; in steps (0.55 rounds up to 2^(-6/8)) 39 x 20.
    canvas.Clear({0, 0, 0, 1});
    EXPECT_EQ(canvas.Art("Test/halves", 0.5f).width, 32) << "the first size asked for";
    canvas.Clear({0, 0, 0, 1});
    EXPECT_EQ(canvas.Art("Test/halves", 0.55f).width, 39) << "a new size, not yet held";
    // Each Clear begins a new frame. Together with the request before the loop, the size is asked
    // for in kSettleFrames frames and stays at the stepped 39; the next frame gets the exact 36. A
    // size that changes from frame to frame thus reuses steps instead of being rasterised anew
    // each time.
    for (std::uint64_t frame = 1; frame < ArtLibrary::kSettleFrames; ++frame) {
        canvas.Clear({0, 0, 0, 1});
        EXPECT_EQ(canvas.Art("Test/halves", 0.55f).width, 39) << frame;
    }
    canvas.Clear({0, 0, 0, 1});
    EXPECT_EQ(canvas.Art("Test/halves", 0.55f).width, 36) << "held long enough";
    EXPECT_EQ(canvas.Art("Test/halves", 0.5f).width, 32) << "the first raster is kept";
}

TEST_F(ArtCanvasTest, AMissingPictureLogsOnceAndDrawsACheckerAtEveryScale) {
    std::vector<std::string> lines;
    Log::SetCapture([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    canvas.Clear({0, 0, 0, 1});
    // The second id climbs out of the folder by way of "..", so it gets the placeholder even if a
    // picture lies at the end of that path. Asking again at another scale must not log a second
    // time.
    for (const char* id : {"Test/nothing-here", "../tests/data/art/Test/halves"}) {
        lines.clear();
        const ArtImage& first = canvas.Art(id, 1.0f);
        const ArtImage& again = canvas.Art(id, 3.0f);
        EXPECT_TRUE(first.placeholder && again.placeholder) << id;
        ASSERT_EQ(lines.size(), 1u) << id;
        EXPECT_NE(lines[0].find(id), std::string::npos);
        Cover(again);
    }
    // The capture is global and holds a reference to lines, so it has to be removed before that
    // vector goes out of scope.
    Log::SetCapture({});
    canvas.Flush();
    int magenta = 0;
    // Counts over a row instead of testing one spot, since the other squares of the checker have a
    // different colour.
    for (int x = 0; x < 64; ++x) magenta += Pixel(x, 1) == 0xFF00FFu;
    EXPECT_GT(magenta, 8);
}

TEST_F(ArtCanvasTest, AnImageFillsItsShareOfItsRectangle) {
    World world;
    GameObject& o = world.CreateObject("Bar");
    o.transform().SetPosition({32.0f, 16.0f});
    auto& image = o.AddComponent<UIImage>();
    image.size = {64.0f, 32.0f};
    image.art = "Test/boxed";
    DrawContext context{canvas};
    struct Case {
        const char* method;
        float amount;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    // One sample near each corner shows which quarters are filled. Horizontal fills from the left
    // and vertical from the bottom. Radial starts at the top and goes clockwise, so 0.25 is the
    // top right quarter and 0.75 leaves out only the top left. With none, the amount of 0.3 has no
    // effect.
    const Case cases[] = {
        {"none", 0.3f, true, true, true, true},
        {"horizontal", 0.5f, true, false, true, false},
        {"vertical", 0.5f, false, false, true, true},
        {"radial", 0.25f, false, true, false, false},
        {"radial", 0.75f, false, true, true, true},
        {"radial", 0.0f, false, false, false, false},
    };
    for (const Case& c : cases) {
        canvas.Clear({0, 0, 0, 1});
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.Draw(context);
        canvas.Flush();
        const std::string what = std::string(c.method) + " " + std::to_string(c.amount);
        // Compares two truths, so a quarter that should stay empty fails the test when it is
        // filled, as well as the other way round.
        EXPECT_EQ(Pixel(8, 4) == 0x00FF00u, c.topLeft) << what;
        EXPECT_EQ(Pixel(56, 4) == 0x00FF00u, c.topRight) << what;
        EXPECT_EQ(Pixel(8, 28) == 0x00FF00u, c.bottomLeft) << what;
        EXPECT_EQ(Pixel(56, 28) == 0x00FF00u, c.bottomRight) << what;
    }
}

// A camera showing 4 x 2 world units on a 64 x 32 canvas: 16 pixels a unit.
class ArtSpriteTest : public ::testing::Test {
protected:
    ArtSpriteTest() : renderer(64, 32) {
        renderer.canvas().art().SetFolder(kArt);
        // orthographicSize is half the height of the view, so 1.0 shows 2 units over 32 pixels.
        world.CreateObject("Main Camera").AddComponent<Camera2D>().orthographicSize = 1.0f;
    }
    SpriteShape& Sprite(Vec2 size) {
        GameObject& o = world.CreateObject("Sign");
        auto& s = o.AddComponent<SpriteShape>();
        s.art = "Test/halves";
        s.size = size;
        // Prepare comes after the picture and size are set, so that it sees their final values.
        s.Prepare();
        return s;
    }
    std::vector<std::uint32_t> Row(int y) {
        std::vector<std::uint32_t> argb, row;
        EXPECT_TRUE(renderer.canvas().ReadPixels(argb));
        for (int x = 0; x < 64; ++x) row.push_back(argb[static_cast<std::size_t>(y) * 64 + x] & 0xFFFFFFu);
        return row;
    }
    World world;
    Renderer renderer;
};

TEST_F(ArtSpriteTest, ASpriteDrawsItsPictureMirroredWhenFlipped) {
    // The sprite covers x 16 to 47. Column 20 is in its left half, 44 in its right half and 4
    // outside it.
    SpriteShape& s = Sprite({2.0f, 1.0f});  // 32 x 16 pixels round the centre
    renderer.Render(world);
    std::vector<std::uint32_t> row = Row(16);
    EXPECT_EQ(row[20], 0xFF0000u);
    EXPECT_EQ(row[44], 0x0000FFu);
    EXPECT_NE(row[4], 0xFF0000u) << "nothing beyond the sprite";
    // The flag takes effect at the next Render, without another Prepare.
    s.flipX = true;
    renderer.Render(world);
    row = Row(16);
    EXPECT_EQ(row[20], 0x0000FFu);
    EXPECT_EQ(row[44], 0xFF0000u);
}

TEST_F(ArtSpriteTest, ATiledSpriteCoversTheWholeViewWhereverItsObjectIs) {
    SpriteShape& s = Sprite({0.5f, 0.5f});
    s.tileX = true;
    // At 37.3 and -512.8 the object is far outside the 4 units in view, so the row is covered only
    // if the tiles repeat across the view and culling does not drop the sprite. That is also why
    // its bounds must reach beyond a million units both ways.
    for (float x : {0.0f, 37.3f, -512.8f}) {
        s.transform().SetPosition({x, 0.0f});
        renderer.Render(world);
        int covered = 0;
        for (std::uint32_t p : Row(16)) covered += p == 0xFF0000u || p == 0x0000FFu;
        EXPECT_EQ(covered, 64) << x;
        Vec2 lo, hi;
        s.WorldBounds(lo, hi);
        EXPECT_LT(lo.x, -1e6f);
        EXPECT_GT(hi.x, 1e6f);
    }
}

TEST_F(ArtSpriteTest, PicturesAreMeasuredFromTheirFilesWithoutRasterising) {
    // What culling needs before anything is drawn.
    ArtLibrary& art = renderer.canvas().art();
    Vec2 natural{};
    ASSERT_TRUE(art.NaturalSize("Test/boxed", natural));
    EXPECT_EQ(natural.x, 128.0f);
    EXPECT_EQ(natural.y, 64.0f);
    // False means that the picture is missing, yet the size is still filled in, so a caller can
    // cull the placeholder like any other picture.
    EXPECT_FALSE(art.NaturalSize("Test/none", natural));
    EXPECT_EQ(natural.x, 64.0f) << "a missing picture is one unit square, as its placeholder";
    // No picture has been made by now: the sizes came from reading the files alone.
    EXPECT_EQ(art.pictureCount(), 0);
}

// Adds up the triangles' areas without regard to their winding. Measured against the outline, a
// gap makes the sum too small, while an overlap or a triangle outside the shape makes it too
// large.
double Area(const Vec2* p, const std::uint8_t* idx, int n) {
    double sum = 0.0;
    for (int i = 0; i + 2 < n; i += 3) {
        Vec2 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
    }
    return sum;
}

TEST(PolygonTrianglesTest, ConcaveOutlinesAreCutWithoutSpillingOutside) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        double area;
    };
    // The L is 3 x 1 plus 1 x 2 = 5 and is listed in both directions, as either winding must work.
    // The notch is a 4 x 4 square less a triangle of 4 * 3 / 2 = 6, leaving 10; its point (2, 0)
    // lies on a straight edge and gives a corner of no area. The star's 0.0 asks for its area to
    // be worked out below.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0},
        {"L clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}, 5.0},
        {"L anticlockwise", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0},
        {"notch with a straight corner", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, 10.0},
        {"star", {{0, 3}, {1, 1}, {3, 1}, {1.5f, -0.5f}, {2, -3}, {0, -1.5f}, {-2, -3}, {-1.5f, -0.5f}, {-3, 1}, {-1, 1}},
         0.0},
    };
    for (const Case& c : cases) {
        std::uint8_t idx[3 * 64];
        int n = PolygonTriangles(c.points.data(), static_cast<int>(c.points.size()), idx);
        double expected = c.area;
        if (expected == 0.0) {  // the shoelace area of the outline
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                Vec2 a = c.points[i], b = c.points[(i + 1) % c.points.size()];
                expected += (a.x * b.y - b.x * a.y) * 0.5;
            }
            // The shoelace sum is negative for one winding, so its sign is dropped before
            // comparing.
            expected = std::fabs(expected);
        }
        EXPECT_NEAR(Area(c.points.data(), idx, n), expected, 1e-4) << c.name;
    }
    // A bow tie crosses itself: no ear is clean, and it is still drawn rather than dropped.
    const Vec2 bow[4] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    std::uint8_t idx[12];
    // The result counts indices, not triangles: four points give two triangles, which is six.
    EXPECT_EQ(PolygonTriangles(bow, 4, idx), 6);
}

}  // namespace
}  // namespace sv
