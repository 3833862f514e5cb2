/*
 * Turns rectangles, circles, polygons, text and pictures into coloured, textured triangles and
 * hands them to SDL in batches. A frame starts with Clear, takes drawing calls and ends with
 * Flush. Drawing methods name their state with Use, then add corners with Push and Triangle;
 * Submit closes a batch when texture, blending, filtering or clip changes. When Deferred() holds,
 * batches are only recorded, and Flush draws them after DropHidden has removed covered quads. The
 * target is the attached window's renderer, or else a software renderer that Ready makes on first
 * need; cached textures are dropped whenever the target changes.
 */
#include "platform/RenderCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/BitmapFont.h"
#include "platform/Log.h"
#include "platform/PolygonTriangles.h"
#include "platform/TextRasterizer.h"

namespace sv {
namespace {

// Clamped before scaling, so out-of-range channels saturate instead of wrapping: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Red in the lowest byte, alpha in the highest: the order the vertex carries them.
std::uint32_t Pack(Color c) {
    // Opaque red packs to 0xFF0000FF. Push takes the bytes apart again in the same order.
    return static_cast<std::uint32_t>(ToByte(c.r)) | (static_cast<std::uint32_t>(ToByte(c.g)) << 8) |
           (static_cast<std::uint32_t>(ToByte(c.b)) << 16) | (static_cast<std::uint32_t>(ToByte(c.a)) << 24);
}

// Judged on the packed byte, not the float: an alpha of 0.999 has already rounded to 255 and
// counts as opaque, so it is drawn without blending.
bool Translucent(std::uint32_t rgba) { return (rgba >> 24) != 0xFFu; }

}  // namespace

// Sizes are held to at least 1, so surfaces and block counts are never empty. No renderer is made
// here; that waits for Ready.
RenderCanvas::RenderCanvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    vertices_.reserve(16384);
    indices_.reserve(32768);
}

// The attached window's renderer belongs to the caller and is left alive; what is destroyed here
// is the text textures and the canvas's own renderer and surface.
RenderCanvas::~RenderCanvas() {
    ForgetTextures();
    art_.SetRenderer(nullptr);
    DropTarget();
}

// Does nothing while drawing to a window, as own_ is null then. Textures go before the renderer
// that made them, and the renderer before the surface it draws into.
void RenderCanvas::DropTarget() {
    if (!own_) return;
    ForgetTextures();
    art_.SetRenderer(nullptr);
    SDL_DestroyRenderer(own_);
    own_ = nullptr;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// Destroys the cached text lines. The queued triangles and the current batch texture go too, since
// they may name a texture that has just been destroyed.
void RenderCanvas::ForgetTextures() {
    for (auto& [key, line] : text_) {
        if (line.texture) SDL_DestroyTexture(line.texture);
    }
    text_.clear();
    batchTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
}

void RenderCanvas::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The same size is a no-op, which keeps the target and every cached texture.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // Pictures are rasterised for the size the screen needs: a new size makes them again.
    art_.Forget();
    DropTarget();
    // A failure at the old size says nothing about the new one, so Ready may try again.
    failed_ = false;
}

