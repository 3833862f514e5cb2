#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace sv {

class Resources;

// A map in the Tiled editor's JSON format (.tmj), orthogonal and finite, as Tiled 1.8 saves it.
// Reading is strict and bounded: the file is outside input, so every size, count and nesting
// depth has a ceiling, and a value of the wrong kind is an error naming the file, the layer or
// object id, and the property.
//
// Units. Tiled measures in pixels with y pointing down from the map's top-left corner; the world
// measures in units with y pointing up. One unit is `pixelsPerUnit` pixels: the map property
// "pixelsPerUnit" (int or float) when present, else the map's tile height, else 32. The map's
// bottom-left corner is the world origin:
//     world.x = pixel.x / pixelsPerUnit
//     world.y = (map height in pixels - pixel.y) / pixelsPerUnit
// where the map height in pixels is height x tileheight. Layer offsets (offsetx / offsety,
// added up through groups) are applied to the objects and tiles they hold. Tiled's rotations are
// clockwise on screen; here they are counter-clockwise degrees, so the sign is flipped.
class TiledMap {
public:
    // Ceilings against hostile files.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr int kMaxJsonDepth = 64;
    static constexpr int kMaxGroupDepth = 8;
    static constexpr int kMaxMapTiles = 100000;           // width or height, in tiles
    static constexpr std::size_t kMaxLayerCells = 4u << 20;  // cells of one tile layer
    static constexpr std::size_t kMaxLayers = 1024;
    static constexpr std::size_t kMaxObjects = 65536;
    static constexpr std::size_t kMaxPoints = 64;         // of one polygon or polyline
    static constexpr std::size_t kMaxProperties = 256;    // on one map, layer or object
    static constexpr std::size_t kMaxTextBytes = 65536;   // of one name or string value
    static constexpr double kMaxCoordinate = 1e7;         // pixels, either sign

    struct Property {
        enum class Type { String, Int, Float, Bool, Color, File, Object };

        std::string name;
        Type type = Type::String;
        std::string text;        // String, File
        std::int64_t integer = 0;  // Int; Object (the id of the object referred to, 0 for none)
        double number = 0.0;     // Float; Int too, as a number
        bool boolean = false;    // Bool
        Color color{};           // Color ("#AARRGGBB" or "#RRGGBB" in the file)

        // "string", "int", "float", "bool", "color", "file", "object".
        static std::string_view TypeName(Type type);
        // Int and Float.
        bool IsNumber() const { return type == Type::Int || type == Type::Float; }
        // The value as a JSON value: a quoted string, a number, true/false, [r, g, b, a], or the
        // referred object's id.
        std::string ValueJson() const;
    };

    enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

    struct Object {
        int id = 0;
        std::string name;
        std::string className;  // "class", or "type" as Tiled 1.8 calls it
        Shape shape = Shape::Rectangle;
        // World units. `position` is Tiled's anchor: the top-left corner of a rectangle, ellipse
        // or text, the bottom-left corner of a tile object, the point itself, or the origin the
        // points of a polygon or polyline are relative to. Rotation turns about that anchor.
        Vec2 position;
        Vec2 size;                 // width and height
        float rotation = 0.0f;     // degrees, counter-clockwise
        std::vector<Vec2> points;  // polygon or polyline, relative to `position`, before rotation
        std::uint32_t gid = 0;     // tile objects: the global tile id, flip bits included
        // False when the object or any layer holding it is hidden in the editor.
        bool visible = true;
        std::string layerPath;     // "Group/Layer" names of the layers holding it
        std::vector<Property> properties;

        const Property* FindProperty(std::string_view name) const;
        // The middle of a rectangle, ellipse, text or tile (turned with the object), else `position`.
        Vec2 Center() const;
        // A polygon's or polyline's points in world units, rotation applied.
        std::vector<Vec2> WorldPoints() const;
    };

    struct Layer {
        enum class Kind { Tiles, Objects, Image, Group };

        int id = 0;
        std::string name;
        Kind kind = Kind::Objects;
        bool visible = true;  // this layer's own flag
        float opacity = 1.0f;
        Vec2 offset;          // world units, this layer's own offset
        std::vector<Property> properties;
        // Tiles: `columns` x `rows` global tile ids, row by row from the top; 0 is an empty cell.
        int columns = 0;
        int rows = 0;
        std::vector<std::uint32_t> tiles;
        // World position of the top-left corner of cell (0, 0), all offsets applied.
        Vec2 origin;
        std::vector<Object> objects;
        std::string image;    // Image: the picture's path as the file gives it
        std::vector<Layer> layers;  // Group

        const Property* FindProperty(std::string_view name) const;
    };

    // Parses map text; `fileName` names the file in errors. On failure returns nothing and
    // `error` holds one line.
    static std::optional<TiledMap> Parse(std::string_view text, std::string_view fileName, std::string& error);
    // Reads a resource such as "Levels/sandbox.tmj" and parses it.
    static std::optional<TiledMap> Load(const Resources& resources, std::string_view path, std::string& error);

    const Property* FindProperty(std::string_view name) const;
    // Every object of every object layer, in file order, groups walked depth first.
    std::vector<const Object*> Objects() const;
    const Object* FindObject(int id) const;
    // Every layer, groups walked depth first (a group comes before the layers it holds).
    std::vector<const Layer*> AllLayers() const;

    Vec2 PixelToWorld(Vec2 pixel) const;
    // One tile's size in world units.
    Vec2 TileSize() const;

    std::string fileName;
    int width = 0;       // tiles
    int height = 0;      // tiles
    int tileWidth = 32;  // pixels
    int tileHeight = 32;
    float pixelsPerUnit = 32.0f;
    std::vector<Property> properties;
    std::vector<Layer> layers;
};

}  // namespace sv
