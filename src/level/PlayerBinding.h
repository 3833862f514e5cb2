#pragma once

namespace sv {

// Connects a spawned character to the level controller: its controller answers the level's
// controls, and its hooks reach the controller's counters; its body gets the CheckPoint that meets
// the level's markers. Installed once at program start.
class PlayerBinding {
public:
    PlayerBinding() = delete;
    static void Install();
};

}  // namespace sv
