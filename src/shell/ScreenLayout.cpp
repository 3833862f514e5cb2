/*
 * Builds scenes from lists of layouts, and switches objects off after a real-time delay.
 */
#include "shell/ScreenLayout.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UILayouts.h"

namespace sv {

SceneManager::Builder ScreenLayout::SceneOf(std::vector<std::string> layouts) {
    return [layouts](Engine& engine) {
        for (const std::string& layout : layouts) {
            // A layout that cannot be built ends the building there; the later ones are not tried.
            if (!engine.layouts().Instantiate(layout)) return;
        }
    };
}

Routine ScreenLayout::HideAfter(World& world, std::string name, float delay) {
    co_await WaitRealSeconds(delay);
    if (GameObject* o = world.FindIncludingInactive(name)) o->SetActive(false);
}

}  // namespace sv
