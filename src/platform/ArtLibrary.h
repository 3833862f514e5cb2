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
};

// One picture: a single piece, or for a large one (a background layer) the cells of a grid, the
// fully see-through ones left out and the solid ones on pages drawn without blending.
struct ArtImage {
    std::vector<ArtPiece> pieces;  // none before a renderer exists
    Vec2 natural{64.0f, 64.0f};    // width and height in reference pixels (1080p; 64 = one world unit)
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

    // The picture at `scale` output pixels per reference pixel. Scales are rounded up to steps
    // of an eighth of an octave, so a camera that zooms a little reuses what it has.
    const ArtImage& Get(std::string_view id, float scale);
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
    static constexpr int kCell = 256;   // pieces of a large picture

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool solid = false;  // drawn without blending
    };
    ArtImage Make(const std::string& id, float scale);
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
    std::string key_;
    std::uint64_t generation_ = 1;
};

}  // namespace sv
