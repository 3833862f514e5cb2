#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "economy/PurchaseGrants.h"
#include "economy/WalletListener.h"
#include "platform/Component.h"

namespace sv {

class PreferenceStore;
class Wallet;

// The game's till in a scene (home and every level): the currency operations on the scene's
// wallet, the gem-priced catalogue, the requests for the real-money one, and the clocks of the
// two timed products. Every grant it makes is written by ShopGrants on the store alone; a spend
// and what it buys are one transaction of the save.
class ShopManager : public Component, private WalletListener {
public:
    static constexpr std::string_view kServiceName = "shop manager";
    static inline ShopManager* current = nullptr;

    ShopManager();
    ~ShopManager() override;

    std::string_view TypeName() const override { return "ShopManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Currency operations.
    void AddCoin(int coins);
    void AddCoinOutGame(int coins);
    bool MinusCoin(int coins, const std::function<void()>& onSuccess);
    void AddGem(int gems);
    void AddGemOutGame(int gems);
    bool MinusGem(int gems, const std::function<void()>& onSuccess);
    // Takes the gems whatever the balance, down to 0 at most.
    void MinusGem(int gems);
    int Coins();
    int Gems();
    void SetTextCoin(int n);
    void SetTextGem(int n);
    // Days from the date-time stored under `key` to the clock taken at creation; nothing stored
    // reads as no time at all.
    double GetDistanceTime(std::string_view key);

    // Gem-priced products.
    void PurchasePlusGun(int plusGunID);
    void PurchaseGunHPlus();
    void PurchaseGunSPlus();
    void PurchaseGunLPlus();
    void PurchaseGunFPlus();
    void PurchaseGunCPlus();
    // Coins a coin pack gives for its gem price (100 → 5000 ... 1000 → 100000), 0 for none.
    static int CoinsForPack(int gems);
    void PurchaseCoinPack(int gems);
    void PurchasePieceOfCoins();
    void PurchaseFistfulOfCoins();
    void PurchasePileOfCoins();
    void PurchaseBagOfCoins();
    void PurchaseHpPotionsEffiency();
    void PurchaseGrenadeBag();
    void PurchaseCharacterGordon();
    void PurchaseCharacterSia();

    // Real-money products: the shop's gate, then the store's purchase sheet.
    void PurchaseStoreProduct(int position);
    void PurchaseRemoveAds();
    void PurchaseX2CoinReward();
    void PurchaseGemShards();
    void PurchaseBagOfGems();
    void PurchaseBoxOfGems();
    void PurchaseChestOfGems();
    void PurchaseStarerCoinPouch();
    void PurchaseStarerOfferCoinPouch();
    void PurchaseStarterCoins();
    void PurchaseDailyCoinChest();
    // A store grant has been saved: its message and what the scene shows of it.
    void ShowStoreGrant(int position, PurchaseGrants::Result result);
    void OnPurchaseFailed(std::string_view productName);

    // The clocks of the two timed products at local time `now`: expired flags are cleared, a
    // flag without its stamp is stamped now (it reads as bought now, never as expired).
    struct Clocks {
        float dayLeftX2Coins = 0.0f;
        float dayLeftDailyCoins = 0.0f;
        bool isNewDay = false;
        bool isX2Coins = false;
    };
    static Clocks RunClocks(PreferenceStore& store, std::int64_t now, int x2Days, int chestDays);

    // Scene settings.
    std::string textCoin, textGem;
    int totalDayLimitX2Coins = 7;
    int totalDayLimitDailyCoinsChest = 15;
    // Runtime.
    std::int64_t currentTime = 0;
    float dayLeftX2Coins = 0.0f;
    float dayLeftDailyCoins = 0.0f;

    Wallet& wallet();
    PreferenceStore& store();

private:
    void RegisterOperations();
    void Say(std::string_view text);
    void SayId(std::string_view id, std::initializer_list<std::string_view> arguments = {});
    void SetLabel(const std::string& name, std::string_view text);

    void OnCoinsChanged(int total) override { SetTextCoin(total); }
    void OnGemsChanged(int total) override { SetTextGem(total); }
    void OnWalletMessage(std::string_view text) override;
    void OnGemsShort(int price, bool inLevel) override;

    std::unique_ptr<Wallet> ownWallet_;
    Wallet* wallet_ = nullptr;
    bool sceneWallet_ = false;
};

}  // namespace sv
