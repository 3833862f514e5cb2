/*
 * Turns SVG pictures, asked for by id and scale, into rasterised pieces on shared atlas textures,
 * and caches the result. Get works out the pixel size and looks in index_; on a miss it goes
 * through Remember to Make, which has SDL_image draw the file, then Place cuts the pixels into
 * pieces and PlacePiece packs them onto pages. A picture that cannot be read or drawn becomes a
 * checkered placeholder, cached the same way. Pages and images belong to one renderer and are
 * dropped together by Forget, so a renderer must be set before Get can yield pieces to draw.
 */
#include "platform/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace sv {
namespace {

// Neighbouring steps differ by a factor of 2^(1/8), about 1.09, which bounds how much larger than
// asked a stepped picture is drawn.
constexpr float kStepsPerOctave = 8.0f;
constexpr int kLargestPicture = 8192;

// Rounds up, so a stepped picture is shrunk on screen rather than stretched. Scale 1.5 gives log2
// 0.585, times 8 is 4.68, so step 5. The small subtraction keeps a scale lying exactly on a step
// from slipping to the next one through float error.
int ScaleStep(float scale) {
    scale = std::clamp(scale, 1.0f / 64.0f, 64.0f);
    return static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-4f));
}

// A number at the start of an attribute's value, in px; units other than px (or none) are
// refused, as a picture drawn in them would come out at a size nobody meant.
bool Length(std::string_view value, float& out) {
    std::string text(value);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // strtof also accepts "inf" and "nan", hence the finite check. "24px" passes, while "100%" and
    // "2em" fail on the unit and leave ParseSvgSize to try the viewBox.
    if (end == text.c_str() || !std::isfinite(out) || out <= 0.0f) return false;
    std::string_view unit(end);
    return unit.empty() || unit == "px";
}

// The value of attribute `name` inside one tag's text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must begin the tag text or follow white space, or a search for "width" would
        // match inside "stroke-width".
        bool starts = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t eq = at + name.size();
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
        if (starts && eq < tag.size() && tag[eq] == '=') {
            std::size_t q = eq + 1;
            while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                std::size_t close = tag.find(tag[q], q + 1);
                // The result is a view into the caller's tag, valid only as long as that text is.
                if (close != std::string_view::npos) return tag.substr(q + 1, close - q - 1);
            }
        }
        at += name.size();
    }
    return {};
}

}  // namespace

ArtLibrary::~ArtLibrary() { Forget(); }

// Textures cannot move between renderers, so a change drops them all. Call this while the old
// renderer still exists, since destroying an SDL renderer frees its textures too.
void ArtLibrary::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    Forget();
    renderer_ = renderer;
}

// References from Get and the texture pointers in their pieces are dead after this. sizes_ and
// reported_ are kept, as they do not depend on the renderer: files are not measured again and a
// missing picture is not warned about twice.
void ArtLibrary::Forget() {
    for (Page& p : pages_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    pages_.clear();
    index_.clear();
    images_.clear();
    wanted_.clear();
    ++generation_;
}

// Dots are refused, so an id can hold neither ".." nor an extension; PathOf adds ".svg" itself.
// "ui/coin_2" passes, "ui//coin" and "ui/" do not.
bool ArtLibrary::ValidId(std::string_view id) {
    if (id.empty() || id.size() > 200 || id.front() == '/' || id.back() == '/') return false;
    char previous = '/';
    for (char c : id) {
        bool name = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (!name && c != '/') return false;
        if (c == '/' && previous == '/') return false;
        previous = c;
    }
    return true;
}

// Does not check the id; callers run ValidId before opening the path.
std::string ArtLibrary::PathOf(std::string_view id) const {
    std::string path = folder_;
    path += '/';
    path += id;
    path += ".svg";
    return path;
}

bool ArtLibrary::ParseSvgSize(std::string_view svg, Vec2& size) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return false;
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return false;
    std::string_view tag = svg.substr(open + 4, close - open - 4);
    float w = 0.0f, h = 0.0f;
    // Both must be usable, otherwise the pair is ignored and the viewBox decides. One good side
    // alone is not combined with the other source.
    if (Length(Attribute(tag, "width"), w) && Length(Attribute(tag, "height"), h)) {
        size = {w, h};
        return true;
    }
    std::string box(Attribute(tag, "viewBox"));
    // A viewBox may separate its numbers with commas or spaces; after this "0,0,24,32" reads as 24
    // by 32.
    std::replace(box.begin(), box.end(), ',', ' ');
    std::istringstream in(box);
    float x = 0.0f, y = 0.0f;
    if (in >> x >> y >> w >> h && std::isfinite(w) && std::isfinite(h) && w > 0.0f && h > 0.0f) {
        size = {w, h};
        return true;
    }
    return false;
}

