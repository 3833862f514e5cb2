#pragma once
#include <string>
#include <string_view>

#include "platform/Vec2.h"

namespace sv {

class GameObject;

// Enemy templates name their parts (health bar, markers, muzzle, contact box) by child path;
// these resolve the names and do the few things every enemy does with them.
class EnemyParts {
public:
    EnemyParts() = delete;

    // The child at the path ("HealthBG/HealthBar"); null for an empty path or a missing child.
    static GameObject* Find(const GameObject& owner, const std::string& path);
    // Switches the part on or off; a missing part is skipped.
    static void Show(GameObject* part, bool shown);
    // Scales a bar in x to the share left, 0..1 (the bar's picture grows from its origin).
    static void SetBarFill(GameObject* bar, float fraction);
    // The nearest ancestor with that name, or the direct parent when the name is empty.
    static GameObject* Ancestor(const GameObject& owner, std::string_view name);
};

}  // namespace sv
