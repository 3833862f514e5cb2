/*
 * Acts as an app store whose purchases live in a data file until the game closes them. A purchase
 * request passes the availability and network checks, takes a scripted outcome, may show a sheet,
 * and then either fails or becomes a signed entry in the held list. Held entries go to the
 * listener by transaction id; closing one removes it and, for a one-time product, moves it to the
 * owned list that restores read. Initialize has to come first, since availability, prices and
 * restores depend on it.
 */
#include "services/LocalStore.h"

#include <algorithm>
#include <cctype>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SaveFiles.h"
#include "platform/Signature.h"
#include "services/PurchaseReceipt.h"
#include "services/StandInScreens.h"

namespace sv {
namespace {

constexpr const char* kDataFile = "store-standin.json";
constexpr double kUsualDelay = 0.4;
constexpr double kLateStart = 4.0;
// Prices by catalogue position, as a store in dollars would show them.
const char* const kPrices[] = {"$1.99", "$2.99", "$0.99", "$2.49", "$4.99", "$9.99", "$0.99", "$1.99", "$0.99", "$1.49"};

}  // namespace

// These names are the keys in the data file, so renaming one cuts off purchases already saved
// under it.
void LocalStore::Held::Reflect(FieldVisitor& v) {
    v.Field("productId", purchase.productId);
    v.Field("transactionId", purchase.transactionId);
    v.Field("receipt", purchase.receipt);
    v.Field("signature", purchase.signature);
    v.Field("consumable", consumable);
    v.Field("when", when);
}

void LocalStore::Data::Reflect(FieldVisitor& v) {
    v.Field("publicKey", publicKey);
    v.Field("secretKey", secretKey);
    v.Field("nextTransaction", nextTransaction);
    v.Field("held", held);
    v.Field("owned", owned);
}

LocalStore::LocalStore(StandInScript script, Clock& clock, CallbackQueue& gameThread, const SaveFiles& saves)
    : StandIn("store", std::move(script), clock, gameThread, kUsualDelay), saves_(saves) {
    // A missing file and a file without a secret key are treated alike: a new pair is made and
    // saved at once, so later runs sign with the same key.
    if (!saves_.Load(kDataFile, data_) || data_.secretKey.empty()) {
        if (auto pair = Signature::Generate()) {
            data_.publicKey = pair->publicKey;
            data_.secretKey = pair->secretKey;
        } else {
            Log::Error("store: cannot make a signing key; purchases will not verify");
        }
        Save();
    }
    // What a run left for its next start is handed over at this one.
    for (Held& h : data_.held) h.when = "now";
}

LocalStore::~LocalStore() = default;

void LocalStore::Save() { saves_.Save(kDataFile, data_); }

void LocalStore::Initialize(const std::vector<Product>& products, StoreListener* listener) {
    Note("Initialize " + std::to_string(products.size()) + " products");
    products_ = products;
    listener_ = listener;
    const std::string how = script_.start;
    // The listener hears nothing at all, and initialized_ stays false, so purchases fail as
    // unavailable and restores report false.
    if (how == "never") return;
    if (how == "fail") {
        Answer([this] {
            if (listener_) listener_->OnInitializeFailed("PurchasingUnavailable");
        });
        return;
    }
    Answer(
        [this] {
            // Set before the listener is told, so that it can already ask for prices and
            // availability from inside OnInitialized.
            initialized_ = true;
            if (listener_) listener_->OnInitialized();
            for (const Held& h : data_.held) {
                if (h.when == "now") HandOver(h.purchase.transactionId);
            }
        },
        how == "late" ? kLateStart : -1.0);
}

// networkLost_ is set by an "unreachable" purchase and is not cleared or saved here, so the
// network stays gone until a new store object is made.
bool LocalStore::IsReachable() const { return script_.reachable && !networkLost_; }

bool LocalStore::Knows(std::string_view productId) const {
    return std::any_of(products_.begin(), products_.end(), [&](const Product& p) { return p.id == productId; });
}

bool LocalStore::Consumable(std::string_view productId) const {
    for (const Product& p : products_) {
        if (p.id == productId) return p.consumable;
    }
    // An unknown id counts as consumable, which keeps it off the owned list.
    return true;
}

bool LocalStore::IsAvailable(std::string_view productId) const {
    return initialized_ && Knows(productId) &&
           std::find(script_.missing.begin(), script_.missing.end(), productId) == script_.missing.end();
}

std::optional<std::string> LocalStore::LocalizedPrice(std::string_view productId) const {
    if (!initialized_) return std::nullopt;
    // The price goes by position in the list given to Initialize, not by id: the fourth product
    // costs "$2.49". Products past the tenth have no price, and the sheet then shows an empty one.
    for (std::size_t i = 0; i < products_.size() && i < std::size(kPrices); ++i) {
        if (products_[i].id == productId) return std::string(kPrices[i]);
    }
    return std::nullopt;
}

void LocalStore::Fail(std::string productId, std::string reason) {
    Answer([this, productId = std::move(productId), reason = std::move(reason)] {
        if (listener_) listener_->OnPurchaseFailed(productId, reason);
    });
}

void LocalStore::InitiatePurchase(std::string_view id) {
    std::string productId(id);
    Note("Purchase " + productId);
    // Both checks come before Take, so a refused attempt does not touch the scripted outcomes.
    if (!IsAvailable(productId)) return Fail(productId, "ProductUnavailable");
    if (!IsReachable()) return Fail(productId, "PurchasingUnavailable");
    std::string outcome = Take(script_.outcomes, "completed");
    if (!screens_) return Complete(productId, outcome);
    const std::string price = LocalizedPrice(productId).value_or("");
    // The sheet names the product as a store page would: its id made readable.
    std::string title = productId.substr(productId.find('.') == std::string::npos ? 0 : productId.find('.') + 1);
    // For example, "shop.extra_lives" loses everything up to its first dot, becomes "extra lives"
    // here and "Extra lives" below.
    for (char& c : title) c = c == '_' ? ' ' : c;
    // toupper is undefined for negative values, which a plain char may hold for non-ASCII text,
    // hence the cast to unsigned char.
    if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    if (screens_->Interactive()) {
        screens_->ShowStoreSheet(title, price, [this, productId, outcome](bool bought) {
            screens_->HideStoreSheet();
            // Buying only lets the scripted outcome go ahead, so a bought product can still be
            // declined. Cancelling drops that outcome.
            if (bought) Complete(productId, outcome);
            else Fail(productId, "UserCancelled");
        });
        return;
    }
    // Headless, the sheet shows for as long as the store takes to answer.
    screens_->ShowStoreSheet(title, price, {});
    StandInScreens* screens = screens_;
    Answer([screens] { screens->HideStoreSheet(); });
    Complete(productId, outcome);
}

// Turns an outcome into a failure or a held purchase. Names not tested for here, "completed" among
// them, give an ordinary purchase that is handed over now.
void LocalStore::Complete(const std::string& productId, const std::string& outcome) {
    if (outcome == "cancelled") return Fail(productId, "UserCancelled");
    if (outcome == "declined") return Fail(productId, "PaymentDeclined");
    if (outcome == "unavailable") return Fail(productId, "ProductUnavailable");
    if (outcome == "unreachable") {
        networkLost_ = true;
        return Fail(productId, "PurchasingUnavailable");
    }
    Held h;
    h.consumable = Consumable(productId);
    h.purchase.productId = productId;
    // The counter is saved together with the held purchase below, so ids go on rising across runs:
    // "T1", then "T2".
    h.purchase.transactionId = "T" + std::to_string(data_.nextTransaction++);
    PurchaseReceipt receipt{productId, h.purchase.transactionId, "purchased", Clock::FormatIso(clock_.NowUtcTicks())};
    h.purchase.receipt = receipt.Text();
    std::string signingKey = data_.secretKey;
    if (outcome == "forged") {
        if (auto other = Signature::Generate()) signingKey = other->secretKey;
    }
    // If signing fails the signature is empty, but the purchase is still held and handed over;
    // judging it is left to the listener.
    h.purchase.signature = Signature::Sign(h.purchase.receipt, signingKey).value_or("");
    // Has to follow the signing: the signature covers the original text, and only the text and
    // product id change afterwards. The search depends on the receipt being written without a
    // space after the colon.
    if (outcome == "edited") {
        const std::string from = "\"productId\":\"" + productId + "\"";
        const auto at = h.purchase.receipt.find(from);
        const std::string other = products_.empty() ? productId + "x" : products_.back().id;
        if (at != std::string::npos) h.purchase.receipt.replace(at, from.size(), "\"productId\":\"" + other + "\"");
        h.purchase.productId = other;
    }
    h.when = outcome == "pending_scene" ? "scene" : outcome == "pending_restart" ? "start" : "now";
    data_.held.push_back(h);
    // On file before it is handed over: a purchase the player paid for outlives a crash.
    Save();
    // A deferred purchase is only announced. OnSceneChanged or the next start's Initialize hands
    // it over later.
    if (h.when != "now") {
        Answer([this, productId] {
            if (listener_) listener_->OnPurchaseDeferred(productId);
        });
        return;
    }
    const std::string id = h.purchase.transactionId;
    // Captures the id rather than a pointer or index, because the held list may grow or shrink
    // before the answer comes.
    Answer([this, id] { HandOver(id); });
    // The second handover reaches the game only if the first left the purchase open; once closed,
    // its id is no longer found.
    if (outcome == "twice") Answer([this, id] { HandOver(id); });
}

void LocalStore::HandOver(const std::string& transactionId) {
    auto it = std::find_if(data_.held.begin(), data_.held.end(),
                           [&](const Held& h) { return h.purchase.transactionId == transactionId; });
    if (it == data_.held.end() || !listener_) return;
    // A copy, because the listener may confirm the purchase from inside ProcessPurchase, which
    // erases the held entry.
    const StorePurchase purchase = it->purchase;
    Note("HandOver " + purchase.productId);
    if (listener_->ProcessPurchase(purchase) == StoreListener::PurchaseProcessingResult::Complete) Close(transactionId);
}

// Reached from a Complete result and from ConfirmPendingPurchase. Whichever comes second finds no
// entry and returns, so a product is not added to the owned list twice.
void LocalStore::Close(const std::string& transactionId) {
    auto it = std::find_if(data_.held.begin(), data_.held.end(),
                           [&](const Held& h) { return h.purchase.transactionId == transactionId; });
    if (it == data_.held.end()) return;
    Note("Complete " + it->purchase.productId);
    if (!it->consumable) data_.owned.push_back(*it);
    data_.held.erase(it);
    Save();
}

void LocalStore::ConfirmPendingPurchase(std::string_view transactionId) { Close(std::string(transactionId)); }

void LocalStore::OnSceneChanged() {
    std::vector<std::string> due;
    for (Held& h : data_.held) {
        if (h.when == "scene") {
            h.when = "now";
            due.push_back(h.purchase.transactionId);
        }
    }
    // Avoids writing the data file on scene changes that release nothing.
    if (due.empty()) return;
    Save();
    for (const std::string& id : due) Answer([this, id] { HandOver(id); });
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    Note("Restore");
    if (!initialized_ || !IsReachable()) {
        Answer([done] {
            if (done) done(false);
        });
        return;
    }
    Answer([this, done] {
        // Only one-time products are here, so consumables do not come back. The restored mark goes
        // on a copy, the listener's result is ignored, and done(true) follows the last product.
        for (const Held& h : data_.owned) {
            StorePurchase p = h.purchase;
            p.restored = true;
            if (listener_) listener_->ProcessPurchase(p);
        }
        if (done) done(true);
    });
}

}  // namespace sv