bool ArtLibrary::NaturalSize(std::string_view id, Vec2& size) {
    if (auto it = sizes_.find(id); it != sizes_.end()) {
        size = it->second;
        return it->second.x > 0.0f;
    }
    Vec2 found{};
    if (ValidId(id)) {
        std::ifstream file(PathOf(id), std::ios::binary);
        // Only the first 4096 bytes are read, so the root tag must end within them. A file that
        // did not open leaves gcount at 0 and an empty head, which fails to parse.
        std::string head(4096, '\0');
        file.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
        if (!ParseSvgSize(head, found)) found = {};
    }
    // Failures are stored too, as a zero size, so the file is measured only once per id.
    sizes_.emplace(std::string(id), found);
    size = found.x > 0.0f ? found : Vec2{64.0f, 64.0f};
    return found.x > 0.0f;
}

// Rounds up to whole pixels, at least one a side: 32 by 32 at 1.5 gives 48 by 48. Past the limit
// both sides shrink by one factor to keep the shape, so 16384 by 4096 becomes 8192 by 2048.
void ArtLibrary::RasterSize(Vec2 natural, float scale, int& w, int& h) {
    w = std::max(1, static_cast<int>(std::ceil(natural.x * scale - 1e-3f)));
    h = std::max(1, static_cast<int>(std::ceil(natural.y * scale - 1e-3f)));
    if (w > kLargestPicture || h > kLargestPicture) {
        float fit = static_cast<float>(kLargestPicture) / static_cast<float>(std::max(w, h));
        w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
        h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
    }
}

// Callers have already looked the key up and missed; emplace would keep an older entry.
// Placeholders are stored as well, so a broken picture is not tried again under the same key.
const ArtImage& ArtLibrary::Remember(std::string key, const std::string& id, int w, int h) {
    images_.push_back(Make(id, w, h));
    index_.emplace(std::move(key), images_.size() - 1);
    return images_.back();
}

const ArtImage& ArtLibrary::Get(std::string_view id, float scale) {
    scale = std::clamp(scale, 1.0f / 64.0f, 64.0f);
    Vec2 natural{64.0f, 64.0f};
    NaturalSize(id, natural);
    int w = 0, h = 0;
    RasterSize(natural, scale, w, h);
    char digits[32];
    int n = std::snprintf(digits, sizeof digits, "#%dx%d", w, h);
    // Exact pictures are keyed like "coin#48x48" and stepped ones like "coin@5"; a valid id can
    // contain neither mark.
    key_.assign(id);
    key_.append(digits, static_cast<std::size_t>(std::max(0, n)));
    // A size already drawn returns here without touching wanted_, so only sizes still lacking a
    // picture compete to settle. When objects ask for 48 and 96 and the 48 is drawn, the 96 can
    // settle in later frames.
    if (auto it = index_.find(key_); it != index_.end()) return images_[it->second];

    bool exact = false;
    // The first size asked of an id is drawn exactly at once. A later size must hold for
    // kSettleFrames first; until then a stepped picture stands in, so a smooth zoom does not
    // rasterise a new picture every frame.
    if (auto it = wanted_.find(id); it == wanted_.end()) {
        wanted_.emplace(std::string(id), Wanted{w, h, frame_, frame_});
        exact = true;
    } else {
        Wanted& wanted = it->second;
        if (wanted.w == w && wanted.h == h) {
            exact = frame_ - wanted.since >= kSettleFrames;
        } else if (wanted.lastAsked != frame_) {
            // Another object asking for another size in the same frame does not unsettle it.
            wanted.w = w;
            wanted.h = h;
            wanted.since = frame_;
        }
        // Set even when the sizes differ, so only the first request to get this far in a frame can
        // change the wanted size.
        wanted.lastAsked = frame_;
    }
    const std::string idText(id);
    if (exact) return Remember(key_, idText, w, h);

    const int step = ScaleStep(scale);
    n = std::snprintf(digits, sizeof digits, "@%d", step);
    key_.assign(id);
    key_.append(digits, static_cast<std::size_t>(std::max(0, n)));
    if (auto it = index_.find(key_); it != index_.end()) return images_[it->second];
    // Drawn at the step's own scale, not the asked one, so every scale in the step can share it.
    // For 32 by 32 at 1.5, step 5 is a scale of about 1.542 and gives 50 by 50.
    RasterSize(natural, std::exp2(static_cast<float>(step) / kStepsPerOctave), w, h);
    return Remember(key_, idText, w, h);
}

