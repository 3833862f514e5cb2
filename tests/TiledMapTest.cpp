// The Tiled map loader: object kinds, property types, units, tile data and hostile files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TiledMap.h"

namespace sv {
namespace {

using Shape = TiledMap::Shape;
using PType = TiledMap::Property::Type;

// The tolerance is in world units. At 32 pixels to the unit one pixel is 0.03125, so a result that
// is off by a single pixel fails by a wide margin.
constexpr float kEps = 1e-4f;

// A 10 x 5 map of 32-pixel tiles: 320 x 160 pixels, so world y = (160 - pixel y) / 32.
std::string MapWith(const std::string& layers, const std::string& mapExtra = "") {
    // Both arguments are pasted in as raw JSON. layers is a comma-separated list and may be empty;
    // mapExtra follows the tileheight value directly, so it must bring its own leading comma, as
    // in R"(, "properties": [...])".
    return R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 10, "height": 5,
               "tilewidth": 32, "tileheight": 32)" +
           mapExtra + R"(, "layers": [)" + layers + "]}";
}

std::string ObjectLayer(const std::string& objects, const std::string& extra = "") {
    // As in MapWith, extra must start with a comma. The layer is called "Things" each time, and
    // the tests that check layerPath rely on that name.
    return R"({"type": "objectgroup", "name": "Things", "id": 1)" + extra + R"(, "objects": [)" + objects + "]}";
}

// Parses text that is meant to load. EXPECT does not end the test, so a failed parse is reported
// with its error and the caller goes on with a default map instead of dereferencing an empty
// optional. An ASSERT on the number of objects or layers is what then stops a test before it
// indexes them.
TiledMap ParseOk(const std::string& text) {
    std::string error;
    auto map = TiledMap::Parse(text, "Levels/test.tmj", error);
    EXPECT_TRUE(map.has_value()) << error;
    return map ? *map : TiledMap{};
}

// Parses text that is meant to be refused and returns the message. The name "Levels/bad.tmj"
// matters: the table test below looks for it in each error.
std::string ParseError(const std::string& text) {
    std::string error;
    auto map = TiledMap::Parse(text, "Levels/bad.tmj", error);
    EXPECT_FALSE(map.has_value());
    return error;
}

// Checks both axes without stopping, so a failure shows whether one or both are wrong, which helps
// to tell a scale error from a flipped y.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

TEST(TiledMapTest, EveryObjectKindIsConvertedToWorldUnitsWithYUp) {
    TiledMap map = ParseOk(MapWith(ObjectLayer(R"(
        {"id": 1, "type": "Ground", "x": 32, "y": 64, "width": 64, "height": 32},
        {"id": 2, "class": "Ground", "x": 32, "y": 64, "width": 64, "height": 32, "rotation": 90},
        {"id": 3, "type": "SpawnPoint", "x": 48, "y": 96, "point": true},
        {"id": 4, "type": "Abyss", "x": 0, "y": 128, "width": 64, "height": 32, "ellipse": true},
        {"id": 5, "type": "Ground", "x": 64, "y": 160, "polygon": [{"x": 0, "y": 0}, {"x": 0, "y": -32}, {"x": 96, "y": -64}]},
        {"id": 6, "type": "OneWay", "name": "Ledge", "x": 128, "y": 32, "polyline": [{"x": 0, "y": 0}, {"x": 64, "y": 16}]},
        {"id": 7, "type": "Crate", "x": 160, "y": 160, "width": 32, "height": 64, "gid": 2147483653},
        {"id": 8, "type": "Note", "x": 0, "y": 0, "width": 96, "height": 32, "text": {"text": "hello"}, "visible": false}
    )")));
    EXPECT_FLOAT_EQ(map.pixelsPerUnit, 32.0f) << "defaults to the tile height";
    // The checks below go by position, so they also rely on the objects coming back in file order:
    // objects[n] is the one with id n + 1.
    auto objects = map.Objects();
    ASSERT_EQ(objects.size(), 8u);

    const TiledMap::Object& rect = *objects[0];
    EXPECT_EQ(rect.shape, Shape::Rectangle);
    // x is 32 / 32 = 1 and y is (160 - 64) / 32 = 3. The position remains the top edge after the
    // flip, so the box reaches downward from it.
    ExpectNear(rect.position, {1.0f, 3.0f}, "a rectangle is anchored at its top-left corner");
    ExpectNear(rect.size, {2.0f, 1.0f}, "size");
    // Half the size to the right and down from the corner: 1 + 2 / 2 = 2 and 3 - 1 / 2 = 2.5.
    ExpectNear(rect.Center(), {2.0f, 2.5f}, "centre");

    const TiledMap::Object& turned = *objects[1];
    EXPECT_EQ(turned.className, "Ground") << "\"class\" is read like \"type\"";
    // The sign must change together with the y flip. Turned by -90 about the corner (1, 3), the
    // centre's offset (1, -0.5) becomes (-0.5, -1), which gives the (0.5, 2) expected below.
    EXPECT_FLOAT_EQ(turned.rotation, -90.0f) << "Tiled turns clockwise, the world counter-clockwise";
    // Turned a quarter clockwise about its top-left corner, the box hangs down and to the left.
    ExpectNear(turned.Center(), {0.5f, 2.0f}, "a turned rectangle's centre");

    EXPECT_EQ(objects[2]->shape, Shape::Point);
    ExpectNear(objects[2]->position, {1.5f, 2.0f}, "point");
    ExpectNear(objects[2]->Center(), {1.5f, 2.0f}, "a point is its own centre");

    EXPECT_EQ(objects[3]->shape, Shape::Ellipse);
    // The ellipse is anchored like a rectangle: its box has its top-left corner at (0, 1) and
    // measures 2 by 1, so the centre is (1, 0.5).
    ExpectNear(objects[3]->Center(), {1.0f, 0.5f}, "ellipse centre");

    const TiledMap::Object& polygon = *objects[4];
    EXPECT_EQ(polygon.shape, Shape::Polygon);
    ExpectNear(polygon.position, {2.0f, 0.0f}, "polygon origin at the map's bottom");
    ASSERT_EQ(polygon.points.size(), 3u);
    // Points are offsets from the object's origin, so they are scaled and flipped but not measured
    // from the map's height: (0, -32) becomes (0, 1). Putting them through the position formula
    // would add the map's height a second time.
    ExpectNear(polygon.points[1], {0.0f, 1.0f}, "points flip to y up");
    // The third point (96, -64) is the offset (3, 2), and WorldPoints() adds the origin (2, 0) to
    // it.
    ExpectNear(polygon.WorldPoints()[2], {5.0f, 2.0f}, "world point");

    const TiledMap::Object& line = *objects[5];
    EXPECT_EQ(line.shape, Shape::Polyline);
    EXPECT_EQ(line.name, "Ledge");
    // The origin (128, 32) becomes (4, 4) and the point (64, 16) the offset (2, -0.5), together
    // (6, 3.5).
    ExpectNear(line.WorldPoints()[1], {6.0f, 3.5f}, "polyline point");

    const TiledMap::Object& tile = *objects[6];
    EXPECT_EQ(tile.shape, Shape::Tile);
    // 2147483653 is 2^31 + 5: tile number 5 with the top bit set. The value needs an unsigned
    // 32-bit field, and code that looks up a tile has to mask the flag bits off first.
    EXPECT_EQ(tile.gid, 2147483653u) << "flip bits are kept";
    // The anchor is (5, 0) and the size 1 by 2, so the centre lies above it, at y 1. Treated like
    // a rectangle, the tile would be centred at y -1, below the map.
    ExpectNear(tile.Center(), {5.5f, 1.0f}, "a tile object is anchored at its bottom-left corner");

    EXPECT_EQ(objects[7]->shape, Shape::Text);
    EXPECT_FALSE(objects[7]->visible);
    EXPECT_EQ(objects[7]->layerPath, "Things");
}

TEST(TiledMapTest, LayerOffsetsAndHiddenGroupsReachTheObjectsInside) {
    TiledMap map = ParseOk(MapWith(R"({"type": "group", "name": "Outer", "offsetx": 32, "visible": false, "layers": [)" +
                                   ObjectLayer(R"({"id": 1, "type": "SpawnPoint", "x": 0, "y": 160, "point": true})",
                                               R"(, "offsety": 16)") +
                                   "]}"));
    ASSERT_EQ(map.Objects().size(), 1u);
    const TiledMap::Object& o = *map.Objects()[0];
    // The group moves it 32 pixels right and the layer 16 pixels down: x is 32 / 32 = 1 and y is
    // (160 - 176) / 32 = -0.5. Objects thus come out with the offsets already applied, and a
    // caller must not add them again.
    ExpectNear(o.position, {1.0f, -0.5f}, "group and layer offsets add up");
    EXPECT_FALSE(o.visible) << "a hidden group hides what it holds";
    EXPECT_EQ(o.layerPath, "Outer/Things");
    // The group is listed as a layer itself, ahead of the one it holds, so index 1 is the object
    // layer.
    ASSERT_EQ(map.AllLayers().size(), 2u);
    // The group's 32 pixels are absent here, unlike in the object's position. The offset is a
    // distance, so its y just changes sign: 16 pixels down is -0.5.
    ExpectNear(map.AllLayers()[1]->offset, {0.0f, -0.5f}, "a layer keeps its own offset, in world units");
}

TEST(TiledMapTest, PixelsPerUnitSetsTheScale) {
    TiledMap map = ParseOk(MapWith(ObjectLayer(R"({"id": 1, "type": "Ground", "x": 32, "y": 96, "width": 64, "height": 16})"),
                                   R"(, "properties": [{"name": "pixelsPerUnit", "type": "int", "value": 16}])"));
    // The map property takes precedence over the tile height, which is still 32 here.
    EXPECT_FLOAT_EQ(map.pixelsPerUnit, 16.0f);
    const TiledMap::Object& o = *map.Objects()[0];
    ExpectNear(o.position, {2.0f, 4.0f}, "160 - 96 = 64 pixels up, 16 to the unit");
    ExpectNear(o.size, {4.0f, 1.0f}, "size");
    // Tiles are still 32 pixels wide and high, so at 16 pixels to the unit each covers 2 by 2
    // units.
    ExpectNear(map.TileSize(), {2.0f, 2.0f}, "tile size");

    // This map also leaves out "type", "orientation" and "infinite", so the loader has to accept
    // their absence, while the table of bad files shows that wrong values for them are refused.
    TiledMap noTiles = ParseOk(R"({"width": 4, "height": 2, "layers": []})");
    EXPECT_EQ(noTiles.tileHeight, 32);
    EXPECT_FLOAT_EQ(noTiles.pixelsPerUnit, 32.0f) << "32 when the file gives no tile size";
}

TEST(TiledMapTest, EveryPropertyTypeKeepsItsValue) {
    // Object 2 gives the "target" property something to point at; a reference to an id that is not
    // in the map fails the parse. It stands after object 1, so references can be checked only once
    // the objects have been read.
    TiledMap map = ParseOk(MapWith(ObjectLayer(R"(
        {"id": 1, "type": "Ground", "x": 0, "y": 0, "width": 32, "height": 32, "properties": [
            {"name": "label", "type": "string", "value": "say \"hi\""},
            {"name": "count", "type": "int", "value": -7},
            {"name": "speed", "type": "float", "value": 2.5},
            {"name": "armed", "type": "bool", "value": true},
            {"name": "tint", "type": "color", "value": "#80ff0000"},
            {"name": "solid", "type": "color", "value": "#00ff00"},
            {"name": "sound", "type": "file", "value": "../Sounds/boom.json"},
            {"name": "target", "type": "object", "value": 2},
            {"name": "plain", "value": "no type means string"}]},
        {"id": 2, "type": "Path", "x": 0, "y": 0, "polyline": [{"x": 0, "y": 0}, {"x": 32, "y": 0}]}
    )")));
    const TiledMap::Object& o = *map.Objects()[0];
    struct Case {
        const char* name;
        PType type;
        const char* json;
    };
    // The third column is JSON text, so strings keep their quotes and escapes while numbers and
    // booleans stand bare. The two colours are left out here and checked by component below.
    const Case cases[] = {
        {"label", PType::String, R"("say \"hi\"")"},
        {"count", PType::Int, "-7"},
        {"speed", PType::Float, "2.5"},
        {"armed", PType::Bool, "true"},
        {"sound", PType::File, R"("../Sounds/boom.json")"},
        {"target", PType::Object, "2"},
        {"plain", PType::String, R"("no type means string")"},
    };
    for (const Case& c : cases) {
        const TiledMap::Property* p = o.FindProperty(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->type, c.type) << c.name;
        EXPECT_EQ(p->ValueJson(), c.json) << c.name;
    }
    EXPECT_EQ(o.FindProperty("count")->integer, -7);
    EXPECT_DOUBLE_EQ(o.FindProperty("speed")->number, 2.5);
    Color tint = o.FindProperty("tint")->color;
    // In #80ff0000 the first pair is the alpha, 0x80 = 128, and the next is full red. Read as red,
    // green, blue, alpha, it would give a red of 128 / 255 and a green of 1.
    EXPECT_NEAR(tint.a, 128.0f / 255.0f, 1e-6f) << "Tiled writes alpha first";
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_FLOAT_EQ(tint.g, 0.0f);
    Color solid = o.FindProperty("solid")->color;
    EXPECT_FLOAT_EQ(solid.a, 1.0f) << "#RRGGBB is opaque";
    EXPECT_FLOAT_EQ(solid.g, 1.0f);
}

TEST(TiledMapTest, TileDataAsArrayCsvOrUncompressedBase64) {
    // Cells 1, 0, 3, 0x80000002 (flipped) in a 2 x 2 layer.
    const std::string layouts[] = {
        R"("data": [1, 0, 3, 2147483650])",
        R"("encoding": "csv", "data": "1,0,\n3, 2147483650")",
        R"("encoding": "base64", "data": "AQAAAAAAAAADAAAAAgAAgA==")",
    };
    // All three layouts must yield the same cells. In the CSV one, the raw string leaves \n as a
    // JSON escape, so the loader meets a real line break and a space between two numbers and has
    // to accept both.
    for (const std::string& data : layouts) {
        TiledMap map = ParseOk(MapWith(R"({"type": "tilelayer", "name": "Back", "width": 2, "height": 2, )" + data + "}"));
        ASSERT_EQ(map.layers.size(), 1u) << data;
        const TiledMap::Layer& layer = map.layers[0];
        EXPECT_EQ(layer.kind, TiledMap::Layer::Kind::Tiles);
        // Cells are stored row by row from the top, with 0 for an empty one. The flipped cell
        // keeps its high bit, as the tile object's gid does.
        EXPECT_EQ(layer.tiles, (std::vector<std::uint32_t>{1, 0, 3, 2147483650u})) << data;
        ExpectNear(layer.origin, {0.0f, 5.0f}, "cell (0, 0) starts at the map's top-left corner");
    }
    TiledMap withImage = ParseOk(MapWith(R"({"type": "imagelayer", "name": "Sky", "image": "sky.png"})"));
    EXPECT_EQ(withImage.layers[0].kind, TiledMap::Layer::Kind::Image);
    // The image path is kept as the file writes it, not joined to the map's "Levels/" folder.
    EXPECT_EQ(withImage.layers[0].image, "sky.png");
}

// One file that must be refused. Each string in mentions has to occur somewhere in the error, in
// no set order; what just labels a failure.
struct BadFile {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;  // besides the file name
};

// Nested(2) is "[[]]". The brackets go under the object key "extra", so the error about nesting
// has to come from the depth of the JSON itself rather than from groups of layers.
std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "[";
        close += "]";
    }
    return open + close;
}

// Wraps one object layer in depth groups, from the inside out. The test uses 12, above the limit
// of 8 that the error names.
std::string NestedGroups(int depth) {
    std::string text = ObjectLayer("");
    for (int i = 0; i < depth; ++i) text = R"({"type": "group", "name": "G", "layers": [)" + text + "]}";
    return MapWith(text);
}

std::string ManyPoints(int count) {
    std::string points;
    // The std::string around the raw literal is needed: the conditional yields a plain char
    // pointer, and two pointers cannot be added. The points differ in x, so the line is refused
    // for their number and not for repeating a point.
    for (int i = 0; i < count; ++i) points += (i ? "," : "") + std::string(R"({"x": )") + std::to_string(i) + R"(, "y": 0})";
    return MapWith(ObjectLayer(R"({"id": 4, "type": "Ground", "x": 0, "y": 0, "polyline": [)" + points + "]}"));
}

std::string ManyProperties(int count) {
    std::string props;
    for (int i = 0; i < count; ++i) {
        // The names p0, p1 and so on are all different. With equal names the file would be open to
        // refusal for the "twice" rule instead of for the count.
        props += (i ? "," : "") + std::string(R"({"name": "p)") + std::to_string(i) + R"(", "type": "int", "value": 1})";
    }
    return MapWith(ObjectLayer(R"({"id": 4, "type": "Ground", "x": 0, "y": 0, "properties": [)" + props + "]}"));
}

TEST(TiledMapTest, BadFilesFailWithOneLineNamingFileObjectAndProperty) {
    // The mentions are fragments, so the wording around them may change, but the object or layer,
    // the property and the reason must remain in the message. A few cases guard the arithmetic:
    // positions are divided by pixelsPerUnit, so 0 is refused; 100000 x 100000 cells is 10^10,
    // more than 32 bits can count; and a 2 x 2 layer with three cells is reported as 3 against the
    // expected 4.
    const BadFile cases[] = {
        {"not JSON", "{\"width\": 3,", {"not valid JSON"}},
        {"not a map", R"({"type": "tileset", "width": 1, "height": 1, "layers": []})", {"\"type\""}},
        {"infinite", R"({"infinite": true, "width": 1, "height": 1, "layers": []})", {"infinite"}},
        {"isometric", R"({"orientation": "isometric", "width": 1, "height": 1, "layers": []})", {"isometric"}},
        {"no size", R"({"height": 1, "layers": []})", {"\"width\"", "missing"}},
        {"wrong int", MapWith(ObjectLayer(R"({"id": 3, "type": "Ground", "x": 0, "y": 0,
             "properties": [{"name": "speed", "type": "int", "value": "fast"}]})")),
         {"object 3", "property \"speed\"", "whole number"}},
        {"bad colour", MapWith(ObjectLayer(R"({"id": 3, "type": "Ground", "x": 0, "y": 0,
             "properties": [{"name": "tint", "type": "color", "value": "red"}]})")),
         {"object 3", "property \"tint\"", "colour"}},
        {"unknown type", MapWith(ObjectLayer(R"({"id": 3, "type": "Ground", "x": 0, "y": 0,
             "properties": [{"name": "where", "type": "vector", "value": 1}]})")),
         {"object 3", "property \"where\"", "unknown type"}},
        {"class property", MapWith(ObjectLayer(R"({"id": 3, "type": "Ground", "x": 0, "y": 0,
             "properties": [{"name": "cfg", "type": "class", "propertytype": "Cfg", "value": {}}]})")),
         {"object 3", "property \"cfg\"", "not supported"}},
        {"twice", MapWith(ObjectLayer(R"({"id": 3, "type": "Ground", "x": 0, "y": 0, "properties": [
             {"name": "a", "type": "int", "value": 1}, {"name": "a", "type": "int", "value": 2}]})")),
         {"object 3", "property \"a\"", "twice"}},
        {"dangling reference", MapWith(ObjectLayer(R"({"id": 3, "type": "StoneMove", "x": 0, "y": 0,
             "properties": [{"name": "path", "type": "object", "value": 99}]})")),
         {"object 3", "property \"path\"", "99"}},
        {"map property", MapWith("", R"(, "properties": [{"name": "music", "type": "string", "value": 5}])"),
         {"map property \"music\""}},
        {"zero scale", MapWith("", R"(, "properties": [{"name": "pixelsPerUnit", "type": "float", "value": 0}])"),
         {"map property \"pixelsPerUnit\""}},
        {"same id", MapWith(ObjectLayer(R"({"id": 3, "type": "A", "x": 0, "y": 0}, {"id": 3, "type": "B", "x": 0, "y": 0})")),
         {"object 3", "another object"}},
        {"class and type", MapWith(ObjectLayer(R"({"id": 3, "type": "A", "class": "B", "x": 0, "y": 0})")), {"object 3", "keep one"}},
        {"object template", MapWith(ObjectLayer(R"({"id": 3, "template": "crate.tx", "x": 0, "y": 0})")), {"object 3", "template"}},
        {"no position", MapWith(ObjectLayer(R"({"id": 3, "type": "A", "y": 0})")), {"object 3", "\"x\""}},
        {"compressed tiles", MapWith(R"({"type": "tilelayer", "name": "Back", "width": 1, "height": 1,
             "encoding": "base64", "compression": "zlib", "data": "eJxjZGBgAAAADAAC"})"),
         {"layer \"Back\"", "zlib", "CSV"}},
        {"chunks", MapWith(R"({"type": "tilelayer", "name": "Back", "chunks": [], "width": 1, "height": 1})"),
         {"layer \"Back\"", "Infinite"}},
        {"short data", MapWith(R"({"type": "tilelayer", "name": "Back", "width": 2, "height": 2, "data": [1, 2, 3]})"),
         {"layer \"Back\"", "3 cells", "expected 4"}},
        {"bad csv", MapWith(R"({"type": "tilelayer", "name": "Back", "width": 1, "height": 2, "encoding": "csv", "data": "1;2"})"),
         {"layer \"Back\"", "commas"}},
        {"unknown layer", MapWith(R"({"type": "hexlayer", "name": "Odd"})"), {"layer \"Odd\"", "hexlayer"}},
        // Absurd sizes and depths.
        {"huge map", R"({"width": 1000000000, "height": 1, "layers": []})", {"\"width\""}},
        {"huge layer", MapWith(R"({"type": "tilelayer", "name": "Vast", "width": 100000, "height": 100000, "data": []})"),
         {"layer \"Vast\"", "cells"}},
        {"far away", MapWith(ObjectLayer(R"({"id": 3, "type": "A", "x": 1e12, "y": 0})")), {"object 3", "\"x\"", "range"}},
        {"not finite size", MapWith(ObjectLayer(R"({"id": 3, "type": "A", "x": 0, "y": 0, "width": -5})")), {"object 3", "\"width\""}},
        {"many points", ManyPoints(100), {"object 4", "100"}},
        {"many properties", ManyProperties(300), {"object 4", "properties"}},
        {"deep JSON", MapWith(ObjectLayer(R"({"id": 3, "type": "A", "x": 0, "y": 0, "extra": )" + Nested(100) + "}")),
         {"nested"}},
        {"deep groups", NestedGroups(12), {"nested more than 8"}},
    };
    // The checks do not stop the loop, so one run reports each failing case, told apart by c.what.
    for (const BadFile& c : cases) {
        std::string error = ParseError(c.text);
        EXPECT_NE(error.find("Levels/bad.tmj"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace sv
