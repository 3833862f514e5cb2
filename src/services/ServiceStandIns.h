#pragma once
#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "services/StandInScript.h"

namespace sv {

class Engine;
class LocalAdNetwork;
class LocalAnalytics;
class LocalAttribution;
class LocalPush;
class LocalSecondAdNetwork;
class LocalSocial;
class LocalStore;
class StandInScreens;

// The local stand-ins for every outside service, kept for the whole program and registered
// by the client interfaces the game's managers use, so a real client later replaces one of
// them and nothing else. Each frame it lets their due answers go to the game thread's queue.
class ServiceStandIns : public Component {
public:
    ServiceStandIns();
    ~ServiceStandIns() override;

    std::string_view TypeName() const override { return "ServiceStandIns"; }
    // Makes the stand-ins with this run's script and registers them; once, before any manager starts.
    void Open(Engine& engine, const ServicesScript& script);
    void OnDestroy() override;
    // In a window, where the test screens are drawn.
    void SetScreens(StandInScreens* screens);

    LocalStore* store() { return store_.get(); }
    LocalAdNetwork* ads() { return ads_.get(); }
    LocalSecondAdNetwork* secondAds() { return secondAds_.get(); }
    LocalAnalytics* analytics() { return analytics_.get(); }
    LocalPush* push() { return push_.get(); }
    LocalAttribution* attribution() { return attribution_.get(); }
    LocalSocial* social() { return social_.get(); }

private:
    void Update() override;

    std::unique_ptr<LocalStore> store_;
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<LocalSecondAdNetwork> secondAds_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalPush> push_;
    std::unique_ptr<LocalAttribution> attribution_;
    std::unique_ptr<LocalSocial> social_;
    std::uint64_t sceneLoads_ = 0;
    bool registered_ = false;
};

}  // namespace sv
