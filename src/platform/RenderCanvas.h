#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ArtLibrary.h"
#include "platform/Vec2.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sv {

// A frame drawn through SDL's renderer: shapes become triangles, art and text are textured
// quads, and everything queued with the same texture goes to SDL_RenderGeometry in one call.
// Coordinates are output pixels, origin top-left.
//
// Without a window the canvas draws into its own surface through SDL's software renderer,
// made on first use, so headless frames are the same library code on every machine and a
// seed gives the same picture. AttachWindow draws into a window's renderer instead (the GPU
// where there is one), inside a viewport: the game's 16:9 area with bars round it.
class RenderCanvas {
public:
    RenderCanvas(int width, int height);
    ~RenderCanvas();
    RenderCanvas(const RenderCanvas&) = delete;
    RenderCanvas& operator=(const RenderCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);

    // Draws into a window's renderer, at (x, y) of its output with the canvas's size; null goes
    // back to the canvas's own surface. Art and text textures belong to one renderer, so they
    // are made again after a switch.
    void AttachWindow(SDL_Renderer* renderer, int x, int y);
    bool attachedToWindow() const { return window_ != nullptr; }
    // Whether SDL calls are skipped: the bench's way to time the game's own part of a frame.
    void SetRecordOnly(bool recordOnly) { recordOnly_ = recordOnly; }

    // Starts a frame filled with `color` (a window's bars are cleared to black).
    void Clear(Color color);
    // Hands everything queued to SDL; the frame is complete once this returns.
    void Flush();

    void FillRect(float x, float y, float w, float h, Color color);
    void FillCircle(float cx, float cy, float radius, Color color);
    void DrawRectOutline(float x, float y, float w, float h, float thickness, Color color);
    // A filled polygon in canvas pixels, any winding, concave allowed (ear clipping; an outline
    // that crosses itself falls back to a fan). Points past kMaxPolygonPoints are ignored.
    static constexpr int kMaxPolygonPoints = 64;
    void FillPolygon(const Vec2* points, int count, Color color);
    // Triangles already cut (index triples into points), as a puppet's shapes keep them.
    void FillTriangles(const Vec2* points, int count, const std::uint8_t* indices, int indexCount, Color color);
    // Text in the pixel font; pixelSize is the size of one font pixel. Returns the drawn width.
    float DrawPixelText(float x, float y, std::string_view text, float pixelSize, Color color);

    // A line of DejaVu Sans through SDL_ttf, rendered once into a texture and kept while it is
    // drawn. False without the font, when callers fall back to the pixel font.
    bool TextSize(std::string_view text, int pixelSize, int& width, int& height);
    bool DrawTextLine(float x, float y, std::string_view text, int pixelSize, Color color);

    // Art by id, rasterised at `scale` output pixels per reference pixel (see ArtLibrary).
    const ArtImage& Art(std::string_view id, float scale);
    // A picture on a quad: corners top-left, top-right, bottom-right, bottom-left in canvas
    // pixels, with the matching places in the picture (0..1 across and down).
    void DrawImage(const ArtImage& image, const Vec2 corners[4], const Vec2 uv[4], Color tint);
    // A convex polygon cut from a picture, a fan round its first point, each point with its
    // place in the picture.
    void DrawImagePolygon(const ArtImage& image, const Vec2* points, const Vec2* uv, int count, Color tint);
    ArtLibrary& art() { return art_; }

    // Limits drawing to a rectangle (scroll lists clip their content); Unclip lifts it.
    void Clip(int x, int y, int w, int h);
    void Unclip();

    // The last frame as 32-bit ARGB, row by row; false with a log line when it cannot be read.
    bool ReadPixels(std::vector<std::uint32_t>& argb);

    // What the last frame handed to SDL: geometry calls and triangles (the bench reads them).
    struct Stats {
        int batches = 0;
        int triangles = 0;
    };
    const Stats& lastFrame() const { return lastFrame_; }

private:
    // Laid out as SDL_Vertex, so a batch goes to SDL without a copy (checked in the source).
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    bool Ready();
    void DropTarget();
    void Submit();
    void Draw(SDL_Texture* texture, bool blend, bool smooth, const int* indices, int count);
    // Through a GPU renderer a frame's batches are kept until Flush, so that quads wholly hidden
    // behind opaque ones drawn later are left out: a CPU rasteriser behind OpenGL pays for every
    // pixel it shades, seen or not.
    bool Deferred() const { return window_ && !windowSoftware_ && !recordOnly_; }
    void Quad(float x0, float y0, float x1, float y1, bool opaque);  // the next six indices
    void DropHidden();
    void IssueDeferred();
    struct Batch {
        SDL_Texture* texture;
        bool blend, smooth;
        int first, count;
        int clip;
    };
    struct QuadItem {
        int firstIndex;
        float x0, y0, x1, y1;
        bool occludes;
    };
    static constexpr int kBlock = 16;
    std::vector<Batch> batches_;
    std::vector<QuadItem> quads_;
    std::vector<SDL_Rect> clips_;
    std::vector<std::uint8_t> covered_;
    std::vector<int> live_;
    int batchStart_ = 0;
    int clipIndex_ = -1;
    // Starts a new batch unless the open one has this texture, blending and filtering. What is
    // drawn opaque goes without blending, which the software renderer copies or fills at memory
    // speed; only a picture not laid texel for pixel is smoothed (on a GPU: SDL's software
    // renderer always samples, as it filters at a third of the speed), as filtering is most of
    // what a CPU rasteriser behind OpenGL spends on a textured pixel.
    void Use(SDL_Texture* texture, bool blend, bool smooth = false);
    void Triangle(int a, int b, int c);
    int Push(Vec2 p, std::uint32_t rgba, Vec2 uv = {});
    // SDL's software renderer fills a rectangle handed to it as such at memory speed, but blends
    // every rectangle that reaches it as geometry and gives each triangle a scratch surface: on
    // it fills and circles go straight to SDL_RenderFillRect, circles as rows of pixels.
    void DirectFill(int x, int y, int w, int h, std::uint32_t rgba);
    void CircleSpans(float cx, float cy, float radius, std::uint32_t rgba);
    bool DrawImageTexelForPixel(const ArtImage& image, const Vec2 corners[4], const Vec2 uv[4], std::uint32_t rgba);
    void FanPolygon(const Vec2* points, int count, std::uint32_t rgba);
    SDL_Texture* TextTexture(std::string_view text, int pixelSize, int& width, int& height);
    void ForgetTextures();

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* own_ = nullptr;
    SDL_Renderer* window_ = nullptr;
    int windowX_ = 0, windowY_ = 0;
    bool recordOnly_ = false;
    bool windowSoftware_ = false;  // the window's renderer is SDL's software one
    bool DirectFills() const { return window_ ? windowSoftware_ : true; }
    bool failed_ = false;

    SDL_Texture* batchTexture_ = nullptr;
    bool batchBlend_ = true;
    bool batchSmooth_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    Stats frame_{};
    Stats lastFrame_{};

    ArtLibrary art_;
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, TextLine> text_;
    std::string textKey_;  // reused, so a label drawn every frame allocates nothing
    std::uint64_t frameNumber_ = 0;
    static constexpr std::size_t kTextLines = 256;
};

}  // namespace sv
