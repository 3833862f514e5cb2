// An enemy reaching up into the level: the build must refuse it.
#include "level/PauseSettings.h"

int EnemiesUsesLevel() { return 0; }
