#include "shell/InitScene.h"

#include "core/LoadDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/AudioClips.h"
#include "shell/Notification.h"

namespace sv {

// Until the title and home screens exist, a new player lands on the practice range.
const char* InitScene::NextScene() { return "Sandbox"; }

void InitScene::Build(Engine& engine) {
    World& world = engine.world();
    GameObject& managers = world.CreateObject("PersistentManagers");
    world.DontDestroyOnLoad(managers);
    managers.AddComponent<LoadDataManager>();
    managers.AddComponent<AudioClips>();
    Notification::Create(engine);
    engine.scenes().Load(NextScene());
}

}  // namespace sv
