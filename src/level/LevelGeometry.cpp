/*
 * Gives the level its bodies and its looks. Tile layers become drawn strips without colliders,
 * while shapes become tagged objects with colliders and then take the first look that applies: a
 * picture named by the designer, the chapter's pieces through skin_, or plain polygons cut into
 * cells. Pieces handed to skin_ are collected shape by shape and built together in DressLevel.
 * Stones get their route checked before their object exists and are set moving later by
 * StartStones, once the level is accepted. A failing method records the error and returns false or
 * null; objects it already made hang under root_, which Run destroys.
 */
#include "level/LevelBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>

#include "core/CombatNames.h"
#include "core/LevelLayers.h"
#include "core/MapText.h"
#include "level/LevelSkin.h"
#include "level/MovingStone.h"
#include "platform/ArtStrip.h"
#include "platform/BoxCollider2D.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/ShapeRenderer.h"
#include "platform/SpriteShape.h"
#include "platform/Tweens.h"
#include "platform/World.h"

// The level's geometry and looks: tile layers, the shapes of level classes with their colliders
// and drawing, and the moving stones.
namespace sv {

using Property = TiledMap::Property;
using PType = TiledMap::Property::Type;
using Shape = TiledMap::Shape;
using Tags = CombatNames::Tags;


namespace {

// Leaves the points empty; DrawPieces fills them in for each cell.
PuppetShape MakeShape(std::string_view kind, Color color) {
    PuppetShape s;
    s.shape = std::string(kind);
    s.color = color;
    return s;
}

// Colours a designer does not choose; triggers stay unseen unless given one.
constexpr Color kGroundColor{0.30f, 0.48f, 0.30f, 1.0f};
constexpr Color kOneWayColor{0.72f, 0.58f, 0.34f, 1.0f};
constexpr Color kStoneColor{0.55f, 0.55f, 0.60f, 1.0f};
constexpr Color kDecorationColor{0.22f, 0.26f, 0.34f, 1.0f};
constexpr Color kTileColor{0.36f, 0.30f, 0.26f, 1.0f};
// Terrain draws behind characters and effects, which keep the default order 0.
constexpr int kTerrainOrder = -100;
// The orders run -100 for terrain, -95 for props and -90 for coloured triggers, so a visible zone
// covers both.
constexpr int kTriggerOrder = -90;
// Props stand in front of the terrain and behind the characters.
constexpr int kPropOrder = -95;
constexpr float kLineThickness = 0.12f;
// How far above a stone's top the riding zone reaches: a standing player is inside it, one who
// jumps off soon leaves it.
constexpr float kRideDepth = 0.25f;
constexpr int kEllipseSides = 16;
// Limit on strips for the whole map, not for one layer; BuildLayers fails beyond it.
constexpr std::size_t kMaxTilePieces = 20000;
constexpr std::size_t kMaxCellsPerShape = 1024;
constexpr float kDefaultStoneSpeed = 2.0f;
constexpr float kMaxStoneSpeed = 100.0f;
constexpr float kMaxStoneWait = 3600.0f;

// Searches depth first and compares addresses, so the target must be a layer of this very tree and
// not a copy. On success the path runs from the outermost group down to the target; on failure
// each pushed layer has been popped again and the path is as it was.
bool FindPath(const std::vector<TiledMap::Layer>& layers, const TiledMap::Layer& target,
                     std::vector<const TiledMap::Layer*>& path) {
    for (const TiledMap::Layer& layer : layers) {
        path.push_back(&layer);
        if (&layer == &target || FindPath(layer.layers, target, path)) return true;
        path.pop_back();
    }
    return false;
}

// Approximates an ellipse around the origin with 16 points, counter-clockwise and 22.5 degrees
// apart. For a size of 4 by 2, point 0 is (2, 0) and point 4 is (0, 1). The same points serve the
// collider and the drawing, so both have the same outline.
std::vector<Vec2> EllipsePoints(Vec2 size) {
    std::vector<Vec2> points;
    for (int i = 0; i < kEllipseSides; ++i) {
        float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipseSides;
        points.push_back({size.x * 0.5f * std::cos(t), size.y * 0.5f * std::sin(t)});
    }
    return points;
}

// A convex outline cut to an axis-aligned box, one side at a time.
std::vector<Vec2> ClipToBox(const std::vector<Vec2>& outline, Vec2 lo, Vec2 hi) {
    std::vector<Vec2> current = outline, next;
    // Walks the closed outline, keeping each corner that is inside and adding a crossing wherever
    // an edge changes sides, which preserves the winding. Clipping the square (0,0) to (2,2) at x
    // >= 1 gives (1,0), (2,0), (2,2), (1,2). Once nothing is left the loop does not run, so the
    // remainder by size is never taken with zero.
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (std::size_t i = 0; i < current.size(); ++i) {
            Vec2 a = current[i], b = current[(i + 1) % current.size()];
            bool ina = inside(a), inb = inside(b);
            if (ina) next.push_back(a);
            if (ina != inb) next.push_back(cross(a, b));
        }
        current.swap(next);
    };
    // Interpolates along the edge from a to b. The divisor cannot be zero, because a crossing is
    // asked for only when the two ends lie on different sides of the line.
    auto atX = [](Vec2 a, Vec2 b, float x) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](Vec2 a, Vec2 b, float y) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    clip([&](Vec2 p) { return p.x >= lo.x; }, [&](Vec2 a, Vec2 b) { return atX(a, b, lo.x); });
    clip([&](Vec2 p) { return p.x <= hi.x; }, [&](Vec2 a, Vec2 b) { return atX(a, b, hi.x); });
    clip([&](Vec2 p) { return p.y >= lo.y; }, [&](Vec2 a, Vec2 b) { return atY(a, b, lo.y); });
    clip([&](Vec2 p) { return p.y <= hi.y; }, [&](Vec2 a, Vec2 b) { return atY(a, b, hi.y); });
    // Sums twice the signed area. A shape that merely touches the box along an edge clips to a
    // line with no area, and it is dropped here instead of being drawn as an empty polygon.
    float area = 0.0f;
    for (std::size_t i = 0; i < current.size(); ++i) {
        Vec2 a = current[i], b = current[(i + 1) % current.size()];
        area += a.x * b.y - a.y * b.x;
    }
    if (std::fabs(area) < 1e-6f) current.clear();
    return current;
}

