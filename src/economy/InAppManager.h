#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/InAppService.h"
#include "economy/LocalizedPrices.h"
#include "platform/Component.h"
#include "services/ServiceSettings.h"
#include "services/StoreClient.h"

namespace sv {

class SaveFiles;

// The game's one bridge to the app store, kept for the whole program: the catalogue, the
// store's start, purchases and restores, and the grant of every purchase the store completes,
// in whatever scene it arrives. A grant is written with the transaction id in one preference
// transaction, and the store hears "complete" only once that has committed; a purchase that
// cannot be granted yet stays with the store, which hands it over again.
class InAppManager : public Component, public InAppService, public LocalizedPrices, public StoreListener {
public:
    static inline InAppManager* inAppManager = nullptr;
    // The store's transactions already granted: in the save (with each grant) and in a file
    // of their own that clearing the data leaves alone.
    static constexpr std::string_view kProcessedKey = "InAppProcessedTransactions";
    static constexpr const char* kProcessedFile = "purchases-processed.json";
    static constexpr const char* kOverlayLayout = "PurchaseOverlay";

    std::vector<InAppHandler> inApps;

    std::string_view TypeName() const override { return "InAppManager"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The catalogue and the key receipts are checked with; duplicate ids are refused here.
    void Configure(const ServiceSettings& settings);
    // Where the processed-transaction file lives (the engine's data folder by default).
    void SetRecordFiles(const SaveFiles* files) { files_ = files; }

    // The ten request operations, by catalogue position.
    void removeAds() { BuyInApp(0); }
    void Coin_Reward_2x() { BuyInApp(1); }
    void Gem_Shards() { BuyInApp(2); }
    void Bag_of_Gems() { BuyInApp(3); }
    void Box_of_Gems() { BuyInApp(4); }
    void Chest_of_Gems() { BuyInApp(5); }
    void Starter_Coin_Pouch() { BuyInApp(6); }
    void Starter_Offer_Coin_Pouch() { BuyInApp(7); }
    void Starter_Coins() { BuyInApp(8); }
    void Daily_Coins_Chest() { BuyInApp(9); }

    // InAppService
    void BuyInApp(int position) override;
    void RestorePurchases() override;
    bool IsInitialized() const override { return initialized_; }
    // LocalizedPrices
    std::optional<std::string> LocalizedPrice(std::string_view productName) override;
    std::uint64_t PricesVersion() const override { return pricesVersion_; }

    void BuyInApp(std::string_view productId);
    void BuyProductID(std::string_view productId);
    void InitializePurchasing();
    // The catalogue position a product id is granted by: the first entry with that id.
    std::optional<int> InAppPurchaseManager_PurchaseSucessFull(std::string_view id) const;

    // StoreListener
    void OnInitialized() override;
    void OnInitializeFailed(std::string_view reason) override;
    PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) override;
    void OnPurchaseFailed(std::string_view productId, std::string_view reason) override;
    void OnPurchaseDeferred(std::string_view productId) override;

    // Why a receipt is refused, or nothing when it may be granted (signature, product in the
    // catalogue, state "purchased"); whether its transaction was seen is the caller's rule.
    std::optional<std::string> CheckReceipt(const StorePurchase& purchase) const;
    bool Processed(std::string_view transactionId) const { return processed_.count(std::string(transactionId)) > 0; }
    bool OverlayShown() const { return overlay_.Get() != nullptr; }

private:
    void Update() override;
    StoreClient& store();
    void LoadProcessed();
    void SaveProcessedFile();
    std::string ProcessedText() const;
    void ShowOverlay();
    void HideOverlaySoon();

    std::set<std::string> processed_;
    std::string publicKey_;
    const SaveFiles* files_ = nullptr;
    bool registered_ = false;
    bool initialized_ = false;
    std::uint64_t pricesVersion_ = 0;
    bool initializing_ = false;
    ObjectHandle overlay_;
    std::int64_t overlayGoesAt_ = -1;
};

}  // namespace sv
