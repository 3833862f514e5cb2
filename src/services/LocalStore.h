#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/StandIn.h"
#include "services/StoreClient.h"

namespace sv {

class SaveFiles;
class StandInScreens;

// The app store on this machine. It signs every receipt with a key pair of its own, made on
// first use and kept in its data file (store-standin.json) beside the save; the secret half
// never leaves that file. Purchases it handed over and the game has not closed yet are kept
// there too, so they come again at the next start, as a real store's do.
//
// Purchase outcomes the script may ask for: "completed" (the usual), "cancelled", "declined",
// "unavailable", "unreachable" (the network goes), "pending_scene" (completed at the next scene
// change), "pending_restart" (completed at the next start), "twice" (handed over twice),
// "forged" (signed with another key), "edited" (the receipt changed after signing).
class LocalStore : public StandIn, public StoreClient {
public:
    LocalStore(StandInScript script, Clock& clock, CallbackQueue& gameThread, const SaveFiles& saves);
    ~LocalStore() override;

    void Initialize(const std::vector<Product>& products, StoreListener* listener) override;
    bool IsReachable() const override;
    bool IsAvailable(std::string_view productId) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(std::string_view transactionId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;
    std::optional<std::string> LocalizedPrice(std::string_view productId) const override;

    // The key its receipts are checked with, for the game's setting.
    const std::string& PublicKey() const { return data_.publicKey; }
    // Purchases held for the next scene are handed over now.
    void OnSceneChanged();
    // The purchase sheet; in a window the player's Buy or Cancel decides the outcome.
    void SetScreens(StandInScreens* screens) { screens_ = screens; }

    struct Held {
        StorePurchase purchase;
        bool consumable = true;
        std::string when;  // "now", "scene", "start"
        void Reflect(FieldVisitor& v);
    };
    struct Data {
        std::string publicKey, secretKey;
        int nextTransaction = 1;
        std::vector<Held> held;   // handed over, not closed yet
        std::vector<Held> owned;  // closed one-time products, for restores
        void Reflect(FieldVisitor& v);
    };

private:
    void Complete(const std::string& productId, const std::string& outcome);
    void HandOver(const std::string& transactionId);
    void Fail(std::string productId, std::string reason);
    void Close(const std::string& transactionId);
    bool Knows(std::string_view productId) const;
    bool Consumable(std::string_view productId) const;
    void Save();

    const SaveFiles& saves_;
    Data data_;
    std::vector<Product> products_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    bool networkLost_ = false;
    StandInScreens* screens_ = nullptr;
};

}  // namespace sv
