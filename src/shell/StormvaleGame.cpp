#include "shell/StormvaleGame.h"

#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "core/CoreComponents.h"
#include "shell/EngineCheck.h"
#include "shell/EngineDemo.h"
#include "shell/InitScene.h"

namespace sv {

App::Game StormvaleGame() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterEngineComponents(ComponentTypes::Global());
        CoreComponents::Register(ComponentTypes::Global());
        EngineCheck::RegisterComponents();
        EngineDemo::RegisterComponents();
    }
    App::Game game;
    game.firstScene = InitScene::kSceneName;
    game.registerScenes = [](Engine& engine) {
        engine.scenes().Register(InitScene::kSceneName, InitScene::Build);
        engine.scenes().Register(EngineCheck::kSceneName, EngineCheck::Build);
        engine.scenes().Register(EngineDemo::kSceneName, EngineDemo::Build);
    };
    return game;
}

}  // namespace sv
