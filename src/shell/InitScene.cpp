#include "shell/InitScene.h"

#include "core/LoadDataManager.h"
#include "economy/ProductGrants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/AudioClips.h"
#include "shell/Notification.h"
#include "shell/ServiceManagers.h"
#include "shell/StoryManager.h"

namespace sv {

// The story decides for itself whether it is due; after the first launch it hands straight on
// to the title.
const char* InitScene::NextScene() { return StoryManager::kSceneName; }

void InitScene::Build(Engine& engine) {
    World& world = engine.world();
    GameObject& managers = world.CreateObject("PersistentManagers");
    world.DontDestroyOnLoad(managers);
    managers.AddComponent<LoadDataManager>();
    managers.AddComponent<AudioClips>();
    // Store purchases are granted in whichever scene they arrive (made earlier, with the
    // purchase manager, when the run started elsewhere).
    if (!world.FindObjectOfType<ProductGrants>()) managers.AddComponent<ProductGrants>();
    Notification::Create(engine);
    // Purchases, ads, analytics, attribution and the social network (made earlier when the run
    // started elsewhere).
    ServiceManagers::Create(engine);
    engine.scenes().Load(NextScene());
}

}  // namespace sv
