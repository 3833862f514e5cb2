/*
 * Finds an enemy's parts by path or ancestor name and switches or scales them, letting callers
 * pass a missing part straight on.
 */
#include "enemies/EnemyParts.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace sv {

GameObject* EnemyParts::Find(const GameObject& owner, const std::string& path) {
    if (path.empty()) return nullptr;
    return owner.FindChild(path);
}

void EnemyParts::Show(GameObject* part, bool shown) {
    // A part already in the wanted state is left alone, so repeated calls cause no further
    // SetActive.
    if (part && part->activeSelf() != shown) part->SetActive(shown);
}

void EnemyParts::SetBarFill(GameObject* bar, float fraction) {
    if (!bar) return;
    Vec2 scale = bar->transform().localScale();
    scale.x = std::clamp(fraction, 0.0f, 1.0f);
    bar->transform().SetLocalScale(scale);
}

GameObject* EnemyParts::Ancestor(const GameObject& owner, std::string_view name) {
    // The search starts at the parent, so the owner never matches itself.
    GameObject* o = owner.parent();
    if (name.empty()) return o;
    for (; o; o = o->parent()) {
        if (o->name() == name) return o;
    }
    return nullptr;
}

}  // namespace sv
