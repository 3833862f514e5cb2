/*
 * Runs the in-level shop as a main panel, an item support panel and a coin-and-gem top-up, with a
 * flag for each that steers the back key and the closing paths. Opening the main panel copies
 * round counts, limits and prices into arrGuns, and refills then work from that copy. Payment goes
 * through SupportShop or the wallet, while ShopSceneHost applies the purchase to the running
 * level. A shortage of coins or gems leads to the top-up, and closing that leads back to the main
 * panel or to a waiting revive offer.
 */
#include "economy/MiniShopUIManager.h"

#include <algorithm>
#include <string>

#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/ShopContext.h"
#include "economy/LocalizedPrices.h"
#include "economy/MiniShopManager.h"
#include "economy/PanelTween.h"
#include "economy/ShopManager.h"
#include "economy/ShopPanel.h"
#include "economy/ShopSceneHost.h"
#include "economy/ShopTexts.h"
#include "economy/SupportShop.h"
#include "economy/Wallet.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "services/AdService.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using G = GameContext;

// The mini shop sells a round at twice the loadout's price.
constexpr int kInLevelFactor = 2;

}  // namespace

void MiniShopUIManager::Reflect(FieldVisitor& v) {
    v.Field("panelShop", panelShop);
    v.Field("panelItemSupport", panelItemSupport);
    v.Field("panelShopCoinGem", panelShopCoinGem);
    v.Field("fade", fade);
    v.Field("priceRecoveryHP", priceRecoveryHP);
}

void MiniShopUIManager::Awake() {
    current = this;
    // The position in this list is the index that MiniShopRefill passes: 0 is S, 1 is F, 2 is C.
    arrGuns = {{G::GUN_S, "MiniShopGunS"}, {G::GUN_F, "MiniShopGunF"}, {G::GUN_C, "MiniShopGunC"}};
    // Registered under two types: callers of the interface reach the shop without knowing this
    // class, and others can ask for the class itself. OnDestroy has to take back both.
    world().services().Register<MiniShopService>(*this);
    world().services().Register<MiniShopUIManager>(*this);
    RegisterOperations();
}

void MiniShopUIManager::Start() {
    // The answer is ignored on purpose: the call only notes the current version, so Update prints
    // the labels again just for a later one.
    prices_.Changed(world().services().Get<LocalizedPrices>());
    SetGemPackPrices();
}

void MiniShopUIManager::SetGemPackPrices() {
    // The gem packs' prices as the store tells them, else the printed ones.
    const std::pair<std::string*, std::pair<std::string_view, std::string_view>> packs[] = {
        {&textPriceItemGemShard, {"Gem shards", ShopContext::PRICE_GEM_SHARD}},
        {&textPriceItemBagOfGem, {"Bag of Gems", ShopContext::PRICE_BAG_OF_GEM}},
        {&textPriceItemBoxOfGem, {"Box of Gems", ShopContext::PRICE_BOX_OF_GEM}},
        {&textPriceItemChestOfGem, {"Chest of Gems", ShopContext::PRICE_CHEST_OF_GEM}},
    };
    for (const auto& [label, product] : packs) {
        // An absent price and an empty one both fall back to the printed constant, so a label is
        // not left blank.
        auto price = world().services().Get<LocalizedPrices>().LocalizedPrice(product.first);
        SetLabel(*label, price && !price->empty() ? *price : std::string(product.second));
    }
}

void MiniShopUIManager::Update() {
    // Stands before the engine check and its early return, so late store prices reach the labels
    // even in a frame without a back press.
    if (prices_.Changed(world().services().Get<LocalizedPrices>())) SetGemPackPrices();
    Engine* e = Engine::Of(world());
    if (!e || !e->input().backPressed()) return;
    // The order matters: the support panel opens while shopOpen_ stays true, so testing shopOpen_
    // first would close the whole shop from under it. The else chain closes one panel per press.
    if (topUpOpen_) HidePanelShopCoinGem();
    else if (supportOpen_) HidePanelItemSupport();
    else if (shopOpen_) CloseMiniShop();
}

