/*
 * Drives the inventory screen: its tabs, gun and character selection, equipping, and the popup
 * that unlocks a gun early for coins. OpenInventory first refreshes unlock and equip state from
 * the save, then opens a tab, which in turn selects a gun or character. Selection updates the
 * widgets and asks UpgradeManager, when there is one, to load the steps on offer; the setters at
 * the end are there for those texts and dots. Widgets are found by name on each use, and a missing
 * one is skipped. Guns are tracked both by list index and by id, so the two must not be mixed.
 */
#include "economy/UpgradeUIManager.h"

#include <algorithm>
#include <cmath>

#include "core/CacheGame.h"
#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/ShopContext.h"
#include "core/StoreAccess.h"
#include "core/ToastService.h"
#include "economy/GunFamilyUpgrades.h"
#include "economy/PanelTween.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeSceneHost.h"
#include "economy/Wallet.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/PuppetRig.h"
#include "platform/Tweens.h"
#include "platform/TextTable.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "services/AnalyticsSink.h"

namespace sv {

using K = PlayerPrefContext;
using Families = GunFamilyUpgrades;

namespace {

// The built-in gun list, used when no list was configured. Each entry carries two kinds of id:
// gunID names the button on this screen, while the origin and Plus ids are the GameContext ids
// used for saves, stats and upgrades.
std::vector<UpgradeUIManager::Gun> DefaultGuns() {
    using G = UpgradeUIManager;
    using C = GameContext;
    using S = ShopContext;
    // A plus id of 0 means the gun has no Plus. Its Plus name then stays empty, whereas "Gun H"
    // with a Plus becomes "Gun H Plus".
    auto entry = [](int id, int origin, int plus, const char* name, const char* button, const char* art,
                    const char* plusArt, int price, int level) {
        UpgradeUIManager::Gun g;
        g.gunID = id;
        g.currentOriginGunID = origin;
        g.originGunPlusID = plus;
        g.gunName = name;
        g.gunNamePlus = plus ? std::string(name) + " Plus" : std::string();
        g.imgButtonGun = button;
        g.sprGun = art;
        g.sprGunPlus = plusArt;
        g.priceCoinUnlockGun = price;
        g.levelUnlockGun = level;
        return g;
    };
    // The order of the entries matters: currentGunID is an index into this list, and EvolutionGun
    // passes that index to the shop as the item number. Gun M stays first, at index 0, with no
    // Plus, no price and no unlock level.
    return {entry(G::GunM, C::GUN_M, 0, "Gun M", "InvGunM", "Guns/M", "", 0, 0),
            entry(G::GunH, C::GUN_H, C::GUN_H_PLUS, "Gun H", "InvGunH", "Guns/H", "Guns/H_plus", S::PRICE_COIN_UNLOCK_GUN_H, C::LEVEL_UNLOCK_GUN_H),
            entry(G::GunS, C::GUN_S, C::GUN_S_PLUS, "Gun S", "InvGunS", "Guns/S", "Guns/S_plus", S::PRICE_COIN_UNLOCK_GUN_S, C::LEVEL_UNLOCK_GUN_S),
            entry(G::GunF, C::GUN_F, C::GUN_F_PLUS, "Gun F", "InvGunF", "Guns/F", "Guns/F_plus", S::PRICE_COIN_UNLOCK_GUN_F, C::LEVEL_UNLOCK_GUN_F),
            entry(G::GunL, C::GUN_L, C::GUN_L_PLUS, "Gun L", "InvGunL", "Guns/L", "Guns/L_plus", S::PRICE_COIN_UNLOCK_GUN_L, C::LEVEL_UNLOCK_GUN_L),
            entry(G::GunC, C::GUN_C, C::GUN_C_PLUS, "Gun C", "InvGunC", "Guns/C", "Guns/C_plus", S::PRICE_COIN_UNLOCK_GUN_C, C::LEVEL_UNLOCK_GUN_C)};
}

// The list used when no characters were configured. SelectCharacter takes the size of this list as
// its highest valid id, so the ids need to run from 1 without gaps.
std::vector<UpgradeUIManager::Character> DefaultCharacters() {
    return {{UpgradeUIManager::Meii, "Meii", "InvCharMeii", "Portraits/Meii", "Icons/skill", "Characters/Meii"},
            {UpgradeUIManager::Gordon, "Gordon", "InvCharGordon", "Portraits/Gordon", "Icons/skill", "Characters/Gordon"},
            {UpgradeUIManager::Sia, "Sia", "InvCharSia", "Portraits/Sia", "Icons/skill", "Characters/Sia"}};
}

// The tabs' own dots, as WarningUpgrade values.
constexpr int kTabDotPrimary = 0;
constexpr int kTabDotSpecial = 1;
constexpr int kTabDotCharacter = 2;

// The base gun's unlock: Plus entries and gun M are unlocked through their base gun.
int BaseOf(int originGunID) {
    // An id that belongs to no family gives 0, which callers compare like any other base id.
    const auto* family = Families::Of(originGunID);
    return family ? family->baseID : 0;
}

}  // namespace

UpgradeUIManager::UpgradeUIManager() = default;
UpgradeUIManager::~UpgradeUIManager() = default;

// isUnlock and stateGun are not visited, since they describe the player's progress and
// CheckUnlockGun works the unlock out again each time the inventory opens.
void UpgradeUIManager::Gun::Reflect(FieldVisitor& v) {
    v.Field("gunID", gunID);
    v.Field("currentOriginGunID", currentOriginGunID);
    v.Field("originGunPlusID", originGunPlusID);
    v.Field("gunName", gunName);
    v.Field("gunNamePlus", gunNamePlus);
    v.Field("imgButtonGun", imgButtonGun);
    v.Field("sprGun", sprGun);
    v.Field("sprGunPlus", sprGunPlus);
    v.Field("priceCoinUnlockGun", priceCoinUnlockGun);
    v.Field("levelUnlockGun", levelUnlockGun);
}

void UpgradeUIManager::Character::Reflect(FieldVisitor& v) {
    v.Field("characterID", characterID);
    v.Field("characterName", characterName);
    v.Field("imgIconCharacter", imgIconCharacter);
    v.Field("sprCharacter", sprCharacter);
    v.Field("sprSkill", sprSkill);
    v.Field("skeletonCharInGame", skeletonCharInGame);
}

// Visits the configurable names, art, bar scales and lists. The current selection, the open tab
// and the popup state are left out because opening the inventory and selecting an item set them.
void UpgradeUIManager::Reflect(FieldVisitor& v) {
    v.Field("inventoryDialog", inventoryDialog);
    v.Field("panelPrimaryGun", panelPrimaryGun);
    v.Field("panelCharacter", panelCharacter);
    v.Field("panelOtherItem", panelOtherItem);
    v.Field("sprBtn", sprBtn);
    v.Field("sprBtnClick", sprBtnClick);
    v.Field("sprTab", sprTab);
    v.Field("sprTabClick", sprTabClick);
    v.Field("imgTabs", imgTabs);
    v.Field("barDamageMax", barDamageMax);
    v.Field("barFireRateMax", barFireRateMax);
    v.Field("barAmmoMax", barAmmoMax);
    v.Field("localPositionObjEquipGun", localPositionObjEquipGun);
    v.Field("animWin", animWin);
    v.Field("animWinIdle", animWinIdle);
    v.Field("winSeconds", winSeconds);
    v.Field("arrGuns", arrGuns);
    v.Field("characters", characters);
}

// Defaults are filled in only for lists that are still empty, so configured entries win. The
// screen then registers itself as a service and binds its operations by name, which is how buttons
// reach these methods.
void UpgradeUIManager::Awake() {
    current = this;
    if (arrGuns.empty()) arrGuns = DefaultGuns();
    if (characters.empty()) characters = DefaultCharacters();
    world().services().Register<UpgradeUIManager>(*this);
    UIOperations& ops = world().services().Get<UIOperations>();
    const std::pair<const char*, void (UpgradeUIManager::*)()> buttons[] = {
        {"EquipCharacter", &UpgradeUIManager::EquipCharacter},
        {"EarlyUnlockGun", &UpgradeUIManager::EarlyUnlockGun},
        {"OkUnlockGun", &UpgradeUIManager::OkUnlockGun},
        {"NoUnlockGun", &UpgradeUIManager::NoUnlockGun},
        {"EvolutionGun", &UpgradeUIManager::EvolutionGun},
    };
    // The init-capture copies the method pointer into the handler, so the handler does not depend
    // on the loop variable after the loop ends. The last argument records this object as the
    // owner, which OnDestroy uses to remove the handlers together.
    for (const auto& [name, op] : buttons) ops.Register(name, [this, op = op] { (this->*op)(); }, this);
    const std::pair<const char*, void (UpgradeUIManager::*)(int)> withArgument[] = {
        {"ShowPanelItemInventory", &UpgradeUIManager::ShowPanelItemInventory},
        {"SelectGun", &UpgradeUIManager::SelectGun},
        {"SelectCharacter", &UpgradeUIManager::SelectCharacter},
    };
    for (const auto& [name, op] : withArgument) ops.RegisterWithArgument(name, [this, op = op](int a) { (this->*op)(a); }, this);
}

// The handlers hold a raw this pointer, so they must be unregistered before the object goes away.
// current is cleared only if it still points here, because a newer instance may have taken it over
// in its own Awake.
void UpgradeUIManager::OnDestroy() {
    if (current == this) current = nullptr;
    world().services().Get<UIOperations>().UnregisterAll(this);
    world().services().Unregister<UpgradeUIManager>(*this);
}

// --- helpers ----------------------------------------------------------------------------------

GameObject* UpgradeUIManager::Named(const std::string& name) const {
    // An empty name means the widget is not configured. Returning null here lets the setters below
    // skip it without a check at each call.
    return name.empty() ? nullptr : world().FindIncludingInactive(name);
}

void UpgradeUIManager::SetActive(const std::string& name, bool active) {
    if (GameObject* o = Named(name)) o->SetActive(active);
}

// The label may sit on a child of the named object, so a button can be addressed by its own name
// to change its caption.
void UpgradeUIManager::SetText(const std::string& name, std::string_view text) {
    GameObject* o = Named(name);
    if (UILabel* label = o ? o->GetComponentInChildren<UILabel>(true) : nullptr) label->SetText(std::string(text));
}

void UpgradeUIManager::SetArt(const std::string& name, std::string_view art) {
    GameObject* o = Named(name);
    if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr) image->art = std::string(art);
}