// Points, polylines and texts enclose nothing, so they cannot serve as a zone.
bool HasArea(Shape shape) {
    return shape == Shape::Rectangle || shape == Shape::Tile || shape == Shape::Ellipse || shape == Shape::Polygon;
}

}  // namespace

// ---- layers
bool LevelBuilder::BuildLayers() {
    // Counted across all layers, so splitting tiles over more layers does not get round the limit.
    std::size_t pieces = 0;
    for (const TiledMap::Layer* layer : map_.AllLayers()) {
        using Kind = TiledMap::Layer::Kind;
        std::string where = "layer " + MapText::Quoted(layer->name);
        if (layer->kind == Kind::Image) continue;  // a picture for the editor; the game draws shapes
        if (layer->kind != Kind::Tiles) {
            if (!layer->properties.empty()) {
                return Fail(where + ": property " + MapText::Quoted(layer->properties.front().name) +
                            ": object layers and groups take no properties");
            }
            continue;
        }
        Color color = kTileColor;
        int sortingLayer = SortingLayers::kBackground, sortingOrder = 0;
        // Properties are read before visibility is tested, so a mistake on a hidden layer is still
        // reported.
        for (const Property& p : layer->properties) {
            if (!ReadDrawProperty(p, color, sortingLayer, sortingOrder, [&](const std::string& what) {
                    return Fail(where + ": property " + MapText::Quoted(p.name) + ": " + what);
                })) {
                return false;
            }
        }
        // The layer's opacity scales the alpha of the chosen colour: alpha 0.5 on a layer at 0.5
        // draws at 0.25.
        color.a *= layer->opacity;
        if (!LayerShown(*layer)) continue;
        // Created with the first strip, so a shown layer without tiles adds no object.
        GameObject* holder = nullptr;
        Vec2 tile = map_.TileSize();
        for (int row = 0; row < layer->rows; ++row) {
            int col = 0;
            while (col < layer->columns) {
                auto filled = [&](int c) {
                    // The top bits of a tile id are flip flags, not part of the id.
                    return (layer->tiles[static_cast<std::size_t>(row) * layer->columns + c] & 0x0FFFFFFFu) != 0;
                };
                if (!filled(col)) {
                    ++col;
                    continue;
                }
                // Neighbouring filled cells merge into one strip to keep the object count low.
                // With columns 2 to 4 filled, start is 2 and col stops at 5, giving a strip three
                // tiles wide whose middle lies 3.5 tiles from the layer's origin.
                int start = col;
                while (col < layer->columns && filled(col)) ++col;
                if (++pieces > kMaxTilePieces) {
                    return Fail(where + ": the tile layers draw more than " + std::to_string(kMaxTilePieces) +
                                " pieces; use fewer, longer runs of tiles");
                }
                if (!holder) holder = &world_.CreateObject(layer->name, root_);
                float runs = static_cast<float>(col - start);
                GameObject& piece = world_.CreateObject("Tiles", holder);
                // Rows count downwards while world y grows upwards, hence the minus: the middle of
                // row 0 lies half a tile below the origin.
                piece.transform().SetPosition(layer->origin + Vec2{(static_cast<float>(start) + runs * 0.5f) * tile.x,
                                                                  -(static_cast<float>(row) + 0.5f) * tile.y});
                auto& shape = piece.AddComponent<ShapeRenderer>();
                shape.size = {runs * tile.x, tile.y};
                shape.color = color;
                shape.sortingLayer = sortingLayer;
                shape.sortingOrder = sortingOrder;
            }
        }
    }
    return true;
}

