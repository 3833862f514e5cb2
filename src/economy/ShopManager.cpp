/*
 * Runs a scene's shop: it settles the timed products on waking, binds the purchase buttons and
 * reports what was bought. Gem-priced goods are paid through MinusGem, whose success callback
 * writes the goods. Real-money goods are only requested here, through InAppService; the outcome
 * comes back through ShowStoreGrant or OnPurchaseFailed, once the grant has been dealt with
 * elsewhere. Both paths work on the same preference store, and balances are read through one
 * wallet chosen on first use.
 */
#include "economy/ShopManager.h"

#include <algorithm>
#include <string>

#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "economy/InAppService.h"
#include "economy/MiniShopService.h"
#include "economy/ShopGrants.h"
#include "economy/ShopPanel.h"
#include "economy/ShopSceneHost.h"
#include "economy/ShopTexts.h"
#include "economy/ShopUIManager.h"
#include "economy/Wallet.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/World.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using G = GameContext;

// The letter put into the shop's messages; any other id gives an empty string.
std::string_view GunLetter(int plusGunID) {
    switch (plusGunID) {
        case G::GUN_H_PLUS: return "H";
        case G::GUN_S_PLUS: return "S";
        case G::GUN_F_PLUS: return "F";
        case G::GUN_L_PLUS: return "L";
        case G::GUN_C_PLUS: return "C";
        default: return "";
    }
}

// Fractional and signed: 36 hours give 1.5, and a `from` later than `to`, as after the device
// clock is set back, gives a negative number.
double DaysBetween(std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(DateTimeText::kTicksPerDay);
}

// The stamp under `key`, or `now` written there when the flag stands without one.
std::int64_t StampOr(PreferenceStore& store, std::string_view key, std::int64_t now) {
    // A stamp that does not decode is treated like a missing one. Writing `now` back matters:
    // without it the term would start afresh on each run and never expire.
    if (auto at = DateTimeText::Decode(store.GetString(key))) return *at;
    store.SetString(key, DateTimeText::Encode(now));
    return now;
}

}  // namespace

ShopManager::ShopManager() = default;
ShopManager::~ShopManager() = default;

void ShopManager::Reflect(FieldVisitor& v) {
    v.Field("textCoin", textCoin);
    v.Field("textGem", textGem);
    v.Field("totalDayLimitX2Coins", totalDayLimitX2Coins);
    v.Field("totalDayLimitDailyCoinsChest", totalDayLimitDailyCoinsChest);
}

void ShopManager::Awake() {
    current = this;
    world().services().Register<ShopManager>(*this);
    // The clocks run before anything else of the scene reads the days left.
    currentTime = DateTimeText::NowLocalTicks();
    const Clocks c = RunClocks(store(), currentTime, totalDayLimitX2Coins, totalDayLimitDailyCoinsChest);
    dayLeftX2Coins = c.dayLeftX2Coins;
    dayLeftDailyCoins = c.dayLeftDailyCoins;
    // Only raised here, never lowered, so a true set earlier by a chest grant survives; isX2Coins
    // below is overwritten either way.
    if (c.isNewDay) G::isNewDay = true;
    G::isX2Coins = c.isX2Coins;
    ShopGrants::ReadPlusFlags(store());
    RegisterOperations();
}

void ShopManager::OnDestroy() {
    // The registered handlers capture this object, so they must be gone before it is; they are
    // found by the owner pointer given at registration.
    world().services().Get<UIOperations>().UnregisterAll(this);
    world().services().Unregister<ShopManager>(*this);
    // Another shop may have made itself `current` in its own Awake by now, and its pointer must
    // stay.
    if (current == this) current = nullptr;
}

