/*
 * Turns the JSON of a Tiled map into a TiledMap whose positions are in world units with y pointing
 * up. Load reads the file and hands its text to Parse, which limits size and nesting before a
 * Parser walks the tree: map fields first, then the layers recursively, then the references
 * between objects. The first problem is thrown as a Failure, which Parse turns into an error text
 * and an empty result, so a half-read map does not reach the caller. The lookup and geometry
 * methods at the end work on the finished data alone.
 */
#include "platform/TiledMap.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace sv {
namespace {

using nlohmann::json;

// Internal to the parser: the first problem found, already worded for the designer.
struct Failure {
    std::string message;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Messages are one line, whatever the file put into a name.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return text;
}

// Positive angles turn counter-clockwise when y points up: (1, 0) by 90 degrees gives (0, 1), up
// to rounding. An angle of 0 returns the input itself, so unrotated objects keep their exact
// coordinates.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

bool ParseHexByte(std::string_view text, float& out) {
    unsigned value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be used up, or a digit followed by something else would pass as a
    // shorter number. "80" gives 128 / 255, about 0.502.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}

// Tiled writes colours as "#AARRGGBB", and "#RRGGBB" for opaque ones in some places.
bool ParseColor(std::string_view text, Color& out) {
    if (text.empty()) {
        out = {0.0f, 0.0f, 0.0f, 0.0f};  // an unset colour property
        return true;
    }
    if (text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    // Filled separately and copied to out in the last step, so a colour that fails to parse leaves
    // out unchanged. With six digits, alpha keeps the value that Color{} gives it.
    Color c{};
    std::size_t at = 0;
    // Eight digits start with alpha, which moves the other pairs along by two: "#80FF0000" gives
    // alpha 0.502, red 1, green 0 and blue 0.
    if (text.size() == 8) {
        if (!ParseHexByte(text.substr(0, 2), c.a)) return false;
        at = 2;
    }
    return ParseHexByte(text.substr(at, 2), c.r) && ParseHexByte(text.substr(at + 2, 2), c.g) &&
           ParseHexByte(text.substr(at + 4, 2), c.b) && (out = c, true);
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard base64, padding optional, whitespace ignored. False on any other character.
bool DecodeBase64(std::string_view text, std::vector<unsigned char>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    // Collects six bits per character and hands out a byte as soon as eight are waiting.
    // "AQAAAA==" carries 36 bits: the bytes 1, 0, 0, 0 and four spare bits, which are dropped.
    // Bits already handed out remain above the waiting ones, so the mask on output is needed.
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = Base64Value(c);
        // Once a '=' has been seen, only whitespace or more '=' may follow.
        if (v < 0 || padding) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFFu));
        }
    }
    return true;
}

// Holds the state of one parse and is meant for a single ReadMap call: the counters and ids_ run
// on through all nested groups and are not reset. It writes into the caller's map, which must
// outlive it.
class Parser {
public:
    Parser(TiledMap& map, std::string fileName) : map_(map), file_(std::move(fileName)) {}