// A layer shows when it and every group holding it are shown.
bool LevelBuilder::LayerShown(const TiledMap::Layer& target) const {
    // A layer that is not found in the map counts as hidden.
    std::vector<const TiledMap::Layer*> path;
    return FindPath(map_.layers, target, path) &&
           std::all_of(path.begin(), path.end(), [](const TiledMap::Layer* l) { return l->visible; });
}

// Changes only the value the property names, so the caller's defaults survive for the rest.
// onError has to return false, since its result is passed straight back. The template is defined
// in this .cpp, so it can be instantiated only by calls made here.
template <class OnError>
bool LevelBuilder::ReadDrawProperty(const Property& p, Color& color, int& sortingLayer, int& sortingOrder, OnError onError) {
    if (p.name == "color") {
        if (p.type != PType::Color) return onError("must be a color property");
        color = p.color;
    } else if (p.name == "sortingLayer") {
        static const std::string_view kLayers[] = {"Background", "Default", "Foreground", "Effects"};
        if (p.type != PType::String || std::find(std::begin(kLayers), std::end(kLayers), p.text) == std::end(kLayers)) {
            return onError("must be a string: Background, Default, Foreground or Effects");
        }
        sortingLayer = SortingLayers::FromName(p.text);
    } else if (p.name == "sortingOrder") {
        if (p.type != PType::Int || p.integer < -100000 || p.integer > 100000) return onError("must be an int");
        sortingOrder = static_cast<int>(p.integer);
    } else {
        return onError("tile layers take only color, sortingLayer and sortingOrder");
    }
    return true;
}

