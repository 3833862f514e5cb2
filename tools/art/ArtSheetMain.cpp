// stormvale-artsheet: rasterises every SVG under an art folder through SDL2_image, exactly as the
// game's loader will, and either checks the results or lays them out on one PNG contact sheet.
//
//   stormvale-artsheet --check ART_DIR           exit 1 when a picture does not load, comes out at
//                                                 another size than its width/height, is empty, or
//                                                 (a background layer) shows a seam when tiled
//   stormvale-artsheet --render IN.svg OUT.png    one picture at its declared size
//   stormvale-artsheet ART_DIR OUT.png [EXTRA.svg ...]
//                                                 the contact sheet; EXTRA pictures (previews the
//                                                 generator writes outside the art folder) go first
//
// A designers' tool, not part of the game: it talks to SDL directly.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lets Surface release its pixels through SDL when it goes out of scope; unique_ptr does not call
// this for null.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The SVG text is kept in memory because rasterising reads from it, more than once for an icon.
// Width and height stay 0 until DeclaredSize finds them.
struct Picture {
    std::string id;    // path under the art folder without ".svg"
    std::string file;  // full path
    std::string text;
    int width = 0, height = 0;
};

// A file that cannot be opened yields empty text rather than an error, so the failure surfaces
// later, in --check as a picture without a size.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The width and height the picture declares, in px; 0 when missing.
void DeclaredSize(Picture& p) {
    // The search is limited to the opening svg tag, so the width of a shape inside the drawing is
    // not taken for the picture's. The patterns are static to be compiled once.
    static const std::regex svgTag(R"(<svg\b[^>]*>)");
    // Accepts a bare number or one with px, in double quotes. A value such as 100% or 20mm does
    // not match and leaves the size at 0.
    static const std::regex width(R"(\bwidth\s*=\s*"([0-9.]+)(px)?")");
    static const std::regex height(R"(\bheight\s*=\s*"([0-9.]+)(px)?")");
    std::smatch tag, m;
    if (!std::regex_search(p.text, tag, svgTag)) return;
    const std::string head = tag.str();
    // Fractions are rounded to the nearest pixel: 63.5 becomes 64.
    if (std::regex_search(head, m, width)) p.width = static_cast<int>(std::lround(std::stod(m[1])));
    if (std::regex_search(head, m, height)) p.height = static_cast<int>(std::lround(std::stod(m[1])));
}

// Rasterised at the given size (0: the declared size), as 32-bit RGBA.
Surface Rasterise(const Picture& p, int w = 0, int h = 0) {
    // SDL reads straight from p.text without copying it, so the text must stay unchanged until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(p.text.data(), static_cast<int>(p.text.size()));
    SDL_Surface* raw = (w > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    // The SVG loaders leave the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which Pixel, ColumnStep and
    // Empty rely on. The conversion makes a new surface, so the raw one is freed separately.
    Surface out(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    return out;
}

// Expects four bytes per pixel and x and y inside the surface. Rows are stepped by pitch, which
// may be larger than the width times 4.
const Uint8* Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// Mean difference between two columns, colour weighted by coverage, in 0..255.
double ColumnStep(const SDL_Surface* s, int a, int b) {
    // All four channels, alpha included, count equally. If one row in 100 differs by 200 in every
    // channel, the result is 800 / 400 = 2.
    double sum = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* p = Pixel(s, a, y);
        const Uint8* q = Pixel(s, b, y);
        for (int c = 0; c < 4; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
    return sum / (4.0 * s->h);
}

// Looks at alpha alone, so colour stored under fully transparent pixels still counts as empty.
// Stops at the first pixel with any coverage.
bool Empty(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (Pixel(s, x, y)[3] != 0) return false;
    return true;
}

std::vector<Picture> Collect(const fs::path& root) {
    std::vector<Picture> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        Picture p;
        p.file = entry.path().string();
        // The id uses forward slashes on every platform, because IsBackground and Sheet recognise
        // a picture's set by the part before the first slash.
        p.id = fs::relative(entry.path(), root).replace_extension().generic_string();
        p.text = ReadAll(p.file);
        DeclaredSize(p);
        out.push_back(std::move(p));
    }
    // Directory iteration has no fixed order; sorting keeps the fault list and the sheet the same
    // from run to run and puts a set's pictures together.
    std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) { return a.id < b.id; });
    return out;
}

// The match is at the start and includes the slash, so a folder whose name merely begins with
// Backgrounds is not caught.
bool IsBackground(const Picture& p) { return p.id.rfind("Backgrounds/", 0) == 0; }