ArtImage ArtLibrary::Make(const std::string& id, int w, int h) {
    auto missing = [&](const std::string& why) {
        // Once per id, not per scale or per frame.
        if (reported_.insert(id).second) Log::Warning("art \"" + id + "\": " + why + "; drawn as a placeholder");
        Vec2 natural{64.0f, 64.0f};
        NaturalSize(id, natural);
        return Placeholder(natural);
    };
    if (!ValidId(id)) return missing("not an art id (letters, digits, _ and - in names separated by /)");
    Vec2 natural{};
    if (!NaturalSize(id, natural)) return missing("no picture with a width and height at " + PathOf(id));
    SDL_RWops* rw = SDL_RWFromFile(PathOf(id).c_str(), "rb");
    if (!rw) return missing(SDL_GetError());
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, w, h);
    // The SVG loader leaves the stream open, so it is closed here before the result is tested, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!drawn) return missing(std::string("cannot rasterise: ") + IMG_GetError());
    // Gives one 32-bit value per pixel with alpha in the top byte, as Place tests it and the atlas
    // pages store it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!argb) return missing(SDL_GetError());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond width times four bytes. The
        // copy is tightly packed, which Place relies on when indexing by y * w + x.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    ArtImage image = Place(pixels.data(), argb->w, argb->h, natural);
    SDL_FreeSurface(argb);
    return image;
}

ArtImage ArtLibrary::Placeholder(Vec2 natural) {
    // Magenta and near-black squares, eight a side.
    constexpr int kSide = 16;
    std::uint32_t pixels[kSide * kSide];
    for (int y = 0; y < kSide; ++y) {
        // Halving the coordinates makes squares two pixels wide: (0,0) sums to 0 and is dark,
        // (2,0) to 1 and is magenta, (2,2) to 2 and is dark again.
        for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = ((x / 2 + y / 2) % 2) ? 0xFFFF00FFu : 0xFF200020u;
    }
    ArtImage image = Place(pixels, kSide, kSide, natural);
    image.placeholder = true;
    return image;
}

ArtImage ArtLibrary::Place(const std::uint32_t* argb, int w, int h, Vec2 natural) {
    ArtImage image;
    image.natural = natural;
    image.width = w;
    image.height = h;
    // Without a renderer the caller still gets the sizes, but no pieces.
    if (!renderer_) return image;
    // A picture up to a cell and a half stays whole; a larger one is cut, so its empty and solid
    // parts cost the software renderer nothing to blend.
    const bool whole = w <= kWhole && h <= kWhole;
    const int cellW = whole ? w : kCell, cellH = whole ? h : kCell;
    for (int y = 0; y < h; y += cellH) {
        for (int x = 0; x < w; x += cellW) {
            const int cw = std::min(cellW, w - x), ch = std::min(cellH, h - y);
            bool empty = true, solid = true;
            for (int yy = y; yy < y + ch; ++yy) {
                for (int xx = x; xx < x + cw; ++xx) {
                    const std::uint32_t alpha = argb[static_cast<std::size_t>(yy) * w + xx] >> 24;
                    empty &= alpha == 0;
                    solid &= alpha == 0xFF;
                }
            }
            // Fully clear cells take no atlas room. A whole picture keeps its one piece even when
            // clear.
            if (empty && !whole) continue;
            ArtPiece piece;
            // Solid cells of a cut picture go to pages of their own; whole pictures share the
            // mixed pages even if opaque, and the flag set below still records that.
            if (!PlacePiece(argb, w, h, x, y, cw, ch, solid && !whole, piece)) return image;
            piece.opaque = solid;
            image.pieces.push_back(piece);
        }
    }
    // Groups the pieces so a run can be drawn with one blend setting and one texture. Cells of a
    // picture do not overlap, so their order does not alter the result.
    std::stable_sort(image.pieces.begin(), image.pieces.end(), [](const ArtPiece& a, const ArtPiece& b) {
        if (a.opaque != b.opaque) return a.opaque;
        return a.page < b.page;
    });
    return image;
}