// Checks the shape and any stone route before creating an object, then adds collider, stone parts
// and looks in that order. Returns null once an error is recorded. A drawing property or picture
// can still fail after the object exists; the object then goes when Run destroys root_.
GameObject* LevelBuilder::BuildShape(const TiledMap::Object& o, const LevelClass& cls) {
    LevelRole role = cls.role;
    if (role == LevelRole::Solid) {
        // Only the role changes, and with it the layer and the looks; the tag still comes from the
        // class.
        if (const Property* oneWay = o.FindProperty("oneWay"); oneWay && oneWay->boolean) role = LevelRole::OneWay;
    }
    if (o.shape == Shape::Point) {
        FailAt(o, "a " + o.className + " needs an area or a line; draw a rectangle, polygon or polyline");
        return nullptr;
    }
    if (role == LevelRole::Trigger && !HasArea(o.shape)) {
        FailAt(o, "a " + o.className + " zone needs an area: draw a rectangle, ellipse or polygon, not a polyline");
        return nullptr;
    }
    if (role == LevelRole::Stone && o.shape != Shape::Rectangle && o.shape != Shape::Tile) {
        FailAt(o, "a StoneMove must be a rectangle");
        return nullptr;
    }
    // Asking for sizes above zero and negating the answer refuses a NaN size along with zero and
    // negative ones.
    if ((o.shape == Shape::Rectangle || o.shape == Shape::Tile || o.shape == Shape::Ellipse) &&
        !(o.size.x > 0.0f && o.size.y > 0.0f)) {
        FailAt(o, "has no size; give it a width and a height");
        return nullptr;
    }
    if (o.shape == Shape::Polygon && PolygonCollider2D::Decompose(o.points).empty()) {
        FailAt(o, "the polygon has no area or its outline crosses itself");
        return nullptr;
    }
    if (o.shape == Shape::Polyline) {
        // Measures each point against the first one rather than the first against the last, so a
        // line that returns to its start is still accepted.
        bool moves = false;
        for (std::size_t i = 1; i < o.points.size(); ++i) moves = moves || Vec2::Distance(o.points[i], o.points[0]) > 1e-3f;
        if (!moves) {
            FailAt(o, "the polyline has no length");
            return nullptr;
        }
    }

    std::unique_ptr<StoneRoute> route;
    // Assigns inside the condition: a stone with a bad route stops here, with the error already
    // recorded, and for other roles route stays null.
    if (role == LevelRole::Stone && !(route = StoneRouteOf(o))) return nullptr;

    GameObject& g = world_.CreateObject(LevelBuildSite::NameOf(o), root_);
    g.SetTag(std::string(cls.tag));
    bool trigger = role == LevelRole::Trigger;
    switch (role) {
        case LevelRole::OneWay: g.SetLayer(LevelLayers::OneWay); break;
        case LevelRole::Trigger: g.SetLayer(LevelLayers::Trigger); break;
        case LevelRole::Boundary: g.SetLayer(LevelLayers::Boundary); break;
        case LevelRole::Decoration: g.SetLayer(LevelLayers::Default); break;
        // Solid ground and stones both end up on the Ground layer.
        default: g.SetLayer(LevelLayers::Ground); break;
    }
    g.transform().SetPosition(LevelBuildSite::PlaceOf(o));
    g.transform().SetRotation(o.rotation);

    // Sizes and points are in the object's own frame with no offset, so the position and rotation
    // set above carry the collider along. Decorations get none and block nothing.
    if (role != LevelRole::Decoration) {
        switch (o.shape) {
            case Shape::Rectangle:
            case Shape::Tile: g.AddComponent<BoxCollider2D>(o.size, Vec2{}, trigger); break;
            case Shape::Ellipse: g.AddComponent<PolygonCollider2D>(EllipsePoints(o.size), Vec2{}, trigger); break;
            case Shape::Polygon: g.AddComponent<PolygonCollider2D>(o.points, Vec2{}, trigger); break;
            case Shape::Polyline: g.AddComponent<EdgeCollider2D>(o.points, Vec2{}, trigger); break;
            case Shape::Point:
            case Shape::Text: break;
        }
    }
    if (role == LevelRole::Stone) {
        // The body is ground to bullets and walkers; the thin zone on top is what the player's
        // trigger meets to ride along.
        g.SetTag(std::string(Tags::Ground));
        g.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        GameObject& zone = world_.CreateObject("RideZone", &g);
        zone.SetTag(std::string(Tags::StoneMove));
        zone.SetLayer(LevelLayers::Trigger);
        // The offset rests the zone's lower edge on the stone's top. For a stone 1 high it is (1 +
        // 0.25) / 2 = 0.625, so the zone spans 0.5 to 0.75 above the stone's middle. Being a child
        // of the stone, it moves with it.
        zone.AddComponent<BoxCollider2D>(Vec2{o.size.x, kRideDepth}, Vec2{0.0f, (o.size.y + kRideDepth) * 0.5f}, true);
        // Keeps a handle rather than a pointer, for StartStones to resolve later. The route is
        // moved out and must not be read after this.
        stones_.push_back(g.AddComponent<MovingStone>(std::move(*route)).handle());
    }

    // Drawing.
    Color color = kGroundColor;
    bool draw = true;
    int sortingLayer = SortingLayers::kDefault, sortingOrder = kTerrainOrder;
    switch (role) {
        case LevelRole::OneWay: color = kOneWayColor; break;
        case LevelRole::Stone: color = kStoneColor; break;
        case LevelRole::Decoration:
            color = kDecorationColor;
            sortingLayer = SortingLayers::kBackground;
            sortingOrder = 0;
            break;
        case LevelRole::Trigger:
        case LevelRole::Boundary:
            draw = o.FindProperty("color") != nullptr;
            sortingOrder = kTriggerOrder;
            break;
        default: break;
    }
    // Runs after the role's defaults are set, so the designer's values win, and before the
    // visibility test, so hidden shapes have these properties checked as well.
    for (const Property& p : o.properties) {
        if (p.name == "color" || p.name == "sortingLayer" || p.name == "sortingOrder") {
            if (!ReadDrawProperty(p, color, sortingLayer, sortingOrder,
                                  [&](const std::string& what) { return FailProperty(o, p.name, what); })) {
                return nullptr;
            }
        }
    }
    // Hiding a shape takes away only its looks; its collider and stone parts are already in place.
    if (!o.visible) return &g;
    std::string art;
    Vec2 artSize{};
    // False means a bad picture, while true with an empty name means none was asked for.
    if (!ReadArt(o, art, artSize)) return nullptr;
    if (!art.empty()) {
        Vec2 lo, hi;
        if (o.shape == Shape::Polyline || o.shape == Shape::Point) {
            FailProperty(o, "art", "a picture needs an area to cover: draw a rectangle");
            return nullptr;
        }
        lo = o.Center() - o.size * 0.5f;
        hi = o.Center() + o.size * 0.5f;
        if (o.shape == Shape::Polygon) {
            FailProperty(o, "art", "a picture covers a rectangle, not a polygon");
            return nullptr;
        }
        // One order above the shape's own, so the picture covers terrain drawn at that order. The
        // draw flag is not consulted, so a trigger with a picture shows even without a colour.
        LevelSkin::Cover(world_, g, lo, hi, art, artSize, sortingLayer, sortingOrder + 1);
        return &g;
    }
    if (Dress(g, o, role, cls.tag, o.FindProperty("color") != nullptr)) {
        // The block's own colour stays under its tiles, so no seam between two pieces ever shows
        // the sky through the ground.
        if (role == LevelRole::Solid && o.rotation == 0.0f) {
            Draw(g, o, o.FindProperty("color") ? color : skin_->Soil(), sortingLayer, sortingOrder - 1);
        }
        return &g;
    }
    // Reached when no chapter piece fits. Solid ground gets grass along its upper edges, other
    // roles a flat colour, and a trigger or boundary without a colour stays unseen.
    if (draw && role == LevelRole::Solid) DrawOutline(g, o, o.FindProperty("color") ? color : skin_->Soil(), sortingLayer, sortingOrder);
    else if (draw) Draw(g, o, color, sortingLayer, sortingOrder);
    return &g;
}

