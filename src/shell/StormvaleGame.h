#pragma once
#include "platform/App.h"

namespace sv {

// What the program runs: the game's component types, its scenes and the first scene.
App::Game StormvaleGame();

}  // namespace sv