// Moves drawing to a window's renderer, with the canvas's top left corner at x, y of its output.
// Null detaches it, after which Ready makes a software target on the next use.
void RenderCanvas::AttachWindow(SDL_Renderer* renderer, int x, int y) {
    windowX_ = x;
    windowY_ = y;
    // The position is stored before this test, so a call with the same renderer still moves the
    // canvas; Clear applies it at the next frame.
    if (renderer == window_) return;
    // Must come before window_ changes: the cached textures belong to the renderer being left and
    // cannot be used with another.
    ForgetTextures();
    if (renderer) DropTarget();
    window_ = renderer;
    art_.SetRenderer(renderer);
    windowSoftware_ = false;
    if (renderer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        // A failed query leaves the flag false, so the renderer is then treated as not software.
        windowSoftware_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

// Makes sure there is a target, creating the software one on demand. Returns false if none can be
// made, and drawing methods then skip their SDL calls.
bool RenderCanvas::Ready() {
    if (window_ || own_) return true;
    // One failure is remembered, so the attempt and its log line are not repeated on every call;
    // Resize clears it.
    if (failed_) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) own_ = SDL_CreateSoftwareRenderer(surface_);
    if (!own_) {
        Log::Error(std::string("drawing: cannot make the software renderer: ") + SDL_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        failed_ = true;
        return false;
    }
    SDL_SetRenderDrawBlendMode(own_, SDL_BLENDMODE_BLEND);
    art_.SetRenderer(own_);
    return true;
}

// Begins a frame. Whatever was queued and not flushed is thrown away, the counters restart, and
// the recorded batches, quads and clips of the last frame are emptied. The colour's alpha is
// ignored: the background is filled opaque.
void RenderCanvas::Clear(Color color) {
    // TextTexture compares this number with each line's last use to tell which cached lines the
    // current frame may still need.
    ++frameNumber_;
    art_.NextFrame();
    frame_ = {};
    vertices_.clear();
    indices_.clear();
    batchStart_ = 0;
    batches_.clear();
    quads_.clear();
    clips_.clear();
    clipIndex_ = -1;
    batchTexture_ = nullptr;
    if (!Ready() || recordOnly_) return;
    const Uint8 r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b);
    if (window_) {
        // The last frame left the viewport on the game's area and may have left a clip; both are
        // reset before the window is cleared.
        SDL_RenderSetViewport(window_, nullptr);
        SDL_RenderSetClipRect(window_, nullptr);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(window_, &outW, &outH);
        // Without bars round the game a clear is the whole background: a full-screen fill
        // costs a CPU rasteriser a pass over every pixel that a clear does not.
        const bool bars = windowX_ != 0 || windowY_ != 0 || outW != width_ || outH != height_;
        // With bars, the whole window is cleared black first and the game's area filled
        // afterwards. A canvas of 800 by 600 at 100, 0 in a 1000 by 600 window gets a black strip
        // of 100 pixels on each side.
        if (bars) SDL_SetRenderDrawColor(window_, 0, 0, 0, 255);
        else SDL_SetRenderDrawColor(window_, r, g, b, 255);
        SDL_RenderClear(window_);
        const SDL_Rect area{windowX_, windowY_, width_, height_};
        // From here on SDL measures coordinates from the game's corner, so drawing methods and
        // clips use canvas coordinates and never add windowX_ or windowY_.
        SDL_RenderSetViewport(window_, &area);
        if (bars) {
            SDL_SetRenderDrawBlendMode(window_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(window_, r, g, b, 255);
            SDL_RenderFillRect(window_, nullptr);
        }
        return;
    }
    SDL_RenderSetClipRect(own_, nullptr);
    SDL_SetRenderDrawColor(own_, r, g, b, 255);
    SDL_RenderClear(own_);
}

// Draws triangles from vertices_ to the current target. The indices count from the start of
// vertices_, so the whole array is passed each time, even when the batch uses few of its corners.
void RenderCanvas::Draw(SDL_Texture* texture, bool blend, bool smooth, const int* indices, int count) {
    // The vertices are passed to SDL by a cast, so size and field offsets must match SDL_Vertex
    // exactly; a change to Vertex that breaks this stops the build here.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
    static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
    SDL_Renderer* target = window_ ? window_ : own_;
    const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
        // A texture's filtering applies when its draws run, not when they are queued: what is
        // queued runs first under the filtering it was queued with.
        const SDL_ScaleMode scale = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        SDL_ScaleMode now = scale;
        if (SDL_GetTextureScaleMode(texture, &now) == 0 && now != scale) {
            SDL_RenderFlush(target);
            SDL_SetTextureScaleMode(texture, scale);
        }
    } else {
        // Geometry without a texture takes its blending from the renderer's draw mode, which
        // DirectFill and Clear also change, so it is set for each draw.
        SDL_SetRenderDrawBlendMode(target, mode);
    }
    SDL_RenderGeometry(target, texture, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                       static_cast<int>(vertices_.size()), indices, count);
}

// Closes the current batch, which is the indices from batchStart_ on. With 18 indices and
// batchStart_ at 6 it holds 12, or four triangles. Immediate mode draws it and empties the arrays;
// deferred mode records the range and keeps the arrays, as later batches index into the same
// vertices.
void RenderCanvas::Submit() {
    const int count = static_cast<int>(indices_.size()) - batchStart_;
    if (Deferred()) {
        if (count > 0) batches_.push_back({batchTexture_, batchBlend_, batchSmooth_, batchStart_, count, clipIndex_});
        batchStart_ = static_cast<int>(indices_.size());
        return;
    }
    if (count > 0) {
        if (!recordOnly_ && (window_ || own_)) Draw(batchTexture_, batchBlend_, batchSmooth_, indices_.data(), count);
        // Counted even when recordOnly_ suppresses the drawing, so the frame's figures can be had
        // without a picture.
        ++frame_.batches;
        frame_.triangles += count / 3;
    }
    vertices_.clear();
    indices_.clear();
    batchStart_ = 0;
}

// Registers a rectangle for DropHidden. Call it after Use and just before the two triangles are
// added: it notes the position of their first index, and DropHidden blanks exactly six from there.
// Shapes not registered are always drawn and hide nothing.
void RenderCanvas::Quad(float x0, float y0, float x1, float y1, bool opaque) {
    if (!Deferred()) return;
    // A quad drawn under a clip may show only in part, so it never counts as covering what lies
    // behind it, though it can itself be hidden.
    quads_.push_back({static_cast<int>(indices_.size()), x0, y0, x1, y1, opaque && clipIndex_ < 0});
}

void RenderCanvas::DropHidden() {
    // Back to front: a quad every block of which is already covered by opaque quads drawn after
    // it cannot show, and its triangles are left out; an opaque quad covers the blocks it holds
    // whole. Blocks are coarse, so this costs little beside what a CPU rasteriser saves.
    const int bw = (width_ + kBlock - 1) / kBlock, bh = (height_ + kBlock - 1) / kBlock;
    covered_.assign(static_cast<std::size_t>(bw) * bh, 0);
    for (auto q = quads_.rbegin(); q != quads_.rend(); ++q) {
        // The hidden test rounds outward to every block touched, the covering step inward to
        // blocks held whole. If kBlock were 16, a quad from 10 to 50 would be tested on blocks 0
        // to 3 but would cover only 1 and 2. Both errors lean towards drawing too much, never too
        // little.
        const int x0 = std::max(0, static_cast<int>(std::floor(q->x0))) / kBlock;
        const int y0 = std::max(0, static_cast<int>(std::floor(q->y0))) / kBlock;
        const int x1 = std::min(width_, static_cast<int>(std::ceil(q->x1)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(q->y1)));
        if (x1 <= 0 || y1 <= 0 || x0 * kBlock >= width_ || y0 * kBlock >= height_) continue;
        bool hidden = true;
        for (int by = y0; by <= (y1 - 1) / kBlock && hidden; ++by) {
            for (int bx = x0; bx <= (x1 - 1) / kBlock && hidden; ++bx) hidden = covered_[static_cast<std::size_t>(by) * bw + bx] != 0;
        }
        if (hidden) {
            // The indices are marked rather than erased, so the ranges in batches_ and the later
            // firstIndex values stay right; IssueDeferred skips the marked triangles.
            std::fill(indices_.begin() + q->firstIndex, indices_.begin() + q->firstIndex + 6, -1);
            continue;
        }
        if (!q->occludes) continue;
        // Only blocks wholly inside, and never the ragged last ones at the canvas edge.
        const int cx0 = (static_cast<int>(std::ceil(q->x0)) + kBlock - 1) / kBlock, cy0 = (static_cast<int>(std::ceil(q->y0)) + kBlock - 1) / kBlock;
        const int cx1 = static_cast<int>(std::floor(q->x1)) / kBlock, cy1 = static_cast<int>(std::floor(q->y1)) / kBlock;
        for (int by = std::max(0, cy0); by < std::min(bh, cy1); ++by) {
            for (int bx = std::max(0, cx0); bx < std::min(bw, cx1); ++bx) covered_[static_cast<std::size_t>(by) * bw + bx] = 1;
        }
    }
}

// Draws the recorded batches in the order they were made, so overlapping shapes keep their order.
// A batch whose triangles are all hidden costs neither a draw nor a clip change.
void RenderCanvas::IssueDeferred() {
    DropHidden();
    // Starts as unclipped because Clear removed the renderer's clip. The clip is set only when it
    // differs from the last one drawn with, and is removed again at the end.
    int clip = -1;
    for (const Batch& b : batches_) {
        live_.clear();
        for (int i = b.first; i < b.first + b.count; i += 3) {
            if (indices_[static_cast<std::size_t>(i)] < 0) continue;
            live_.insert(live_.end(), indices_.begin() + i, indices_.begin() + i + 3);
        }
        if (live_.empty()) continue;
        if (b.clip != clip) {
            clip = b.clip;
            SDL_RenderSetClipRect(window_, clip < 0 ? nullptr : &clips_[static_cast<std::size_t>(clip)]);
        }
        Draw(b.texture, b.blend, b.smooth, live_.data(), static_cast<int>(live_.size()));
        ++frame_.batches;
        frame_.triangles += static_cast<int>(live_.size() / 3);
    }
    if (clip >= 0) SDL_RenderSetClipRect(window_, nullptr);
}

// Sets the state for the triangles that follow. Call it before Push and before reading the size of
// vertices_: a change of state may submit and empty the array, and indices taken earlier would
// then point at the wrong corners.
void RenderCanvas::Use(SDL_Texture* texture, bool blend, bool smooth) {
    smooth = smooth && texture && !DirectFills();
    if (texture == batchTexture_ && blend == batchBlend_ && smooth == batchSmooth_) return;
    // Closes the batch while the old state is still in place, since Submit reads the three fields
    // assigned below.
    Submit();
    batchTexture_ = texture;
    batchBlend_ = blend;
    batchSmooth_ = smooth;
}

// Ends the frame: closes the last batch, draws what was deferred and publishes the counters.
// Recorded batches are emptied by Clear, not here, so call it once for each Clear.
void RenderCanvas::Flush() {
    Submit();
    if (Deferred()) IssueDeferred();
    if (!recordOnly_ && (window_ || own_)) SDL_RenderFlush(window_ ? window_ : own_);
    lastFrame_ = frame_;
}

// Returns the corner's index for Triangle. The index holds until the next Submit that empties the
// array.
int RenderCanvas::Push(Vec2 p, std::uint32_t rgba, Vec2 uv) {
    Vertex v{p.x, p.y, static_cast<std::uint8_t>(rgba), static_cast<std::uint8_t>(rgba >> 8),
             static_cast<std::uint8_t>(rgba >> 16), static_cast<std::uint8_t>(rgba >> 24), uv.x, uv.y};
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size()) - 1;
}