void ShopManager::RegisterOperations() {
    UIOperations& ops = world().services().Get<UIOperations>();
    using M = void (ShopManager::*)();
    const std::pair<const char*, M> buttons[] = {
        {"PurchaseGunHPlus", &ShopManager::PurchaseGunHPlus},
        {"PurchaseGunSPlus", &ShopManager::PurchaseGunSPlus},
        {"PurchaseGunLPlus", &ShopManager::PurchaseGunLPlus},
        {"PurchaseGunFPlus", &ShopManager::PurchaseGunFPlus},
        {"PurchaseGunCPlus", &ShopManager::PurchaseGunCPlus},
        {"PurchasePieceOfCoins", &ShopManager::PurchasePieceOfCoins},
        {"PurchaseFistfulOfCoins", &ShopManager::PurchaseFistfulOfCoins},
        {"PurchasePileOfCoins", &ShopManager::PurchasePileOfCoins},
        {"PurchaseBagOfCoins", &ShopManager::PurchaseBagOfCoins},
        {"PurchaseHpPotionsEffiency", &ShopManager::PurchaseHpPotionsEffiency},
        {"PurchaseGrenadeBag", &ShopManager::PurchaseGrenadeBag},
        {"PurchaseCharacterGordon", &ShopManager::PurchaseCharacterGordon},
        {"PurchaseCharacterSia", &ShopManager::PurchaseCharacterSia},
        {"PurchaseRemoveAds", &ShopManager::PurchaseRemoveAds},
        {"PurchaseX2CoinReward", &ShopManager::PurchaseX2CoinReward},
        {"PurchaseGemShards", &ShopManager::PurchaseGemShards},
        {"PurchaseBagOfGems", &ShopManager::PurchaseBagOfGems},
        {"PurchaseBoxOfGems", &ShopManager::PurchaseBoxOfGems},
        {"PurchaseChestOfGems", &ShopManager::PurchaseChestOfGems},
        {"PurchaseStarerCoinPouch", &ShopManager::PurchaseStarerCoinPouch},
        {"PurchaseStarerOfferCoinPouch", &ShopManager::PurchaseStarerOfferCoinPouch},
        {"PurchaseStarterCoins", &ShopManager::PurchaseStarterCoins},
        {"PurchaseDailyCoinChest", &ShopManager::PurchaseDailyCoinChest},
    };
    // Each handler keeps its own copy of the member pointer because the table is local to this
    // call. The last argument is the owner that OnDestroy unregisters by.
    for (const auto& [name, op] : buttons) ops.Register(name, [this, op = op] { (this->*op)(); }, this);
}

// ------------------------------------------------------------------ the wallet

PreferenceStore& ShopManager::store() {
    if (Engine* e = Engine::Of(world())) return e->prefs();
    // With neither an engine nor an active store, this one instance, shared by all shops, lets the
    // method still return a valid reference.
    static PreferenceStore none;
    PreferenceStore* active = PreferenceStore::Active();
    return active ? *active : none;
}

Wallet& ShopManager::wallet() {
    // The choice is made once and kept, so a scene host registered after the first call is not
    // consulted.
    if (wallet_) return *wallet_;
    // The scene's own wallet, when it has one, so the top bar hears every purchase; the scene
    // then shows the wallet's messages itself.
    if (ShopSceneHost* host = world().services().Find<ShopSceneHost>()) wallet_ = host->SceneWallet();
    sceneWallet_ = wallet_ != nullptr;
    if (!wallet_) {
        ownWallet_ = std::make_unique<Wallet>(&store());
        // The shop listens only to a wallet it made itself; listening to the scene's wallet too
        // would show each message twice.
        ownWallet_->AddListener(this);
        wallet_ = ownWallet_.get();
    }
    return *wallet_;
}

int ShopManager::Coins() { return wallet().Coins(); }
int ShopManager::Gems() { return wallet().Gems(); }

void ShopManager::AddCoin(int coins) {
    wallet().AddCoin(coins);
    SetTextCoin(Coins());
}

void ShopManager::AddCoinOutGame(int coins) {
    wallet().AddCoinOutGame(coins);
    SetTextCoin(Coins());
}

bool ShopManager::MinusCoin(int coins, const std::function<void()>& onSuccess) {
    // The label is read back from the wallet after the call rather than computed, so it is right
    // whether or not the payment went through. MinusGem does the same for gems.
    const bool paid = wallet().MinusCoin(coins, onSuccess);
    SetTextCoin(Coins());
    return paid;
}

void ShopManager::AddGem(int gems) {
    wallet().AddGem(gems);
    SetTextGem(Gems());
}

void ShopManager::AddGemOutGame(int gems) {
    wallet().AddGemOutGame(gems);
    SetTextGem(Gems());
}

bool ShopManager::MinusGem(int gems, const std::function<void()>& onSuccess) {
    const bool paid = wallet().MinusGem(gems, onSuccess);
    SetTextGem(Gems());
    return paid;
}

void ShopManager::MinusGem(int gems) {
    wallet().MinusGem(gems);
    SetTextGem(Gems());
}

void ShopManager::SetLabel(const std::string& name, std::string_view text) {
    ShopPanel::SetLabel(ShopPanel::Part(world(), name), text);
}

void ShopManager::SetTextCoin(int n) { SetLabel(textCoin, std::to_string(n)); }
void ShopManager::SetTextGem(int n) { SetLabel(textGem, std::to_string(n)); }

