/*
 * Runs the screen shown before a level: it reads the stored character, gun, rounds and item
 * counts, fills the layout from them, and sells refills and item bundles. Awake builds the gun
 * table and registers the button operations; OpenLoadout then refreshes every gun's cached
 * numbers, which the select and refill taps rely on afterwards. Bundle buttons go through one
 * shared confirm panel that holds the pending purchase as a callback, while refills charge at
 * once. The open flag ties it together: closing and playing both clear it, so whichever comes
 * first ends that opening.
 */
#include "economy/LoadoutManager.h"

#include <algorithm>
#include <string>

#include "core/CacheGame.h"
#include "core/GameContext.h"
#include "core/LoadDataManager.h"
#include "core/PlayerPrefContext.h"
#include "economy/PanelTween.h"
#include "economy/ShopManager.h"
#include "economy/ShopPanel.h"
#include "economy/ShopSceneHost.h"
#include "economy/ShopTexts.h"
#include "economy/SupportShop.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "services/AdService.h"
#include "services/AnalyticsSink.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using G = GameContext;

// Splits arrGuns in two: indices below this can be equipped, indices from it upward are refilled
// with coins. The order built in Awake and the numbers in IndexOfGunEquip must agree with it.
constexpr int kPrimaryGuns = 3;

// GUN_M has one picture whatever `plus` says, and an id outside the list gives an empty name.
std::string_view GunArt(int gunID, bool plus) {
    switch (gunID) {
        case G::GUN_M: return "Guns/M";
        case G::GUN_S: return plus ? "Guns/S_plus" : "Guns/S";
        case G::GUN_F: return plus ? "Guns/F_plus" : "Guns/F";
        case G::GUN_C: return plus ? "Guns/C_plus" : "Guns/C";
        case G::GUN_L: return plus ? "Guns/L_plus" : "Guns/L";
        case G::GUN_H: return plus ? "Guns/H_plus" : "Guns/H";
        default: return "";
    }
}

// Reads the unlock flags as they stand now; GUN_M has no Plus flag here and answers false.
bool PlusOwned(int gunID) {
    switch (gunID) {
        case G::GUN_S: return G::isUnlockGunSPlus;
        case G::GUN_F: return G::isUnlockGunFPlus;
        case G::GUN_C: return G::isUnlockGunCPlus;
        case G::GUN_L: return G::isUnlockGunLPlus;
        case G::GUN_H: return G::isUnlockGunHPlus;
        default: return false;
    }
}

// How each gun unlocks, told on its lock.
std::string UnlockSentence(int gunID) {
    switch (gunID) {
        case G::GUN_S: return G::GetStringUnlockGun(G::NORMAL, G::LEVEL_UNLOCK_GUN_S);
        case G::GUN_F: return G::GetStringUnlockGun(G::NORMAL, G::LEVEL_UNLOCK_GUN_F);
        case G::GUN_C: return G::GetStringUnlockGun(G::NORMAL, G::LEVEL_UNLOCK_GUN_C);
        // This sentence is built for hard mode; the other guns listed here use normal.
        case G::GUN_L: return G::GetStringUnlockGun(G::HARD, G::LEVEL_UNLOCK_GUN_L);
        case G::GUN_H: return G::GetStringUnlockGun(G::NORMAL, G::LEVEL_UNLOCK_GUN_H);
        // GUN_M ends here with an empty sentence, which SelectGun does not say because Awake marks
        // that gun unlocked.
        default: return {};
    }
}

}  // namespace

// Offers just the object names to the visitor; the gun table, the panel flags and the equipped gun
// are rebuilt at run time.
void LoadoutManager::Reflect(FieldVisitor& v) {
    v.Field("loadout", loadout);
    v.Field("panelPrimaryGun", panelPrimaryGun);
    v.Field("panelItemSupport", panelItemSupport);
    v.Field("pageGrenade", pageGrenade);
    v.Field("pagePotion", pagePotion);
    v.Field("textLevel", textLevel);
    v.Field("textNameCharacter", textNameCharacter);
    v.Field("artCharacter", artCharacter);
    v.Field("imgGun", imgGun);
    v.Field("textNumberHP", textNumberHP);
    v.Field("textNumberGrenade", textNumberGrenade);
    v.Field("panelConfirmBuyItem", panelConfirmBuyItem);
    v.Field("textConfirm", textConfirm);
    v.Field("btnOKBuyItem", btnOKBuyItem);
}