void RenderCanvas::Triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void RenderCanvas::FillRect(float x, float y, float w, float h, Color color) {
    if (color.a <= 0.0f) return;
    // Whole-pixel edges, so rectangles laid side by side meet without a seam or an overlap.
    float x0 = std::round(x), x1 = std::round(x + w), y0 = std::round(y), y1 = std::round(y + h);
    // A rectangle can round away to nothing: from 10.6 to 11.0 both edges become 11. A wider one
    // from 10.4 to 15.6 fills 10 to 16, and a neighbour starting at 15.6 starts at 16.
    if (x0 == x1 || y0 == y1) return;
    const std::uint32_t c = Pack(color);
    if (DirectFills()) {
        DirectFill(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), c);
        return;
    }
    Use(nullptr, Translucent(c));
    Quad(x0, y0, x1, y1, !Translucent(c));
    int a = Push({x0, y0}, c), b = Push({x1, y0}, c), d = Push({x1, y1}, c), e = Push({x0, y1}, c);
    Triangle(a, b, d);
    Triangle(a, d, e);
}

void RenderCanvas::DirectFill(int x, int y, int w, int h, std::uint32_t rgba) {
    if (w <= 0 || h <= 0) return;
    // This fill bypasses the queue, so everything queued earlier has to be drawn first or it would
    // land on top.
    Submit();
    ++frame_.batches;
    frame_.triangles += 2;
    if (recordOnly_ || !(window_ || own_)) return;
    SDL_Renderer* target = window_ ? window_ : own_;
    SDL_SetRenderDrawBlendMode(target, Translucent(rgba) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, static_cast<Uint8>(rgba), static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 24));
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(target, &rect);
}