// Goes through all pictures even after a fault, so one run lists everything. A picture is left
// early when it has no size or no surface to measure; otherwise it can add several faults, and the
// total counts faults, not pictures.
int Check(const std::vector<Picture>& pictures) {
    int faults = 0;
    auto fault = [&](const Picture& p, const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", p.id.c_str(), why.c_str());
        ++faults;
    };
    for (const Picture& p : pictures) {
        if (p.width <= 0 || p.height <= 0) {
            fault(p, "no width and height in px");
            continue;
        }
        Surface s = Rasterise(p);
        if (!s) {
            fault(p, std::string("does not load: ") + IMG_GetError());
            continue;
        }
        if (s->w != p.width || s->h != p.height)
            fault(p, "rasterised at " + std::to_string(s->w) + "x" + std::to_string(s->h) + ", declared " +
                         std::to_string(p.width) + "x" + std::to_string(p.height));
        if (Empty(s.get())) fault(p, "draws nothing");
        // More than two columns are needed to have at least two inner steps to compare the edge
        // with.
        if (IsBackground(p) && s->w > 2) {
            // Tiled, the last column sits beside the first; that step must look like the
            // layer's ordinary steps, not stand out as a line.
            std::vector<double> steps;
            for (int x = 0; x + 1 < s->w; ++x) steps.push_back(ColumnStep(s.get(), x, x + 1));
            std::sort(steps.begin(), steps.end());
            // Takes the step at 98 percent of the sorted list, so a few hard vertical edges in the
            // drawing do not raise what counts as usual. For a width of 960 there are 959 steps
            // and index 939 is used.
            const double usual = steps[steps.size() * 98 / 100];
            const double seam = ColumnStep(s.get(), s->w - 1, 0);
            // The edge may be half as strong again as the usual step, plus 1. A usual step of 4
            // allows 7, and the added 1 leaves a flat layer, with a usual step of 0, some room for
            // rounding.
            if (seam > 1.5 * usual + 1.0)
                fault(p, "shows a seam when tiled (edge step " + std::to_string(seam) + ", usual step at most " +
                             std::to_string(usual) + ")");
        }
    }
    std::printf("%zu pictures checked, %d faults\n", pictures.size(), faults);
    return faults ? 1 : 0;
}

// ---------------------------------------------------------------- the contact sheet

struct Tile {
    // May be null when rasterising failed; the layout skips such tiles. An empty label draws no
    // text.
    Surface image;
    std::string label;
    int repeat = 1;  // background layers are shown twice side by side to show the seam
};

// Drawn beneath a picture so its transparent parts can be told from painted ones. Cells are 8 px,
// counted from the rectangle's corner and trimmed at the far edges: a width of 20 gives 8, 8 and
// 4.
void Checker(SDL_Surface* sheet, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; y += 8)
        for (int x = r.x; x < r.x + r.w; x += 8) {
            SDL_Rect c{x, y, std::min(8, r.x + r.w - x), std::min(8, r.y + r.h - y)};
            const bool dark = ((x - r.x) / 8 + (y - r.y) / 8) % 2;
            SDL_FillRect(sheet, &c, SDL_MapRGB(sheet->format, dark ? 150 : 175, dark ? 150 : 175, dark ? 160 : 185));
        }
}

