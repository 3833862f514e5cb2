#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// A purchase as the store hands it over: the product, the transaction and the receipt the
// store signed for it (`receipt` is the signed text, `signature` its Ed25519 signature in hex).
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
    std::string signature;
    bool restored = false;  // handed over again by a restore
};

// The game's side of the store's callbacks, each on the game thread.
class StoreListener {
public:
    enum class PurchaseProcessingResult { Complete, Pending };
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(std::string_view reason) = 0;
    // Complete closes the transaction; Pending keeps it with the store, which hands it over again.
    virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(std::string_view productId, std::string_view reason) = 0;
    // Paid for later (a parent's approval, a slow payment): it comes through ProcessPurchase then.
    virtual void OnPurchaseDeferred(std::string_view /*productId*/) {}
};

// The app store's purchase service as the game uses it. A real client replaces the stand-in
// (LocalStore) behind this; absent, nothing is reachable and nothing is sold.
class StoreClient {
public:
    static constexpr std::string_view kServiceName = "app store";
    virtual ~StoreClient() = default;

    struct Product {
        std::string id;
        bool consumable = true;
    };
    virtual void Initialize(const std::vector<Product>& /*products*/, StoreListener* /*listener*/) {}
    virtual bool IsReachable() const { return false; }
    // Known to the store and for sale now.
    virtual bool IsAvailable(std::string_view /*productId*/) const { return false; }
    virtual void InitiatePurchase(std::string_view /*productId*/) {}
    // A purchase the game answered Pending for is now granted.
    virtual void ConfirmPendingPurchase(std::string_view /*transactionId*/) {}
    virtual void RestoreTransactions(std::function<void(bool)> done) {
        if (done) done(false);
    }
    virtual std::optional<std::string> LocalizedPrice(std::string_view /*productId*/) const { return std::nullopt; }
};

}  // namespace sv