    void ReadMap(const json& root) {
        const std::string where = "map";
        if (!root.is_object()) Fail(where, "the file must hold a JSON object (a map saved by Tiled as .tmj)");
        if (root.contains("type") && String(root, "type", where) != "map") {
            Fail(where, "field \"type\" must be \"map\" (is this a tileset or a template file?)");
        }
        if (root.contains("orientation")) {
            std::string orientation = String(root, "orientation", where);
            if (orientation != "orthogonal") {
                Fail(where, "orientation " + Quoted(orientation) + " is not supported; levels are orthogonal maps");
            }
        }
        if (root.contains("infinite") && Bool(root, "infinite", where, false)) {
            Fail(where, "infinite maps are not supported: untick \"Infinite\" in the map properties");
        }
        map_.width = Int(root, "width", where, 1, TiledMap::kMaxMapTiles, std::nullopt);
        map_.height = Int(root, "height", where, 1, TiledMap::kMaxMapTiles, std::nullopt);
        map_.tileWidth = Int(root, "tilewidth", where, 1, 4096, 32);
        map_.tileHeight = Int(root, "tileheight", where, 1, 4096, 32);
        map_.properties = Properties(root, where);

        // By default one tile height is one unit. The scale must be final before Layers runs,
        // because positions and sizes are divided by it, and the lookup needs the map properties
        // read just above.
        map_.pixelsPerUnit = static_cast<float>(map_.tileHeight);
        if (const TiledMap::Property* ppu = map_.FindProperty("pixelsPerUnit")) {
            std::string at = "map property \"pixelsPerUnit\"";
            if (!ppu->IsNumber()) Fail(at, "must be an int or float, not " + std::string(TiledMap::Property::TypeName(ppu->type)));
            // An int property passes as well, since OneProperty copies its value into number. Zero
            // has to be refused because the value is a divisor.
            if (!std::isfinite(ppu->number) || ppu->number <= 0.0 || ppu->number > 100000.0) {
                Fail(at, "must be a number of pixels above 0 and at most 100000");
            }
            map_.pixelsPerUnit = static_cast<float>(ppu->number);
        }
        // ToWorld subtracts from this height to turn y round, so it must be set before the first
        // layer is read.
        mapHeightPixels_ = static_cast<double>(map_.height) * map_.tileHeight;

        // The const operator[] below requires the key to exist, so its presence is tested first.
        if (!root.contains("layers")) Fail(where, "field \"layers\" is missing");
        map_.layers = Layers(root["layers"], where, 0, 0.0, 0.0, true, "");
        // Comes last because a property may name an object that appears later in the file; ids_ is
        // complete only now.
        CheckObjectReferences();
    }

private:
    // Does not return, so the code after a failed check may rely on the condition, for example on
    // a pointer from Member not being null. Parse catches what is thrown here.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw Failure{OneLine(file_ + ": " + where + ": " + what)};
    }

    // ---- plain values

    const json* Member(const json& node, const char* key) const {
        auto it = node.find(key);
        return it == node.end() ? nullptr : &*it;
    }

    std::string String(const json& node, const char* key, const std::string& where, std::string fallback = {}) const {
        const json* v = Member(node, key);
        if (!v) return fallback;
        if (!v->is_string()) Fail(where, "field " + Quoted(key) + " must be a string");
        const std::string& s = v->get_ref<const std::string&>();
        if (s.size() > TiledMap::kMaxTextBytes) Fail(where, "field " + Quoted(key) + " is too long");
        return s;
    }

    bool Bool(const json& node, const char* key, const std::string& where, bool fallback) const {
        const json* v = Member(node, key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(where, "field " + Quoted(key) + " must be true or false");
        return v->get<bool>();
    }

    // Without a fallback the field is required; a fallback is returned as given, with no range
    // test. The max passed in must not be negative, as it is also compared as unsigned, and both
    // limits must fit an int, as the result is narrowed to one.
    int Int(const json& node, const char* key, const std::string& where, std::int64_t min, std::int64_t max,
            std::optional<int> fallback) const {
        const json* v = Member(node, key);
        if (!v) {
            if (!fallback) Fail(where, "field " + Quoted(key) + " is missing");
            return *fallback;
        }
        if (!v->is_number_integer()) Fail(where, "field " + Quoted(key) + " must be a whole number");
        // Unsigned values beyond the signed range are out of range too.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            Fail(where, "field " + Quoted(key) + " must be " + std::to_string(min) + " to " + std::to_string(max));
        }
        std::int64_t value = v->get<std::int64_t>();
        if (value < min || value > max) {
            Fail(where, "field " + Quoted(key) + " must be " + std::to_string(min) + " to " + std::to_string(max));
        }
        return static_cast<int>(value);
    }

    // Follows the same rule as Int: no fallback means the field is required. Unless the caller
    // narrows it, the range is the coordinate limit on both sides of zero.
    double Number(const json& node, const char* key, const std::string& where, std::optional<double> fallback,
                  double min = -TiledMap::kMaxCoordinate, double max = TiledMap::kMaxCoordinate) const {
        const json* v = Member(node, key);
        if (!v) {
            if (!fallback) Fail(where, "field " + Quoted(key) + " is missing");
            return *fallback;
        }
        if (!v->is_number()) Fail(where, "field " + Quoted(key) + " must be a number");
        double value = v->get<double>();
        if (!std::isfinite(value) || value < min || value > max) {
            Fail(where, "field " + Quoted(key) + " is out of range");
        }
        return value;
    }

    // ---- properties

    std::vector<TiledMap::Property> Properties(const json& node, const std::string& where) const {
        std::vector<TiledMap::Property> out;
        const json* list = Member(node, "properties");
        if (!list) return out;
        if (!list->is_array()) Fail(where, "field \"properties\" must be a list");
        if (list->size() > TiledMap::kMaxProperties) Fail(where, "has more than " + std::to_string(TiledMap::kMaxProperties) + " properties");
        // FindIn returns the first match, so a second property of the same name could not be
        // reached; it is refused here instead.
        std::set<std::string, std::less<>> seen;
        for (const json& p : *list) {
            if (!p.is_object()) Fail(where, "every property must be an object with a name, type and value");
            std::string name = String(p, "name", where);
            if (name.empty()) Fail(where, "a property has no name");
            std::string at = (where == "map" ? "map property " : where + ": property ") + Quoted(name);
            if (!seen.insert(name).second) Fail(at, "appears twice");
            out.push_back(OneProperty(p, name, at));
        }
        return out;
    }

    TiledMap::Property OneProperty(const json& p, const std::string& name, const std::string& at) const {
        using Type = TiledMap::Property::Type;
        TiledMap::Property prop;
        prop.name = name;
        // A property without a type counts as a string.
        std::string type = String(p, "type", at, "string");
        const json* value = Member(p, "value");
        if (!value) Fail(at, "has no value");
        // Tests the JSON type before get is called. The library's own exception for a wrong type
        // would not name the property, while this message does.
        auto expect = [&](bool ok, const char* what) {
            if (!ok) Fail(at, std::string("is of type ") + type + ", so its value must be " + what);
        };
        if (type == "string" || type == "file") {
            prop.type = type == "string" ? Type::String : Type::File;
            expect(value->is_string(), "text");
            prop.text = value->get<std::string>();
            if (prop.text.size() > TiledMap::kMaxTextBytes) Fail(at, "is too long");
        } else if (type == "int") {
            prop.type = Type::Int;
            // The JSON library keeps whole numbers above the signed range as unsigned.
            // 9223372036854775808, one past the largest signed value, would turn negative in
            // prop.integer without this test.
            expect(value->is_number_integer() &&
                       !(value->is_number_unsigned() &&
                         value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())),
                   "a whole number");
            prop.integer = value->get<std::int64_t>();
            // Lets callers read int and float properties through number alike. Beyond 2^53 it may
            // be rounded, while integer stays exact.
            prop.number = static_cast<double>(prop.integer);
        } else if (type == "float") {
            prop.type = Type::Float;
            expect(value->is_number() && std::isfinite(value->get<double>()), "a number");
            prop.number = value->get<double>();
        } else if (type == "bool") {
            prop.type = Type::Bool;
            expect(value->is_boolean(), "true or false");
            prop.boolean = value->get<bool>();
        } else if (type == "color") {
            prop.type = Type::Color;
            expect(value->is_string() && ParseColor(value->get<std::string>(), prop.color), "a colour like \"#ffrrggbb\"");
        } else if (type == "object") {
            prop.type = Type::Object;
            // An unsigned value too large for 64 signed bits comes out negative and fails the
            // first comparison. The int limit makes the later cast in CheckObjectReferences
            // lossless.
            expect(value->is_number_integer() && value->get<std::int64_t>() >= 0 &&
                       value->get<std::int64_t>() <= std::numeric_limits<int>::max(),
                   "an object id");
            prop.integer = value->get<std::int64_t>();
            prop.number = static_cast<double>(prop.integer);
        } else if (type == "class") {
            Fail(at, "custom class properties are not supported; use plain string, int, float, bool, color, file or "
                     "object properties");
        } else {
            Fail(at, "has unknown type " + Quoted(type));
        }
        return prop;
    }

    // ---- layers

    std::vector<TiledMap::Layer> Layers(const json& list, const std::string& where, int depth, double offsetX,
                                        double offsetY, bool visible, const std::string& path) {
        if (!list.is_array()) Fail(where, "field \"layers\" must be a list");
        // The map's own list has depth 0 and each group adds 1. Layers and OneLayer call each
        // other, so this limit also bounds the recursion.
        if (depth > TiledMap::kMaxGroupDepth) {
            Fail(where, "groups are nested more than " + std::to_string(TiledMap::kMaxGroupDepth) + " deep");
        }
        std::vector<TiledMap::Layer> out;
        for (const json& node : list) {
            // Counts across the whole map, groups and their contents included, not per list.
            if (++layerCount_ > TiledMap::kMaxLayers) Fail("map", "has more than " + std::to_string(TiledMap::kMaxLayers) + " layers");
            if (!node.is_object()) Fail(where, "every layer must be an object");
            out.push_back(OneLayer(node, depth, offsetX, offsetY, visible, path));
        }
        return out;
    }

    TiledMap::Layer OneLayer(const json& node, int depth, double parentX, double parentY, bool parentVisible,
                             const std::string& parentPath) {
        using Kind = TiledMap::Layer::Kind;
        TiledMap::Layer layer;
        layer.name = String(node, "name", "layer");
        std::string where = "layer " + Quoted(layer.name);
        layer.id = Int(node, "id", where, 0, std::numeric_limits<int>::max(), 0);
        std::string type = String(node, "type", where);
        if (type == "tilelayer") layer.kind = Kind::Tiles;
        else if (type == "objectgroup") layer.kind = Kind::Objects;
        else if (type == "imagelayer") layer.kind = Kind::Image;
        else if (type == "group") layer.kind = Kind::Group;
        else Fail(where, "unknown layer type " + Quoted(type) + " (tilelayer, objectgroup, imagelayer or group)");
        layer.visible = Bool(node, "visible", where, true);
        layer.opacity = static_cast<float>(Number(node, "opacity", where, 1.0, 0.0, 1.0));
        double ox = Number(node, "offsetx", where, 0.0), oy = Number(node, "offsety", where, 0.0);
        // The layer's own shift only, with y negated: an offsety of 64 at 32 pixels per unit gives
        // -2. The shifts of the enclosing groups are added in origin, not here.
        layer.offset = {static_cast<float>(ox / map_.pixelsPerUnit), static_cast<float>(-oy / map_.pixelsPerUnit)};
        layer.properties = Properties(node, where);
        // The sums stay in pixels and in double until ToWorld converts them, so rounding to float
        // does not pile up through nested groups.
        double offsetX = parentX + ox, offsetY = parentY + oy;
        // layer.visible keeps the layer's own flag. The combined flag is only passed down, so an
        // object inside a hidden group is hidden even if its own layer is marked visible.
        bool visible = parentVisible && layer.visible;
        std::string path = parentPath.empty() ? layer.name : parentPath + "/" + layer.name;
        // With a map 320 pixels high and 32 pixels per unit, a layer without offsets has its
        // origin at (0, 10), the map's top left corner; a total offsety of 64 moves it to (0, 8).
        layer.origin = ToWorld(offsetX, offsetY);

        switch (layer.kind) {
            case Kind::Tiles: ReadTiles(node, layer, where); break;
            case Kind::Objects: {
                const json* objects = Member(node, "objects");
                // An object layer without a list is accepted as empty, and so is a group without
                // layers below.
                if (!objects) break;
                if (!objects->is_array()) Fail(where, "field \"objects\" must be a list");
                for (const json& o : *objects) {
                    if (++objectCount_ > TiledMap::kMaxObjects) {
                        Fail("map", "has more than " + std::to_string(TiledMap::kMaxObjects) + " objects");
                    }
                    layer.objects.push_back(OneObject(o, where, offsetX, offsetY, visible, path));
                }
                break;
            }
            case Kind::Image: layer.image = String(node, "image", where); break;
            case Kind::Group:
                if (const json* inner = Member(node, "layers")) {
                    layer.layers = Layers(*inner, where, depth + 1, offsetX, offsetY, visible, path);
                }
                break;
        }
        return layer;
    }

    void ReadTiles(const json& node, TiledMap::Layer& layer, const std::string& where) {
        if (Member(node, "chunks")) Fail(where, "holds chunks of an infinite map; untick \"Infinite\" in the map properties");
        layer.columns = Int(node, "width", where, 0, TiledMap::kMaxMapTiles, std::nullopt);
        layer.rows = Int(node, "height", where, 0, TiledMap::kMaxMapTiles, std::nullopt);
        std::size_t cells = static_cast<std::size_t>(layer.columns) * static_cast<std::size_t>(layer.rows);
        // Tested before the reserve below, so the width and height fields alone cannot ask for an
        // unlimited amount of memory.
        if (cells > TiledMap::kMaxLayerCells) {
            Fail(where, "has " + std::to_string(cells) + " cells, more than the " + std::to_string(TiledMap::kMaxLayerCells) + " allowed");
        }
        std::string compression = String(node, "compression", where);
        if (!compression.empty()) {
            Fail(where, "tile data compressed with " + compression +
                            " is not supported: set \"Tile Layer Format\" to CSV in the map properties");
        }
        std::string encoding = String(node, "encoding", where, "csv");
        const json* data = Member(node, "data");
        if (!data) Fail(where, "field \"data\" is missing");
        layer.tiles.reserve(cells);
        // A JSON list is read directly, whatever encoding says; the encoding matters only when
        // data is a string.
        if (data->is_array()) {
            if (data->size() != cells) {
                Fail(where, "field \"data\" has " + std::to_string(data->size()) + " cells, expected " + std::to_string(cells) +
                                " (width x height)");
            }
            for (const json& cell : *data) {
                // Negative numbers are stored as signed by the JSON library and so fail the first
                // test; the second keeps the id within 32 bits, all of which are stored unchanged.
                if (!cell.is_number_unsigned() || cell.get<std::uint64_t>() > 0xFFFFFFFFull) {
                    Fail(where, "field \"data\" must hold tile ids (whole numbers from 0)");
                }
                layer.tiles.push_back(static_cast<std::uint32_t>(cell.get<std::uint64_t>()));
            }
            return;
        }
        if (!data->is_string()) Fail(where, "field \"data\" must be a list of tile ids");
        const std::string& text = data->get_ref<const std::string&>();
        if (encoding == "csv") {
            std::size_t at = 0;
            // Each round reads one id and the comma after it. "1, 2," gives two ids, because a
            // comma at the very end just ends the loop, while "1,,2" fails since no number starts
            // at the second comma. An id above 32 bits fails in from_chars.
            while (at < text.size()) {
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
                if (at >= text.size()) break;
                std::uint32_t id = 0;
                auto result = std::from_chars(text.data() + at, text.data() + text.size(), id);
                if (result.ec != std::errc()) Fail(where, "field \"data\" is not a list of tile ids separated by commas");
                // Checked while reading, so text that is too long stops at the first extra cell
                // and the list does not outgrow the declared size.
                if (layer.tiles.size() >= cells) Fail(where, "field \"data\" has more cells than width x height");
                layer.tiles.push_back(id);
                at = static_cast<std::size_t>(result.ptr - text.data());
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
                if (at < text.size()) {
                    if (text[at] != ',') Fail(where, "field \"data\" is not a list of tile ids separated by commas");
                    ++at;
                }
            }
        } else if (encoding == "base64") {
            // Four bytes per cell take about 5.33 characters, so 6 per cell plus 16 leaves room
            // for padding and some whitespace. 100 cells need 536 characters and may have 616. The
            // test comes before decoding, so its buffer stays in proportion to the layer.
            if (text.size() > cells * 6 + 16) Fail(where, "field \"data\" is longer than width x height tiles");
            std::vector<unsigned char> bytes;
            if (!DecodeBase64(text, bytes)) Fail(where, "field \"data\" is not valid base64");
            if (bytes.size() != cells * 4) {
                Fail(where, "field \"data\" holds " + std::to_string(bytes.size() / 4) + " cells, expected " + std::to_string(cells));
            }
            for (std::size_t i = 0; i < cells; ++i) {
                const unsigned char* b = &bytes[i * 4];
                // Ids are stored with the lowest byte first and are put together by shifts, so the
                // result does not depend on the byte order of the machine. The bytes 1, 2, 0, 0
                // give 1 + 2 * 256 = 513.
                layer.tiles.push_back(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
            }
        } else {
            Fail(where, "unknown tile data encoding " + Quoted(encoding) + " (csv or base64)");
        }
        // Catches csv text with too few cells. After this, tiles holds exactly columns * rows
        // entries, row data included in the order of the file.
        if (layer.tiles.size() != cells) {
            Fail(where, "field \"data\" has " + std::to_string(layer.tiles.size()) + " cells, expected " + std::to_string(cells) +
                            " (width x height)");
        }
    }

    // ---- objects

    TiledMap::Object OneObject(const json& node, const std::string& layerWhere, double offsetX, double offsetY,
                               bool layerVisible, const std::string& path) {
        using Shape = TiledMap::Shape;
        if (!node.is_object()) Fail(layerWhere, "every object must be a JSON object");
        TiledMap::Object object;
        // Ids start at 1, which leaves 0 free to mean "no object" in properties.
        object.id = Int(node, "id", layerWhere + ": an object", 1, std::numeric_limits<int>::max(), std::nullopt);
        std::string where = "object " + std::to_string(object.id);
        if (!ids_.insert(object.id).second) Fail(where, "the id is used by another object too");
        if (Member(node, "template")) {
            Fail(where, "uses a Tiled object template (.tx), which levels do not read: detach it in Tiled "
                        "(right click, Detach Template)");
        }
        object.name = String(node, "name", where);
        // The class may stand in either field. Both may be present if they agree, and an empty one
        // counts as absent.
        std::string cls = String(node, "class", where), type = String(node, "type", where);
        if (!cls.empty() && !type.empty() && cls != type) {
            Fail(where, "has both class " + Quoted(cls) + " and type " + Quoted(type) + "; keep one");
        }
        object.className = cls.empty() ? type : cls;
        if (!object.className.empty()) where += " (" + object.className + ")";
        object.layerPath = path;
        // Combines the object's own flag with that of its layer and all groups around it, so a
        // reader need not walk up the layers.
        object.visible = layerVisible && Bool(node, "visible", where, true);

        double x = Number(node, "x", where, std::nullopt), y = Number(node, "y", where, std::nullopt);
        double w = Number(node, "width", where, 0.0, 0.0), h = Number(node, "height", where, 0.0, 0.0);
        double rotation = Number(node, "rotation", where, 0.0, -1e6, 1e6);

        int shapes = 0;
        // Records a shape and counts it. With several shapes present the last one marked would
        // win, so the count is checked afterwards; with none, the rectangle set below remains.
        auto mark = [&](bool present, Shape shape) {
            if (!present) return false;
            object.shape = shape;
            ++shapes;
            return true;
        };
        object.shape = Shape::Rectangle;
        // point and ellipse count only when true, whereas the other shapes count as soon as their
        // field exists.
        mark(Bool(node, "point", where, false), Shape::Point);
        mark(Bool(node, "ellipse", where, false), Shape::Ellipse);
        mark(Member(node, "polygon") != nullptr, Shape::Polygon);
        mark(Member(node, "polyline") != nullptr, Shape::Polyline);
        mark(Member(node, "text") != nullptr, Shape::Text);
        if (mark(Member(node, "gid") != nullptr, Shape::Tile)) {
            // Reached only when the field exists, which the const operator[] requires. The same
            // holds for node[key] below, as the shape is set from the presence of that field.
            const json& gid = node["gid"];
            if (!gid.is_number_unsigned() || gid.get<std::uint64_t>() > 0xFFFFFFFFull) {
                Fail(where, "field \"gid\" must be a tile id");
            }
            object.gid = static_cast<std::uint32_t>(gid.get<std::uint64_t>());
        }
        if (shapes > 1) Fail(where, "is more than one shape at once");

        if (object.shape == Shape::Polygon || object.shape == Shape::Polyline) {
            const char* key = object.shape == Shape::Polygon ? "polygon" : "polyline";
            const json& list = node[key];
            // A polygon needs three points to enclose an area, and a polyline two to form a line.
            std::size_t least = object.shape == Shape::Polygon ? 3 : 2;
            if (!list.is_array()) Fail(where, "field " + Quoted(key) + " must be a list of points");
            if (list.size() < least || list.size() > TiledMap::kMaxPoints) {
                Fail(where, std::string("a ") + key + " needs " + std::to_string(least) + " to " +
                                std::to_string(TiledMap::kMaxPoints) + " points, it has " + std::to_string(list.size()));
            }
            for (const json& p : list) {
                if (!p.is_object()) Fail(where, std::string("every point of the ") + key + " must be {\"x\", \"y\"}");
                double px = Number(p, "x", where, std::nullopt), py = Number(p, "y", where, std::nullopt);
                // x and px are each within the limit already, but their sum could reach twice
                // that.
                if (std::fabs(x + px) > TiledMap::kMaxCoordinate || std::fabs(y + py) > TiledMap::kMaxCoordinate) {
                    Fail(where, std::string("a point of the ") + key + " is out of range");
                }
                // Points stay relative to the object's position, scaled and with y turned round,
                // but not rotated; WorldPoints applies rotation and position.
                object.points.push_back({static_cast<float>(px / map_.pixelsPerUnit), static_cast<float>(-py / map_.pixelsPerUnit)});
            }
        }

        // Layer and group offsets are included here, so the position is final and must not be
        // shifted by the layer's origin again.
        object.position = ToWorld(x + offsetX, y + offsetY);
        object.size = {static_cast<float>(w / map_.pixelsPerUnit), static_cast<float>(h / map_.pixelsPerUnit)};
        // Tiled turns clockwise with y pointing down. With y pointing up the same turn is
        // negative: 90 in the file becomes -90 here.
        object.rotation = static_cast<float>(-rotation);
        object.properties = Properties(node, where);
        return object;
    }

    // Scales pixels to units and measures y from the bottom edge of the map. With a height of 320
    // pixels and 32 per unit, pixel (64, 96) becomes (2, 7).
    Vec2 ToWorld(double px, double py) const {
        return {static_cast<float>(px / map_.pixelsPerUnit), static_cast<float>((mapHeightPixels_ - py) / map_.pixelsPerUnit)};
    }

    // An "object" property must name an object the map has (0 means none).
    void CheckObjectReferences() const {
        auto check = [&](const std::vector<TiledMap::Property>& props, const std::string& where) {
            for (const TiledMap::Property& p : props) {
                if (p.type != TiledMap::Property::Type::Object || p.integer == 0) continue;
                if (!ids_.count(static_cast<int>(p.integer))) {
                    Fail((where == "map" ? "map property " : where + ": property ") + Quoted(p.name),
                         "refers to object " + std::to_string(p.integer) + ", which the map does not have");
                }
            }
        };
        check(map_.properties, "map");
        // Both lists include what lies inside groups, so properties at any depth are checked.
        for (const TiledMap::Layer* layer : map_.AllLayers()) check(layer->properties, "layer " + Quoted(layer->name));
        for (const TiledMap::Object* object : map_.Objects()) check(object->properties, "object " + std::to_string(object->id));
    }

    TiledMap& map_;
    std::string file_;
    double mapHeightPixels_ = 0.0;
    std::size_t layerCount_ = 0;
    std::size_t objectCount_ = 0;
    std::set<int> ids_;
};

