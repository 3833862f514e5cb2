/*
 * Adds the component classes of the level HUD, and the MoveCamera, to the ComponentTypes table it
 * is given. It only registers the types and creates no component.
 */
#include "level/HudComponents.h"

#include "level/DialogVictory.h"
#include "level/HealthBarManager.h"
#include "level/LevelHudMoveButtons.h"
#include "level/LevelHudPuppet.h"
#include "level/LevelToast.h"
#include "level/LevelTutorial.h"
#include "level/MoveCamera.h"
#include "level/TimeManager.h"
#include "level/TutorialMarker.h"
#include "level/UIGameScreenManager.h"
#include "platform/ComponentTypes.h"

namespace sv {

// A new HUD component needs its header included above and its own Register line here.
void RegisterHudComponents(ComponentTypes& types) {
    types.Register<UIGameScreenManager>();
    types.Register<DialogVictory>();
    types.Register<TimeManager>();
    types.Register<HealthBarManager>();
    types.Register<LevelHudPuppet>();
    types.Register<LevelHudMoveButtons>();
    types.Register<LevelToast>();
    types.Register<LevelTutorial>();
    types.Register<TutorialMarker>();
    // Bosses: the scrolling anchor of the hell howler's chase.
    types.Register<MoveCamera>();
}

}  // namespace sv