void LoadoutManager::Awake() {
    current = this;
    // The allowances come from the design tables; a scene started directly (a test, --scene)
    // has not loaded them yet.
    if (!world().FindObjectOfType<LoadDataManager>()) world().CreateObject("LoadDataManager").AddComponent<LoadDataManager>();
    // Indices 0..2 are the equippable primaries, then the carried special guns.
    arrGuns = {{GunM, "LoadoutGunM"}, {GunH, "LoadoutGunH"}, {GunL, "LoadoutGunL"},
               {GunS, "LoadoutGunS"}, {GunF, "LoadoutGunF"}, {GunC, "LoadoutGunC"}};
    // SetGun skips this gun when it reads the unlock states, so it has to be unlocked here.
    arrGuns[0].isUnlock = true;
    // Registered under both types: callers that open the panel ask for LoadoutService, others can
    // ask for this class. OnDestroy has to undo each one.
    world().services().Register<LoadoutService>(*this);
    world().services().Register<LoadoutManager>(*this);
    RegisterOperations();
}

void LoadoutManager::Update() {
    Engine* e = Engine::Of(world());
    // Outside a level, or with the loadout closed, the key is left for others to handle.
    if (!open_ || !G::isGameScreen || !e || !e->input().backPressed()) return;
    // One press closes one layer, topmost first. A pending confirm action doubles as the sign that
    // the confirm panel is up.
    if (confirmAction_) HidePanelConfirmBuyItem();
    else if (isShowPanelSupportItem) HidePanelItemSupport();
    else if (isShowPanelPrimaryGun) ShowPanelPrimaryGun();
    else CloseLoadout();
}

void LoadoutManager::OnDestroy() {
    // The registered lambdas capture `this`, so they must go before the object does; the owner
    // passed with each registration lets one call remove them together.
    world().services().Get<UIOperations>().UnregisterAll(this);
    world().services().Unregister<LoadoutService>(*this);
    world().services().Unregister<LoadoutManager>(*this);
    // A newer instance may have taken over `current` in its Awake; that pointer must survive this
    // one's destruction.
    if (current == this) current = nullptr;
}

// Binds the operation names to methods. The integer argument is an arrGuns index for the gun
// operations and a bundle size for the buy operations.
void LoadoutManager::RegisterOperations() {
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("LoadoutClose", [this] { CloseLoadout(); }, this);
    ops.Register("LoadoutPrimaryGun", [this] { ShowPanelPrimaryGun(); }, this);
    ops.Register("LoadoutItemHP", [this] { BuyItemSupportHP(); }, this);
    ops.Register("LoadoutItemGrenade", [this] { BuyItemSupportGrenade(); }, this);
    ops.Register("LoadoutHideItemSupport", [this] { HidePanelItemSupport(); }, this);
    ops.Register("LoadoutPlay", [this] { Play(); }, this);
    ops.RegisterWithArgument("LoadoutSelectGun", [this](int i) { SelectGun(i); }, this);
    ops.RegisterWithArgument("LoadoutRefill", [this](int i) { RefilAmmorGun(i); }, this);
    ops.RegisterWithArgument("LoadoutBuyHP", [this](int n) { AskBuyHP(n); }, this);
    ops.RegisterWithArgument("LoadoutBuyGrenade", [this](int n) { AskBuyGrenade(n); }, this);
    ops.Register("LoadoutConfirmOK", [this] { OKBuyItemSupport(); }, this);
    ops.Register("LoadoutConfirmCancel", [this] { HidePanelConfirmBuyItem(); }, this);
}

// ------------------------------------------------------------------ helpers

Wallet& LoadoutManager::wallet() { return ShopPanel::SceneWallet(world()); }
void LoadoutManager::Say(std::string_view text) { ShopPanel::Say(world(), text); }
GameObject* LoadoutManager::Part(const std::string& name) const { return ShopPanel::Part(world(), name); }

// Null when either the entry or the child is missing, so callers test the result or hand it to a
// helper.
GameObject* LoadoutManager::EntryPart(const Gun& g, std::string_view child) const {
    GameObject* entry = Part(g.object);
    return entry ? entry->FindChild(child) : nullptr;
}

void LoadoutManager::Show(const std::string& name, bool shown) { ShopPanel::Show(world(), name, shown); }
void LoadoutManager::SetLabel(GameObject* o, std::string_view text) { ShopPanel::SetLabel(o, text); }
void LoadoutManager::SetArt(GameObject* o, std::string_view art) { ShopPanel::SetArt(o, art); }