const TiledMap::Property* FindIn(const std::vector<TiledMap::Property>& properties, std::string_view name) {
    for (const TiledMap::Property& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Adds pointers in the order of the file, going into a group when it is reached. They point into
// the given layers, so they become invalid once those vectors change or are destroyed.
void CollectObjects(const std::vector<TiledMap::Layer>& layers, std::vector<const TiledMap::Object*>& out) {
    for (const TiledMap::Layer& layer : layers) {
        for (const TiledMap::Object& o : layer.objects) out.push_back(&o);
        CollectObjects(layer.layers, out);
    }
}

void CollectLayers(const std::vector<TiledMap::Layer>& layers, std::vector<const TiledMap::Layer*>& out) {
    for (const TiledMap::Layer& layer : layers) {
        // The group is added before its contents, so a parent precedes its children in the result.
        out.push_back(&layer);
        CollectLayers(layer.layers, out);
    }
}

}  // namespace

std::string_view TiledMap::Property::TypeName(Type type) {
    switch (type) {
        case Type::String: return "string";
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::Bool: return "bool";
        case Type::Color: return "color";
        case Type::File: return "file";
        case Type::Object: return "object";
    }
    return "string";
}

// Gives the value as JSON text. Strings go through the library for quotes and escapes, and
// integers are written directly, without a detour through double that could round them.
std::string TiledMap::Property::ValueJson() const {
    switch (type) {
        case Type::String:
        case Type::File: return json(text).dump();
        case Type::Int:
        case Type::Object: return std::to_string(integer);
        case Type::Float: return json(number).dump();
        case Type::Bool: return boolean ? "true" : "false";
        // Four channels with alpha last, unlike the file's "#AARRGGBB": "#FFFF0000" comes out as
        // red 1, green 0, blue 0, alpha 1.
        case Type::Color: return json::array({color.r, color.g, color.b, color.a}).dump();
    }
    return "null";
}

const TiledMap::Property* TiledMap::Object::FindProperty(std::string_view name) const { return FindIn(properties, name); }
const TiledMap::Property* TiledMap::Layer::FindProperty(std::string_view name) const { return FindIn(properties, name); }
const TiledMap::Property* TiledMap::FindProperty(std::string_view name) const { return FindIn(properties, name); }

Vec2 TiledMap::Object::Center() const {
    switch (shape) {
        case Shape::Rectangle:
        case Shape::Ellipse:
        // Here position is the top left corner and the object turns about it, so the centre lies
        // right and down. At (3, 5) with size 2 by 1 it is (4, 4.5) unrotated, and (2.5, 4) at a
        // rotation of -90.
        case Shape::Text: return position + Rotate({size.x * 0.5f, -size.y * 0.5f}, rotation);
        // A tile object's position is its bottom left corner, so the centre lies upwards: the same
        // numbers give (4, 5.5).
        case Shape::Tile: return position + Rotate({size.x * 0.5f, size.y * 0.5f}, rotation);
        // These return the position itself; for a polygon or polyline that is the point its
        // coordinates are relative to, not the middle of its outline.
        case Shape::Point:
        case Shape::Polygon:
        case Shape::Polyline: break;
    }
    return position;
}

std::vector<Vec2> TiledMap::Object::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    // Rotation comes before the shift because points are relative to position; the other way round
    // they would turn about the world's origin.
    for (Vec2 p : points) out.push_back(position + Rotate(p, rotation));
    return out;
}