void UpgradeUIManager::SetTint(const std::string& name, float r, float g, float b) {
    GameObject* o = Named(name);
    if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr) image->color = Color{r, g, b, 1.0f};
}

// The bar's moving part is a child called "Fill". The value is a fraction of the full bar and is
// clamped, so 150 damage against a maximum of 100 arrives as 1.5 and draws as a full bar.
void UpgradeUIManager::SetBar(const std::string& name, float value) {
    GameObject* o = Named(name + "/Fill");
    if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr) image->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void UpgradeUIManager::SetButtonArt(const std::string& name, std::string_view art) {
    GameObject* o = Named(name);
    if (UIButton* button = o ? o->GetComponent<UIButton>() : nullptr) button->art = std::string(art);
}

void UpgradeUIManager::SetInteractable(const std::string& name, bool interactable) {
    GameObject* o = Named(name);
    if (UIButton* button = o ? o->GetComponent<UIButton>() : nullptr) button->interactable = interactable;
}

// Lights the first n dots of a row. The dots are the children On1, On2 and so on, and the count
// stops at the first missing number, so they must be numbered without gaps. With five dots, n = 3
// lights On1 to On3 and turns the other two off.
void UpgradeUIManager::SetDots(const std::string& row, int n) {
    GameObject* o = Named(row);
    if (!o) return;
    std::vector<GameObject*> dots;
    for (int i = 1;; ++i) {
        GameObject* dot = o->FindChild("On" + std::to_string(i));
        if (!dot) break;
        dots.push_back(dot);
    }
    // A step number beyond the row's length leaves the row as it was.
    if (n > static_cast<int>(dots.size())) return;
    for (int i = 0; i < static_cast<int>(dots.size()); ++i) dots[static_cast<std::size_t>(i)]->SetActive(i < n);
}