// Unturned boxes of ground, platforms, stones, pits and the exit wear the chapter's pieces.
bool LevelBuilder::Dress(GameObject& g, const TiledMap::Object& o, LevelRole role, std::string_view tag, bool colored) {
    // The chapter's pieces are laid on axis-aligned boxes given by two corners, so even a slight
    // turn sends the shape to plain drawing.
    const bool box = (o.shape == Shape::Rectangle || o.shape == Shape::Tile) && o.rotation == 0.0f;
    const Vec2 lo = o.Center() - o.size * 0.5f, hi = o.Center() + o.size * 0.5f;
    switch (role) {
        case LevelRole::Solid:
            if (!box) return false;
            skin_->AddSolid(g, lo, hi);
            return true;
        case LevelRole::OneWay:
        case LevelRole::Stone:
            if (box) {
                skin_->AddDeck(g, lo, hi);
                return true;
            }
            // A level ledge drawn as one line is a deck along it.
            if (o.shape == Shape::Polyline && o.points.size() == 2 && o.rotation == 0.0f &&
                std::fabs(o.points[0].y - o.points[1].y) < 1e-3f) {
                // The deck hangs below the line, so its top is where the edge collider holds the
                // player: a line at y = 3 gives a deck from 2.88 to 3. Taking the smaller and
                // larger x allows the line to be drawn in either direction.
                Vec2 a = LevelBuildSite::PlaceOf(o) + o.points[0], b = LevelBuildSite::PlaceOf(o) + o.points[1];
                skin_->AddDeck(g, {std::min(a.x, b.x), a.y - kLineThickness}, {std::max(a.x, b.x), a.y});
                return true;
            }
            return false;
        case LevelRole::Trigger:
            if (!box) return false;
            // Pits are dressed whether or not a colour is set, unlike the exit below, which needs
            // one.
            if (tag == Tags::Abyss) {
                skin_->AddPit(g, lo, hi);
                return true;
            }
            if (tag == Tags::MissionComplete && colored) {
                // The door stands closed where the exit will open; the exit itself, shown once the
                // last way is cleared, is the open door.
                GameObject& closed = world_.CreateObject("ExitClosed", root_);
                // The closed door hangs under root_ and not under the exit, so switching the exit
                // on or off leaves it alone. It draws one order lower, so the open door covers it
                // once shown.
                closed.transform().SetPosition(o.Center());
                LevelSkin::Cover(world_, closed, lo, hi, "Props/door_closed", o.size, SortingLayers::kDefault,
                                 kTriggerOrder - 1);
                LevelSkin::Cover(world_, g, lo, hi, "Props/door_open", o.size, SortingLayers::kDefault, kTriggerOrder);
                return true;
            }
            return false;
        default: return false;
    }
}

