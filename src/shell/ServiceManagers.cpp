#include "shell/ServiceManagers.h"
#include "shell/ServiceTestScreens.h"

#include "economy/InAppManager.h"
#include "economy/ProductGrants.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/BeaconManager.h"
#include "services/LocalStore.h"
#include "services/ServiceSettings.h"
#include "services/ServiceStandIns.h"
#include "services/SocialManager.h"

namespace sv {

std::string ServiceManagers::Create(Engine& engine) {
    World& world = engine.world();
    if (world.FindObjectOfType<ServiceStandIns>()) return {};
    ServicesScript script;
    if (!engine.options().servicesFile.empty()) {
        std::string error;
        auto read = ServicesScript::Load(engine.options().servicesFile, error);
        if (!read) return error;
        script = *read;
    }
    std::string problem;
    ServiceSettings settings = ServiceSettings::Load(engine.resources(), engine.options().dataDir, problem);
    if (!problem.empty()) Log::Error("services: " + problem);

    GameObject& holder = world.CreateObject("ServiceManagers");
    world.DontDestroyOnLoad(holder);
    auto& standIns = holder.AddComponent<ServiceStandIns>();
    standIns.Open(engine, script);
    // The stand-in store signs with a key of its own making; a real store's key is a setting.
    if (settings.storePublicKey.empty()) settings.storePublicKey = standIns.store()->PublicKey();

    auto& screens = holder.AddComponent<ServiceTestScreens>();
    screens.Open(engine, !engine.options().headless);
    standIns.SetScreens(&screens);

    // The grants come with the purchase manager, so a run started in any scene can be paid.
    if (!world.FindObjectOfType<ProductGrants>()) holder.AddComponent<ProductGrants>();
    holder.AddComponent<InAppManager>().Configure(settings);
    holder.AddComponent<AdManager>().Configure(settings);
    holder.AddComponent<SocialManager>().Configure(settings);
    holder.AddComponent<BeaconManager>().Configure(settings);
    return {};
}

}  // namespace sv
