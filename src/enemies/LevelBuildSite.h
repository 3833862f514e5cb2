#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/TiledMap.h"
#include "platform/Vec2.h"

namespace sv {

class Component;
class Engine;
class GameObject;

// What a part of the level builder needs from the whole: the engine and the map being built, the
// switched-off parent everything is built under, the one refusal a bad file ends in, and how a
// map property sets a component's field. The level builder implements it; the enemies' side of
// the build (ways, spawners, elevators) works through it.
class LevelBuildSite {
public:
    virtual ~LevelBuildSite() = default;

    virtual Engine& engine() = 0;
    virtual const TiledMap& map() const = 0;
    virtual GameObject* Root() = 0;
    // Records why the file is refused; always false.
    virtual bool Fail(std::string message) = 0;
    virtual bool ApplyProperty(const TiledMap::Object& o, const TiledMap::Property& p,
                               const std::vector<Component*>& components) = 0;

    bool FailAt(const TiledMap::Object& o, const std::string& what);
    bool FailProperty(const TiledMap::Object& o, std::string_view property, const std::string& what);

    // "object 12 (Ground)".
    static std::string At(const TiledMap::Object& o);
    // Where an object stands: a point's, a line's or a polygon's origin, else its centre.
    static Vec2 PlaceOf(const TiledMap::Object& o);
    // Its name in the map, or its class and id.
    static std::string NameOf(const TiledMap::Object& o);
};

}  // namespace sv
