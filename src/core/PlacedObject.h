#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/TiledMap.h"
#include "platform/Vec2.h"

namespace sv {

// One object of a level map that built something or marks a place, as the level builder and
// the parts of the level it links (ways, spawners, elevators) both read it.
struct PlacedObject {
    int id = 0;              // the object's id in Tiled
    std::string className;
    std::string name;        // the scene object's name
    Vec2 position;           // world units: the centre of a rectangle, the point, a polygon's origin
    ObjectHandle object;     // the scene object built for it; empty for points and paths
    std::vector<TiledMap::Property> properties;
};

}  // namespace sv