// Ground no tile fits (a slope, a mound): the chapter's soil with a band of grass along every
// edge that faces up, so the player still sees where to land.
void LevelBuilder::DrawOutline(GameObject& g, const TiledMap::Object& o, Color color, int sortingLayer, int sortingOrder) {
    std::vector<Vec2> outline;
    if (o.shape == Shape::Polygon) outline = o.points;
    else if (o.shape == Shape::Ellipse) outline = EllipsePoints(o.size);
    // Boxes and lines have no outline here and take the plain path. So do turned shapes, because
    // the test for an upward edge below works in the object's own frame, where up would no longer
    // be the world's up.
    if (outline.size() < 3 || o.rotation != 0.0f) {
        Draw(g, o, color, sortingLayer, sortingOrder);
        return;
    }
    // The sign of the summed area tells which way round the designer drew the polygon; both
    // directions must lead to the same outward side.
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - a.y * b.x;
    }
    const float winding = area > 0.0f ? 1.0f : -1.0f;  // counter-clockwise: outward is to the right
    constexpr float kGrass = 12.0f / 64.0f, kLip = 4.0f / 64.0f;
    std::vector<std::vector<Vec2>> grass, lips;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vec2 along = b - a;
        if (along.Length() < 1e-4f) continue;
        // Turns the edge a quarter to the right. On a counter-clockwise square the top edge runs
        // left, (-1, 0), which gives (0, 1), straight up; a clockwise outline gives the opposite,
        // and winding flips it back.
        Vec2 outward = Vec2{along.y, -along.x}.Normalized() * winding;
        // The limit of 0.35 lets grass grow on slopes up to roughly 69 degrees; a 45 degree slope
        // has 0.71.
        if (outward.y < 0.35f) continue;  // walls and undersides carry no grass
        Vec2 in = outward * -1.0f;
        // Both strips start on the edge and reach inwards, so the grass does not raise the ground
        // the player sees above the collider. It is 0.1875 units deep and the lip 0.0625.
        grass.push_back({a, b, b + in * kGrass, a + in * kGrass});
        lips.push_back({a, b, b + in * kLip, a + in * kLip});
    }
    std::vector<std::vector<Vec2>> pieces = o.shape == Shape::Polygon ? PolygonCollider2D::Decompose(outline)
                                                                       : PolygonCollider2D::Decompose(EllipsePoints(o.size));
    // Grass over soil, the bright lip over the grass: one list, drawn in order within each cell.
    std::vector<std::vector<Vec2>> tops = grass;
    tops.insert(tops.end(), lips.begin(), lips.end());
    // Colours pair with tops by index, so both lists must have the same length and order: three
    // grassy edges make six tops, three grass colours and then three lip colours.
    std::vector<Color> colors(grass.size(), skin_->Grass());
    colors.insert(colors.end(), lips.size(), skin_->Lip());
    DrawPieces(g, pieces, color, sortingLayer, sortingOrder, tops, colors);
}

// Without the property it returns true and leaves art empty, so callers must test art as well as
// the result.
bool LevelBuilder::ReadArt(const TiledMap::Object& o, std::string& art, Vec2& size) {
    const Property* p = o.FindProperty("art");
    if (!p) return true;
    const std::string& id = p->text;
    // The empty test comes first because front and back need at least one character. No dot is
    // accepted, so an id can carry neither an extension nor a step up to a parent folder.
    bool plain = !id.empty() && id.front() != '/' && id.back() != '/' && id.find("//") == std::string::npos;
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII letter can
    // produce.
    for (char c : id) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/');
    if (!plain) return FailProperty(o, "art", "must be an art id such as Props/crate (letters, digits, _, - and /)");
    if (!engine_.resources().Exists("Art/" + id + ".svg")) {
        return FailProperty(o, "art", "there is no picture " + MapText::Quoted(id) + " (Art/" + id + ".svg)");
    }
    art = id;
    size = {1.0f, 1.0f};
    engine_.renderer().canvas().art().NaturalSize(art, size);
    // Converts to world units at 64 to the unit, so a natural size of 128 by 64 becomes 2 by 1.
    size = size * (1.0f / 64.0f);
    return true;
}

// A picture standing in the level: on a point it stands there at its own size, over a
// rectangle it fills the rectangle.
GameObject* LevelBuilder::BuildProp(const TiledMap::Object& o) {
    std::string art;
    Vec2 size{};
    if (!ReadArt(o, art, size)) return nullptr;
    if (art.empty()) {
        FailAt(o, "a Prop needs an \"art\" property naming its picture, such as Props/Chapter1/lamp");
        return nullptr;
    }
    if (o.shape != Shape::Point && o.shape != Shape::Rectangle && o.shape != Shape::Tile) {
        FailAt(o, "a Prop is a point (it stands there) or a rectangle (it fills it)");
        return nullptr;
    }
    int sortingLayer = SortingLayers::kDefault, sortingOrder = kPropOrder;
    // ReadDrawProperty wants a colour to write to, but only the two sorting properties are passed
    // on here, so this one is never touched.
    Color unused{};
    for (const Property& p : o.properties) {
        if (p.name == "sortingLayer" || p.name == "sortingOrder") {
            if (!ReadDrawProperty(p, unused, sortingLayer, sortingOrder,
                                  [&](const std::string& what) { return FailProperty(o, p.name, what); })) {
                return nullptr;
            }
        }
    }
    GameObject& g = world_.CreateObject(LevelBuildSite::NameOf(o), root_);
    g.SetLayer(LevelLayers::Default);
    Vec2 at = LevelBuildSite::PlaceOf(o);
    // The sprite is placed by its middle, so it is raised by half its height to stand with its
    // foot on the point: a picture 2 high on a point at y = 5 is centred at y = 6.
    if (o.shape == Shape::Point) at.y += size.y * 0.5f;
    else size = o.size;
    g.transform().SetPosition(at);
    g.transform().SetRotation(o.rotation);
    // A hidden prop still returns its object, because null would mean failure.
    if (!o.visible) return &g;
    auto& sprite = g.AddComponent<SpriteShape>();
    sprite.art = art;
    sprite.size = size;
    const Property* flip = o.FindProperty("flipX");
    sprite.flipX = flip && flip->boolean;
    sprite.sortingLayer = sortingLayer;
    sprite.sortingOrder = sortingOrder;
    return &g;
}

