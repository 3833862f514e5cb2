/*
 * Converts sorting layers between number and name for reflection, and supplies the fallback bounds
 * used for culling.
 */
#include "platform/Renderable.h"

#include <string>

#include "platform/GameObject.h"

namespace sv {

int SortingLayers::FromName(std::string_view name) {
    if (name == "Background") return kBackground;
    if (name == "Foreground") return kForeground;
    if (name == "Effects") return kEffects;
    return kDefault;
}

// In-between numbers take the nearest named layer below, except that anything from -19 to 19 is
// "Default". So 25 is written as "Foreground" and reads back as 20.
std::string_view SortingLayers::NameOf(int layer) {
    if (layer <= kBackground) return "Background";
    if (layer >= kEffects) return "Effects";
    if (layer >= kForeground) return "Foreground";
    return "Default";
}

void Renderable::WorldBounds(Vec2& min, Vec2& max) const {
    Vec2 p = transform().position();
    min = p - Vec2{0.5f, 0.5f};
    max = p + Vec2{0.5f, 0.5f};
}

void Renderable::ReflectSorting(FieldVisitor& v) {
    std::string layer(SortingLayers::NameOf(sortingLayer));
    v.Field("sortingLayer", layer);
    // Applied only on reading, so writing leaves an in-between number untouched.
    if (v.IsReading()) sortingLayer = SortingLayers::FromName(layer);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace sv