// Days from the stamp to `currentTime`, which Awake takes once, so the result does not grow while
// the scene runs. A missing stamp also gives 0, the same as one made at that moment.
double ShopManager::GetDistanceTime(std::string_view key) {
    auto at = DateTimeText::Decode(store().GetString(key));
    return at ? DaysBetween(*at, currentTime) : 0.0;
}

void ShopManager::Say(std::string_view text) { ShopPanel::Say(world(), text); }

void ShopManager::SayId(std::string_view id, std::initializer_list<std::string_view> arguments) {
    Say(ShopTexts::Text(world(), id, arguments));
}

void ShopManager::OnWalletMessage(std::string_view text) { Say(text); }

void ShopManager::OnGemsShort(int, bool inLevel) {
    // Only a wallet of the shop's own gets here: the scene's wallet has the scene listening.
    if (inLevel) world().services().Get<MiniShopService>().ShowGemShop();
}

// ------------------------------------------------------------------ gem-priced products

void ShopManager::PurchasePlusGun(int plusGunID) {
    // An unknown id has to stop here: its price would read as 0, and the spend below would be
    // asked for nothing.
    if (!ShopGrants::IsPlusGun(plusGunID)) return;
    // Owned already: the gate answers and nothing is charged, however often the button is hit.
    if (ShopGrants::PlusGunOwned(store(), plusGunID)) {
        SayId(ShopTexts::PLUS_OWNED, {GunLetter(plusGunID)});
        return;
    }
    // The unlock is the spend's success callback, so the gun is reached only through a payment,
    // 300 gems for H Plus. The popup and message wait for the returned result.
    const bool paid = MinusGem(ShopGrants::PlusGunPrice(plusGunID),
                               [this, plusGunID] { ShopGrants::UnlockPlusGun(store(), plusGunID); });
    if (!paid) return;
    world().services().Get<ShopSceneHost>().ShowPopupGun(plusGunID);
    // S Plus is the exception that gets its popup without the message.
    if (plusGunID != G::GUN_S_PLUS) SayId(ShopTexts::WEAPON_UNLOCKED, {GunLetter(plusGunID)});
}

void ShopManager::PurchaseGunHPlus() { PurchasePlusGun(G::GUN_H_PLUS); }
void ShopManager::PurchaseGunSPlus() { PurchasePlusGun(G::GUN_S_PLUS); }
void ShopManager::PurchaseGunLPlus() { PurchasePlusGun(G::GUN_L_PLUS); }
void ShopManager::PurchaseGunFPlus() { PurchasePlusGun(G::GUN_F_PLUS); }
void ShopManager::PurchaseGunCPlus() { PurchasePlusGun(G::GUN_C_PLUS); }

// The gem price also serves as the pack's key. Larger packs pay a better rate: 50 coins per gem at
// 100 and 200, 60 at 500 and 100 at 1000.
int ShopManager::CoinsForPack(int gems) {
    switch (gems) {
        case 100: return 5000;
        case 200: return 10000;
        case 500: return 30000;
        case 1000: return 100000;
        default: return 0;
    }
}

void ShopManager::PurchaseCoinPack(int gems) {
    const int coins = CoinsForPack(gems);
    // A price that matches no pack gives 0 coins, and returning here keeps the gems from being
    // spent for nothing.
    if (coins <= 0) return;
    // The coins are credited inside the gem spend's transaction.
    MinusGem(gems, [this, coins] { wallet().AddCoin(coins); });
    // MinusGem refreshes the gem label only, and the callback credits the wallet directly, so the
    // coin label needs its own update.
    SetTextCoin(Coins());
}

void ShopManager::PurchasePieceOfCoins() { PurchaseCoinPack(100); }
void ShopManager::PurchaseFistfulOfCoins() { PurchaseCoinPack(200); }
void ShopManager::PurchasePileOfCoins() { PurchaseCoinPack(500); }
void ShopManager::PurchaseBagOfCoins() { PurchaseCoinPack(1000); }

void ShopManager::PurchaseHpPotionsEffiency() {
    const bool paid = MinusGem(200, [this] {
        PreferenceStore& s = store();
        // A negative saved count is taken as 0 before the three are added: -2 becomes 3, and 4
        // becomes 7.
        s.SetInt(K::TOTAL_HP, std::max(0, s.GetInt(K::TOTAL_HP)) + 3);
    });
    if (paid) SayId(ShopTexts::POTIONS_BOUGHT);
}

