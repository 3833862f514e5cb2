/*
 * Runs purchases from the button press to the reward. Configure fills the catalogue and has to
 * come before InitializePurchasing, which builds the store's product list from it. A buy goes to
 * the store client, whose answers return through the listener methods. ProcessPurchase checks the
 * receipt, grants by catalogue position and tells the store with Complete or Pending whether to
 * close the transaction. Granted transaction ids are kept both in the preferences and in a file,
 * so that a consumable handed over again is not granted twice. An overlay is shown during the
 * wait, and Update removes it.
 */
#include "economy/InAppManager.h"

#include <sstream>

#include "economy/PurchaseGrants.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/RecordJson.h"
#include "platform/SaveFiles.h"
#include "platform/Signature.h"
#include "platform/World.h"
#include "services/PurchaseReceipt.h"

namespace sv {
namespace {

constexpr std::int64_t kOverlaySeconds = 1;

// The file form of the granted transaction ids; the preferences hold them as one space-separated
// string.
struct ProcessedRecord {
    std::vector<std::string> transactions;
    void Reflect(FieldVisitor& v) { v.Field("transactions", transactions); }
};

}  // namespace

void InAppManager::Awake() {
    // A second instance removes itself and leaves before registered_ is set, which keeps its
    // OnDestroy from unregistering the services of the first.
    if (inAppManager && inAppManager != this) {
        world().Destroy(gameObject());
        return;
    }
    inAppManager = this;
    registered_ = true;
    // Save files that are already set are kept. With neither those nor an engine, files_ stays
    // null and the ids live in the preferences alone.
    if (!files_) {
        if (Engine* e = Engine::Of(world())) files_ = &e->saves();
    }
    // Comes before the services are registered, so the granted ids are known by the time others
    // can reach this object through them.
    LoadProcessed();
    world().services().Register<InAppService>(*this, ServiceLifetime::Program);
    world().services().Register<LocalizedPrices>(*this, ServiceLifetime::Program);
}

void InAppManager::Start() {
    if (!initialized_) InitializePurchasing();
}

void InAppManager::OnDestroy() {
    if (!registered_) return;
    world().services().Unregister<InAppService>(*this);
    world().services().Unregister<LocalizedPrices>(*this);
    if (inAppManager == this) inAppManager = nullptr;
}

StoreClient& InAppManager::store() { return world().services().Get<StoreClient>(); }

void InAppManager::Configure(const ServiceSettings& settings) {
    publicKey_ = settings.storePublicKey;
    inApps.clear();
    for (const InAppHandler& entry : settings.catalogue) {
        InAppHandler kept = entry;
        for (const InAppHandler& earlier : inApps) {
            if (!entry.id.empty() && earlier.id == entry.id) {
                // One purchase would pay both positions; the later one cannot be bought.
                Log::Error("purchase: catalogue position " + std::to_string(inApps.size()) + " repeats the id '" +
                           entry.id + "' of \"" + earlier.Name + "\"; refused");
                // The entry stays in the list without its id, because dropping it would shift the
                // positions that buying and granting go by. Ids a, b, a become a, b and an empty
                // one.
                kept.id.clear();
                break;
            }
        }
        inApps.push_back(std::move(kept));
    }
}

void InAppManager::InitializePurchasing() {
    if (initialized_ || initializing_) return;
    std::vector<StoreClient::Product> products;
    for (const InAppHandler& entry : inApps) {
        if (entry.id.empty()) continue;
        products.push_back({entry.id, entry.InAppType == static_cast<int>(InAppHandler::inApp::Consumable)});
    }
    // Set before the call, because a client may answer from inside Initialize. Set afterwards, it
    // would overwrite the cleared flag and block later attempts.
    initializing_ = true;
    store().Initialize(products, this);
}

void InAppManager::OnInitialized() {
    initializing_ = false;
    initialized_ = true;
    // LocalizedPrice gives nothing until this point, so the version moves on when prices become
    // available.
    ++pricesVersion_;
}

void InAppManager::OnInitializeFailed(std::string_view reason) {
    // Cleared so that the next press can try again.
    initializing_ = false;
    Log::Info("OnInitializeFailed InitializationFailureReason:" + std::string(reason));
}

void InAppManager::BuyInApp(int position) {
    if (position < 0 || position >= static_cast<int>(inApps.size())) {
        Log::InfoFormat("purchase: no product at catalogue position %d", position);
        return;
    }
    // A refused position passes an empty id on, which BuyProductID turns down once the store is
    // ready.
    BuyInApp(std::string_view(inApps[static_cast<std::size_t>(position)].id));
}

void InAppManager::BuyInApp(std::string_view productId) {
    if (!store().IsReachable()) return;
    if (initialized_) {
        BuyProductID(productId);
        return;
    }
    // The first press only wakes the store; the player presses again once it is ready.
    InitializePurchasing();
}

void InAppManager::BuyProductID(std::string_view productId) {
    if (!initialized_) {
        Log::Info("BuyProductID FAIL. Not initialized.");
        HideOverlaySoon();
        InitializePurchasing();
        return;
    }
    if (!productId.empty() && store().IsAvailable(productId)) {
        Log::Info("Purchasing product asychronously: '" + std::string(productId) + "'");
        // Shown before the purchase starts: if the store answers at once, HideOverlaySoon must
        // already find an overlay to remove.
        ShowOverlay();
        store().InitiatePurchase(productId);
        return;
    }
    HideOverlaySoon();
    Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

std::optional<int> InAppManager::InAppPurchaseManager_PurchaseSucessFull(std::string_view id) const {
    // Refused entries carry an empty id, so an empty search would match one of them.
    if (id.empty()) return std::nullopt;
    for (std::size_t k = 0; k < inApps.size(); ++k) {
        if (inApps[k].id == id) return static_cast<int>(k);
    }
    return std::nullopt;
}

// Returns the reason for refusing, or nothing when the receipt holds. The signature is verified
// over the raw text before parsing, so no field of an unverified receipt is used.
std::optional<std::string> InAppManager::CheckReceipt(const StorePurchase& purchase) const {
    if (publicKey_.empty()) return "no store key is set";
    if (!Signature::Verify(purchase.receipt, purchase.signature, publicKey_)) return "the signature does not match";
    auto receipt = PurchaseReceipt::Parse(purchase.receipt);
    if (!receipt) return "not a receipt";
    // The signature vouches only for the receipt's own text, so its product and transaction must
    // also match the purchase being processed.
    if (receipt->productId != purchase.productId || receipt->transactionId != purchase.transactionId) {
        return "it is for another purchase";
    }
    if (receipt->state != "purchased") return "its state is not \"purchased\"";
    if (!InAppPurchaseManager_PurchaseSucessFull(receipt->productId)) return "the product is not in the catalogue";
    return std::nullopt;
}

StoreListener::PurchaseProcessingResult InAppManager::ProcessPurchase(const StorePurchase& purchase) {
    HideOverlaySoon();
    if (auto why = CheckReceipt(purchase)) {
        // Never the receipt itself: it is the player's proof of payment.
        Log::Error("purchase: a receipt for '" + purchase.productId + "' was refused: " + *why);
        // Closing it would lose a paid purchase if the fault is ours (a wrong key); kept open,
        // the store hands it over again and nothing is granted meanwhile.
        return PurchaseProcessingResult::Pending;
    }
    // Dereferenced without a test because CheckReceipt has just found this same product id in the
    // catalogue.
    const int position = *InAppPurchaseManager_PurchaseSucessFull(purchase.productId);
    const bool consumable = inApps[static_cast<std::size_t>(position)].InAppType == static_cast<int>(InAppHandler::inApp::Consumable);
    const bool seen = Processed(purchase.transactionId);
    if (seen && consumable) {
        Log::Info("purchase: transaction of '" + purchase.productId + "' already granted; closed again");
        return PurchaseProcessingResult::Complete;
    }
    PreferenceStore* prefs = PreferenceStore::Active();
    PurchaseGrants& grants = world().services().Get<PurchaseGrants>();
    PurchaseGrants::Result result = PurchaseGrants::Result::Pending;
    {
        // The reward and its transaction id are written within one store transaction, which ends
        // with this block, so that the two are saved together.
        std::optional<PreferenceStore::Transaction> together;
        if (prefs) together.emplace(*prefs);
        // The flag is true for a restored purchase or a transaction already recorded. Recorded
        // consumables have returned above, so a recorded one that gets here is not consumable.
        result = grants.Grant(position, seen || purchase.restored);
        // A pending grant leaves the id unrecorded; otherwise a consumable would be closed as
        // already granted when the store hands it over again.
        if (result != PurchaseGrants::Result::Pending) {
            processed_.insert(purchase.transactionId);
            if (prefs) prefs->SetString(kProcessedKey, ProcessedText());
        }
    }
    if (result == PurchaseGrants::Result::Pending) return PurchaseProcessingResult::Pending;
    // Written only after the transaction has ended. If the program stops in between, LoadProcessed
    // brings the file up to date at the next start.
    SaveProcessedFile();
    grants.ShowGranted(position, result);
    return PurchaseProcessingResult::Complete;
}

void InAppManager::OnPurchaseFailed(std::string_view productId, std::string_view reason) {
    Log::Info("OnPurchaseFailed: FAIL. Product: '" + std::string(productId) + "', PurchaseFailureReason: " + std::string(reason));
    HideOverlaySoon();
}

void InAppManager::OnPurchaseDeferred(std::string_view productId) {
    // The game goes on meanwhile; the grant comes whenever the store hands the purchase over.
    Log::Info("purchase: '" + std::string(productId) + "' is pending with the store");
    HideOverlaySoon();
}

void InAppManager::RestorePurchases() {
    if (!store().IsReachable()) return;
    if (!initialized_) {
        Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    Log::Info("RestorePurchases started ...");
    store().RestoreTransactions([](bool result) {
        Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                  ". If no further messages, no purchases available to restore.");
    });
}

std::optional<std::string> InAppManager::LocalizedPrice(std::string_view productName) {
    if (!initialized_) return std::nullopt;
    for (const InAppHandler& entry : inApps) {
        // A refused entry is passed over, so the search goes on to a later one with the same name
        // and a usable id.
        if (entry.Name == productName && !entry.id.empty()) return store().LocalizedPrice(entry.id);
    }
    return std::nullopt;
}

std::string InAppManager::ProcessedText() const {
    std::string text;
    // Ids are joined as in "t1 t2". LoadProcessed splits at whitespace, so an id must not contain
    // any.
    for (const std::string& id : processed_) {
        if (!text.empty()) text += ' ';
        text += id;
    }
    return text;
}

// Merges both copies instead of choosing one: with t1 and t2 in the preferences and t1 and t3 in
// the file, all three count as granted.
void InAppManager::LoadProcessed() {
    if (PreferenceStore* prefs = PreferenceStore::Active()) {
        std::istringstream ids(prefs->GetString(kProcessedKey));
        for (std::string id; ids >> id;) processed_.insert(id);
    }
    ProcessedRecord record;
    if (files_ && files_->Load(kProcessedFile, record)) processed_.insert(record.transactions.begin(), record.transactions.end());
    // A grant that committed just before a crash is in the save but not yet in the file.
    SaveProcessedFile();
}

void InAppManager::SaveProcessedFile() {
    if (!files_) return;
    ProcessedRecord record{{processed_.begin(), processed_.end()}};
    files_->Save(kProcessedFile, record);
}

void InAppManager::ShowOverlay() {
    // Calls off a removal still waiting, so a purchase started within a second of the last one
    // keeps its overlay.
    overlayGoesAt_ = -1;
    if (overlay_.Get()) return;
    Engine* e = Engine::Of(world());
    std::string missing;
    // A missing engine or layout costs only the overlay; the purchase itself goes on.
    if (!e || !e->layouts().Has(kOverlayLayout, missing)) return;
    if (GameObject* made = e->layouts().Instantiate(kOverlayLayout)) {
        // Keeps the overlay through a scene change while the store is still busy.
        world().DontDestroyOnLoad(*made);
        overlay_ = made->handle();
    }
}

void InAppManager::HideOverlaySoon() {
    // Only sets the time, and only if an overlay exists; a second call pushes the removal further
    // back.
    if (overlay_.Get()) overlayGoesAt_ = Clock::Active().NowUtcTicks() + kOverlaySeconds * Clock::kTicksPerSecond;
}

void InAppManager::Update() {
    // A negative time means that no removal is waiting.
    if (overlayGoesAt_ < 0 || Clock::Active().NowUtcTicks() < overlayGoesAt_) return;
    overlayGoesAt_ = -1;
    // The object may have been destroyed by other means since, so the handle is looked up again
    // before use.
    if (GameObject* o = overlay_.Get()) world().Destroy(*o);
    overlay_ = {};
}

}  // namespace sv
