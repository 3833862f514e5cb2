#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sv {

// A part of a picture on an atlas page.
struct ArtPiece {
    SDL_Texture* texture = nullptr;  // the page
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;  // its place on the page
    float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;  // its place in the picture, 0..1 from the top left
    int x = 0, y = 0, w = 0, h = 0;                     // the same in the picture's pixels
    int pageX = 0, pageY = 0, pageW = 1, pageH = 1;     // its top-left texel and the page's size
    bool opaque = false;  // every pixel fully opaque: drawn without blending unless tinted see-through
    int page = 0;         // which atlas page
};

// One picture: a single piece, or for a large one (a background layer) the cells of a grid, the
// fully see-through ones left out and the solid ones on pages of their own. Pieces never
// overlap, so they are kept in the order that draws them in fewest batches: the opaque ones
// first, then page by page.
struct ArtImage {
    std::vector<ArtPiece> pieces;  // none before a renderer exists
    Vec2 natural{64.0f, 64.0f};    // width and height in reference pixels (1080p; 64 = one world unit)
    int width = 0, height = 0;     // as rasterised, in output pixels
    bool placeholder = false;      // the id had no picture: a checker is drawn instead
};

// The game's art: SVG files under Resources/Art, named by id ("Icons/fire" is
// Resources/Art/Icons/fire.svg), drawn at the 1080p reference where 64 px is one world unit.
// Each picture is rasterised once (through SDL2_image) at the scale the screen needs and packed
// into atlas pages, so a frame draws many pictures from one texture. A missing or unreadable id
// logs once and gets a magenta checker, which nobody can mistake for finished art.
class ArtLibrary {
public:
    ArtLibrary() = default;
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // The Art folder; pictures already made stay until Forget.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }
    // Textures belong to one renderer: a new one (or none) forgets every page.
    void SetRenderer(SDL_Renderer* renderer);

    // The picture at `scale` output pixels per reference pixel. The first size a picture is
    // asked for, and a size it is then asked for frame after frame, is rasterised exactly, so
    // it can be laid texel for pixel; while its size keeps changing (a zoom, a tween) it comes
    // from rasters at steps of an eighth of an octave, rounded up, so a zoom reuses what it has.
    const ArtImage& Get(std::string_view id, float scale);
    // The canvas starts a frame: how a size that holds still is told from one that changes.
    void NextFrame() { ++frame_; }
    // Frames a new size must hold before it is rasterised exactly.
    static constexpr std::uint64_t kSettleFrames = 30;
    // Width and height in reference pixels from the file's width and height (or viewBox),
    // without rasterising; false, with the placeholder's size, when there is no such picture.
    bool NaturalSize(std::string_view id, Vec2& size);

    // Drops every page; pointers from Get are renewed when generation() has moved on.
    void Forget();
    std::uint64_t generation() const { return generation_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pictureCount() const { return static_cast<int>(images_.size()); }

    // Letters, digits, '_', '-' and '/' between names: an id can only name a file in the folder.
    static bool ValidId(std::string_view id);
    // Width and height of an SVG document's root element in its own pixels; false if none.
    static bool ParseSvgSize(std::string_view svg, Vec2& size);

    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;  // pixels round each piece from its neighbours (no seams)
    static constexpr int kCell = 64;    // pieces of a large picture
    static constexpr int kWhole = 384;  // a picture up to this size a side stays in one piece

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool solid = false;  // holds only opaque cells of large pictures
    };
    const ArtImage& Remember(std::string key, const std::string& id, int w, int h);
    ArtImage Make(const std::string& id, int w, int h);
    // Pixels of a picture rasterised at `scale`, kept within the largest picture made.
    static void RasterSize(Vec2 natural, float scale, int& w, int& h);
    ArtImage Place(const std::uint32_t* argb, int w, int h, Vec2 natural);
    // The cell (x, y, cw, ch) of a w x h picture onto a page; false when it cannot be placed.
    bool PlacePiece(const std::uint32_t* argb, int w, int h, int x, int y, int cw, int ch, bool solid, ArtPiece& piece);
    ArtImage Placeholder(Vec2 natural);
    std::string PathOf(std::string_view id) const;

    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string folder_;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Page> pages_;
    // Keyed by id and scale step; a deque keeps every image where Get left it.
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> index_;
    std::deque<ArtImage> images_;
    std::unordered_map<std::string, Vec2, StringHash, std::equal_to<>> sizes_;
    std::unordered_set<std::string> reported_;
    // Per id, the exact size last asked for and the frame since which it has been asked.
    struct Wanted {
        int w = 0, h = 0;
        std::uint64_t since = 0, lastAsked = 0;
    };
    std::unordered_map<std::string, Wanted, StringHash, std::equal_to<>> wanted_;
    std::string key_;
    std::uint64_t generation_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace sv