void RenderCanvas::CircleSpans(float cx, float cy, float radius, std::uint32_t rgba) {
    // Every pixel whose centre lies inside the circle, row by row; rows alike go as one rectangle.
    const int top = std::max(0, static_cast<int>(std::floor(cy - radius)));
    // One row beyond the circle's lower edge, cut to the canvas; spans end before x1 in the same
    // way.
    const int bottom = std::min(height_, static_cast<int>(std::ceil(cy + radius)) + 1);
    int runX0 = 0, runX1 = 0, runY = top;
    // Runs one step past the last row. That step has an empty span, which differs from the open
    // run and so writes it out. Radius 2 at 10, 10 gives three rectangles: 2 by 1 at 9, 8, then 4
    // by 2 at 8, 9, then 2 by 1 at 9, 11.
    for (int y = top; y <= bottom; ++y) {
        int x0 = 0, x1 = 0;
        const float dy = static_cast<float>(y) + 0.5f - cy;
        if (y < bottom && dy * dy < radius * radius) {
            const float half = std::sqrt(radius * radius - dy * dy);
            x0 = std::max(0, static_cast<int>(std::ceil(cx - half - 0.5f)));
            x1 = std::min(width_, static_cast<int>(std::ceil(cx + half - 0.5f)));
            if (x1 <= x0) x0 = x1 = 0;
        }
        if (y > top && (x0 != runX0 || x1 != runX1)) {
            // Rows before the circle form an empty run of width 0, which DirectFill ignores.
            DirectFill(runX0, runY, runX1 - runX0, y - runY, rgba);
            runY = y;
        }
        runX0 = x0;
        runX1 = x1;
    }
}

void RenderCanvas::DrawRectOutline(float x, float y, float w, float h, float t, Color color) {
    FillRect(x, y, w, t, color);
    FillRect(x, y + h - t, w, t, color);
    // The sides are shortened by t at both ends, so no corner is painted twice, which would show
    // as darker squares in a translucent colour. A height of 10 with t 2 leaves sides of 6.
    FillRect(x, y + t, t, h - 2 * t, color);
    FillRect(x + w - t, y + t, t, h - 2 * t, color);
}

