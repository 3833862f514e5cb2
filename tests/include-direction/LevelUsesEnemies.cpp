// The level reaching down into the enemies: allowed, and it must build (this is the control that
// shows a refusal is about the direction, not a broken probe).
#include "enemies/WayHud.h"
#include "level/PauseSettings.h"

int LevelUsesEnemies() { return 0; }
