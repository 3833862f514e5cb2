/*
 * Turns a level's boxes into drawn child objects. The Add calls only store boxes; Build then cuts
 * them into cells, picks a picture for each and hangs the resulting strips under the box's owner.
 * A ground cell is chosen by probing the stored solids and pits around it, so every shape must be
 * added before Build, or a joint with a later block would be drawn as an open edge. BuildBackdrop
 * and Cover don't use the stored boxes and can be called at any time.
 */
#include "level/LevelSkin.h"

#include <algorithm>
#include <cmath>

#include "platform/ArtStrip.h"
#include "platform/GameObject.h"
#include "platform/ParallaxArt.h"
#include "platform/ShapeRenderer.h"
#include "platform/World.h"

namespace sv {

namespace {

// Terrain draws behind characters; the looks keep the builder's order so a designer's
// sortingOrder still reads the same.
constexpr int kTerrainOrder = -100;
// One below the terrain, so ground tiles cover the pit's art where the two overlap.
constexpr int kPitOrder = -101;
// How far a probe reaches past a cell's side to ask what is there.
constexpr float kProbe = 0.05f;
// Ground that reaches the camera's floor is drawn this much deeper, so a camera that dips a
// little never shows its underside.
constexpr float kBelowFloor = 3.0f;

// One chapter's colours, with components from 0 to 1. The table below is indexed by chapter number
// minus one.
struct ChapterLook {
    Color soil, grass, lip, pitDark;
};

// From the chapters' palettes (Art/Palettes): soil, grass, grassLight, pitDark.
constexpr ChapterLook kLooks[LevelSkin::kChapters] = {
    {{0x7a / 255.0f, 0x46 / 255.0f, 0x30 / 255.0f, 1}, {0x6c / 255.0f, 0xc2 / 255.0f, 0x3a / 255.0f, 1},
     {0xb8 / 255.0f, 0xec / 255.0f, 0x5a / 255.0f, 1}, {0x14 / 255.0f, 0x0c / 255.0f, 0x0a / 255.0f, 1}},
    {{0xa9 / 255.0f, 0x50 / 255.0f, 0x2e / 255.0f, 1}, {0xe0 / 255.0f, 0xb1 / 255.0f, 0x5e / 255.0f, 1},
     {0xff / 255.0f, 0xe6 / 255.0f, 0xa3 / 255.0f, 1}, {0x1a / 255.0f, 0x0c / 255.0f, 0x08 / 255.0f, 1}},
    {{0x55 / 255.0f, 0x63 / 255.0f, 0x81 / 255.0f, 1}, {0xe6 / 255.0f, 0xf1 / 255.0f, 0xff / 255.0f, 1},
     {1, 1, 1, 1}, {0x0c / 255.0f, 0x10 / 255.0f, 0x1c / 255.0f, 1}},
};

// The name serves both as the object's name and as the picture's file name in the chapter's
// background folder.
struct Layer {
    const char* name;
    float factor;
    int sortingLayer;
    int order;
};

// Scroll factors as the art was painted for; the fronds pass in front of the play.
constexpr Layer kLayers[] = {
    {"sky", 0.02f, SortingLayers::kBackground, -400}, {"far", 0.15f, SortingLayers::kBackground, -390},
    {"mid", 0.5f, SortingLayers::kBackground, -380},  {"near", 0.8f, SortingLayers::kBackground, -370},
    {"fore", 1.2f, SortingLayers::kForeground, 400},
};

// The comparisons are strict, so a point exactly on an edge is outside. That is why probes step
// past a cell's side instead of testing the side itself.
bool Inside(Vec2 p, Vec2 lo, Vec2 hi) { return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y; }

int Cells(float length) { return std::max(1, static_cast<int>(std::lround(length))); }

}  // namespace

// Clamping keeps the look table's index in range: chapter 0 becomes 1 and chapter 7 becomes 3.
LevelSkin::LevelSkin(World& world, int chapter, float floor)
    : world_(world), chapter_(std::clamp(chapter, 1, kChapters)), floor_(floor) {}

std::string LevelSkin::TileFolder() const { return "Tiles/Chapter" + std::to_string(chapter_) + "/"; }
Color LevelSkin::Soil() const { return kLooks[chapter_ - 1].soil; }
Color LevelSkin::Grass() const { return kLooks[chapter_ - 1].grass; }
Color LevelSkin::Lip() const { return kLooks[chapter_ - 1].lip; }

// Only the owner's address is stored, so the object must still exist when Build runs.
void LevelSkin::AddSolid(GameObject& owner, Vec2 lo, Vec2 hi) { solids_.push_back({&owner, lo, hi}); }
void LevelSkin::AddDeck(GameObject& owner, Vec2 lo, Vec2 hi) { decks_.push_back({&owner, lo, hi}); }
void LevelSkin::AddPit(GameObject& owner, Vec2 lo, Vec2 hi) { pits_.push_back({&owner, lo, hi}); }

// Everything under the camera's floor counts as solid, so ground that reaches it gets no underside
// or side faces down there.
bool LevelSkin::Solid(Vec2 p) const {
    if (p.y < floor_) return true;
    return std::any_of(solids_.begin(), solids_.end(), [p](const Box& b) { return Inside(p, b.lo, b.hi); });
}

bool LevelSkin::Pit(Vec2 p) const {
    return std::any_of(pits_.begin(), pits_.end(), [p](const Box& b) { return Inside(p, b.lo, b.hi); });
}

// The piece for one cell, from what its four sides (and, inside, its upper diagonals) meet.
std::string LevelSkin::PieceAt(Vec2 lo, Vec2 hi) const {
    const Vec2 mid = (lo + hi) * 0.5f;
    // Each side is tested at its middle. For a cell from (0, 0) to (1, 1), up looks at (0.5, 1.05)
    // and left at (-0.05, 0.5). All solids are searched, so blocks that touch join without a seam.
    const bool up = Solid({mid.x, hi.y + kProbe}), down = Solid({mid.x, lo.y - kProbe});
    const bool left = Solid({lo.x - kProbe, mid.y}), right = Solid({hi.x + kProbe, mid.y});
    const bool pitLeft = Pit({lo.x - kProbe, mid.y}), pitRight = Pit({hi.x + kProbe, mid.y});
    // An open top decides first, whatever lies below. The pit pieces are named for the bank they
    // stand on: a pit to the left makes this cell the pit's right edge. A cell open on both sides
    // gets the plain top.
    if (!up) {
        if (!left && right) return pitLeft ? "pit_edge_right" : "corner_outer_top_left";
        if (!right && left) return pitRight ? "pit_edge_left" : "corner_outer_top_right";
        return "ground_top";
    }
    // Left is tested before right, so a one-cell-wide underside open on both sides gets the left
    // corner. The wall test below has the same preference.
    if (!down) {
        if (!left) return "corner_outer_bottom_left";
        if (!right) return "corner_outer_bottom_right";
        return "ground_bottom";
    }
    if (!left) return pitLeft ? "pit_wall_right" : "wall_left";
    if (!right) return pitRight ? "pit_wall_left" : "wall_right";
    // All four sides are covered here, so only a diagonal can be open. Exactly one open diagonal
    // makes an inner corner; with both open the cell stays plain.
    const bool upLeft = Solid({lo.x - kProbe, hi.y + kProbe}), upRight = Solid({hi.x + kProbe, hi.y + kProbe});
    if (!upLeft && upRight) return "corner_inner_top_left";
    if (!upRight && upLeft) return "corner_inner_top_right";
    return "ground_inner";
}

// The center is the middle of the whole run, while cell is the size of a single piece.
void LevelSkin::Strip(GameObject& owner, const std::string& piece, Vec2 center, Vec2 cell, int count, int order) {
    GameObject& run = world_.CreateObject("Tiles", &owner);
    run.transform().SetPosition(center);
    auto& strip = run.AddComponent<ArtStrip>();
    strip.art = TileFolder() + piece;
    strip.cell = cell;
    strip.count = count;
    strip.sortingLayer = SortingLayers::kDefault;
    strip.sortingOrder = order;
}

void LevelSkin::SkinSolid(const Box& box) {
    Vec2 lo = box.lo;
    const Vec2 hi = box.hi;
    // Whole cells as near to a unit as the block allows, so pieces meet its edges exactly.
    const int columns = Cells(hi.x - lo.x);
    const int rowsAbove = Cells(hi.y - lo.y);
    // A block 3.4 wide gets 3 columns of about 1.13 each, so the pieces stretch slightly instead
    // of leaving a gap.
    const Vec2 cell{(hi.x - lo.x) / static_cast<float>(columns), (hi.y - lo.y) / static_cast<float>(rowsAbove)};
    int rows = rowsAbove;
    // Extra rows keep the cell height, so the rows above don't shift. With cells 0.9 high, 3 / 0.9
    // rounds up to 4 more rows. The probe distance lets a block ending just above the floor count
    // as reaching it.
    if (lo.y <= floor_ + kProbe) {
        rows += static_cast<int>(std::ceil(kBelowFloor / cell.y));
        lo.y = hi.y - cell.y * static_cast<float>(rows);
    }
    for (int r = 0; r < rows; ++r) {
        const float top = hi.y - cell.y * static_cast<float>(r);
        std::string runPiece;
        int runStart = 0;
        // Draws the finished run from runStart up to, but not including, end. It reads runPiece
        // and runStart by reference, so it must be called before they are overwritten; at the
        // first cell runPiece is still empty and nothing is drawn.
        auto flush = [&](int end) {
            if (runPiece.empty()) return;
            const float x0 = lo.x + cell.x * static_cast<float>(runStart);
            const int n = end - runStart;
            Strip(*box.owner, runPiece, {x0 + cell.x * static_cast<float>(n) * 0.5f, top - cell.y * 0.5f}, cell, n,
                  kTerrainOrder);
        };
        // Equal neighbours merge into one strip. A free-standing top row of 5 cells becomes three
        // strips, of 1, 3 and 1 pieces, instead of five objects.
        for (int c = 0; c < columns; ++c) {
            const float x = lo.x + cell.x * static_cast<float>(c);
            std::string piece = PieceAt({x, top - cell.y}, {x + cell.x, top});
            if (piece != runPiece) {
                flush(c);
                runPiece = std::move(piece);
                runStart = c;
            }
        }
        // No change of piece follows the last run, so it has to be drawn here.
        flush(columns);
    }
}

void LevelSkin::SkinDeck(const Box& box) {
    // The deck is the top 18 px of a 64 px piece: the piece hangs from the platform's top.
    const int columns = Cells(box.hi.x - box.lo.x);
    const float width = (box.hi.x - box.lo.x) / static_cast<float>(columns);
    const Vec2 cell{width, 1.0f};
    // The piece is 1 unit high, so its centre sits half a unit below the platform's top.
    const float y = box.hi.y - 0.5f;
    if (columns == 1) {
        Strip(*box.owner, "platform_single", {(box.lo.x + box.hi.x) * 0.5f, y}, cell, 1, kTerrainOrder);
        return;
    }
    Strip(*box.owner, "platform_left", {box.lo.x + width * 0.5f, y}, cell, 1, kTerrainOrder);
    // Two columns are just the two ends. With 5 columns the middle strip holds 3, and it is
    // centred on the deck because both ends are equally wide.
    if (columns > 2) Strip(*box.owner, "platform_mid", {(box.lo.x + box.hi.x) * 0.5f, y}, cell, columns - 2, kTerrainOrder);
    Strip(*box.owner, "platform_right", {box.hi.x - width * 0.5f, y}, cell, 1, kTerrainOrder);
}

void LevelSkin::SkinPit(const Box& box) {
    // The fade lies across the lowest row the camera can show; below it the pit is dark.
    const int columns = Cells(box.hi.x - box.lo.x);
    const float width = box.hi.x - box.lo.x;
    // A pit that ends above the floor fades at its own bottom, a deeper one at the floor, where
    // the camera can still show it.
    const float bottom = std::max(box.lo.y, floor_);
    Strip(*box.owner, "pit_depth", {(box.lo.x + box.hi.x) * 0.5f, bottom + 0.5f},
          {width / static_cast<float>(columns), 1.0f}, columns, kPitOrder);
    GameObject& dark = world_.CreateObject("PitDark", box.owner);
    // Centred half its height under the fade, so the fill spans from bottom - 3 up to bottom and
    // meets the fade's lower edge.
    dark.transform().SetPosition({(box.lo.x + box.hi.x) * 0.5f, bottom - kBelowFloor * 0.5f});
    auto& fill = dark.AddComponent<ShapeRenderer>();
    fill.size = {width, kBelowFloor};
    fill.color = kLooks[chapter_ - 1].pitDark;
    fill.sortingOrder = kPitOrder;
}

// The lists are not emptied afterwards, so a second call would create every child again.
void LevelSkin::Build() {
    for (const Box& b : solids_) SkinSolid(b);
    for (const Box& b : decks_) SkinDeck(b);
    for (const Box& b : pits_) SkinPit(b);
}

void LevelSkin::BuildBackdrop(GameObject& parent) {
    GameObject& backdrop = world_.CreateObject("Backdrop", &parent);
    for (const Layer& layer : kLayers) {
        GameObject& g = world_.CreateObject(layer.name, &backdrop);
        auto& art = g.AddComponent<ParallaxArt>();
        art.art = "Backgrounds/Chapter" + std::to_string(chapter_) + "/" + layer.name;
        art.factor = layer.factor;
        art.sortingLayer = layer.sortingLayer;
        art.sortingOrder = layer.order;
    }
}

void LevelSkin::Cover(World& world, GameObject& owner, Vec2 lo, Vec2 hi, const std::string& art, Vec2 artSize,
                      int sortingLayer, int sortingOrder) {
    const Vec2 size = hi - lo;
    // The 0.01 minimum prevents division by a zero art size. A box 3 wide with art 1.4 wide gives
    // 2 columns, each stretched to 1.5.
    const int columns = std::max(1, static_cast<int>(std::lround(size.x / std::max(0.01f, artSize.x))));
    const int rows = std::max(1, static_cast<int>(std::lround(size.y / std::max(0.01f, artSize.y))));
    const Vec2 cell{size.x / static_cast<float>(columns), size.y / static_cast<float>(rows)};
    for (int r = 0; r < rows; ++r) {
        GameObject& row = world.CreateObject("Look", &owner);
        // Rows are stacked from the bottom up; the added half puts each strip's centre in the
        // middle of its row.
        row.transform().SetPosition({(lo.x + hi.x) * 0.5f, lo.y + cell.y * (static_cast<float>(r) + 0.5f)});
        auto& strip = row.AddComponent<ArtStrip>();
        strip.art = art;
        strip.cell = cell;
        strip.count = columns;
        strip.sortingLayer = sortingLayer;
        strip.sortingOrder = sortingOrder;
    }
}

}  // namespace sv
