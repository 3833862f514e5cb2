#pragma once
// One start of the game's purchase side on its own: a world with the purchase manager, the
// stand-in store (on a data folder or in memory) and a grants double that pays gems into the
// save, all on an injected clock. `Pump` lets store answers arrive as frames would.
#include <memory>
#include <string>
#include <vector>

#include "StandInTestSupport.h"
#include "economy/InAppManager.h"
#include "economy/PurchaseGrants.h"
#include "platform/CallbackQueue.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/SaveFiles.h"
#include "platform/World.h"
#include "services/LocalStore.h"
#include "services/ServiceSettings.h"

namespace sv::testing_support {

// Pays what the shop would in gems (position 3: 550), a one-time product's flag, and notes
// every call; `pending` answers as a shop that cannot grant yet.
struct GemGrants : PurchaseGrants {
    struct Call {
        int position;
        bool redelivered;
    };
    std::vector<Call> calls;
    std::vector<int> shown;
    bool pending = false;
    std::function<void()> afterCommit;  // runs where the store is not told "complete" yet

    Result Grant(int position, bool redelivered) override {
        calls.push_back({position, redelivered});
        if (pending) return Result::Pending;
        PreferenceStore& p = *PreferenceStore::Active();
        if (position == 0) {
            p.SetInt("RemoveAds", 1);
            return redelivered ? Result::EntitlementRestored : Result::Granted;
        }
        if (redelivered && position >= 6 && position <= 8) return Result::EntitlementRestored;
        static const int gems[] = {0, 0, 200, 550, 1200, 2600, 0, 0, 0, 0};
        p.SetInt("TotalGem", p.GetInt("TotalGem") + gems[position]);
        if (position >= 6 && position <= 8) p.SetInt("TotalCoin", p.GetInt("TotalCoin") + 1000);
        return Result::Granted;
    }
    void ShowGranted(int position, Result) override {
        shown.push_back(position);
        if (afterCommit) afterCommit();
    }
};

inline ServiceSettings ShippedSettings() {
    Resources resources(STORMVALE_RESOURCES);
    std::string error;
    ServiceSettings s = ServiceSettings::Load(resources, "", error);
    EXPECT_EQ(error, "");
    return s;
}

struct PurchaseRig {
    explicit PurchaseRig(const std::string& dataDir = {}, StandInScript script = {})
        : store(dataDir.empty() ? std::make_unique<PreferenceStore>() : std::make_unique<PreferenceStore>(dataDir)),
          files(dataDir) {
        PreferenceStore::SetActive(store.get());
        clock.StartAt(*Clock::ParseIso("2027-01-05T10:00:00"));
        Clock::SetActive(&clock);
        shop = std::make_unique<LocalStore>(std::move(script), clock, queue, files);
        world.services().Register<StoreClient>(*shop);
        world.services().Register<PurchaseGrants>(grants);
        GameObject& o = world.CreateObject("Purchases");
        manager = &o.AddComponent<InAppManager>();
        manager->SetRecordFiles(&files);
        ServiceSettings settings = ShippedSettings();
        settings.storePublicKey = shop->PublicKey();
        manager->Configure(settings);
    }
    ~PurchaseRig() {
        RemoveManager(world, manager);
        Clock::SetActive(nullptr);
        PreferenceStore::SetActive(nullptr);
    }
    // Real seconds of frames: the store's answers come, the world steps.
    void Pump(double seconds = 1.0) { PumpFrames(seconds, clock, queue, world, {shop.get()}); }
    // Started and the store ready.
    void Ready() {
        Pump(0.1);
        Pump(1.0);
        ASSERT_TRUE(manager->IsInitialized());
    }
    int Gems() const { return store->GetInt("TotalGem"); }

    std::unique_ptr<PreferenceStore> store;
    SaveFiles files;
    Clock clock;
    CallbackQueue queue;
    World world;
    GemGrants grants;
    std::unique_ptr<LocalStore> shop;
    InAppManager* manager = nullptr;
};

}  // namespace sv::testing_support
