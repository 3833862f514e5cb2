/*
 * Owns the seven local service clients and ties them to the running game. Open builds them,
 * registers each under its client interface for the program's lifetime, and notes the current
 * scene count. Update then drives their ticks and tells the store when a scene has loaded, and
 * OnDestroy takes the registrations back. Screens can be attached only after Open.
 */
#include "services/ServiceStandIns.h"

#include "platform/Engine.h"
#include "platform/World.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"
#include "services/LocalAttribution.h"
#include "services/LocalPush.h"
#include "services/LocalSecondAdNetwork.h"
#include "services/LocalSocial.h"
#include "services/LocalStore.h"
#include "services/StandInScreens.h"

namespace sv {

ServiceStandIns::ServiceStandIns() = default;
// Defined here because deleting the clients needs their full types, which this file includes.
ServiceStandIns::~ServiceStandIns() = default;

void ServiceStandIns::Open(Engine& engine, const ServicesScript& script) {
    // The store is made first and serves as the sign that Open has run; a second call would
    // otherwise replace clients that are still registered.
    if (store_) return;
    Clock& clock = engine.clock();
    CallbackQueue& queue = engine.gameThread();
    store_ = std::make_unique<LocalStore>(script.store, clock, queue, engine.saves());
    ads_ = std::make_unique<LocalAdNetwork>(script.ads, clock, queue);
    secondAds_ = std::make_unique<LocalSecondAdNetwork>(script.secondAds, clock, queue);
    analytics_ = std::make_unique<LocalAnalytics>(script.analytics, clock, queue, engine.options().dataDir);
    push_ = std::make_unique<LocalPush>(script.push, clock, queue);
    attribution_ = std::make_unique<LocalAttribution>(script.attribution, clock, queue);
    social_ = std::make_unique<LocalSocial>(script.social, clock, queue);
    World* w = &engine.world();
    // Opening another app sends the game to the background and brings it back.
    social_->SetAppFocus([w](bool paused) { w->NotifyApplicationPause(paused); });
    Services& s = engine.world().services();
    s.Register<StoreClient>(*store_, ServiceLifetime::Program);
    s.Register<AdNetworkClient>(*ads_, ServiceLifetime::Program);
    s.Register<SecondAdNetworkClient>(*secondAds_, ServiceLifetime::Program);
    s.Register<AnalyticsClient>(*analytics_, ServiceLifetime::Program);
    s.Register<PushClient>(*push_, ServiceLifetime::Program);
    s.Register<AttributionClient>(*attribution_, ServiceLifetime::Program);
    s.Register<SocialClient>(*social_, ServiceLifetime::Program);
    registered_ = true;
    // Starting from the present count keeps scenes loaded before Open from looking like a change
    // at the first Update.
    sceneLoads_ = engine.scenes().loads();
}

void ServiceStandIns::SetScreens(StandInScreens* screens) {
    // Before Open there is nothing to attach to and the call is lost, so it has to be made after
    // Open.
    if (!store_) return;
    ads_->SetScreens(screens);
    secondAds_->SetScreens(screens);
    social_->SetScreens(screens);
    store_->SetScreens(screens);
}

void ServiceStandIns::OnDestroy() {
    // Covers an object that was never opened, whose client pointers are still null, and a repeated
    // call.
    if (!registered_) return;
    Services& s = world().services();
    s.Unregister<StoreClient>(*store_);
    s.Unregister<AdNetworkClient>(*ads_);
    s.Unregister<SecondAdNetworkClient>(*secondAds_);
    s.Unregister<AnalyticsClient>(*analytics_);
    s.Unregister<PushClient>(*push_);
    s.Unregister<AttributionClient>(*attribution_);
    s.Unregister<SocialClient>(*social_);
    registered_ = false;
}

void ServiceStandIns::Update() {
    if (!store_) return;
    // Compares counts, so several loads between two updates release scene purchases once. Without
    // an engine the check is skipped, but the clients still tick.
    if (Engine* e = Engine::Of(world()); e && e->scenes().loads() != sceneLoads_) {
        sceneLoads_ = e->scenes().loads();
        store_->OnSceneChanged();
    }
    // Ticks come after the scene check, so purchases due at a new scene are already queued when
    // the store ticks.
    store_->Tick();
    ads_->Tick();
    secondAds_->Tick();
    analytics_->Tick();
    push_->Tick();
    attribution_->Tick();
    social_->Tick();
}

}  // namespace sv
