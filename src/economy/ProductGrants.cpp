/*
 * Writes store purchases to the preferences and passes their outcome to the scene's shop. Granting
 * needs no shop; the two display calls look one up each time and do nothing when none is
 * registered.
 */
#include "economy/ProductGrants.h"

#include "core/DateTimeText.h"
#include "economy/ShopGrants.h"
#include "economy/ShopManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace sv {

void ProductGrants::Awake() { world().services().Register<PurchaseGrants>(*this, ServiceLifetime::Program); }

void ProductGrants::OnDestroy() { world().services().Unregister<PurchaseGrants>(*this); }

PurchaseGrants::Result ProductGrants::Grant(int position, bool redelivered) {
    Engine* e = Engine::Of(world());
    PreferenceStore* store = e ? &e->prefs() : PreferenceStore::Active();
    // The empty name doubles as the range check: position 10 has no name, so it is answered
    // Pending before any transaction is opened.
    if (!store || ShopGrants::ProductName(position).empty()) {
        Log::InfoFormat("purchase: product %d cannot be granted here, left pending", position);
        return Result::Pending;
    }
    return ShopGrants::GrantStoreProduct(*store, position, redelivered, DateTimeText::NowLocalTicks());
}

void ProductGrants::ShowGranted(int position, Result result) {
    // A missing shop loses only the message and label refresh, since the grant itself was written
    // by Grant.
    if (ShopManager* shop = world().services().Find<ShopManager>()) shop->ShowStoreGrant(position, result);
}

void ProductGrants::ShowFailed(std::string_view productName) {
    if (ShopManager* shop = world().services().Find<ShopManager>()) shop->OnPurchaseFailed(productName);
}

}  // namespace sv