// Works in three stages: rasterise the tiles into named sections, place them to learn how tall the
// sheet must be, then create the sheet and draw. The surface cannot be made earlier because its
// height comes from the layout.
int Sheet(const std::vector<Picture>& pictures, const std::vector<Picture>& extras, const std::string& out) {
    TTF_Init();
    // Without this font the sheet is still written, just without headings and labels.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);

    // A list rather than a map, so sections appear in the order they are first used, with the
    // previews on top.
    std::vector<std::pair<std::string, std::vector<Tile>>> sections;
    // The returned reference is good until another section is added, which may move the list's
    // storage, so callers push into it at once and do not keep it.
    auto section = [&](const std::string& name) -> std::vector<Tile>& {
        for (auto& s : sections)
            if (s.first == name) return s.second;
        sections.emplace_back(name, std::vector<Tile>{});
        return sections.back().second;
    };
    for (const Picture& p : extras) {
        Surface s = Rasterise(p);
        if (s) section("Previews").push_back({std::move(s), p.id});
    }
    for (const Picture& p : pictures) {
        const std::string set = p.id.substr(0, p.id.find('/'));
        if (set == "Icons") {
            // Full size and at 64 px, the size the HUD shows them at.
            section("Icons").push_back({Rasterise(p), p.id.substr(6)});
            // Half the declared size, which is 64 px for an icon declared at 128.
            section("Icons at 64 px").push_back({Rasterise(p, p.width / 2, p.height / 2), ""});
        } else if (IsBackground(p)) {
            // Tested before the wide-picture branch, so a background of 1024 px or more is still
            // repeated to show its seam.
            section(set).push_back({Rasterise(p, p.width / 3, p.height / 3), p.id.substr(12), 2});
        } else if (p.width >= 1024) {
            // Whole screens: a third of their size, once.
            section(set).push_back({Rasterise(p, p.width / 3, p.height / 3), p.id.substr(set.size() + 1)});
        } else if (set == "Pickups") {
            section(set).push_back({Rasterise(p, p.width * 2, p.height * 2), p.id.substr(8) + " x2"});
        } else {
            section(set).push_back({Rasterise(p), p.id.substr(set.size() + 1)});
        }
    }

    const int sheetWidth = 2000, pad = 10, labelHeight = 14;
    struct Placed {
        // Points into sections, which must not change from here until the drawing is done.
        const Tile* tile;
        SDL_Rect where;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    int y = pad;
    for (const auto& [name, tiles] : sections) {
        headings.emplace_back(name, y);
        y += labelHeight + 4;
        int x = pad, rowHeight = 0;
        for (const Tile& t : tiles) {
            if (!t.image) continue;
            // The width covers all repeats: a 320 px layer shown twice takes 640. The height
            // includes the label line beneath.
            const int w = t.image->w * t.repeat, h = t.image->h + labelHeight;
            // Wraps when the tile would cross the right margin at 1990. The second condition keeps
            // a tile too wide for any row from wrapping when it is already first in its row.
            if (x + w > sheetWidth - pad && x > pad) {
                x = pad;
                y += rowHeight + pad;
                rowHeight = 0;
            }
            placed.push_back({&t, SDL_Rect{x, y, w, t.image->h}});
            x += w + pad;
            rowHeight = std::max(rowHeight, h);
        }
        // Closes the section's last row, which the wrap above does not account for; after the
        // final section y is the height of the whole sheet.
        y += rowHeight + 2 * pad;
    }

    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, y, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 44, 52));
    auto label = [&](const std::string& text, int x, int ly, SDL_Color colour) {
        // Empty text is skipped here because SDL_ttf reports it as an error instead of returning a
        // surface.
        if (!font || text.empty()) return;
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
        if (!t) return;
        SDL_Rect r{x, ly, t->w, t->h};
        SDL_BlitSurface(t, nullptr, sheet.get(), &r);
        SDL_FreeSurface(t);
    };
    for (const auto& [name, hy] : headings) label(name, pad, hy, SDL_Color{255, 220, 120, 255});
    for (const Placed& p : placed) {
        // Has to come before the copies, since it would paint over them; it covers the full width
        // of all repeats.
        Checker(sheet.get(), p.where);
        for (int i = 0; i < p.tile->repeat; ++i) {
            // Copies touch with no gap, so the last column of one lies directly beside the first
            // column of the next.
            SDL_Rect r{p.where.x + i * p.tile->image->w, p.where.y, p.tile->image->w, p.tile->image->h};
            // Blending lets the checker show through where the picture is transparent.
            SDL_SetSurfaceBlendMode(p.tile->image.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(p.tile->image.get(), nullptr, sheet.get(), &r);
        }
        label(p.tile->label, p.where.x, p.where.y + p.where.h + 1, SDL_Color{220, 225, 235, 255});
    }
    // The font has to be closed while SDL_ttf is still running.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", out.c_str(), sheet->w, sheet->h);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Needs no DeclaredSize call, since Rasterise without a size leaves it to the SVG loader.
    if (args.size() == 3 && args[0] == "--render") {
        Picture p;
        p.id = args[1];
        p.text = ReadAll(args[1]);
        Surface s = Rasterise(p);
        if (!s || IMG_SavePNG(s.get(), args[2].c_str()) != 0) {
            std::fprintf(stderr, "%s: %s\n", args[1].c_str(), IMG_GetError());
            return 1;
        }
        return 0;
    }
    const bool check = !args.empty() && args[0] == "--check";
    // Dropping the flag leaves the art folder at args[0] in both remaining modes.
    if (check) args.erase(args.begin());
    if (args.empty() || (!check && args.size() < 2)) {
        std::fprintf(stderr, "usage: stormvale-artsheet --check ART_DIR\n"
                             "       stormvale-artsheet --render IN.svg OUT.png\n"
                             "       stormvale-artsheet ART_DIR OUT.png [EXTRA.svg ...]\n");
        // Status 2 means bad arguments, while 1 stands for faults found or output that could not
        // be written.
        return 2;
    }
    if (!fs::is_directory(args[0])) {
        std::fprintf(stderr, "not a folder: %s\n", args[0].c_str());
        return 2;
    }
    const std::vector<Picture> pictures = Collect(args[0]);
    if (check) return Check(pictures);
    std::vector<Picture> extras;
    for (size_t i = 2; i < args.size(); ++i) {
        Picture p;
        p.file = args[i];
        // Previews may lie outside the art folder, so the bare file name serves as id and label.
        p.id = fs::path(args[i]).stem().string();
        p.text = ReadAll(p.file);
        DeclaredSize(p);
        extras.push_back(std::move(p));
    }
    return Sheet(pictures, extras, args[1]);
}