void RenderCanvas::FillCircle(float cx, float cy, float radius, Color color) {
    // Written as a negation so that a radius that is not a number is refused along with zero and
    // negative ones.
    if (color.a <= 0.0f || !(radius > 0.0f)) return;
    // Enough sides that no chord strays half a pixel from the true edge.
    const std::uint32_t c = Pack(color);
    if (DirectFills()) {
        CircleSpans(cx, cy, radius, c);
        return;
    }
    // Radius 16 gives 13 + 4 = 17 sides, whose chords stray about 0.27 pixels from the circle.
    const int sides = std::clamp(static_cast<int>(std::ceil(3.2f * std::sqrt(radius))) + 4, 8, 96);
    Use(nullptr, Translucent(c));
    const int centre = Push({cx, cy}, c);
    const float step = 2.0f * 3.14159265358979f / static_cast<float>(sides);
    const float cs = std::cos(step), sn = std::sin(step);
    float dx = radius, dy = 0.0f;
    const int first = Push({cx + dx, cy}, c);
    // Each corner is the last one turned by a fixed angle, so sine and cosine are computed once.
    // nx is held back because the new dy still needs the old dx.
    for (int i = 1; i < sides; ++i) {
        float nx = dx * cs - dy * sn;
        dy = dx * sn + dy * cs;
        dx = nx;
        Push({cx + dx, cy + dy}, c);
    }
    for (int i = 0; i < sides; ++i) Triangle(centre, first + i, first + (i + 1) % sides);
}

void RenderCanvas::FillPolygon(const Vec2* points, int count, Color color) {
    // The index buffer below has room for kMaxPolygonPoints; points beyond that are ignored.
    count = std::min(count, kMaxPolygonPoints);
    if (color.a <= 0.0f || count < 3 || !points) return;
    for (int i = 0; i < count; ++i) {
        // One coordinate that is infinite or not a number rejects the whole polygon before it
        // reaches the triangulation.
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
    }
    std::uint8_t indices[3 * kMaxPolygonPoints];
    int n = PolygonTriangles(points, count, indices);
    FillTriangles(points, count, indices, n, color);
}

// Draws triangles given as triples of indices into points. A triple naming a point outside the
// array is skipped, and an incomplete one at the end is ignored.
void RenderCanvas::FillTriangles(const Vec2* points, int count, const std::uint8_t* indices, int indexCount,
                                 Color color) {
    if (color.a <= 0.0f || count < 3 || indexCount < 3) return;
    const std::uint32_t c = Pack(color);
    Use(nullptr, Translucent(c));
    // Read after Use, which may have emptied the array. It shifts the caller's indices, which
    // count from 0, to where these points land.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) Push(points[i], c);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
        Triangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
    }
}

// Draws each set bit of a glyph as its own rectangle and returns the width advanced, including the
// space after the last character. Cells are at least one pixel wide.
float RenderCanvas::DrawPixelText(float x, float y, std::string_view text, float pixelSize, Color color) {
    float px = std::max(1.0f, pixelSize);
    float cursor = x;
    for (char c : text) {
        const std::uint8_t* rows = BitmapFont::Glyph(c);
        for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
            for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
                // The leftmost column is the highest of the glyph's kGlyphWidth bits.
                if (rows[row] & (1u << (BitmapFont::kGlyphWidth - 1 - col))) {
                    // Whole pixels so glyph cells never overlap or leave seams.
                    float gx = std::floor(cursor + col * px), gy = std::floor(y + row * px);
                    // The size is the distance between two floored edges, so at 1.5 pixels a cell
                    // the columns from 0 are 1, 2 and 1 wide and still meet.
                    FillRect(gx, gy, std::floor(cursor + (col + 1) * px) - gx, std::floor(y + (row + 1) * px) - gy,
                             color);
                }
            }
        }
        cursor += BitmapFont::kAdvance * px;
    }
    return cursor - x;
}