std::string UpgradeUIManager::Text(std::string_view textId) const { return world().services().Get<TextTable>().Get(textId); }

void UpgradeUIManager::Toast(std::string_view textId) { world().services().Get<ToastService>().ShowNotification(Text(textId)); }

void UpgradeUIManager::PlayMotion(const std::string& name, const std::string& group, bool swell) {
    if (GameObject* o = Named(name)) {
        PanelTween::PlayMotion(*o, group, swell ? PanelTween::Motion::Swell : PanelTween::Motion::Rise, motionsMade_);
    }
}

// The group name links this call to PlayMotion: a motion is played back under the same group it
// was started with, as EARLY_UNLOCK_GUN is for the unlock popup.
void UpgradeUIManager::PlayMotionBackwards(const std::string& group) { PanelTween::PlayMotionBackwards(gameObject(), group); }

void UpgradeUIManager::Report(std::string_view event) { AnalyticsSink::Report(world(), event); }

UpgradeManager* UpgradeUIManager::upgrades() const { return world().services().Find<UpgradeManager>(); }
UpgradeSceneHost& UpgradeUIManager::host() const { return world().services().Get<UpgradeSceneHost>(); }

// Picks one wallet in a fixed order: the upgrade rules' wallet, then the scene's, then one owned
// here. Sharing matters because coin counters listen to a particular wallet, and a purchase
// through another one would not move them. The owned wallet is created on first need and kept,
// using the engine's preferences if there is an engine and the active store otherwise.
Wallet& UpgradeUIManager::wallet() {
    if (UpgradeManager* u = upgrades()) return u->wallet();
    if (Wallet* shared = host().SceneWallet()) return *shared;
    if (!wallet_) {
        Engine* e = Engine::Of(world());
        wallet_ = std::make_unique<Wallet>(e ? &e->prefs() : PreferenceStore::Active());
    }
    return *wallet_;
}

// Converts a button id to a list index, or -1 when the id is not in the list. With the built-in
// list, GunS gives 2.
int UpgradeUIManager::IndexOfGun(int gunID) const {
    for (std::size_t i = 0; i < arrGuns.size(); ++i) {
        if (arrGuns[i].gunID == gunID) return static_cast<int>(i);
    }
    return -1;
}

// currentGunID holds a list index in spite of its name. The range check gives null before anything
// is selected or when the index does not fit the list, so callers must test the result.
UpgradeUIManager::Gun* UpgradeUIManager::Selected() {
    return currentGunID >= 0 && currentGunID < static_cast<int>(arrGuns.size()) ? &arrGuns[static_cast<std::size_t>(currentGunID)]
                                                                                 : nullptr;
}

// Takes a GameContext id, not a button's gunID. The M, L and H guns are primary, Plus forms
// included; other ids count as special, and SelectGun does not equip those.
bool UpgradeUIManager::IsPrimary(int id) {
    return id == GameContext::GUN_M || id == GameContext::GUN_L || id == GameContext::GUN_L_PLUS ||
           id == GameContext::GUN_H || id == GameContext::GUN_H_PLUS;
}

// --- opening and tabs -------------------------------------------------------------------------