void LoadoutManager::OpenPanel(const std::string& name) {
    if (GameObject* o = Part(name)) PanelTween::Open(*o);
}

void LoadoutManager::ClosePanel(const std::string& name) {
    // An inactive panel is left alone, which lets callers close panels without knowing whether
    // they were ever opened.
    if (GameObject* o = Part(name); o && o->activeSelf()) PanelTween::Close(*o);
}

std::string LoadoutManager::StageLabel(int level) {
    if (level < 1 || level > G::MAX_LEVEL) return {};
    // Five levels make a stage. Level 7 gives 6 / 5 + 1 = 2 and 6 % 5 + 1 = 2, so "Stage 2-2";
    // level 15 gives "Stage 3-5".
    return "Stage " + std::to_string((level - 1) / 5 + 1) + "-" + std::to_string((level - 1) % 5 + 1);
}

// A gun and its Plus variant share one entry, since ownership of the Plus changes the entry's art
// and not its place. The special guns give -1 because they are not equipped.
int LoadoutManager::IndexOfGunEquip(int gunEquip) {
    switch (gunEquip) {
        case G::GUN_M: return 0;
        case G::GUN_H:
        case G::GUN_H_PLUS: return 1;
        case G::GUN_L:
        case G::GUN_L_PLUS: return 2;
        default: return -1;
    }
}

// ------------------------------------------------------------------ opening

bool LoadoutManager::OpenLoadout() {
    GameObject* root = Part(loadout);
    // Without the layout nothing is marked open, and the caller learns it from the result.
    if (!root) return false;
    open_ = true;
    PanelTween::Open(*root);
    SetTextLevel();
    // Has to come before CheckGunEquip, which picks the large gun picture from the stateGunPlus
    // set here.
    SetGun();
    CheckCharacterEquip();
    CheckGunEquip();
    SetItem();
    return true;
}

void LoadoutManager::CloseLoadout() {
    // After Play the flag is already down, so a late close stops here and the host is not told
    // that the loadout was closed.
    if (!open_) return;
    open_ = false;
    // ShowPanelPrimaryGun is a toggle: without this test, closing the loadout would open the gun
    // panel.
    if (isShowPanelPrimaryGun) ShowPanelPrimaryGun();
    if (isShowPanelSupportItem) HidePanelItemSupport();
    HidePanelConfirmBuyItem();
    if (GameObject* root = Part(loadout)) PanelTween::Close(*root);
    world().services().Get<ShopSceneHost>().LoadoutClosed();
}

void LoadoutManager::SetTextLevel() {
    const std::string label = StageLabel(G::currentLevel);
    // For a level outside the stage range the label keeps the text it had.
    if (!label.empty()) SetLabel(Part(textLevel), label);
}

// Reloads each entry from the unlock flags and the store, then redraws it. Run it again after
// anything outside this class changes rounds or unlocks, because taps work from these cached
// values.
void LoadoutManager::SetGun() {
    PreferenceStore* store = PreferenceStore::Active();
    for (Gun& g : arrGuns) {
        g.stateGunPlus = PlusOwned(g.gunID) ? 1 : 0;
        g.textInfoUnlockLevel = UnlockSentence(g.gunID);
        if (g.gunID != GunM) g.isUnlock = CacheGame::GetStateUnlockGun(g.gunID);
        const std::string_view roundsKey = SupportShop::RoundsKey(g.gunID);
        // An empty key means the gun has no stored rounds, so it gets no count, allowance or
        // refill price.
        if (!roundsKey.empty()) {
            // A negative stored count is read as 0, and so is a missing store.
            g.numberAmmor = store ? std::max(0, store->GetInt(roundsKey)) : 0;
            // Copies the count into the game-wide variables, so those match the store each time
            // the panel opens.
            if (g.gunID == GunS) G::currentBulletGunS = g.numberAmmor;
            if (g.gunID == GunF) G::currentBulletGunF = g.numberAmmor;
            if (g.gunID == GunC) G::currentBulletGunC = g.numberAmmor;
            g.priceBullet = SupportShop::BulletPrice(g.gunID);
            g.maxAmmor = SupportShop::Allowance(g.gunID);
            // Needs the bullet price, the allowance and the clamped count from the lines above, so
            // it is worked out last.
            g.priceRefillAmmor = SupportShop::RefillPrice(g.priceBullet, g.maxAmmor, g.numberAmmor);
        }
        ShowGunEntry(g);
    }
}

