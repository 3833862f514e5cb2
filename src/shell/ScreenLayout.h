#pragma once
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/SceneManager.h"

namespace sv {

class World;

// Scenes that are one screen laid out in Resources/UI, and the small helpers their managers share.
class ScreenLayout {
public:
    ScreenLayout() = delete;

    // A scene made of these layouts, UI/<name>.json, built in order (their managers are in
    // them, and a later one's buttons may call an earlier one's operations).
    static SceneManager::Builder SceneOf(std::vector<std::string> layouts);
    // Switches the named object off after `delay` real seconds: a panel stays up while its
    // closing motion plays, which runs on real time too.
    static Routine HideAfter(World& world, std::string name, float delay);
};

}  // namespace sv
