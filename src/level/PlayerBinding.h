#pragma once

namespace sv {

class GameObject;
class GameScreenManager;

// Connects a spawned character to the level controller: its controller answers the level's
// controls; its body gets the CheckPoint that meets the level's markers.
class PlayerBinding {
public:
    PlayerBinding() = delete;
    static void Bind(GameScreenManager& level, GameObject& player);
};

}  // namespace sv