void LoadoutManager::ShowGunEntry(const Gun& g) {
    SetArt(EntryPart(g, "Icon"), GunArt(g.gunID, g.stateGunPlus == 1));
    GameObject* entry = Part(g.object);
    if (!entry) return;
    // Guns without rounds show just a lock with its unlock sentence; the rest get the full ammo
    // entry with count, allowance and refill price.
    if (SupportShop::RoundsKey(g.gunID).empty()) {
        if (GameObject* lock = entry->FindChild("Lock")) lock->SetActive(!g.isUnlock);
        SetLabel(entry->FindChild("Lock/Text"), g.textInfoUnlockLevel);
        return;
    }
    ShopPanel::ShowAmmoEntry(world(), *entry, g.numberAmmor, g.maxAmmor, g.priceRefillAmmor, g.isUnlock,
                             ShopTexts::MAX_AMMO, g.textInfoUnlockLevel);
}

void LoadoutManager::CheckCharacterEquip() {
    PreferenceStore* store = PreferenceStore::Active();
    const int id = store ? store->GetInt(K::CURRENT_CHARACTER_EQUIP, G::ID_CHARACTER_MEII) : G::ID_CHARACTER_MEII;
    static constexpr std::string_view names[] = {"Meii", "Gordon", "Sia"};
    // Guards the array lookup below. Ids start at 1, so id 2 reads names[1], "Gordon", and loads
    // "Portraits/Gordon"; any other id leaves the name and portrait unchanged.
    if (id < 1 || id > 3) return;
    const std::string_view name = names[id - 1];
    SetLabel(Part(textNameCharacter), name);
    SetArt(Part(artCharacter), "Portraits/" + std::string(name));
}

void LoadoutManager::CheckGunEquip() {
    PreferenceStore* store = PreferenceStore::Active();
    currentGunEquip = store ? store->GetInt(K::GUN_EQUIP, G::GUN_M) : G::GUN_M;
    const int index = IndexOfGunEquip(currentGunEquip);
    // A stored value that is no primary gun leaves the picture and the highlight as they were.
    if (index < 0) return;
    const Gun& g = arrGuns[static_cast<std::size_t>(index)];
    SetArt(Part(imgGun), GunArt(g.gunID, g.stateGunPlus == 1));
    HighlightPrimary(index);
}

// Sets the mark on each primary entry, on or off, so the previous choice is cleared in the same
// pass.
void LoadoutManager::HighlightPrimary(int index) {
    for (int i = 0; i < kPrimaryGuns; ++i) {
        if (GameObject* selected = EntryPart(arrGuns[static_cast<std::size_t>(i)], "Selected")) selected->SetActive(i == index);
    }
    currentIndexGunEquip = index;
}

// Rereads both counts from the store, so it can be called after any purchase; negative values show
// as 0.
void LoadoutManager::SetItem() {
    PreferenceStore* store = PreferenceStore::Active();
    const int hp = store ? std::max(0, store->GetInt(K::TOTAL_HP)) : 0;
    const int grenades = store ? std::max(0, store->GetInt(K::TOTAL_GRENADE)) : 0;
    SetLabel(Part(textNumberHP), std::to_string(hp));
    SetLabel(Part(textNumberGrenade), std::to_string(grenades));
}

// ------------------------------------------------------------------ guns

void LoadoutManager::SelectGun(int gunIndex) {
    // The index comes from the layout's button argument, so it is checked before it reaches the
    // table.
    if (gunIndex < 0 || gunIndex >= static_cast<int>(arrGuns.size())) return;
    // Runs before the lock test, so tapping a special gun puts the primary panel away even when
    // that gun is still locked.
    if (gunIndex >= kPrimaryGuns && isShowPanelPrimaryGun) ShowPanelPrimaryGun();
    Gun& g = arrGuns[static_cast<std::size_t>(gunIndex)];
    if (!g.isUnlock) {
        Say(g.textInfoUnlockLevel);
        return;
    }
    // Special guns are carried, not equipped.
    if (gunIndex >= kPrimaryGuns) return;
    SetArt(Part(imgGun), GunArt(g.gunID, g.stateGunPlus == 1));
    HighlightPrimary(gunIndex);
    // The Plus variant, when owned, is what the player carries.
    const int equip = g.stateGunPlus == 1 && g.gunID == GunH   ? G::GUN_H_PLUS
                      : g.stateGunPlus == 1 && g.gunID == GunL ? G::GUN_L_PLUS
                                                               : g.gunID;
    // Stores the variant and not the entry: index 1 with its Plus owned writes GUN_H_PLUS, which
    // IndexOfGunEquip turns back into 1 on the next opening. Without a store the choice lasts
    // until CheckGunEquip runs again.
    if (PreferenceStore* store = PreferenceStore::Active()) store->SetInt(K::GUN_EQUIP, equip);
    currentGunEquip = equip;
}