void UpgradeUIManager::OpenInventory(int tabID) {
    if (tabID < 1 || tabID > 4) tabID = 1;
    isOpen = true;
    CheckUnlockGun();
    CheckGunEquip();
    CheckCharacterUnlock();
    SetViewGunUnlock();
    EnabaleCharacter();
    // Must run before currentTabID is reset below, since it reads that value to give the
    // previously open tab its normal button art back.
    HidePanelItemInventory();
    // Opening always lands on a fresh tab, so the switch below does its whole work.
    currentTabID = static_cast<TabID>(0);
    // Clears the selected id so that SelectGun does not return early when the same gun is chosen
    // again after reopening.
    currentGunSelect = 0;
    ShowPanelItemInventory(tabID);
}

void UpgradeUIManager::HidePanelItemInventory() {
    SetActive(panelPrimaryGun, false);
    SetActive(panelCharacter, false);
    SetActive(panelOtherItem, false);
    const int tab = static_cast<int>(currentTabID);
    // The tab value is 0 before any tab has been opened, and then there is no button to restore.
    // Tab numbers start at 1 and the list at 0, so tab 3 is entry 2.
    if (tab >= 1 && tab <= static_cast<int>(imgTabs.size())) SetButtonArt(imgTabs[static_cast<std::size_t>(tab - 1)], sprTab);
}

void UpgradeUIManager::ShowGunList(bool primary) {
    SetActive(listPrimaryGuns, primary);
    SetActive(listSpecialGuns, !primary);
    SetText(textTypeGun, Text(primary ? "inventory.primary_weapon" : "inventory.special_weapon"));
    SetActive(panelPrimaryGun, true);
}

// Switches tabs. Tapping the open tab, or passing a number outside 1..4, changes nothing on the
// panels and goes straight to the interstitial. A real switch hides the old panel before
// currentTabID changes, because the hiding code needs the old value.
void UpgradeUIManager::ShowPanelItemInventory(int tabID) {
    if (tabID == static_cast<int>(currentTabID)) {
        host().ShowInterstitial();
        return;
    }
    if (tabID < 1 || tabID > 4) {
        host().ShowInterstitial();
        return;
    }
    HidePanelItemInventory();
    currentTabID = static_cast<TabID>(tabID);
    UpgradeManager* rules = upgrades();
    std::string_view event;
    switch (currentTabID) {
        case TabID::PrimaryGun: {
            CheckGunEquip();
            ShowGunList(true);
            // Without this reset, returning to a tab whose gun was the last one selected would
            // leave SelectGun with nothing to do and the details not refreshed.
            currentGunSelect = 0;
            // Shows the equipped gun if it is a primary one and gun M otherwise. The lookup is
            // valid whenever currentGunIDEquip is above 0, because CheckGunEquip copies that id
            // from an entry of the same list.
            SelectGun(currentGunIDEquip > 0 && IsPrimary(arrGuns[static_cast<std::size_t>(IndexOfGun(currentGunIDEquip))].currentOriginGunID)
                          ? currentGunIDEquip
                          : GunM);
            if (rules) {
                rules->CheckWarningCharacter();
                rules->CheckWarningGun();
            }
            // The tab being looked at needs no dot of its own.
            host().HideWarningInventory(kTabDotPrimary);
            event = "Inventory_Panel_Primary_Gun_Section_ON";
            break;
        }
        case TabID::SpecialGun:
            ShowGunList(false);
            currentGunSelect = 0;
            SelectGun(GunS);
            if (rules) {
                rules->CheckWarningCharacter();
                rules->CheckWarningGun();
            }
            // Comes after the two checks, so a dot they may raise for this tab does not stay lit
            // while the player is looking at it.
            host().HideWarningInventory(kTabDotSpecial);
            event = "Inventory_Panel_Secondary_Gun_Section_ON";
            break;
        case TabID::Character:
            SetActive(panelCharacter, true);
            // Keeps the character chosen earlier; only the first visit picks one.
            OpenCharacter();
            host().HideWarningInventory(kTabDotCharacter);
            if (rules) rules->CheckWarningGun();
            event = "Inventory_Panel_Character_Section_ON";
            break;
        case TabID::OtherItem:
            SetActive(panelOtherItem, true);
            // A negative stored count is shown as zero, so -1 reads "x0". The stored value itself
            // is not changed.
            SetText(textPotions, "x" + std::to_string(std::max(0, StoreAccess::GetInt(K::TOTAL_HP))));
            SetText(textGrenades, "x" + std::to_string(std::max(0, StoreAccess::GetInt(K::TOTAL_GRENADE))));
            // The tab lists what the player carries and says in place that more items are to
            // come; a "coming soon" toast on top would read as if the tab were empty.
            event = "Inventory_Panel_Comming_Soon_Section_ON";
            break;
    }
    SetButtonArt(imgTabs[static_cast<std::size_t>(tabID - 1)], sprTabClick);
    host().ShowInterstitial();
    Report(event);
}

// --- guns -------------------------------------------------------------------------------------

