#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "enemies/LevelBuildSite.h"
#include "enemies/ProgressBuilder.h"
#include "level/LevelFile.h"
#include "platform/Renderable.h"
#include "platform/TiledMap.h"

namespace sv {

class Component;
class Engine;
class GameObject;
class World;
class MovingStone;
struct StoneRoute;
class LevelSkin;

// What a level class makes of its shape.
enum class LevelRole {
    Solid,         // terrain the player stands on and bullets stop at
    OneWay,        // a platform held only from above
    Trigger,       // a tagged zone or marker
    Stone,         // a moving platform the player rides
    Boundary,      // the player's left and right stops
    Decoration,    // a drawn shape, nothing else
    SpawnPoint,    // where the player starts
    RespawnPoint,  // where the player comes back after a pit
    Path,          // a route a stone follows
    Note,          // the designer's own remark, ignored
    WayData,       // a way of the level's progress: numbers and links, nothing in the world
    Spawner,       // a wave spawner standing where its enemies appear
    ElevatorCar,   // the controller of an elevator section, where its car stands
    Prop,          // a picture standing in the level, nothing else
};

struct LevelClass {
    std::string_view name;
    std::string_view tag;
    LevelRole role;
};

// One build of one map (LevelFile's worker). Its parts live by what they build:
// LevelFile.cpp the run, the map's properties and the whole-level checks; LevelGeometry.cpp the
// tile layers, shapes, their looks and the moving stones; LevelObjects.cpp the placed objects,
// their classes and properties and the objects made from templates; the enemies' ProgressBuilder
// the ways, spawners and elevators.
class LevelBuilder final : public LevelBuildSite {
public:
    LevelBuilder(Engine& engine, const TiledMap& map);
    ~LevelBuilder() override;

    bool Run(LevelInfo& info);
    const std::string& error() const { return error_; }

    // What the progress part reaches through.
    Engine& engine() override { return engine_; }
    const TiledMap& map() const override { return map_; }
    GameObject* Root() override { return root_; }
    bool Fail(std::string message) override;
    bool ApplyProperty(const TiledMap::Object& o, const TiledMap::Property& p,
                       const std::vector<Component*>& components) override;

private:
    // The map and the level as a whole.
    bool ReadMapProperties(LevelInfo& info);
    bool CheckWhole(const LevelInfo& info);

    // Geometry and looks.
    bool BuildLayers();
    bool LayerShown(const TiledMap::Layer& target) const;
    template <class OnError>
    bool ReadDrawProperty(const TiledMap::Property& p, Color& color, int& sortingLayer, int& sortingOrder,
                          OnError onError);
    GameObject* BuildShape(const TiledMap::Object& o, const LevelClass& cls);
    void Draw(GameObject& g, const TiledMap::Object& o, Color color, int sortingLayer, int sortingOrder);
    void DrawPieces(GameObject& g, const std::vector<std::vector<Vec2>>& pieces, Color color, int sortingLayer,
                    int sortingOrder, const std::vector<std::vector<Vec2>>& tops = {}, const std::vector<Color>& topColors = {});
    // The looks of a shape the chapter's art dresses; false when it is left to Draw.
    bool Dress(GameObject& g, const TiledMap::Object& o, LevelRole role, std::string_view tag, bool colored);
    void DrawOutline(GameObject& g, const TiledMap::Object& o, Color color, int sortingLayer, int sortingOrder);
    bool ReadArt(const TiledMap::Object& o, std::string& art, Vec2& size);
    GameObject* BuildProp(const TiledMap::Object& o);
    void DressLevel();
    std::unique_ptr<StoneRoute> StoneRouteOf(const TiledMap::Object& o);
    void StartStones();

    // Placed objects and their properties.
    bool BuildObjects(LevelInfo& info);
    bool CheckProperties(const TiledMap::Object& o, const LevelClass& cls);
    bool BuildLevelClass(const TiledMap::Object& o, const LevelClass& cls, LevelInfo& info);
    bool BuildTemplated(const TiledMap::Object& o, LevelInfo& info);

    Engine& engine_;
    World& world_;
    const TiledMap& map_;
    std::string error_;
    GameObject* root_ = nullptr;
    GameObject* holder_ = nullptr;
    std::vector<GameObject*> templated_;
    std::vector<Ref<MovingStone>> stones_;
    int spawnId_ = 0;
    int firstPitId_ = 0;
    ProgressBuilder progress_;
    std::unique_ptr<LevelSkin> skin_;
    int chapter_ = 1;
};

}  // namespace sv
