#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlacedObject.h"
#include "enemies/LevelProgressParts.h"
#include "platform/Handle.h"
#include "platform/TiledMap.h"
#include "platform/Vec2.h"

namespace sv {

class Engine;

// What the level controller learns from a built level: where it belongs, its music, the
// camera's limits, where the player starts and comes back after a pit, what was placed, and
// (from its progress parts) the ways, the way decorations, the exit doors and the power items.
struct LevelInfo : LevelProgressParts {
    // One object of the map that built something or marks a place.
    using Placed = PlacedObject;

    std::string file;
    // The map property "scene": a build index, or a scene name (the other stays unset).
    int sceneIndex = -1;
    std::string sceneName;
    std::string music;  // clip name
    float cameraLeft = 0.0f;
    float cameraRight = 0.0f;
    float cameraBottom = 0.0f;
    float cameraTop = 0.0f;
    Vec2 spawnPoint;
    std::vector<Vec2> respawnPoints;  // in map order
    ObjectHandle root;                // "Level", the parent of every shape the file built
    std::vector<Placed> objects;      // in map order

    const Placed* Find(int id) const {
        for (const Placed& p : objects) {
            if (p.id == id) return &p;
        }
        return nullptr;
    }
    std::vector<const Placed*> WithClass(std::string_view className) const {
        std::vector<const Placed*> out;
        for (const Placed& p : objects) {
            if (p.className == className) out.push_back(&p);
        }
        return out;
    }
};

// Builds a level from a Tiled map (Resources/Levels/README.md is the designer's side of this):
// shapes whose class is a level class become tagged colliders on the layers of LevelLayers,
// drawn with shapes; objects whose class names an object template are made from
// Resources/Templates/<class>.json with their custom properties setting template fields.
//
// The level's progress is built too: ways, wave spawners and their turns, the markers' parts,
// camera locks and elevator sections, checked as a whole (a way that could never end is refused).
//
// All or nothing: the whole file is checked while it is built out of sight, and a bad file
// leaves nothing in the world and returns one line naming the file, the object id and the
// property. Moving stones start moving when the level is built.
class LevelFile {
public:
    LevelFile() = delete;

    // "sandbox" reads Levels/sandbox.tmj; a path with a folder or the .tmj extension is read as it is.
    static std::optional<LevelInfo> Load(Engine& engine, std::string_view nameOrPath, std::string& error);
    static std::optional<LevelInfo> Build(Engine& engine, const TiledMap& map, std::string& error);

    // The resource path Load reads for a level name.
    static std::string PathFor(std::string_view nameOrPath);
};

}  // namespace sv
