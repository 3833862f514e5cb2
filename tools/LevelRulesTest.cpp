/*
 * Checks LevelRules::Refusals against small maps written as Tiled JSON text and parsed by
 * TiledMap::Parse, with no level files or engine involved. The helpers take world units with y
 * upward and write pixels with y downward. Most cases change one object of a level that passes, so
 * an unexpected refusal points at that change. One table holds the cases, and a single loop runs
 * them and compares the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRules.h"

namespace sv {
namespace {

// Fixtures are 40 x 10 tiles of 32 pixels, camera 0..40 by 0..10: world y = 10 - pixel y / 32.
std::string Px(double units) { return std::to_string(units * 32.0); }

// Takes the lower left and upper right corners. Tiled places a rectangle by its top left, so y
// comes from y1: ground from (0, 0) to (40, 2) is written with y 256, width 1280 and height 64.
// The props text is a comma-separated run of JSON objects without the brackets.
std::string Rect(int id, const std::string& cls, double x0, double y0, double x1, double y1, const std::string& props = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "type": ")" + cls + R"(", "x": )" + Px(x0) + R"(, "y": )" + Px(10 - y1) +
           R"(, "width": )" + Px(x1 - x0) + R"(, "height": )" + Px(y1 - y0) + R"(, "properties": [)" + props + "]}";
}

// Written without width or height; a point at y 3 lands at pixel (10 - 3) * 32 = 224.
std::string Point(int id, const std::string& cls, double x, double y, const std::string& props = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "type": ")" + cls + R"(", "point": true, "x": )" + Px(x) +
           R"(, "y": )" + Px(10 - y) + R"(, "properties": [)" + props + "]}";
}

// Matches the number given to the way in Sound.
const std::string kWay1 = R"({"name": "way", "type": "int", "value": 1})";

// A sound little level: a floor 2 high, one way with its marker and spawner, and the exit.
std::vector<std::string> Sound() {
    // The order matters because With picks objects by position: index 3 is the marker with id 4,
    // index 4 the spawner and index 5 the exit.
    return {Rect(1, "Ground", 0, 0, 40, 2), Point(2, "SpawnPoint", 2, 3),
            Point(3, "Way", 5, 3, R"({"name": "number", "type": "int", "value": 1}, {"name": "lastWay", "type": "bool", "value": true})"),
            Rect(4, "CheckSpawEnemy", 10, 2, 11, 8), Point(5, "SpawEnemy", 20, 3, kWay1),
            Rect(6, "MissionComplete", 36, 2, 38, 5)};
}

// The scene argument is raw JSON: 7 is typed as an int, while text that begins with a quote is
// typed as a string.
std::vector<std::string> Refusals(std::vector<std::string> objects, const std::string& scene = "7") {
    std::string list;
    // The comma goes before every object but the first, since JSON allows no trailing comma.
    for (std::size_t i = 0; i < objects.size(); ++i) list += (i ? ", " : "") + objects[i];
    const std::string text = R"({"type": "map", "orientation": "orthogonal", "width": 40, "height": 10, "tilewidth": 32,
        "tileheight": 32, "properties": [{"name": "scene", "type": ")" +
                             std::string(scene[0] == '"' ? "string" : "int") + R"(", "value": )" + scene + R"(},
        {"name": "cameraLeft", "type": "int", "value": 0}, {"name": "cameraRight", "type": "int", "value": 40},
        {"name": "cameraBottom", "type": "int", "value": 0}, {"name": "cameraTop", "type": "int", "value": 10}],
        "layers": [{"type": "objectgroup", "name": "Objects", "id": 1, "objects": [)" + list + "]}]}";
    std::string error;
    auto map = TiledMap::Parse(text, "Levels/case.tmj", error);
    EXPECT_TRUE(map) << error;
    return map ? LevelRules::Refusals(*map) : std::vector<std::string>{"unparsed"};
}

// The sound level with object `index` (0-based) replaced; -1 appends instead.
std::vector<std::string> With(int index, const std::string& object) {
    // Each call edits a fresh copy, so cases cannot affect one another. An empty object text
    // removes the entry, which is how the cases without an exit are made.
    std::vector<std::string> objects = Sound();
    if (index < 0) objects.push_back(object);
    else if (object.empty()) objects.erase(objects.begin() + index);
    else objects[static_cast<std::size_t>(index)] = object;
    return objects;
}

TEST(LevelRulesTest, EachRuleRefusesOnlyWhatBreaksTheLevel) {
    // When mustMention is null the case expects no refusals at all; otherwise it is a piece of
    // text the single refusal has to contain.
    struct Case {
        const char* what;
        std::vector<std::string> objects;
        const char* mustMention;  // nothing: accepted
        std::string scene = "7";
    };
    // The heights follow from kReach 5. The ground reaches 2 + 5 = 7, so a marker at 9 needs help:
    // the ledge topped at 6 reaches 11, and the stone topped at 3 rises 1 and reaches exactly 9,
    // but rising 0.5 it reaches 8.5. The exit that is out of reach still counts as an exit, so
    // that case yields one refusal and not two.
    const Case cases[] = {
        {"the sound level", Sound(), nullptr},
        // Spawners: on the camera's edge is inside, a little past it is not.
        {"a spawner on the right edge", With(4, Point(5, "SpawEnemy", 40, 3, kWay1)), nullptr},
        {"a spawner past the right edge", With(4, Point(5, "SpawEnemy", 40.5, 3, kWay1)), "object 5 (SpawEnemy): the spawner stands outside the camera's bounds"},
        {"a spawner on the top edge", With(4, Point(5, "SpawEnemy", 20, 10, kWay1)), nullptr},
        {"a spawner under the camera's floor", With(4, Point(5, "SpawEnemy", 20, -0.5, kWay1)), "object 5 (SpawEnemy)"},
        {"a spawner left of the camera", With(4, Rect(5, "SpawEnemy", -3, 3, -1, 4, kWay1)), "object 5 (SpawEnemy)"},
        // Markers: touching the camera's area is enough; wholly outside it is refused.
        {"a marker over the right edge", With(3, Rect(4, "CheckSpawEnemy", 39.5, 2, 41, 8)), nullptr},
        {"a marker past the right edge", With(3, Rect(4, "CheckSpawEnemy", 41, 2, 42, 8)), "object 4 (CheckSpawEnemy): the marker lies outside the camera's bounds"},
        // A floor 2 high: the player reaches a marker whose bottom is up to 5 above it.
        {"a marker within reach", With(3, Rect(4, "CheckSpawEnemy", 10, 7, 11, 9)), nullptr},
        {"a marker out of reach", With(3, Rect(4, "CheckSpawEnemy", 10, 7.5, 11, 9)), "object 4 (CheckSpawEnemy): no path reaches the marker"},
        {"a marker buried in the ground", With(3, Rect(4, "LockCamera", 10, 0.5, 11, 1.5)), "object 4 (LockCamera): no path reaches"},
        {"a marker standing in the ground", With(3, Rect(4, "LockCamera", 10, 1, 11, 3)), nullptr},
        {"an exit out of reach", With(5, Rect(6, "MissionComplete", 36, 8, 38, 10)), "object 6 (MissionComplete): no path reaches"},
        {"a marker reached from a ledge", [] { auto o = With(3, Rect(4, "SubWay", 10, 9, 11, 10)); o.push_back(Rect(7, "OneWay", 8, 5.5, 13, 6)); return o; }(), nullptr},
        {"a marker reached on a rising stone",
         [] { auto o = With(3, Rect(4, "BtnJump", 20, 9, 21, 10)); o.push_back(Rect(7, "StoneMove", 19, 2.5, 22, 3, R"({"name": "moveY", "type": "float", "value": 1})")); return o; }(), nullptr},
        {"a marker above a stone that does not rise so far",
         [] { auto o = With(3, Rect(4, "BtnJump", 20, 9, 21, 10)); o.push_back(Rect(7, "StoneMove", 19, 2.5, 22, 3, R"({"name": "moveY", "type": "float", "value": 0.5})")); return o; }(), "object 4 (BtnJump)"},
        // The exit: a level with ways, or a numbered level, needs one; a playground does not.
        {"a level with ways and no exit", With(5, ""), "the level has no exit"},
        {"a numbered level without ways or exit", {Rect(1, "Ground", 0, 0, 40, 2), Point(2, "SpawnPoint", 2, 3)}, "the level has no exit"},
        {"a playground without ways or exit", {Rect(1, "Ground", 0, 0, 40, 2), Point(2, "SpawnPoint", 2, 3)}, nullptr, "\"Sandbox\""},
        {"a playground with ways and no exit", With(5, ""), "the level has no exit", "\"Sandbox\""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> refusals = Refusals(c.objects, c.scene);
        std::string all;
        // Joined so that a failure message shows every refusal, including unexpected ones.
        for (const std::string& r : refusals) all += r + "\n";
        if (!c.mustMention) {
            EXPECT_TRUE(refusals.empty()) << c.what << ": " << all;
        } else {
            // Exactly one refusal is required, so a change that trips a second rule fails as well.
            // ASSERT also ends the test before refusals[0] is read from an empty list.
            ASSERT_EQ(refusals.size(), 1u) << c.what << ": " << all;
            EXPECT_NE(refusals[0].find(c.mustMention), std::string::npos) << c.what << ": " << all;
        }
    }
}

}  // namespace
}  // namespace sv