void MiniShopUIManager::OnDestroy() {
    // The registered operations capture this, so they must go before the component does; the owner
    // pointer given at registration finds them all.
    world().services().Get<UIOperations>().UnregisterAll(this);
    world().services().Unregister<MiniShopService>(*this);
    world().services().Unregister<MiniShopUIManager>(*this);
    if (current == this) current = nullptr;
}

void MiniShopUIManager::RegisterOperations() {
    UIOperations& ops = world().services().Get<UIOperations>();
    using M = void (MiniShopUIManager::*)();
    const std::pair<const char*, M> buttons[] = {
        {"MiniShopClose", &MiniShopUIManager::CloseMiniShop},
        {"MiniShopRecoveryCoin", &MiniShopUIManager::CoinToRecoveryHP},
        {"MiniShopRecoveryVideo", &MiniShopUIManager::VideoAdsToRecoveryHP},
        {"MiniShopItemHP", &MiniShopUIManager::BuyItemSupportHP},
        {"MiniShopItemGrenade", &MiniShopUIManager::BuyItemSupportGrenade},
        {"MiniShopSnapHP", &MiniShopUIManager::SnapToItemHP},
        {"MiniShopSnapGrenade", &MiniShopUIManager::SnapToItemGrenade},
        {"MiniShopHideItemSupport", &MiniShopUIManager::HidePanelItemSupport},
        {"MiniShopShowGem", &MiniShopUIManager::ShowMiniShopGem},
        {"MiniShopShowCoin", &MiniShopUIManager::ShowMiniShopCoin},
        {"MiniShopHideCoinGem", &MiniShopUIManager::HidePanelShopCoinGem},
    };
    // op is copied into the lambda because the buttons array is gone once this method returns. The
    // last argument names the owner that OnDestroy unregisters by.
    for (const auto& [name, op] : buttons) ops.Register(name, [this, op = op] { (this->*op)(); }, this);
    // The argument here is an index into arrGuns; for the two operations below it is the size of
    // the bundle.
    ops.RegisterWithArgument("MiniShopRefill", [this](int i) { RefilAmmorGun(i); }, this);
    ops.RegisterWithArgument("MiniShopBuyHP", [this](int n) { BuyHP(n); }, this);
    ops.RegisterWithArgument("MiniShopBuyGrenade", [this](int n) { BuyGrenade(n); }, this);
}

// ------------------------------------------------------------------ helpers

Wallet& MiniShopUIManager::wallet() { return ShopPanel::SceneWallet(world()); }
void MiniShopUIManager::Say(std::string_view text) { ShopPanel::Say(world(), text); }

void MiniShopUIManager::SayId(std::string_view id, std::initializer_list<std::string_view> arguments) {
    Say(ShopTexts::Text(world(), id, arguments));
}

GameObject* MiniShopUIManager::Part(const std::string& name) const { return ShopPanel::Part(world(), name); }
void MiniShopUIManager::Show(const std::string& name, bool shown) { ShopPanel::Show(world(), name, shown); }
void MiniShopUIManager::SetLabel(const std::string& name, std::string_view text) { ShopPanel::SetLabel(Part(name), text); }
void MiniShopUIManager::SetLabel(GameObject* o, std::string_view text) { ShopPanel::SetLabel(o, text); }

void MiniShopUIManager::OpenPaused(const std::string& name) {
    GameObject* panel = Part(name);
    // Without the panel in the layout nothing is paused, since there would be no panel to close
    // and so resume from.
    if (!panel) return;
    G::isPause = true;
    Show(fade, true);
    World* w = &world();
    // isPause is set at once, but time stops only in the callback, when the panel has finished
    // opening.
    PanelTween::Open(*panel, [w] { w->SetTimeScale(0.0f); });
}

void MiniShopUIManager::Switch(const std::string& from, const std::string& to) {
    // Closes the old panel only if it is active, while the new one opens in any case. The pause
    // state is left alone, as the game is already stopped when panels are swapped.
    if (GameObject* o = Part(from); o && o->activeSelf()) PanelTween::Close(*o);
    if (GameObject* o = Part(to)) PanelTween::Open(*o);
}

// ------------------------------------------------------------------ the service

bool MiniShopUIManager::ShowGemShop() {
    // Checked first so that a layout without the top-up reports false instead of setting
    // topUpOpen_ for a panel that is not there.
    if (!Part(panelShopCoinGem)) return false;
    ShowPanelShopCoinGem();
    ShowMiniShopGem();
    return true;
}