// Has to wait until the objects are built, since Dress hands skin_ its boxes one at a time and the
// pieces are made here from the full set.
void LevelBuilder::DressLevel() {
    skin_->Build();
    skin_->BuildBackdrop(*root_);
}

// An unturned box needs just one ShapeRenderer on the object itself. Everything else is broken
// into convex pieces for DrawPieces, because ClipToBox works on convex outlines only.
void LevelBuilder::Draw(GameObject& g, const TiledMap::Object& o, Color color, int sortingLayer, int sortingOrder) {
    std::vector<std::vector<Vec2>> pieces;  // convex, in the object's own frame
    switch (o.shape) {
        case Shape::Rectangle:
        case Shape::Tile:
            if (o.rotation == 0.0f) {
                auto& r = g.AddComponent<ShapeRenderer>();
                r.size = o.size;
                r.color = color;
                r.sortingLayer = sortingLayer;
                r.sortingOrder = sortingOrder;
                return;
            }
            pieces.push_back({{-o.size.x * 0.5f, -o.size.y * 0.5f},
                              {o.size.x * 0.5f, -o.size.y * 0.5f},
                              {o.size.x * 0.5f, o.size.y * 0.5f},
                              {-o.size.x * 0.5f, o.size.y * 0.5f}});
            break;
        case Shape::Ellipse: pieces = PolygonCollider2D::Decompose(EllipsePoints(o.size)); break;
        case Shape::Polygon: pieces = PolygonCollider2D::Decompose(o.points); break;
        case Shape::Polyline:
            for (std::size_t i = 1; i < o.points.size(); ++i) {
                Vec2 a = o.points[i - 1], b = o.points[i];
                // Each segment becomes a box widened by half the thickness on every side, ends
                // included, so neighbours overlap at the corners instead of leaving a notch. From
                // (0,0) to (2,0) it covers (-0.06,-0.06) to (2.06,0.06).
                Vec2 along = (b - a).Normalized() * (kLineThickness * 0.5f);
                Vec2 across{-along.y, along.x};
                // A repeated point gives a segment without direction, which has nothing to draw.
                if (along == Vec2{}) continue;
                pieces.push_back({a - along - across, b + along - across, b + along + across, a - along + across});
            }
            break;
        case Shape::Point:
        case Shape::Text: return;
    }
    DrawPieces(g, pieces, color, sortingLayer, sortingOrder);
}

// The renderer decides what is on screen by a unit box around each shape's object, so a large
// outline is cut along a grid of unit cells and each cell drawn from a child at its middle.
void LevelBuilder::DrawPieces(GameObject& g, const std::vector<std::vector<Vec2>>& pieces, Color color,
                              int sortingLayer, int sortingOrder, const std::vector<std::vector<Vec2>>& tops,
                              const std::vector<Color>& topColors) {
    // The first corner of the first piece seeds the bounds below, so there has to be one.
    if (pieces.empty()) return;
    Vec2 lo = pieces[0][0], hi = pieces[0][0];
    for (const auto& piece : pieces) {
        for (Vec2 p : piece) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    // The cell size aims at about 1024 cells. A 64 by 64 outline gives sqrt(4096 / 1024) = 2,
    // hence 32 by 32 cells; a 20 by 10 one keeps cells of 1 and gets 200.
    Vec2 extent = hi - lo;
    // Very large outlines get coarser cells rather than thousands of objects.
    float cell = std::max(1.0f, std::sqrt(extent.x * extent.y / static_cast<float>(kMaxCellsPerShape)));
    int columns = std::max(1, static_cast<int>(std::ceil(extent.x / cell)));
    int rows = std::max(1, static_cast<int>(std::ceil(extent.y / cell)));
    // Long, thin outlines slip past the area rule, since rounding up gives them at least one full
    // row. At 10000 by 0.1 the cell is 1 and there are 10000 columns; doubling twice brings them
    // to 2500, under the limit of 4096.
    while (static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) > 4 * kMaxCellsPerShape) {
        cell *= 2.0f;
        columns = std::max(1, static_cast<int>(std::ceil(extent.x / cell)));
        rows = std::max(1, static_cast<int>(std::ceil(extent.y / cell)));
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            Vec2 c0 = lo + Vec2{static_cast<float>(col) * cell, static_cast<float>(row) * cell};
            Vec2 c1 = c0 + Vec2{cell, cell};
            Vec2 middle = (c0 + c1) * 0.5f;
            std::vector<PuppetShape> shapes;
            for (const auto& piece : pieces) {
                std::vector<Vec2> part = ClipToBox(piece, c0, c1);
                if (part.size() < 3) continue;
                PuppetShape s = MakeShape("polygon", color);
                // Points are stored relative to the cell's middle, where the child is placed, so
                // each child's shapes stay close around its own origin.
                for (Vec2 p : part) s.points.push_back(p - middle);
                shapes.push_back(std::move(s));
            }
            // A cell the body does not reach gets no child, and its tops are not even clipped.
            if (shapes.empty()) continue;
            // Appended after the body's parts, because shapes in one sprite draw in list order and
            // the tops must end up over the soil.
            for (std::size_t t = 0; t < tops.size(); ++t) {
                std::vector<Vec2> part = ClipToBox(tops[t], c0, c1);
                if (part.size() < 3) continue;
                PuppetShape s = MakeShape("polygon", topColors[t]);
                for (Vec2 p : part) s.points.push_back(p - middle);
                shapes.push_back(std::move(s));
            }
            GameObject& art = world_.CreateObject("Shape", &g);
            art.transform().SetLocalPosition(middle);
            auto& sprite = art.AddComponent<SpriteShape>();
            sprite.shapes = std::move(shapes);
            sprite.sortingLayer = sortingLayer;
            sprite.sortingOrder = sortingOrder;
        }
    }
}

