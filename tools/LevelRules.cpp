/*
 * Turns a parsed map's objects into upright boxes and returns one text for each broken rule it
 * finds. A first pass collects solid ground and notes whether ways and an exit exist; a second
 * pass judges spawners and markers, and the exit rule comes last. Reaching a marker is a test of
 * horizontal overlap and height against the collected floors, not a search for a route between
 * them. Nothing is kept between calls.
 */
#include "LevelRules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "core/MapText.h"

namespace sv {
namespace {

using Object = TiledMap::Object;
using Shape = TiledMap::Shape;

// Edges are inclusive and y grows upward, so y0 is the bottom. Against a camera of 0..40, a box
// from 39.5 to 41 overlaps and one starting at 41 does not.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box BoxOf(const Object& o) {
    if (o.shape == Shape::Polygon || o.shape == Shape::Polyline) {
        constexpr float big = std::numeric_limits<float>::max();
        // The box starts inside out, so the first point replaces all four sides. With no points it
        // stays that way and overlaps no ordinary box.
        Box b{big, big, -big, -big};
        for (Vec2 p : o.WorldPoints()) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        return b;
    }
    const Vec2 c = o.shape == Shape::Point ? o.position : o.Center();
    return {c.x - o.size.x * 0.5f, c.y - o.size.y * 0.5f, c.x + o.size.x * 0.5f, c.y + o.size.y * 0.5f};
}

// A missing property and one that is not a number both give the fallback.
float Number(const TiledMap::Property* p, float otherwise) { return p && p->IsNumber() ? static_cast<float>(p->number) : otherwise; }

// Object 4 of class LockCamera named gate becomes: object 4 (LockCamera "gate").
std::string Named(const Object& o) {
    std::string out = "object " + std::to_string(o.id) + " (" + o.className;
    if (!o.name.empty()) out += " \"" + o.name + "\"";
    return out + ")";
}

// The zones the player's body has to step into for the level to go on.
constexpr std::array<std::string_view, 12> kMarkers{"CheckSpawEnemy", "LockCamera", "SubWay",  "MissionComplete",
                                                     "SpawnItemPower", "ElevatorStart", "BtnJump", "BtnFire",
                                                     "BtnGrenade",     "BtnHeal",     "BtnSkill", "ActiveEnemy"};

bool IsMarker(std::string_view cls) { return std::find(kMarkers.begin(), kMarkers.end(), cls) != kMarkers.end(); }

// Where the player can stand: ground and platforms, everywhere a stone carries them, an
// elevator's whole shaft, and the start and comeback points (a floor just under each).
std::vector<Box> Floors(const TiledMap& map) {
    std::vector<Box> floors;
    for (const Object* o : map.Objects()) {
        const std::string& cls = o->className;
        Box b = BoxOf(*o);
        if (cls == "Ground" || cls == "OneWay") {
            floors.push_back(b);
        } else if (cls == "StoneMove") {
            // The path property holds the id of the route object. If there is none, or the id
            // finds no object, moveX and moveY decide.
            const TiledMap::Property* path = o->FindProperty("path");
            if (const Object* route = path ? map.FindObject(static_cast<int>(path->integer)) : nullptr) {
                const Box r = BoxOf(*route);
                // The route's box grows by half the stone's size on each side, as if the stone's
                // centre followed it: a stone 3 wide on a route from 10 to 20 covers 8.5 to 21.5.
                const float w = (b.x1 - b.x0) * 0.5f, h = (b.y1 - b.y0) * 0.5f;
                b = {r.x0 - w, r.y0 - h, r.x1 + w, r.y1 + h};
            } else {
                const float dx = Number(o->FindProperty("moveX"), 0.0f), dy = Number(o->FindProperty("moveY"), 0.0f);
                // Taking min and max keeps the box the right way round for negative moves. A stone
                // at 2.5..3 with moveY 1 covers 2.5..4.
                b = {std::min(b.x0, b.x0 + dx), std::min(b.y0, b.y0 + dy), std::max(b.x1, b.x1 + dx), std::max(b.y1, b.y1 + dy)};
            }
            floors.push_back(b);
        } else if (cls == "ElevatorShaft") {
            floors.push_back(b);
        } else if (cls == "SpawnPoint" || cls == "RespawnPoint") {
            // A flat floor one unit below the point and half a unit wider on both sides: a point
            // at (2, 3) gives x 1.5..2.5 at height 2.
            floors.push_back({b.x0 - 0.5f, b.y0 - 1.0f, b.x1 + 0.5f, b.y0 - 1.0f});
        }
    }
    return floors;
}

// Some floor under the marker (within its span) whose top is no higher than the marker's top
// and no lower than the player can reach from.
bool Reachable(const Box& m, const std::vector<Box>& floors, const std::vector<Box>& solid) {
    // Buried means wholly inside one solid box. A marker from 1 to 3 in ground topped at 2 sticks
    // out and passes.
    const bool buried = std::any_of(solid.begin(), solid.end(), [&](const Box& g) {
        return g.x0 <= m.x0 && m.x1 <= g.x1 && g.y0 <= m.y0 && m.y1 <= g.y1;
    });
    if (buried) return false;
    return std::any_of(floors.begin(), floors.end(), [&](const Box& f) {
        // Elevator shafts and stones carry the player through their whole height.
        const bool spans = f.x0 <= m.x1 && m.x0 <= f.x1;
        // With a floor topped at 2 and kReach 5, a marker whose bottom is at 7 passes and one at
        // 7.5 does not. The floor's bottom is what is held against the marker's top, so a marker
        // partly sunk in ground still counts.
        return spans && f.y0 <= m.y1 && m.y0 <= f.y1 + LevelRules::kReach;
    });
}

}  // namespace