void MiniShopUIManager::SpawRandomItemGun(Vec2 at) {
    if (MiniShopManager* m = MiniShopManager::current) {
        // The position must be set before the spawn, which reads it. It also stays in force for
        // later drops until someone sets another. With no manager in the level, nothing drops.
        m->positionSpawItem = at;
        m->SpawRandomItemGun();
    }
}

void MiniShopUIManager::OpenMiniShop(int price) {
    // Stored before opening, because the overload without arguments prints this value on the
    // recovery button.
    priceRecoveryHP = price;
    OpenMiniShop();
}

void MiniShopUIManager::SetPositionSpawItem(Vec2 position) {
    if (MiniShopManager* m = MiniShopManager::current) m->positionSpawItem = position;
}

// ------------------------------------------------------------------ the main panel

void MiniShopUIManager::OpenMiniShop() {
    // A second call during a visit must not run the resets below, or the single recovery of that
    // visit could be had again.
    if (shopOpen_) return;
    // Comes before SetGuns, which reads the round counts from GameContext; the other order could
    // show counts from before the latest shots.
    world().services().Get<ShopSceneHost>().SaveBullet();
    SetGuns();
    SetItems();
    shopOpen_ = true;
    OpenPaused(panelShop);
    SetLabel(textPriceRecoverHP, std::to_string(priceRecoveryHP));
    // A new visit starts with its recovery unused and no video awaited, so both buttons are
    // uncovered.
    isRecoveryHP = false;
    videoPending_ = false;
    CoverRecovery(false);
    if (ShopManager* shop = world().services().Find<ShopManager>()) {
        shop->SetTextCoin(shop->Coins());
        shop->SetTextGem(shop->Gems());
    }
}

void MiniShopUIManager::CloseMiniShop() {
    if (!shopOpen_) return;
    shopOpen_ = false;
    if (GameObject* panel = Part(panelShop)) {
        // The tween may end after this component is destroyed, so the callback holds a Ref and
        // resumes only if the object still exists.
        Ref<MiniShopUIManager> self(handle());
        PanelTween::Close(*panel, [self] {
            if (MiniShopUIManager* me = self.Get()) me->ResumeGame();
        });
    } else {
        // With no panel to animate there is no callback to wait for, so play resumes directly.
        ResumeGame();
    }
    world().services().Get<ShopSceneHost>().ShowInterstitial();
}

void MiniShopUIManager::PauseGame() { world().SetTimeScale(0.0f); }

// Lifts the pause flag and the fade, but does not set the time scale itself; the return to play is
// handed to StartDelayReady.
void MiniShopUIManager::ResumeGame() {
    G::isPause = false;
    Show(fade, false);
    world().services().Get<ShopSceneHost>().StartDelayReady();
}

// Rebuilds every row from the current rounds and stored unlocks. The bullet price must be set
// before the refill price, which is worked out from it, the allowance and the rounds left. A round
// that costs 10 in the loadout counts as 20 here.
void MiniShopUIManager::SetGuns() {
    for (Gun& g : arrGuns) {
        g.numberAmmor = g.gunID == G::GUN_S ? G::currentBulletGunS : g.gunID == G::GUN_F ? G::currentBulletGunF : G::currentBulletGunC;
        g.priceBullet = SupportShop::BulletPrice(g.gunID) * kInLevelFactor;
        g.maxAmmor = SupportShop::Allowance(g.gunID);
        g.priceRefillAmmor = SupportShop::RefillPrice(g.priceBullet, g.maxAmmor, g.numberAmmor);
        PreferenceStore* store = PreferenceStore::Active();
        // Only a stored 1 unlocks the gun; any other value, or having no store, leaves it locked.
        g.isUnlock = store && store->GetInt(SupportShop::UnlockKey(g.gunID)) == 1;
        const int level = g.gunID == G::GUN_S ? G::LEVEL_UNLOCK_GUN_S : g.gunID == G::GUN_F ? G::LEVEL_UNLOCK_GUN_F : G::LEVEL_UNLOCK_GUN_C;
        g.textInfoUnlockLevel = G::GetStringUnlockGun(G::NORMAL, level);
        ShowGunEntry(g);
    }
}