// Returns the texture of one line of text, rasterising it on first use and caching it. Null means
// empty text, no target or a failure; width and height are then left alone. The canvas owns the
// texture.
SDL_Texture* RenderCanvas::TextTexture(std::string_view text, int pixelSize, int& width, int& height) {
    if (text.empty() || !Ready()) return nullptr;
    char size[16];
    int n = std::snprintf(size, sizeof size, "%d\x1f", pixelSize);
    // Size and text together make the key, so the same words at two sizes are two entries. Colour
    // is not part of it, as DrawTextLine tints through the corners.
    textKey_.assign(size, static_cast<std::size_t>(std::max(0, n)));
    textKey_.append(text);
    auto found = text_.find(textKey_);
    if (found == text_.end()) {
        SDL_Surface* line = TextRasterizer::Instance().Render(text, pixelSize);
        if (!line) return nullptr;
        TextLine made;
        made.texture = SDL_CreateTextureFromSurface(window_ ? window_ : own_, line);
        made.width = line->w;
        made.height = line->h;
        SDL_FreeSurface(line);
        if (!made.texture) return nullptr;
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        // Lines are drawn on whole pixels, texel for pixel.
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
        if (text_.size() >= kTextLines) {
            // The line unseen longest goes; one still queued this frame must stay.
            auto oldest = text_.end();
            for (auto it = text_.begin(); it != text_.end(); ++it) {
                // If every cached line was used this frame, nothing is evicted and the cache grows
                // past kTextLines for now.
                if (it->second.lastUsed < frameNumber_ && (oldest == text_.end() || it->second.lastUsed < oldest->second.lastUsed))
                    oldest = it;
            }
            if (oldest != text_.end()) {
                SDL_DestroyTexture(oldest->second.texture);
                text_.erase(oldest);
            }
        }
        found = text_.emplace(textKey_, made).first;
    }
    // Measuring counts as use too, so a line measured by TextSize is still there when it is drawn
    // in the same frame.
    found->second.lastUsed = frameNumber_;
    width = found->second.width;
    height = found->second.height;
    return found->second.texture;
}

bool RenderCanvas::TextSize(std::string_view text, int pixelSize, int& width, int& height) {
    return TextTexture(text, pixelSize, width, height) != nullptr;
}

bool RenderCanvas::DrawTextLine(float x, float y, std::string_view text, int pixelSize, Color color) {
    int w = 0, h = 0;
    SDL_Texture* texture = TextTexture(text, pixelSize, w, h);
    if (!texture) return false;
    // The result says whether the line could be made, not whether anything was visible: fully
    // transparent text still returns true.
    if (color.a <= 0.0f) return true;
    // Whole pixels: a line of text sampled between texels would blur.
    const float x0 = std::round(x), y0 = std::round(y), x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
    Use(texture, true);
    const std::uint32_t c = Pack(color);
    int a = Push({x0, y0}, c, {0.0f, 0.0f}), b = Push({x1, y0}, c, {1.0f, 0.0f}), d = Push({x1, y1}, c, {1.0f, 1.0f}),
        e = Push({x0, y1}, c, {0.0f, 1.0f});
    Triangle(a, b, d);
    Triangle(a, d, e);
    return true;
}

const ArtImage& RenderCanvas::Art(std::string_view id, float scale) {
    // Called first so that art_ has been given a renderer before it is asked for a picture.
    Ready();
    return art_.Get(id, scale);
}

// Draws the picture unscaled if the quad asks for nearly its rasterised size, else returns false
// having drawn nothing, and DrawImage scales it. Corners and uv run top left, top right, bottom
// right, bottom left.
bool RenderCanvas::DrawImageTexelForPixel(const ArtImage& image, const Vec2 corners[4], const Vec2 uv[4], std::uint32_t rgba) {
    const float du = uv[2].x - uv[0].x, dv = uv[2].y - uv[0].y;
    if (image.width <= 0 || du <= 0.0f || dv <= 0.0f) return false;
    // The size the whole picture would have on screen: a quad 50 wide showing uv 0.25 to 0.75
    // means 100.
    const float fullW = (corners[1].x - corners[0].x) / du, fullH = (corners[3].y - corners[0].y) / dv;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // Within a pixel, or for a large picture a 256th of its size (a picture rasterised by its
    // larger side and shown at a slightly other aspect): nobody sees the difference, and the
    // picture is never smaller than asked by more than that, so tiled neighbours overlap rather
    // than leave a seam.
    auto near = [](float shown, float made) { return std::fabs(shown - made) <= std::max(1.0f, made / 256.0f); };
    if (!near(fullW, w) || !near(fullH, h)) return false;
    // The origin of the whole picture is rounded once, and all pieces are placed from it by whole
    // texels. With width 100, uv 0.25 and a corner at 40.3, the origin is 15 and the first texel
    // shown, 25, lands on pixel 40.
    const float ox = std::round(corners[0].x - uv[0].x * w), oy = std::round(corners[0].y - uv[0].y * h);
    const int lowX = static_cast<int>(std::lround(uv[0].x * w)), highX = static_cast<int>(std::lround(uv[2].x * w));
    const int lowY = static_cast<int>(std::lround(uv[0].y * h)), highY = static_cast<int>(std::lround(uv[2].y * h));
    for (const ArtPiece& piece : image.pieces) {
        const int x0 = std::max(piece.x, lowX), x1 = std::min(piece.x + piece.w, highX);
        const int y0 = std::max(piece.y, lowY), y1 = std::min(piece.y + piece.h, highY);
        if (x0 >= x1 || y0 >= y1) continue;
        // Pieces may lie on different textures, so the state is set for each; neighbours on the
        // same texture still share a batch.
        Use(piece.texture, !piece.opaque || Translucent(rgba));
        const float pw = static_cast<float>(piece.pageW), ph = static_cast<float>(piece.pageH);
        const float u0 = static_cast<float>(piece.pageX + x0 - piece.x) / pw, u1 = static_cast<float>(piece.pageX + x1 - piece.x) / pw;
        const float v0 = static_cast<float>(piece.pageY + y0 - piece.y) / ph, v1 = static_cast<float>(piece.pageY + y1 - piece.y) / ph;
        const float left = ox + static_cast<float>(x0), right = ox + static_cast<float>(x1);
        const float top = oy + static_cast<float>(y0), bottom = oy + static_cast<float>(y1);
        Quad(left, top, right, bottom, piece.opaque && !Translucent(rgba));
        const int a = Push({left, top}, rgba, {u0, v0}), b = Push({right, top}, rgba, {u1, v0}),
                  d = Push({right, bottom}, rgba, {u1, v1}), e = Push({left, bottom}, rgba, {u0, v1});
        Triangle(a, b, d);
        Triangle(a, d, e);
    }
    return true;
}

