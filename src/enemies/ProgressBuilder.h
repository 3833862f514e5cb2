#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlacedObject.h"
#include "enemies/LevelBuildSite.h"
#include "enemies/LevelProgressParts.h"
#include "enemies/SpawEnemy.h"
#include "platform/Handle.h"
#include "platform/TiledMap.h"

namespace sv {

class Elevator;
class World;

// The level builder's part that makes what the enemies' side owns: the ways and their wave
// spawners with their turns, the progress markers' components (exit doors, side waves, way
// arrows, camera locks, power items, way decorations) and the elevator sections. It reads each
// object as the builder meets it, then links everything once the whole map is built and checks
// that every way can end.
class ProgressBuilder {
public:
    explicit ProgressBuilder(LevelBuildSite& site);

    // Turn properties of a spawner: "turn3" (its entries), "turn3Start", "turn3Delay", "turn3End".
    struct TurnProperty {
        int turn = 0;
        std::string_view field;  // "", "Start", "Delay" or "End"
    };
    static std::optional<TurnProperty> ReadTurnProperty(std::string_view name);
    // Each answers false (or null) once it has refused the file through the site.
    bool ReadWay(const TiledMap::Object& o);
    GameObject* BuildSpawner(const TiledMap::Object& o);
    GameObject* BuildElevator(const TiledMap::Object& o);
    bool AddProgressParts(const TiledMap::Object& o, GameObject& g);
    bool LinkProgress(const std::vector<PlacedObject>& placed, float cameraBottom, float cameraTop,
                      LevelProgressParts& info);
    void MakeElevatorTweens();

private:
    struct WayRecord {
        const TiledMap::Object* object = nullptr;
        int number = 0;
        bool last = false;
        int direction = 0;
        int boundary = 0;  // object id, 0 for none
    };
    struct SpawnerRecord {
        const TiledMap::Object* object = nullptr;
        Ref<SpawEnemy> spawner;
        int way = 0;
        int wave = 1;
        int subWay = 0;  // object id of its side-wave marker
    };
    struct ElevatorPart {
        const TiledMap::Object* object = nullptr;
        ObjectHandle built;
    };
    struct DoorTween {
        ObjectHandle door;
        std::string group;
        Vec2 open;
        float seconds = 0.6f;
    };
    struct GearTween {
        ObjectHandle gear;
        float degreesPerSecond = 180.0f;
    };

    static ObjectHandle BuiltOf(const std::vector<PlacedObject>& placed, int id);
    bool FailAt(const TiledMap::Object& o, const std::string& what) { return site_.FailAt(o, what); }
    bool FailProperty(const TiledMap::Object& o, std::string_view property, const std::string& what) {
        return site_.FailProperty(o, property, what);
    }
    const TiledMap::Property* Prop(const TiledMap::Object& o, std::string_view name) const;
    float NumberProp(const TiledMap::Object& o, std::string_view name, float fallback) const;
    bool FlagProp(const TiledMap::Object& o, std::string_view name, bool fallback) const;
    int RefProp(const TiledMap::Object& o, std::string_view name) const;
    const TiledMap::Object* Referred(const TiledMap::Object& o, std::string_view property,
                                     std::initializer_list<std::string_view> classes);
    bool ParseEntry(const TiledMap::Object& o, std::string_view property, std::size_t index, std::string_view text,
                    EnemySpaw& entry);
    bool ParseTurns(const TiledMap::Object& o, std::vector<Turn>& turns);
    bool AddPowerItemSpawner(const TiledMap::Object& o, GameObject& g);
    bool LinkElevators(const std::vector<PlacedObject>& placed);
    const TiledMap::Object* ElevatorObjectOf(const Elevator& car) const;

    LevelBuildSite& site_;
    Engine& engine_;
    World& world_;
    const TiledMap& map_;
    std::vector<WayRecord> ways_;
    std::vector<SpawnerRecord> spawners_;
    std::vector<ElevatorPart> elevators_;
    std::vector<ElevatorPart> shafts_;
    std::vector<ElevatorPart> elevatorStarts_;
    std::vector<ElevatorPart> locks_;
    std::vector<ElevatorPart> decorations_;
    std::vector<ObjectHandle> doors_;
    std::vector<Ref<SpawnItemPowerUp>> powerItemSpawners_;
    std::vector<DoorTween> doorTweens_;
    std::vector<GearTween> gearTweens_;
};

}  // namespace sv