void MiniShopUIManager::ShowGunEntry(const Gun& g) {
    if (GameObject* entry = Part(g.object)) {
        ShopPanel::ShowAmmoEntry(world(), *entry, g.numberAmmor, g.maxAmmor, g.priceRefillAmmor, g.isUnlock,
                                 ShopTexts::MAX_ARMOR, g.textInfoUnlockLevel);
    }
}

void MiniShopUIManager::SetItems() {
    PreferenceStore* store = PreferenceStore::Active();
    // A negative stored count shows as 0, and so does a missing store.
    SetLabel(textNumberHP, std::to_string(store ? std::max(0, store->GetInt(K::TOTAL_HP)) : 0));
    SetLabel(textNumberGrenade, std::to_string(store ? std::max(0, store->GetInt(K::TOTAL_GRENADE)) : 0));
}

// Covers or frees both recovery buttons together, since coins and video draw on the same single
// recovery.
void MiniShopUIManager::CoverRecovery(bool covered) {
    Show(objDisableButtonRecoveryHPCoin, covered);
    Show(objDisableButtonRecoveryHPVideoAds, covered);
    for (const std::string* name : {&btnRecoveryCoin, &btnRecoveryVideo}) ShopPanel::SetInteractable(Part(*name), !covered);
}

// ------------------------------------------------------------------ refills

void MiniShopUIManager::RefilAmmorGun(int gunIndex) {
    // The index comes from a button's argument, so values outside the list are dropped without a
    // message.
    if (gunIndex < 0 || gunIndex >= static_cast<int>(arrGuns.size())) return;
    const Gun& g = arrGuns[static_cast<std::size_t>(gunIndex)];
    // Full is answered before the lock is looked at; a locked gun that is not full gets its unlock
    // text in OKRefilAmmorGun.
    if (g.numberAmmor >= g.maxAmmor) {
        SayId(ShopTexts::MAX_ARMOR);
        return;
    }
    currentIndex = gunIndex;
    OKRefilAmmorGun();
}

void MiniShopUIManager::OKRefilAmmorGun() {
    // currentIndex is a public field and this method can be called on its own, so the range is
    // checked again.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(arrGuns.size())) return;
    Gun& g = arrGuns[static_cast<std::size_t>(currentIndex)];
    // Must precede the payment, so that a locked gun costs nothing.
    if (!g.isUnlock) {
        Say(g.textInfoUnlockLevel);
        return;
    }
    Engine* e = Engine::Of(world());
    PreferenceStore* store = e ? &e->prefs() : PreferenceStore::Active();
    if (!store) return;
    ShopSceneHost& host = world().services().Get<ShopSceneHost>();
    const int gunID = g.gunID;
    // Price and rounds are those SetGuns saved when the panel was last filled, so the player pays
    // the price on the label. The lambda passes the new allowance to the running level.
    const auto result = SupportShop::RefillGun(wallet(), *store, gunID, g.priceRefillAmmor, g.numberAmmor,
                                               [&host, gunID](int allowance) { host.SetBullets(gunID, allowance); });
    switch (result) {
        case SupportShop::Refill::Full: SayId(ShopTexts::MAX_ARMOR); return;
        case SupportShop::Refill::Short:
            SayId(ShopTexts::NOT_ENOUGH_COINS);
            // The top-up stands in for the main panel; the game stays paused behind it.
            if (GameObject* main = Part(panelShop); main && main->activeSelf()) PanelTween::Close(*main);
            // The main panel no longer counts as open while the top-up replaces it;
            // HidePanelShopCoinGem sets this again on the way back.
            shopOpen_ = false;
            OpenTopUp(false);
            return;
        case SupportShop::Refill::Done: break;
    }
    // The row is updated in place rather than by SetGuns, so the other guns keep their entries. A
    // second press now finds the gun full and charges nothing.
    g.numberAmmor = g.maxAmmor;
    g.priceRefillAmmor = 0;
    ShowGunEntry(g);
    SayId(ShopTexts::REFILL_SUCCESS);
}

// ------------------------------------------------------------------ recovery