void ShopManager::PurchaseGrenadeBag() {
    const bool paid = MinusGem(200, [this] {
        PreferenceStore& s = store();
        // The same floor at 0 as for the potions, with three grenades per purchase.
        s.SetInt(K::TOTAL_GRENADE, std::max(0, s.GetInt(K::TOTAL_GRENADE)) + 3);
    });
    if (paid) SayId(ShopTexts::GRENADES_BOUGHT);
}

void ShopManager::PurchaseCharacterGordon() {
    // Gordon is sold once: owned, the button reads "Unlocked" and charges nothing.
    if (ShopGrants::GordonOwned(store())) {
        SayId(ShopTexts::UNLOCKED);
        return;
    }
    // Writes exactly the 1 that GordonOwned tests for, so the next press ends at the check above.
    const bool paid = MinusGem(1000, [this] { store().SetInt(K::CHAR_GORDON_UNLOCK, 1); });
    if (!paid) return;
    SayId(ShopTexts::GORDON_BOUGHT);
    world().services().Get<ShopSceneHost>().ShowPopupCharacter(G::ID_CHARACTER_GORDON);
}

void ShopManager::PurchaseCharacterSia() { SayId(ShopTexts::COMING_SOON); }

// ------------------------------------------------------------------ real-money products

void ShopManager::PurchaseStoreProduct(int position) {
    // Ownership is read from the saved flag, so a timed product can be sold again once RunClocks
    // has cleared it. Gem packs never count as owned and pass straight through.
    if (ShopGrants::StoreProductOwned(store(), position)) {
        switch (position) {
            case ShopGrants::RemoveAds: SayId(ShopTexts::ADS_ALREADY_REMOVED); break;
            case ShopGrants::X2CoinReward: SayId(ShopTexts::X2_ALREADY); break;
            default: SayId(ShopTexts::CANNOT_BUY_ITEM); break;
        }
        return;
    }
    // GemsOfPack is above 0 only for positions 2 to 5, so this lookup and its log line concern the
    // gem packs alone.
    if (ShopGrants::GemsOfPack(position) > 0) {
        const bool reachable = world().services().Find<InAppService>() != nullptr;
        Log::Info(reachable ? "IAP Access" : "IAP Not Access");
        if (!reachable) return;
    }
    world().services().Get<InAppService>().BuyInApp(position);
}

void ShopManager::PurchaseRemoveAds() { PurchaseStoreProduct(ShopGrants::RemoveAds); }
void ShopManager::PurchaseX2CoinReward() { PurchaseStoreProduct(ShopGrants::X2CoinReward); }
void ShopManager::PurchaseGemShards() { PurchaseStoreProduct(ShopGrants::GemShards); }
void ShopManager::PurchaseBagOfGems() { PurchaseStoreProduct(ShopGrants::BagOfGems); }
void ShopManager::PurchaseBoxOfGems() { PurchaseStoreProduct(ShopGrants::BoxOfGems); }
void ShopManager::PurchaseChestOfGems() { PurchaseStoreProduct(ShopGrants::ChestOfGems); }
void ShopManager::PurchaseStarerCoinPouch() { PurchaseStoreProduct(ShopGrants::StarterCoinPouch); }
void ShopManager::PurchaseStarerOfferCoinPouch() { PurchaseStoreProduct(ShopGrants::StarterOfferCoinPouch); }
void ShopManager::PurchaseStarterCoins() { PurchaseStoreProduct(ShopGrants::StarterCoins); }
void ShopManager::PurchaseDailyCoinChest() { PurchaseStoreProduct(ShopGrants::DailyCoinChest); }