void UpgradeUIManager::CheckUnlockGun() {
    const int normal = CacheGame::GetMaxLevel3Difficult(GameContext::NORMAL);
    const int hard = CacheGame::GetMaxLevel3Difficult(GameContext::HARD);
    for (Gun& g : arrGuns) {
        const int base = BaseOf(g.currentOriginGunID);
        if (base == GameContext::GUN_M) {
            g.isUnlock = true;
        } else {
            g.stateGun = CacheGame::GetStateUnlockGun(base) ? 1 : 0;
            g.isUnlock = g.stateGun == 1;
            // Gun L measures progress on the hard difficulty, the others on normal. With an unlock
            // level of 10, a reached level of 10 unlocks the gun and 9 does not. An unlock level
            // of 0 turns this route off, leaving only the saved state.
            const int reached = base == GameContext::GUN_L ? hard : normal;
            if (!g.isUnlock && g.levelUnlockGun > 0 && reached >= g.levelUnlockGun) {
                g.isUnlock = true;
                g.stateGun = 1;
                CacheGame::SetStateUnlockGun(base);
            }
        }
        if (GameObject* button = Named(g.imgButtonGun)) {
            if (GameObject* lock = button->FindChild("Lock")) lock->SetActive(!g.isUnlock);
        }
    }
}

// Points each gun entry at the form the player owns. With the Plus owned, currentOriginGunID
// becomes the Plus id and the button shows the Plus art; otherwise both go back to the base gun.
// Guns without a Plus keep their id. Run it before SelectGun, which reads that id for stats, name
// and upgrade steps.
void UpgradeUIManager::SetViewGunUnlock() {
    for (Gun& g : arrGuns) {
        if (g.originGunPlusID == 0) continue;
        const bool plus = Families::PlusOwned(g.originGunPlusID);
        g.currentOriginGunID = plus ? g.originGunPlusID : BaseOf(g.originGunPlusID);
        if (GameObject* button = Named(g.imgButtonGun)) {
            if (GameObject* image = button->FindChild("Image")) {
                if (UIImage* picture = image->GetComponent<UIImage>()) picture->art = plus ? g.sprGunPlus : g.sprGun;
            }
        }
    }
}

// Marks the button of the equipped gun and remembers both its saved id and its button id.
void UpgradeUIManager::CheckGunEquip() {
    const int equipped = StoreAccess::GetInt(K::GUN_EQUIP);
    for (const Gun& g : arrGuns) {
        // The comparison goes by family, so the mark holds whichever form was saved: a save with
        // GUN_H still marks the H button when the entry already stands on GUN_H_PLUS.
        const bool mark = g.currentOriginGunID == equipped || (g.originGunPlusID != 0 && g.originGunPlusID == equipped) ||
                          BaseOf(equipped) == BaseOf(g.currentOriginGunID);
        if (GameObject* button = Named(g.imgButtonGun)) {
            if (GameObject* equip = button->FindChild(imgEquip)) equip->SetActive(mark);
        }
        if (mark) {
            currentGunEquip = equipped;
            currentGunIDEquip = g.gunID;
        }
    }
}

// Makes a gun the selected one: shows its unlocked or locked panel, equips it if allowed, moves
// the button highlight, fills in the stats and loads its upgrade steps. Selecting the gun already
// selected does nothing, which is why callers that need a full refresh set currentGunSelect to 0
// first.
void UpgradeUIManager::SelectGun(int gunID) {
    if (gunID == currentGunSelect) return;
    const int index = IndexOfGun(gunID);
    if (index < 0) return;
    currentGunSelect = gunID;
    Gun& g = arrGuns[static_cast<std::size_t>(index)];
    UpgradeManager* rules = upgrades();
    if (rules) rules->CheckWarningUpgradeGun();
    const int id = g.currentOriginGunID;
    if (g.gunID == GunM || g.isUnlock) {
        SetActive(objUnlockGun, true);
        SetActive(objLockGun, false);
    } else {
        SetActive(objUnlockGun, false);
        SetActive(objLockGun, true);
        const bool hardGun = BaseOf(id) == GameContext::GUN_L;
        SetText(textUnlockGun, GameContext::GetStringUnlockGun(hardGun ? GameContext::HARD : GameContext::NORMAL, g.levelUnlockGun));
        SetText(textPriceUnlockGun, std::to_string(g.priceCoinUnlockGun));
        // The popup and the purchase use this stored price, so it must be set here before
        // EarlyUnlockGun can be offered for the gun.
        priceUnlockGun = g.priceCoinUnlockGun;
    }
    // Looking at a primary gun also equips it. EquipGun refuses a locked one, so browsing locked
    // guns leaves the equipped gun alone.
    if (id != currentGunEquip && IsPrimary(id)) EquipGun(index, id);
    // Selected() still returns the old gun here because currentGunID changes only after this
    // block. Moving that assignment up would leave the old button highlighted.
    if (Gun* previous = Selected(); previous && previous != &g) {
        SetButtonArt(previous->imgButtonGun, sprBtn);
        SetTint(previous->imgButtonGun + "/Image", 0.5f, 0.5f, 0.5f);
    }
    currentGunID = index;
    const bool primary = IsPrimary(id);
    // Primary guns show the infinity icon in place of the ammunition row and the ammunition
    // upgrade.
    SetActive(objUpgradeAmmor, !primary);
    SetActive(statAmmoRow, !primary);
    SetActive(iconInfinity, primary);
    SetViewInfoGun(id);
    SetButtonArt(g.imgButtonGun, sprBtnClick);
    SetTint(g.imgButtonGun + "/Image", 1.0f, 1.0f, 1.0f);
    const bool plus = g.originGunPlusID != 0 && id == g.originGunPlusID;
    SetArt(imgGun, plus ? g.sprGunPlus : g.sprGun);
    SetText(textGunName, plus ? g.gunNamePlus : g.gunName);
    // The Plus is sold in the shop; once it is owned there is nothing more to get.
    SetActive(btnEvolutionGun, g.originGunPlusID != 0 && !plus);
    // Uses the id of the owned form, so a Plus gun gets the steps of its own table.
    if (rules) rules->LoadGunUpgrade(id);
    PlayMotion(imgGun, "INVENTORY_GUN_2", true);
}

