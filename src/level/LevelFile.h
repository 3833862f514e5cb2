#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/Way.h"
#include "platform/Handle.h"
#include "platform/TiledMap.h"
#include "platform/Vec2.h"

namespace sv {

class Engine;
class SpawnItemPowerUp;

// What the level controller learns from a built level: where it belongs, its music, the
// camera's limits, where the player starts and comes back after a pit, and what was placed.
struct LevelInfo {
    // One object of the map that built something or marks a place.
    struct Placed {
        int id = 0;              // the object's id in Tiled
        std::string className;
        std::string name;        // the scene object's name
        Vec2 position;           // world units: the centre of a rectangle, the point, a polygon's origin
        ObjectHandle object;     // the scene object built for it; empty for points and paths
        std::vector<TiledMap::Property> properties;
    };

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

    // The level's progress, for its way controller: the ways in number order (way 1 first),
    // the decorations shown as ways end (index = way number; empty where none), the exit doors,
    // and the power-item spawners on the power markers.
    std::vector<Way> ways;
    std::vector<ObjectHandle> decorWays;
    std::vector<ObjectHandle> doors;
    std::vector<Ref<SpawnItemPowerUp>> powerItemSpawners;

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