// Shows a grant that is already written and credits nothing itself. The amounts in the messages
// are spelled out here separately from GrantStoreProduct, so a change to 25000, 500000, 500 or
// 50000 must be made in both places.
void ShopManager::ShowStoreGrant(int position, PurchaseGrants::Result result) {
    SetTextCoin(Coins());
    SetTextGem(Gems());
    if (ShopUIManager* screen = world().services().Find<ShopUIManager>()) screen->SetTextPriceItem();
    // A restored or pending purchase gets the refreshed labels above but no message, popup or new
    // term.
    if (result != PurchaseGrants::Result::Granted) return;
    ShopSceneHost& host = world().services().Get<ShopSceneHost>();
    const auto coins = [this](int n) { SayId(ShopTexts::COINS_ADDED, {std::to_string(n)}); };
    switch (position) {
        case ShopGrants::RemoveAds: SayId(ShopTexts::ADS_REMOVED); break;
        case ShopGrants::X2CoinReward:
            // The count made in Awake predates this purchase, so it is set to a full term here
            // instead of waiting for the next scene. The chest does the same below.
            dayLeftX2Coins = static_cast<float>(totalDayLimitX2Coins);
            SayId(ShopTexts::X2_BOUGHT);
            host.ShowX2Coins();
            break;
        case ShopGrants::StarterCoinPouch:
            coins(25000);
            // On the game screen the gun is announced by a message and the starter dialog closes;
            // elsewhere it gets its popup and the starter panel closes.
            if (G::isGameScreen) {
                host.CloseStarterDialog();
                SayId(ShopTexts::POUCH_GUN_H_PLUS);
            } else {
                host.ShowPopupGun(G::GUN_H_PLUS);
                host.CloseStarterPanel();
            }
            break;
        case ShopGrants::StarterOfferCoinPouch:
            coins(500000);
            SayId(ShopTexts::GEMS_ADDED, {"500"});
            host.ShowPopupGun(G::GUN_S_PLUS);
            host.CloseStarterPanel();
            break;
        case ShopGrants::StarterCoins: coins(50000); break;
        case ShopGrants::DailyCoinChest:
            dayLeftDailyCoins = static_cast<float>(totalDayLimitDailyCoinsChest);
            host.ShowDialogDailyCoins();
            break;
        default:
            // Gem packs arrive here with their amount; a position outside the catalogue gives 0
            // and stays silent.
            if (const int gems = ShopGrants::GemsOfPack(position); gems > 0) {
                SayId(ShopTexts::GEMS_ADDED, {std::to_string(gems)});
            }
            break;
    }
}

void ShopManager::OnPurchaseFailed(std::string_view productName) { SayId(ShopTexts::PURCHASE_FAILED, {productName}); }

// ------------------------------------------------------------------ clocks

ShopManager::Clocks ShopManager::RunClocks(PreferenceStore& store, std::int64_t now, int x2Days, int chestDays) {
    // Works on its arguments and the returned Clocks alone, leaving the shop's members and the
    // game's flags to Awake. Terms are measured as elapsed fractions of days, not by calendar
    // date.
    Clocks c;
    // Covers the repaired stamps and the expired flags of both products, so they are saved
    // together.
    PreferenceStore::Transaction clocks(store);
    if (store.GetInt(K::DAILY_COINS_CHEST) == 1) {
        const std::int64_t bought = StampOr(store, K::SAVE_DAY_BUY_DAILY_COIN, now);
        // No claim recorded counts as a full day since the last one.
        auto lastClaim = DateTimeText::Decode(store.GetString(K::SAVE_TIME_CLAIM_DAILY_COIN));
        // Elapsed time decides, not midnight: a claim 23 hours old gives about 0.96 and is not
        // due, one of 24 hours gives 1.0 and is.
        if (!lastClaim || DaysBetween(*lastClaim, now) >= 1.0) c.isNewDay = true;
        const double days = DaysBetween(bought, now);
        // With a 15-day term, a chest bought 3.25 days ago has 11.75 left, and at 15.0 its flag is
        // cleared so it can be sold again. The clamp covers a stamp in the future: two days ahead
        // would give 17, which is held to 15.
        if (days >= chestDays) store.SetInt(K::DAILY_COINS_CHEST, 0);
        else c.dayLeftDailyCoins = static_cast<float>(std::clamp(chestDays - days, 0.0, static_cast<double>(chestDays)));
    }
    if (store.GetInt(K::X2_COIN_REWARD) == 1) {
        c.isX2Coins = true;
        const std::int64_t bought = StampOr(store, K::SAVE_DAY_BUY_X2_COIN, now);
        // A missing end time is rebuilt from the purchase stamp rather than from `now`, so a term
        // already three days old gains nothing.
        if (!DateTimeText::Decode(store.GetString(K::SAVE_END_TIME_X2_COIN))) {
            store.SetString(K::SAVE_END_TIME_X2_COIN, DateTimeText::Encode(bought + x2Days * DateTimeText::kTicksPerDay));
        }
        const double days = DaysBetween(bought, now);
        // With a 7-day term, 2.5 days gone leave 4.5; at exactly 7.0 the term is over. Clearing
        // the saved flag as well keeps the next run from switching the double coins on again.
        if (days >= x2Days) {
            c.isX2Coins = false;
            store.SetInt(K::X2_COIN_REWARD, 0);
        } else {
            c.dayLeftX2Coins = static_cast<float>(std::clamp(x2Days - days, 0.0, static_cast<double>(x2Days)));
        }
    }
    return c;
}

}  // namespace sv