// Saves a gun as equipped and moves the mark to its button. The index and the id must describe the
// same entry. A bad index or a locked gun changes nothing.
void UpgradeUIManager::EquipGun(int indexGun, int gunID) {
    if (indexGun < 0 || indexGun >= static_cast<int>(arrGuns.size())) return;
    Gun& g = arrGuns[static_cast<std::size_t>(indexGun)];
    if (!g.isUnlock) return;
    for (const Gun& other : arrGuns) {
        if (GameObject* button = Named(other.imgButtonGun)) {
            if (GameObject* equip = button->FindChild(imgEquip)) equip->SetActive(&other == &g);
        }
    }
    // An owned Plus replaces the base gun: passing GUN_H while its Plus is owned saves GUN_H_PLUS.
    // The caller can therefore pass either form.
    const int id = g.originGunPlusID != 0 && Families::PlusOwned(g.originGunPlusID) ? g.originGunPlusID : gunID;
    StoreAccess::SetInt(K::GUN_EQUIP, id);
    currentGunEquip = id;
    currentGunIDEquip = g.gunID;
}

void UpgradeUIManager::SetViewInfoGun(int gunID) {
    if (gunID < 1 || gunID > 11) return;
    if (gunID == GameContext::GUN_M) {
        // Gun M passes a fixed ammunition figure instead of a configured one; SelectGun hides the
        // ammunition row for primary guns.
        SetInfoGun(GunConfig::M_damageBullet, GunConfig::M_fireRate, 10000);
        return;
    }
    const auto* family = Families::Of(gunID);
    // Shows the figures of the form the player owns, so asking for a Plus id that is not owned
    // gives the base gun's numbers.
    const int shown = Families::PlusOwned(gunID) ? family->plusID : family->baseID;
    SetInfoGun(GunConfig::DamageBullet(shown), GunConfig::FireRate(shown), GunConfig::Ammo(shown));
}

std::string UpgradeUIManager::FireRateText(float fireRate) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values,
    // before the division.
    if (!(fireRate > 0.0f)) return "0";
    // The default rounding mode sends a half to the even neighbour (2.5 shows 2).
    return std::to_string(static_cast<long long>(std::nearbyint(1.0f / fireRate)));
}

// Fills in the three stat rows, each as a number and a bar scaled by its configured maximum. The
// fire rate is inverted for display, so a smaller value fills more of the bar: 0.2 with a bar
// maximum of 10 reads "5" and fills half. A rate of zero or less gives an empty bar.
void UpgradeUIManager::SetInfoGun(int damage, float fireRate, int ammor) {
    SetText(textInfoDamageGun, std::to_string(damage));
    SetBar(sliderDamageGun, static_cast<float>(damage) / barDamageMax);
    SetText(textInfoFireRateGun, FireRateText(fireRate));
    SetBar(sliderFireRate, fireRate > 0.0f ? 1.0f / fireRate / barFireRateMax : 0.0f);
    SetText(textInfoAmmorGun, std::to_string(ammor));
    SetBar(sliderAmmor, static_cast<float>(ammor) / barAmmoMax);
}

// --- early unlock -----------------------------------------------------------------------------

bool UpgradeUIManager::BuyEarlyUnlock(Wallet& wallet, int baseGunID, int price) {
    // Bought already (a second tap, or the level unlocked it meanwhile): nothing to charge.
    if (CacheGame::GetStateUnlockGun(baseGunID)) return false;
    // Checked before MinusCoin, which would answer a shortage by offering to buy coins. A balance
    // equal to the price is enough.
    if (wallet.Coins() < price) return false;
    // The unlock is passed in as the success step, so it is saved in the same transaction as the
    // payment and one cannot be kept without the other.
    return wallet.MinusCoin(price, [baseGunID] { CacheGame::SetStateUnlockGun(baseGunID); });
}

// Opens the unlock popup for the selected gun; nothing happens if no gun is selected or it is
// already unlocked.
void UpgradeUIManager::EarlyUnlockGun() {
    Gun* g = Selected();
    if (!g || g->isUnlock) return;
    isShowDialogUnlockGun = true;
    unlocking_ = false;
    // Closing the popup hides it after a delay. Reopening within that delay must cancel the
    // pending hide, or it would close the new popup.
    StopRoutine("HidePopupUnlock");
    SetActive(popupUnlockGun, true);
    SetInteractable(btnOkUnlockGun, true);
    SetArt(popupImgGun, g->sprGun);
    SetText(popupText, world().services().Get<TextTable>().Format("inventory.unlock_question", {g->gunName}));
    SetText(popupPrice, std::to_string(priceUnlockGun));
    PlayMotion(popupWindow, "EARLY_UNLOCK_GUN", false);
}

