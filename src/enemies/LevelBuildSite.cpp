/*
 * Words the refusals and labels shared by the parts of the level build. FailAt and FailProperty
 * put the object's label in front of the reason and pass on Fail's false, so a caller can refuse
 * and return in one statement.
 */
#include "enemies/LevelBuildSite.h"

#include "core/MapText.h"

namespace sv {

using Shape = TiledMap::Shape;

bool LevelBuildSite::FailAt(const TiledMap::Object& o, const std::string& what) { return Fail(At(o) + ": " + what); }

bool LevelBuildSite::FailProperty(const TiledMap::Object& o, std::string_view property, const std::string& what) {
    return Fail(At(o) + ": property " + MapText::Quoted(property) + ": " + what);
}

std::string LevelBuildSite::At(const TiledMap::Object& o) {
    return "object " + std::to_string(o.id) + (o.className.empty() ? std::string() : " (" + o.className + ")");
}

Vec2 LevelBuildSite::PlaceOf(const TiledMap::Object& o) {
    return o.shape == Shape::Polygon || o.shape == Shape::Polyline || o.shape == Shape::Point ? o.position : o.Center();
}

// An unnamed object of class Ground with id 12 becomes "Ground 12".
std::string LevelBuildSite::NameOf(const TiledMap::Object& o) {
    return o.name.empty() ? o.className + " " + std::to_string(o.id) : o.name;
}

}  // namespace sv