void LoadoutManager::ShowPanelPrimaryGun() {
    // Flips the state on each call, so code that wants the panel closed must check the flag first.
    isShowPanelPrimaryGun = !isShowPanelPrimaryGun;
    if (isShowPanelPrimaryGun) OpenPanel(panelPrimaryGun);
    else ClosePanel(panelPrimaryGun);
}

void LoadoutManager::RefilAmmorGun(int gunIndex) {
    // Primary guns are refused along with bad indices, as they have no rounds to refill.
    if (gunIndex < kPrimaryGuns || gunIndex >= static_cast<int>(arrGuns.size())) return;
    currentIndex = gunIndex;
    Gun& g = arrGuns[static_cast<std::size_t>(gunIndex)];
    // Compares the cached numbers from the last SetGun or refill. It comes before the lock test,
    // so a full gun reports full ammo even when locked.
    if (g.numberAmmor >= g.maxAmmor) {
        Say(ShopTexts::Text(world(), ShopTexts::MAX_AMMO));
        return;
    }
    if (!g.isUnlock) {
        Say(g.textInfoUnlockLevel);
        return;
    }
    Engine* e = Engine::Of(world());
    // The engine's own preferences come first; the active store serves when the world has no
    // engine.
    PreferenceStore* store = e ? &e->prefs() : PreferenceStore::Active();
    if (!store) return;
    // The price and count passed are the ones the entry displays. Short and Full end here with a
    // message, and only Done reaches the update below.
    switch (SupportShop::RefillGun(wallet(), *store, g.gunID, g.priceRefillAmmor, g.numberAmmor, {})) {
        case SupportShop::Refill::Short: Say(ShopTexts::Text(world(), ShopTexts::NOT_ENOUGH_COINS)); return;
        case SupportShop::Refill::Full: Say(ShopTexts::Text(world(), ShopTexts::MAX_AMMO)); return;
        case SupportShop::Refill::Done: break;
    }
    // Brings the cached entry in line with the refill without rereading the store, so a second tap
    // stops at the full-ammo test above.
    g.numberAmmor = g.maxAmmor;
    g.priceRefillAmmor = 0;
    ShowGunEntry(g);
    Say(ShopTexts::Text(world(), ShopTexts::REFILL_SUCCESS));
}

// ------------------------------------------------------------------ potions and grenades

void LoadoutManager::BuyItemSupportHP() {
    if (isShowPanelPrimaryGun) ShowPanelPrimaryGun();
    // Potions and grenades share one panel with two pages, so both pages are set on every opening;
    // otherwise the last one used could still be showing.
    Show(pagePotion, true);
    Show(pageGrenade, false);
    isShowPanelSupportItem = true;
    OpenPanel(panelItemSupport);
}

void LoadoutManager::BuyItemSupportGrenade() {
    if (isShowPanelPrimaryGun) ShowPanelPrimaryGun();
    Show(pagePotion, false);
    Show(pageGrenade, true);
    isShowPanelSupportItem = true;
    OpenPanel(panelItemSupport);
}

void LoadoutManager::HidePanelItemSupport() {
    isShowPanelSupportItem = false;
    ClosePanel(panelItemSupport);
    // Bundles may have been bought while the panel was up, so the counts on the main window are
    // refreshed.
    SetItem();
}

// Buys without asking; the buttons reach it through AskBuyHP and the confirm panel.
void LoadoutManager::BuyHP(int number) { BuyBundle(number, true); }
void LoadoutManager::BuyGrenade(int number) { BuyBundle(number, false); }