void UpgradeUIManager::OkUnlockGun() {
    Gun* g = Selected();
    if (unlocking_ || !g) return;
    const int base = BaseOf(g->currentOriginGunID);
    // The gun may have been unlocked since the popup opened. The entry is brought up to date and
    // the popup closes without a charge.
    if (g->isUnlock || CacheGame::GetStateUnlockGun(base)) {
        g->isUnlock = true;
        NoUnlockGun();
        return;
    }
    // Too few coins shows a message and leaves the popup open, with its button still usable.
    if (wallet().Coins() < priceUnlockGun) {
        Toast("language.dont_have_enough_coin");
        return;
    }
    // The popup closes on a delay: the first tap takes the button away, so a second one
    // cannot charge again.
    unlocking_ = true;
    SetInteractable(btnOkUnlockGun, false);
    // If the payment does not go through, the flag and the button are restored so the player can
    // try again. After a success the flag stays set until EarlyUnlockGun opens the popup anew.
    if (!BuyEarlyUnlock(wallet(), base, priceUnlockGun)) {
        unlocking_ = false;
        SetInteractable(btnOkUnlockGun, true);
        return;
    }
    g->isUnlock = true;
    g->stateGun = 1;
    NoUnlockGun();
    if (GameObject* button = Named(g->imgButtonGun)) {
        if (GameObject* lock = button->FindChild("Lock")) lock->SetActive(false);
    }
    SetActive(objLockGun, false);
    SetActive(objUnlockGun, true);
    // The upgrade panel has just replaced the locked one, so its steps and affordability marks are
    // loaded for this gun.
    if (UpgradeManager* rules = upgrades()) {
        rules->LoadGunUpgrade(g->currentOriginGunID);
        rules->CheckWarningUpgradeGun();
    }
}

// Closes the popup, whether the player declined or the purchase is done. The closing motion plays
// only if the popup was open, and the object is deactivated after closeSeconds so that the motion
// can be seen.
void UpgradeUIManager::NoUnlockGun() {
    if (isShowDialogUnlockGun) PlayMotionBackwards("EARLY_UNLOCK_GUN");
    isShowDialogUnlockGun = false;
    const std::string popup = popupUnlockGun;
    const float delay = closeSeconds;
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine's frame, while captures would live in the temporary lambda, which is gone
    // before the wait ends. The object is looked up again afterwards in case it no longer exists.
    StartRoutine("HidePopupUnlock", [](World& w, std::string name, float seconds) -> Routine {
        co_await WaitRealSeconds(seconds);
        if (GameObject* o = w.FindIncludingInactive(name)) o->SetActive(false);
    }(world(), popup, delay));
}

void UpgradeUIManager::EvolutionGun() {
    // The shop's guns tab lists the Plus guns in the inventory's order after gun M.
    const int item = currentGunID <= 0 ? 1 : currentGunID;
    // The inventory counts as closed only if the shop really opened; otherwise the player stays
    // here.
    if (host().OpenShopGuns(item)) isOpen = false;
}

// --- characters -------------------------------------------------------------------------------

void UpgradeUIManager::CheckCharacterUnlock() { charGordonUnlocked = StoreAccess::GetInt(K::CHAR_GORDON_UNLOCK) == 1; }
void UpgradeUIManager::SetUnlockCharacter() { CheckCharacterUnlock(); }

void UpgradeUIManager::EnabaleCharacter() {
    SetActive("InvCharGordon/Lock", !charGordonUnlocked);
    // Sia's lock is shown regardless of the save, in line with SelectCharacter, which refuses her.
    SetActive("InvCharSia/Lock", true);
}

// Brightens or dims one character's button. Selecting also fills in the portrait, skill icon and
// name and starts the greeting, so it should be called with true for one character at a time.
void UpgradeUIManager::HighlightCharacter(int charID, bool selected) {
    for (const Character& c : characters) {
        if (c.characterID != charID) continue;
        const float shade = selected ? 1.0f : 0.44f;
        SetTint(c.imgIconCharacter + "/Image", shade, shade, shade);
        SetButtonArt(c.imgIconCharacter, selected ? sprBtnClick : sprBtn);
        if (selected) {
            SetArt(imgCharacter, c.sprCharacter);
            SetArt(imgSkillCharacter, c.sprSkill);
            SetText(textCharacterName, c.characterName);
            Greet(c);
        }
    }
}

// Plays the win animation once on the character puppet and then loops the idle. Without a puppet
// or an engine it does nothing.
void UpgradeUIManager::Greet(const Character& c) {
    GameObject* o = Named(characterPuppet);
    auto* puppet = o ? o->GetComponent<PuppetAnimation>() : nullptr;
    Engine* e = Engine::Of(world());
    if (!puppet || !e) return;
    // The rig is loaded only when the character changes, and an empty rig name keeps the present
    // one.
    if (puppet->rig != c.skeletonCharInGame && !c.skeletonCharInGame.empty()) {
        puppet->rig = c.skeletonCharInGame;
        puppet->SetRig(c.skeletonCharInGame, e->resources());
    }
    // Setting the track drops an idle loop still queued from an earlier greeting. The queue
    // counts its delay from the end of the win, the greeting from its start.
    puppet->SetAnimation(0, animWin, false);
    const PuppetClip* win = puppet->rigData() ? puppet->rigData()->FindAnimation(animWin) : nullptr;
    const float played = win && win->duration > 0.0f ? win->duration : 0.0f;
    // With winSeconds at 2 and a win clip of 1.5 seconds, the idle is queued with a delay of 0.5.
    // A clip longer than winSeconds gives a delay of 0, and a missing clip counts as length 0.
    puppet->AddAnimation(0, animWinIdle, true, std::max(0.0f, winSeconds - played));
}