// Builds the route a stone will travel, in world coordinates, from either a Path object or a
// single move. Returns null with the error recorded when the settings are out of range, contradict
// each other or lead nowhere.
std::unique_ptr<StoneRoute> LevelBuilder::StoneRouteOf(const TiledMap::Object& o) {
    auto route = std::make_unique<StoneRoute>();
    auto number = [&](std::string_view name, float fallback) {
        const Property* p = o.FindProperty(name);
        return p ? static_cast<float>(p->number) : fallback;
    };
    route->speed = number("speed", kDefaultStoneSpeed);
    route->wait = number("wait", 0.0f);
    if (!(route->speed > 0.0f && route->speed <= kMaxStoneSpeed)) {
        FailProperty(o, "speed", "must be above 0 and at most " + MapText::NumberText(kMaxStoneSpeed) + " units per second");
        return nullptr;
    }
    if (!(route->wait >= 0.0f && route->wait <= kMaxStoneWait)) {
        FailProperty(o, "wait", "must be 0 to " + MapText::NumberText(kMaxStoneWait) + " seconds");
        return nullptr;
    }
    const Property* path = o.FindProperty("path");
    bool moves = o.FindProperty("moveX") || o.FindProperty("moveY");
    Vec2 center = o.Center();
    // A path of 0 refers to no object and is treated as if the property were absent, so moveX and
    // moveY then apply.
    if (path && path->integer != 0) {
        if (moves) {
            FailProperty(o, "path", "give a stone either a path or moveX/moveY, not both");
            return nullptr;
        }
        const TiledMap::Object* line = map_.FindObject(static_cast<int>(path->integer));
        if (!line || line->className != "Path") {
            FailProperty(o, "path", "must refer to an object of class Path (object " + std::to_string(path->integer) + " is not one)");
            return nullptr;
        }
        if (line->shape != Shape::Polyline && line->shape != Shape::Polygon) {
            FailProperty(o, "path", "object " + std::to_string(line->id) + " must be a polyline or a polygon");
            return nullptr;
        }
        // The line's own points are used as they are, without shifting them to the stone's centre.
        // A polygon closes into a loop, a polyline does not.
        route->points = line->WorldPoints();
        route->loop = line->shape == Shape::Polygon;
    } else {
        Vec2 move{number("moveX", 0.0f), number("moveY", 0.0f)};
        if (std::fabs(move.x) > 1e5f || std::fabs(move.y) > 1e5f) {
            FailProperty(o, "moveX", "the move is out of range");
            return nullptr;
        }
        // Two stops, the second offset from the stone's centre: a stone at (3, 1) with moveX 4
        // gets (3, 1) and (7, 1).
        route->points = {center, center + move};
    }
    // Catches a stone given no move at all, or a path whose points all coincide.
    bool goesSomewhere = false;
    for (Vec2 p : route->points) goesSomewhere = goesSomewhere || Vec2::Distance(p, route->points[0]) > 1e-3f;
    if (!goesSomewhere) {
        FailAt(o, "a StoneMove must move: give it moveX and/or moveY, or a path");
        return nullptr;
    }
    return route;
}

// Run calls this after the root is switched on. A handle whose stone has gone by then yields null
// and is passed over.
void LevelBuilder::StartStones() {
    for (const Ref<MovingStone>& stone : stones_) {
        if (MovingStone* s = stone.Get()) s->Begin(engine_.tweens());
    }
}

}  // namespace sv