std::vector<std::string> LevelRules::Refusals(const TiledMap& map) {
    std::vector<std::string> out;
    const Box camera{Number(map.FindProperty("cameraLeft"), 0.0f), Number(map.FindProperty("cameraBottom"), 0.0f),
                     Number(map.FindProperty("cameraRight"), 0.0f), Number(map.FindProperty("cameraTop"), 0.0f)};
    const std::vector<Box> floors = Floors(map);
    std::vector<Box> solid;
    bool ways = false, exit = false;
    for (const Object* o : map.Objects()) {
        // A plain unrotated rectangle fills its box exactly. The box of a polygon also covers air
        // beside a slope, where a marker would wrongly seem buried.
        if (o->className == "Ground" && o->shape == Shape::Rectangle && o->rotation == 0.0f && !o->FindProperty("oneWay")) {
            solid.push_back(BoxOf(*o));
        }
        ways = ways || o->className == "Way";
        exit = exit || o->className == "MissionComplete";
    }
    // Runs after the first pass because a marker may come before its ground in map order.
    for (const Object* o : map.Objects()) {
        const Box b = BoxOf(*o);
        if (o->className == "SpawEnemy") {
            // A spawner is judged by one point, not its box: a rectangle from -3 to -1 counts as
            // standing at -2.
            const Vec2 at = o->shape == Shape::Point ? o->position : o->Center();
            if (at.x < camera.x0 || at.x > camera.x1 || at.y < camera.y0 || at.y > camera.y1) {
                out.push_back(Named(*o) + ": the spawner stands outside the camera's bounds (" +
                              MapText::NumberText(camera.x0) + ".." + MapText::NumberText(camera.x1) + " by " +
                              MapText::NumberText(camera.y0) + ".." + MapText::NumberText(camera.y1) +
                              "), so its enemies would appear where the camera never goes");
            }
        } else if (IsMarker(o->className)) {
            if (!b.Overlaps(camera)) {
                out.push_back(Named(*o) + ": the marker lies outside the camera's bounds, where the player cannot go");
            } else if (!Reachable(b, floors, solid)) {
                out.push_back(Named(*o) + ": no path reaches the marker: it is buried in ground or more than " +
                              MapText::NumberText(kReach) +
                              " units above every floor under it, so the player's body can never touch it");
            }
        }
    }
    // A level the player can finish: one that is a numbered level or runs ways.
    const TiledMap::Property* scene = map.FindProperty("scene");
    // An integer scene marks a numbered level. A text scene needs an exit if it has ways.
    if (!exit && (ways || (scene && scene->type == TiledMap::Property::Type::Int))) {
        out.push_back(std::string("the level has no exit: draw a MissionComplete zone where the player ") +
                      (ways ? "goes once the last way is cleared" : "finishes the level"));
    }
    return out;
}

}  // namespace sv