void UpgradeUIManager::CheckEquipCharacter(int charID) {
    const bool equipped = StoreAccess::GetInt(K::CURRENT_CHARACTER_EQUIP) == charID;
    SetActive(iconEquiped, equipped);
    SetActive(btnEquipCharacter, !equipped);
}

// The first visit selects Meii, whichever character is equipped, and sets the highlight of the
// whole list. Later visits keep the selection and only refresh the equip mark.
void UpgradeUIManager::OpenCharacter() {
    if (currentCharacterID != 0) {
        CheckEquipCharacter(currentCharacterID);
        return;
    }
    currentCharacterID = Meii;
    CheckEquipCharacter(Meii);
    for (const Character& c : characters) HighlightCharacter(c.characterID, c.characterID == Meii);
    if (UpgradeManager* rules = upgrades()) {
        rules->LoadDataSkillCharacter(Meii);
        rules->GetCurrentNumberUpgradeCharacter(Meii);
    }
}

// Handles a tap on a character. Refusals come first, each with its own message, so a refused tap
// leaves the selection, highlight and upgrade texts untouched.
void UpgradeUIManager::SelectCharacter(int charID) {
    if (charID == currentCharacterID) return;
    if (charID < 1 || charID > static_cast<int>(characters.size())) {
        Toast("inventory.coming_soon");
        return;
    }
    // This stands apart from the range check because Sia is a listed character and would pass it.
    if (charID == Sia) {
        Toast("inventory.unlock_sia");
        return;
    }
    if (charID == Gordon && !charGordonUnlocked) {
        Toast("inventory.unlock_gordon");
        return;
    }
    CheckEquipCharacter(charID);
    // The old button is dimmed before currentCharacterID is overwritten, since that field is what
    // identifies it.
    if (currentCharacterID != 0) HighlightCharacter(currentCharacterID, false);
    currentCharacterID = charID;
    HighlightCharacter(charID, true);
    if (UpgradeManager* rules = upgrades()) {
        rules->LoadDataSkillCharacter(charID);
        rules->GetCurrentNumberUpgradeCharacter(charID);
        rules->CheckWarningUpgradeCharacter();
    }
}

void UpgradeUIManager::EquipCharacter() {
    // Id 0 means no character has been selected yet, and it must not be written to the save.
    if (currentCharacterID < 1 || currentCharacterID > 3) return;
    StoreAccess::SetInt(K::CURRENT_CHARACTER_EQUIP, currentCharacterID);
    CheckEquipCharacter(currentCharacterID);
}

// --- filled by the upgrade rules --------------------------------------------------------------

void UpgradeUIManager::SetTextGunUpgradeDamageInfo(const std::string& info, const std::string& price) {
    SetText(textGunUpgradeDamageInfo, info);
    SetText(textPriceUpradeDamageGun, price);
}
void UpgradeUIManager::SetTextGunUpgradeAmmoInfo(const std::string& info, const std::string& price) {
    SetText(textGunUpgradeAmmoInfo, info);
    SetText(textPriceUpradeAmmoGun, price);
}
void UpgradeUIManager::SetTextCharacterUpgradeHPInfo(const std::string& info, const std::string& price) {
    SetText(textHPCharacterUpgradeInfo, info);
    SetText(textPriceUpradeHPCharacter, price);
}
void UpgradeUIManager::SetTextCharacterUpgradeSkillInfo(const std::string& info, const std::string& price) {
    SetText(textSkillCharacterUpgradeInfo, info);
    SetText(textPriceUpradeSkillCharacter, price);
}
// The four dot setters share SetDots, so n is the number of dots to light from the left, and 0
// clears the row.
void UpgradeUIManager::SetActiveDotUpgradeDamageGun(int n) { SetDots(arrDotUpgradeDamageGun, n); }
void UpgradeUIManager::SetActiveDotUpgradeAmmoGun(int n) { SetDots(arrDotUpgradeAmmoGun, n); }
void UpgradeUIManager::SetActiveDotUpgradeHPCharacter(int n) { SetDots(arrDotUpgradeHPCharacter, n); }
void UpgradeUIManager::SetActiveDotUpgradeSkillCharacter(int n) { SetDots(arrDotUpgradeSkillCharacter, n); }
void UpgradeUIManager::SetTextPriceUpgradeDamageGun(int price) { SetText(textPriceUpradeDamageGun, std::to_string(price)); }
void UpgradeUIManager::SetTextPriceUpgradeAmmoGun(int price) { SetText(textPriceUpradeAmmoGun, std::to_string(price)); }

}  // namespace sv