// Packs pieces left to right on shelves, each as tall as its tallest piece. A page with no room on
// its current shelf starts another below; the space left behind is not revisited.
bool ArtLibrary::PlacePiece(const std::uint32_t* argb, int w, int h, int x, int y, int cw, int ch, bool solid,
                            ArtPiece& piece) {
    const int pw = cw + 2 * kPadding, ph = ch + 2 * kPadding;
    Page* page = nullptr;
    for (Page& p : pages_) {
        if (p.solid != solid) continue;
        if (p.shelfX + pw <= p.width && p.shelfY + ph <= p.height) {
            page = &p;
        } else if (pw <= p.width && p.shelfY + p.shelfHeight + ph <= p.height) {
            // A new shelf under the current one.
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
            page = &p;
        }
        if (page) break;
    }
    if (!page) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        // SDL reports 0 when the renderer names no limit, and kPageSize is used then.
        int limit = info.max_texture_width > 0 ? info.max_texture_width : kPageSize;
        Page fresh;
        fresh.width = std::min(limit, std::max(kPageSize, pw));
        fresh.height = std::min(limit, std::max(kPageSize, ph));
        fresh.solid = solid;
        fresh.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, fresh.width,
                                          fresh.height);
        if (!fresh.texture) {
            Log::Error(std::string("art: cannot make an atlas page: ") + SDL_GetError());
            return false;
        }
        // The canvas sets the blend mode and filtering of each batch it draws from a page: opaque
        // pieces are copied, not blended, and only a picture not laid texel for pixel is smoothed.
        SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fresh.texture, SDL_ScaleModeNearest);
        pages_.push_back(fresh);
        // Taken after the push, which may move the pages in memory. Pieces therefore keep the
        // page's index and texture, not its address.
        page = &pages_.back();
    }
    const int px = page->shelfX, py = page->shelfY;
    // A reused page has already passed the room test, so only a fresh page cut down by the texture
    // limit can fail here.
    if (pw > page->width - px || ph > page->height - py) {
        Log::Error("art: a piece of " + std::to_string(cw) + "x" + std::to_string(ch) + " does not fit an atlas page");
        return false;
    }
    page->shelfX += pw;
    page->shelfHeight = std::max(page->shelfHeight, ph);

    // The padding holds the picture's own neighbouring pixels, its outermost ones repeated at its
    // edges, so filtering never reaches another picture and pieces and tiles meet without a seam.
    std::vector<std::uint32_t> padded(static_cast<std::size_t>(pw) * ph);
    for (int yy = 0; yy < ph; ++yy) {
        int sy = std::clamp(y + yy - kPadding, 0, h - 1);
        for (int xx = 0; xx < pw; ++xx) {
            int sx = std::clamp(x + xx - kPadding, 0, w - 1);
            padded[static_cast<std::size_t>(yy) * pw + xx] = argb[static_cast<std::size_t>(sy) * w + sx];
        }
    }
    SDL_Rect where{px, py, pw, ph};
    if (SDL_UpdateTexture(page->texture, &where, padded.data(), pw * 4) != 0) {
        Log::Error(std::string("art: cannot fill an atlas page: ") + SDL_GetError());
        return false;
    }
    const float fw = static_cast<float>(page->width), fh = static_cast<float>(page->height);
    piece.texture = page->texture;
    piece.page = static_cast<int>(page - pages_.data());
    // The texture coordinates leave the padding out; it is there only for filtering to read.
    piece.u0 = static_cast<float>(px + kPadding) / fw;
    piece.v0 = static_cast<float>(py + kPadding) / fh;
    piece.u1 = static_cast<float>(px + kPadding + cw) / fw;
    piece.v1 = static_cast<float>(py + kPadding + ch) / fh;
    // These corners are fractions of the whole picture, so it can be laid out at any size: a piece
    // at x = 64 in a picture 256 wide starts at 0.25.
    piece.x0 = static_cast<float>(x) / static_cast<float>(w);
    piece.y0 = static_cast<float>(y) / static_cast<float>(h);
    piece.x1 = static_cast<float>(x + cw) / static_cast<float>(w);
    piece.y1 = static_cast<float>(y + ch) / static_cast<float>(h);
    piece.x = x;
    piece.y = y;
    piece.w = cw;
    piece.h = ch;
    piece.pageX = px + kPadding;
    piece.pageY = py + kPadding;
    piece.pageW = page->width;
    piece.pageH = page->height;
    return true;
}

}  // namespace sv
