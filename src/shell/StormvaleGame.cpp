#include "shell/StormvaleGame.h"

#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "shell/EngineCheck.h"

namespace sv {

App::Game StormvaleGame() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterEngineComponents(ComponentTypes::Global());
        EngineCheck::RegisterComponents();
    }
    App::Game game;
    // Until the game's own scenes exist, the check scene is where the program starts.
    game.firstScene = EngineCheck::kSceneName;
    game.registerScenes = [](Engine& engine) { engine.scenes().Register(EngineCheck::kSceneName, EngineCheck::Build); };
    return game;
}

}  // namespace sv