void RenderCanvas::DrawImage(const ArtImage& image, const Vec2 corners[4], const Vec2 uv[4], Color tint) {
    if (tint.a <= 0.0f) return;
    // The quad shows the picture from uv[0] (top left) to uv[2] (bottom right); each piece
    // covers its share of it, found by interpolating the corners.
    const float ua = uv[0].x, va = uv[0].y, du = uv[2].x - uv[0].x, dv = uv[2].y - uv[0].y;
    // The mapping below divides by both spans.
    if (du == 0.0f || dv == 0.0f) return;
    // An upright quad keeps its pieces exactly upright, edge for edge with their neighbours: the
    // software renderer copies upright quads as rectangles, far faster than as triangles.
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                         corners[1].x == corners[2].x;
    const std::uint32_t c = Pack(tint);
    // Shown at the size it was rasterised, a picture is laid on whole pixels, texel for pixel:
    // its cells meet without a seam, and the software renderer copies them instead of scaling.
    if (upright && DrawImageTexelForPixel(image, corners, uv, c)) return;
    // Maps a point of the picture to the screen. A mirrored picture works through a negative span:
    // with uv from 1 to 0, x = 0 gives s = 1, the right edge. Quads that are not upright blend all
    // four corners.
    auto at = [&](float x, float y) {
        const float s = (x - ua) / du, t = (y - va) / dv;
        if (upright) {
            return Vec2{corners[0].x + (corners[1].x - corners[0].x) * s, corners[0].y + (corners[3].y - corners[0].y) * t};
        }
        return corners[0] * ((1.0f - s) * (1.0f - t)) + corners[1] * (s * (1.0f - t)) + corners[2] * (s * t) +
               corners[3] * ((1.0f - s) * t);
    };
    const float lowU = std::min(uv[0].x, uv[2].x), highU = std::max(uv[0].x, uv[2].x);
    const float lowV = std::min(uv[0].y, uv[2].y), highV = std::max(uv[0].y, uv[2].y);
    for (const ArtPiece& piece : image.pieces) {
        const float x0 = std::max(piece.x0, lowU), x1 = std::min(piece.x1, highU);
        const float y0 = std::max(piece.y0, lowV), y1 = std::min(piece.y1, highV);
        if (x0 >= x1 || y0 >= y1) continue;
        Use(piece.texture, !piece.opaque || Translucent(c), true);
        auto page = [&](float x, float y) {
            return Vec2{piece.u0 + (x - piece.x0) / (piece.x1 - piece.x0) * (piece.u1 - piece.u0),
                        piece.v0 + (y - piece.y0) / (piece.y1 - piece.y0) * (piece.v1 - piece.v0)};
        };
        Vec2 topLeft = at(x0, y0), bottomRight = at(x1, y1);
        if (upright) {
            // Whole-pixel edges, shared exactly by neighbouring pieces: the software renderer
            // copies an upright quad as a rectangle with its start and its width each cut to
            // whole pixels, which left a pixel's gap between cells at fractional edges.
            topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
            bottomRight = {std::round(bottomRight.x), std::round(bottomRight.y)};
            // A piece less than a pixel wide can round to nothing and is skipped.
            if (topLeft.x == bottomRight.x || topLeft.y == bottomRight.y) continue;
        }
        const Vec2 topRight = upright ? Vec2{bottomRight.x, topLeft.y} : at(x1, y0);
        const Vec2 bottomLeft = upright ? Vec2{topLeft.x, bottomRight.y} : at(x0, y1);
        const int a = Push(topLeft, c, page(x0, y0)), b = Push(topRight, c, page(x1, y0)),
                  d = Push(bottomRight, c, page(x1, y1)), e = Push(bottomLeft, c, page(x0, y1));
        Triangle(a, b, d);
        Triangle(a, d, e);
    }
}