void MiniShopUIManager::CoinToRecoveryHP() {
    // Coins and video share this flag, so a recovery gained through either one blocks the other
    // until the next visit.
    if (isRecoveryHP) {
        SayId(ShopTexts::NO_MORE_HEALTH);
        return;
    }
    // A balance that covers the price pays, as every other purchase does.
    if (wallet().Coins() < priceRecoveryHP) {
        SayId(ShopTexts::NOT_ENOUGH_COINS);
        if (GameObject* main = Part(panelShop); main && main->activeSelf()) PanelTween::Close(*main);
        shopOpen_ = false;
        OpenTopUp(false);
        return;
    }
    ShopSceneHost& host = world().services().Get<ShopSceneHost>();
    // The flag and the healing sit in the payment's callback, tying them to the charge; when
    // MinusCoin reports false, the buttons stay uncovered and no success text appears.
    const bool paid = wallet().MinusCoin(priceRecoveryHP, [this, &host] {
        isRecoveryHP = true;
        host.RecoveryHP(0.5f);
    });
    if (!paid) return;
    CoverRecovery(true);
    // The shop manager keeps its own coin label, which would otherwise still show the balance
    // before the purchase.
    if (ShopManager* shop = world().services().Find<ShopManager>()) shop->SetTextCoin(shop->Coins());
    SayId(ShopTexts::MAX_HP_BOUGHT);
}

void MiniShopUIManager::VideoAdsToRecoveryHP() {
    // videoPending_ stops a second request while an earlier ad has not yet answered.
    if (isRecoveryHP || videoPending_) {
        SayId(ShopTexts::CANNOT_WATCH_VIDEO);
        return;
    }
    G::VIDEO_ACTION = G::ACTION_VIDEO_ADS::RECOVERY_HP;
    videoPending_ = true;
    // An ad can answer long after it was asked for, when the level may be gone, so the three
    // callbacks hold a Ref and do nothing once the component is destroyed.
    Ref<MiniShopUIManager> self(handle());
    auto rewarded = [self] {
        if (MiniShopUIManager* me = self.Get()) me->VideoAdsToRecoveryHPSuccess();
    };
    auto noReward = [self] {
        // Ending without a reward clears the pending mark, so the player may ask for another video
        // in the same visit.
        if (MiniShopUIManager* me = self.Get()) me->videoPending_ = false;
    };
    auto refused = [self] {
        if (MiniShopUIManager* me = self.Get()) me->SayId(ShopTexts::CANNOT_WATCH_VIDEO);
    };
    // False means no ad was started, so the pending mark is taken back here rather than left to a
    // callback.
    if (!world().services().Get<AdService>().ShowRewardAd(rewarded, noReward, refused)) {
        videoPending_ = false;
        SayId(ShopTexts::CANNOT_WATCH_VIDEO);
    }
}

void MiniShopUIManager::VideoAdsToRecoveryHPSuccess() {
    // Cleared before the checks below, so that a reward that comes too late still ends the wait.
    videoPending_ = false;
    // A reward that arrives after this visit's recovery, or after the shop closed, restores nothing.
    if (isRecoveryHP || !shopOpen_) return;
    // Marked before the healing, so a repeated reward stops at the check above.
    isRecoveryHP = true;
    CoverRecovery(true);
    world().services().Get<ShopSceneHost>().RecoveryHP(0.5f);
    SayId(ShopTexts::MAX_HP_VIDEO);
}

// ------------------------------------------------------------------ potions and grenades

void MiniShopUIManager::BuyItemSupportHP() {
    // shopOpen_ stays true beneath this panel, so a video reward that arrives meanwhile still
    // counts for the visit.
    supportOpen_ = true;
    Switch(panelShop, panelItemSupport);
    SnapToItemHP();
}

void MiniShopUIManager::BuyItemSupportGrenade() {
    supportOpen_ = true;
    Switch(panelShop, panelItemSupport);
    SnapToItemGrenade();
}

void MiniShopUIManager::SnapToItemHP() {
    Show(pagePotion, true);
    Show(pageGrenade, false);
    // The tab of the page on show is disabled and the other enabled, so a press can only switch
    // pages.
    ShopPanel::SetInteractable(Part(btnHP), false);
    ShopPanel::SetInteractable(Part(btnGrenade), true);
}