void LoadoutManager::BuyBundle(int number, bool potions) {
    const std::string_view key = potions ? K::TOTAL_HP : K::TOTAL_GRENADE;
    Engine* e = Engine::Of(world());
    PreferenceStore* store = e ? &e->prefs() : PreferenceStore::Active();
    if (!store) return;
    int total = 0;
    // The grant is handed over as a callback, so SupportShop decides whether it runs, and the
    // result tells which message to show.
    const auto result = SupportShop::BuyBundle(wallet(), number, [&] {
        // The sum is made in 64 bits, so a count near the int limit reaches the clamp without
        // overflowing. A stored -2 counts as 0, so buying 5 gives 5.
        total = CacheGame::ClampBalance(std::int64_t{std::max(0, store->GetInt(key))} + number);
        store->SetInt(key, total);
    });
    // A size that is not on sale ends quietly, with no message.
    if (result == SupportShop::Bundle::Unknown) return;
    if (result == SupportShop::Bundle::Short) {
        Say(ShopTexts::Text(world(), ShopTexts::NOT_ENOUGH_GEMS));
        return;
    }
    Say(ShopTexts::Text(world(), potions ? ShopTexts::NUMBER_HP : ShopTexts::NUMBER_GRENADE, {std::to_string(number)}));
    SetItem();
}

void LoadoutManager::AskBuyHP(int number) {
    const int price = SupportShop::BundlePrice(number);
    // No price means no such bundle, so the player is not asked about it.
    if (price <= 0) return;
    // The size is captured by value because the action runs long after this call has returned. The
    // price is just for the text; BuyBundle passes on the size alone.
    ShowPanleConfirmBuyItem(ShopTexts::Text(world(), ShopTexts::CONFIRM_HP, {std::to_string(number), std::to_string(price)}),
                            [this, number] { BuyHP(number); });
}

void LoadoutManager::AskBuyGrenade(int number) {
    const int price = SupportShop::BundlePrice(number);
    if (price <= 0) return;
    ShowPanleConfirmBuyItem(
        ShopTexts::Text(world(), ShopTexts::CONFIRM_GRENADE, {std::to_string(number), std::to_string(price)}),
        [this, number] { BuyGrenade(number); });
}

void LoadoutManager::ShowPanleConfirmBuyItem(std::string_view infoPopup, std::function<void()> action) {
    GameObject* panel = Part(panelConfirmBuyItem);
    // A layout without a confirm panel runs the action straight away, so the button still works
    // there.
    if (!panel) {
        if (action) action();
        return;
    }
    // Replaces any action still waiting; one confirmation is pending at a time.
    confirmAction_ = std::move(action);
    SetLabel(Part(textConfirm), infoPopup);
    // OKBuyItemSupport switches this button off, so each opening has to switch it on again.
    ShopPanel::SetInteractable(Part(btnOKBuyItem), true);
    PanelTween::Open(*panel);
}

void LoadoutManager::OKBuyItemSupport() {
    // The panel closes on a tween: the first tap buys, and the button is off until it opens again.
    if (!confirmAction_) return;
    ShopPanel::SetInteractable(Part(btnOKBuyItem), false);
    auto action = std::move(confirmAction_);
    // A moved-from std::function may still hold something, so it is emptied explicitly. This comes
    // before the call, so an OK arriving during the action finds nothing to run.
    confirmAction_ = nullptr;
    action();
    // Also drops anything the action itself put up for confirmation, so an action must not open a
    // second confirm.
    HidePanelConfirmBuyItem();
}

void LoadoutManager::HidePanelConfirmBuyItem() {
    // Cancelling means forgetting the action; it also tells Update that this layer is gone.
    confirmAction_ = nullptr;
    ClosePanel(panelConfirmBuyItem);
}

// ------------------------------------------------------------------ play

void LoadoutManager::Play() {
    if (!open_) return;
    // One start per opening: a second tap while the exit plays starts nothing more.
    open_ = false;
    // The level start is requested before the ad and takes no callback from it, so it does not
    // depend on the ad being shown.
    world().services().Get<ShopSceneHost>().StartLevel();
    world().services().Get<AdService>().ShowInterstitialAd({});
    AnalyticsSink::Report(world(), "OnClick_loadout_Play_Buttton");
}

void LoadoutManager::BuyStarterPack() {
    // The shop manager runs the purchase when one is registered. Otherwise the qualified call
    // picks the base class's version; an unqualified one would call this override again without
    // end.
    if (ShopManager* shop = world().services().Find<ShopManager>()) shop->PurchaseStarerCoinPouch();
    else LoadoutService::BuyStarterPack();
}

}  // namespace sv