std::optional<TiledMap> TiledMap::Parse(std::string_view text, std::string_view fileName, std::string& error) {
    std::string file = fileName.empty() ? std::string("map") : std::string(fileName);
    // Refused before parsing, so the cost of building the tree is bounded. The shift by 20 turns
    // bytes into MiB for the message.
    if (text.size() > kMaxFileBytes) {
        error = file + ": the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return std::nullopt;
    }
    bool tooDeep = false;
    json root;
    try {
        // Called by the library during the parse. Once the limit is passed it keeps returning
        // false, which makes the library discard what it reads instead of building a deeper tree.
        json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
            if (depth > kMaxJsonDepth) tooDeep = true;
            return !tooDeep;
        };
        root = json::parse(text.begin(), text.end(), limitDepth);
    } catch (const json::exception& e) {
        error = OneLine(file + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
    // Must come before root is used: after a discard the parse ends without an exception, but root
    // no longer holds the file's content.
    if (tooDeep) {
        error = file + ": JSON nested more than " + std::to_string(kMaxJsonDepth) + " deep";
        return std::nullopt;
    }
    TiledMap map;
    map.fileName = file;
    try {
        Parser(map, file).ReadMap(root);
    } catch (const Failure& failure) {
        error = failure.message;
        return std::nullopt;
    } catch (const json::exception& e) {
        error = OneLine(file + ": " + e.what());
        return std::nullopt;
    }
    return map;
}

std::optional<TiledMap> TiledMap::Load(const Resources& resources, std::string_view path, std::string& error) {
    auto text = resources.ReadText(path);
    if (!text) {
        error = std::string(path) + ": no such level file under " + resources.root();
        return std::nullopt;
    }
    // The path doubles as the file name that starts each error message.
    return Parse(*text, path, error);
}

std::vector<const TiledMap::Object*> TiledMap::Objects() const {
    std::vector<const Object*> out;
    CollectObjects(layers, out);
    return out;
}

// Builds the full object list on every call and searches it in order, so callers with many lookups
// do better to keep the result of Objects(). Ids are unique in a parsed map, so the first match is
// the only one.
const TiledMap::Object* TiledMap::FindObject(int id) const {
    for (const Object* o : Objects()) {
        if (o->id == id) return o;
    }
    return nullptr;
}

std::vector<const TiledMap::Layer*> TiledMap::AllLayers() const {
    std::vector<const Layer*> out;
    CollectLayers(layers, out);
    return out;
}

// The same conversion as the parser's ToWorld, with the height worked out from the map's own
// fields, since the parser no longer exists at this point. Layer offsets are not applied.
Vec2 TiledMap::PixelToWorld(Vec2 pixel) const {
    double mapHeight = static_cast<double>(height) * tileHeight;
    return {static_cast<float>(pixel.x / pixelsPerUnit), static_cast<float>((mapHeight - pixel.y) / pixelsPerUnit)};
}

// With the default scale a tile is 1 unit high: 64 by 32 pixels gives (2, 1). A pixelsPerUnit of
// 64 makes the same tile (1, 0.5).
Vec2 TiledMap::TileSize() const {
    return {static_cast<float>(tileWidth) / pixelsPerUnit, static_cast<float>(tileHeight) / pixelsPerUnit};
}

}  // namespace sv
