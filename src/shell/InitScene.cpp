#include "shell/InitScene.h"

#include "core/LoadDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/EngineCheck.h"

namespace sv {

const char* InitScene::NextScene() { return EngineCheck::kSceneName; }

void InitScene::Build(Engine& engine) {
    World& world = engine.world();
    GameObject& managers = world.CreateObject("PersistentManagers");
    world.DontDestroyOnLoad(managers);
    managers.AddComponent<LoadDataManager>();
    engine.scenes().Load(NextScene());
}

}  // namespace sv