void MiniShopUIManager::SnapToItemGrenade() {
    Show(pagePotion, false);
    Show(pageGrenade, true);
    ShopPanel::SetInteractable(Part(btnHP), true);
    ShopPanel::SetInteractable(Part(btnGrenade), false);
}

void MiniShopUIManager::HidePanelItemSupport() {
    supportOpen_ = false;
    // Refreshes the counts before the main panel returns, so a bundle just bought is already
    // included.
    SetItems();
    Switch(panelItemSupport, panelShop);
}

// The way out when gems run short: the support panel closes without bringing back the main one,
// and the top-up opens on its gem side. Closing the top-up then restores the main panel, unless a
// revive offer is waiting.
void MiniShopUIManager::HidePanelItemSupport2() {
    supportOpen_ = false;
    SetItems();
    if (GameObject* o = Part(panelItemSupport); o && o->activeSelf()) PanelTween::Close(*o);
    shopOpen_ = false;
    OpenTopUp(true);
}

void MiniShopUIManager::BuyHP(int number) { BuyBundle(number, true); }
void MiniShopUIManager::BuyGrenade(int number) { BuyBundle(number, false); }

void MiniShopUIManager::BuyBundle(int number, bool potions) {
    ShopSceneHost& host = world().services().Get<ShopSceneHost>();
    // The lambda hands over the goods, and potions picks between health potions and bombs;
    // SupportShop knows the bundle by its size alone.
    const auto result = SupportShop::BuyBundle(wallet(), number, [&host, number, potions] {
        if (potions) host.AddHealthPotion(number);
        else host.AddBomb(number);
    });
    // A size that SupportShop does not sell changes nothing and leaves the panel as it is.
    if (result == SupportShop::Bundle::Unknown) return;
    if (result == SupportShop::Bundle::Short) {
        SayId(ShopTexts::NOT_ENOUGH_GEMS);
        HidePanelItemSupport2();
        return;
    }
    if (ShopManager* shop = world().services().Find<ShopManager>()) shop->SetTextGem(shop->Gems());
    // A completed purchase also closes the support panel, which refreshes the counts on the main
    // one.
    HidePanelItemSupport();
}

// ------------------------------------------------------------------ the top-up

void MiniShopUIManager::OpenTopUp(bool gems) {
    topUpOpen_ = true;
    // Noted at opening because it decides where closing leads: to the revive offer if one is up,
    // otherwise to the main panel.
    reviveBehind_ = world().services().Get<ShopSceneHost>().ReviveDialogOpen();
    OpenPaused(panelShopCoinGem);
    if (gems) ShowMiniShopGem();
    else ShowMiniShopCoin();
}

void MiniShopUIManager::ShowPanelShopCoinGem() { OpenTopUp(true); }

void MiniShopUIManager::ShowMiniShopGem() {
    Show(sideGem, true);
    Show(sideCoin, false);
    SetLabel(titlePanelShopCoinGem, ShopTexts::Text(world(), ShopTexts::TOPUP_GEMS));
}

void MiniShopUIManager::ShowMiniShopCoin() {
    Show(sideGem, false);
    Show(sideCoin, true);
    SetLabel(titlePanelShopCoinGem, ShopTexts::Text(world(), ShopTexts::TOPUP_COINS));
}

void MiniShopUIManager::HidePanelShopCoinGem() {
    // Ignores a repeated close, which would otherwise resume the countdown or open the main panel
    // a second time.
    if (!topUpOpen_) return;
    topUpOpen_ = false;
    if (GameObject* o = Part(panelShopCoinGem)) PanelTween::Close(*o);
    if (reviveBehind_) {
        // The revive offer waited behind the top-up; it counts on, and the game stays stopped for it.
        Show(fade, false);
        world().services().Get<ShopSceneHost>().ResumeReviveCountdown();
        return;
    }
    // The main panel again, with the rounds as play left them (the top-up may have come first).
    world().services().Get<ShopSceneHost>().SaveBullet();
    // isRecoveryHP is not reset on this path, unlike in OpenMiniShop, so a detour through the
    // top-up gives no second recovery.
    SetGuns();
    SetItems();
    shopOpen_ = true;
    // A plain open is enough here: OpenTopUp has already set the pause flag, the fade and the stop
    // of time.
    if (GameObject* main = Part(panelShop)) PanelTween::Open(*main);
}

}  // namespace sv