// Draws a picture over a polygon, one uv to each point. The polygon is split into a fan from
// points[0], which suits convex shapes, and every fan triangle is cut to every piece.
void RenderCanvas::DrawImagePolygon(const ArtImage& image, const Vec2* points, const Vec2* uv, int count, Color tint) {
    if (tint.a <= 0.0f || count < 3) return;
    const std::uint32_t c = Pack(tint);
    struct Corner {
        Vec2 p, uv;
    };
    for (const ArtPiece& piece : image.pieces) {
        Use(piece.texture, !piece.opaque || Translucent(c), true);
        for (int i = 1; i + 1 < count; ++i) {
            // Each triangle of the fan cut to the piece's part of the picture.
            Corner poly[8] = {{points[0], uv[0]}, {points[i], uv[i]}, {points[i + 1], uv[i + 1]}};
            int n = 3;
            const float bounds[4] = {piece.x0, piece.x1, piece.y0, piece.y1};
            // Cuts against one side at a time: low x, high x, low y, high y. Each cut of a convex
            // shape adds at most one corner, so a triangle ends with at most 7 and the arrays of 8
            // suffice.
            for (int side = 0; side < 4 && n >= 3; ++side) {
                auto inside = [&](const Corner& k) {
                    const float v = side < 2 ? k.uv.x : k.uv.y;
                    return side % 2 == 0 ? v >= bounds[side] : v <= bounds[side];
                };
                Corner out[8];
                int m = 0;
                for (int j = 0; j < n && m < 8; ++j) {
                    const Corner& p = poly[j];
                    const Corner& q = poly[(j + 1) % n];
                    if (inside(p)) out[m++] = p;
                    if (inside(p) != inside(q) && m < 8) {
                        const float pv = side < 2 ? p.uv.x : p.uv.y, qv = side < 2 ? q.uv.x : q.uv.y;
                        // One end is inside and the other is not, so pv and qv differ and the
                        // division is sound. From 0.2 to 0.6 with the side at 0.5, t is 0.75, and
                        // screen position and uv are both cut there.
                        const float t = (bounds[side] - pv) / (qv - pv);
                        out[m++] = {p.p + (q.p - p.p) * t, p.uv + (q.uv - p.uv) * t};
                    }
                }
                std::copy(out, out + m, poly);
                n = m;
            }
            if (n < 3) continue;
            const int base = static_cast<int>(vertices_.size());
            for (int j = 0; j < n; ++j) {
                const Vec2 pu{piece.u0 + (poly[j].uv.x - piece.x0) / (piece.x1 - piece.x0) * (piece.u1 - piece.u0),
                              piece.v0 + (poly[j].uv.y - piece.y0) / (piece.y1 - piece.y0) * (piece.v1 - piece.v0)};
                Push(poly[j].p, c, pu);
            }
            for (int j = 1; j + 1 < n; ++j) Triangle(base, base + j, base + j + 1);
        }
    }
}

// Limits later drawing to a rectangle, replacing any earlier clip rather than nesting in it. What
// is already queued is submitted first, so it keeps the old clip.
void RenderCanvas::Clip(int x, int y, int w, int h) {
    Submit();
    // A negative start is moved to 0 and the size shortened to match: x -10 with width 50 becomes
    // 0 with width 40.
    const SDL_Rect area{std::max(0, x), std::max(0, y), std::max(0, w - std::max(0, -x)), std::max(0, h - std::max(0, -y))};
    if (Deferred()) {
        clips_.push_back(area);
        clipIndex_ = static_cast<int>(clips_.size()) - 1;
        return;
    }
    if (recordOnly_ || !(window_ || own_)) return;
    SDL_RenderSetClipRect(window_ ? window_ : own_, &area);
}

void RenderCanvas::Unclip() {
    // Must come before clipIndex_ is reset, because a deferred batch records the clip it was
    // queued under.
    Submit();
    clipIndex_ = -1;
    if (Deferred()) return;
    if (recordOnly_ || !(window_ || own_)) return;
    SDL_RenderSetClipRect(window_ ? window_ : own_, nullptr);
}

// Copies the frame as rows of width_ pixels without padding. Triangles still queued in the canvas
// are not submitted here, so call Flush first.
bool RenderCanvas::ReadPixels(std::vector<std::uint32_t>& argb) {
    if (!Ready()) return false;
    argb.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
    SDL_Renderer* target = window_ ? window_ : own_;
    SDL_RenderFlush(target);
    // A null rectangle means the current viewport, which Clear set to the game's area, so bars
    // round it are not read.
    if (SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width_ * 4) != 0) {
        Log::Error(std::string("drawing: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sv
