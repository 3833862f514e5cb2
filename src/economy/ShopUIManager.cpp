/*
 * Drives the shop screen: five tabs of guns, characters, offers, coin packs and gem packs, with
 * their prices and ownership. Awake fills the gun and character lists and registers the button
 * operations; taps then come back through those operations to switch tabs, select an item or buy
 * it. Purchases go to the scene's ShopManager, after which the button is redrawn from what the
 * store says is owned. The current tab, gun and character are remembered between visits. Tabs
 * leave by a delayed routine, which showing the tab again cancels.
 */
#include "economy/ShopUIManager.h"

#include <algorithm>
#include <string>

#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/PlayerData.h"
#include "core/PlayerPrefContext.h"
#include "core/SaveDataPlayer.h"
#include "core/ShopContext.h"
#include "economy/LocalizedPrices.h"
#include "economy/PanelTween.h"
#include "economy/ShopGrants.h"
#include "economy/ShopManager.h"
#include "economy/ShopPanel.h"
#include "economy/ShopTexts.h"
#include "economy/UpgradeUIManager.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/PuppetAnimation.h"
#include "platform/Routine.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILabel.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "services/AdService.h"
#include "services/AnalyticsSink.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using G = GameContext;

// Indexed by tab number minus one, as tabs count from 1: tab 4 reports entry 3, the coins section.
// Reordering the tabs means reordering this table and kTabGroups with them.
constexpr std::string_view kTabEvents[ShopUIManager::kTabs] = {
    "Shop_Panel_Guns_Section_ON", "Shop_Panel_Characters_Section_ON", "Shop_Panel_Special_Offers_Section_ON",
    "Shop_Panel_Coins_Section_ON", "Shop_Panel_Gems_Section_ON"};

// The entrance of each of the three simple tabs (the first two have two parts each).
constexpr std::string_view kTabGroups[ShopUIManager::kTabs] = {"SHOP_GUN", "SHOP_CHARACTER", "SHOP_CURRENCY", "SHOP_ITEM",
                                                             "SHOP_GEM"};

// Prefers the engine's own preferences and falls back to the active store when the world has no
// engine. The result can be null, so callers test it before reading ownership.
PreferenceStore* Store(World& world) {
    Engine* e = Engine::Of(world);
    return e ? &e->prefs() : PreferenceStore::Active();
}

}  // namespace

void ShopUIManager::Reflect(FieldVisitor& v) {
    v.Field("tabRoot", tabRoot);
    v.Field("tabButton", tabButton);
    v.Field("puppetEffectGuns_Start", puppetEffectGuns_Start);
    v.Field("puppetEffectGuns_Loop", puppetEffectGuns_Loop);
    v.Field("puppetEffectGuns_End", puppetEffectGuns_End);
    v.Field("barHPMax", barHPMax);
    v.Field("barDamageMax", barDamageMax);
    v.Field("barSpeedMax", barSpeedMax);
}

// The lists have to be filled here because Start already calls SetGun, which searches them. The
// button operations are registered last, when there is something for them to select.
void ShopUIManager::Awake() {
    current = this;
    // In the order the shop lists them: the entry at position p is sold as item p.
    guns = {{G::GUN_H_PLUS, "shop.gun_h_plus", "Guns/H_plus", "shop.info_h_plus", "ShopTab1/List/GunHPlus"},
            {G::GUN_S_PLUS, "shop.gun_s_plus", "Guns/S_plus", "shop.info_s_plus", "ShopTab1/List/GunSPlus"},
            {G::GUN_F_PLUS, "shop.gun_f_plus", "Guns/F_plus", "shop.info_f_plus", "ShopTab1/List/GunFPlus"},
            {G::GUN_L_PLUS, "shop.gun_l_plus", "Guns/L_plus", "shop.info_l_plus", "ShopTab1/List/GunLPlus"},
            {G::GUN_C_PLUS, "shop.gun_c_plus", "Guns/C_plus", "shop.info_c_plus", "ShopTab1/List/GunCPlus"}};
    characters = {
        {G::ID_CHARACTER_MEII, "shop.name_meii", "shop.skill_meii", "Portraits/Meii", "ShopTab2/List/Meii"},
        {G::ID_CHARACTER_GORDON, "shop.name_gordon", "shop.skill_gordon", "Portraits/Gordon", "ShopTab2/List/Gordon"},
        {G::ID_CHARACTER_SIA, "shop.name_sia", "shop.skill_sia", "Portraits/Sia", "ShopTab2/List/Sia"}};
    world().services().Register<ShopUIManager>(*this);
    RegisterOperations();
}

void ShopUIManager::Start() {
    SetGun(G::GUN_H_PLUS);
    // The result is ignored because both sets of price labels are written right below in either
    // case.
    prices_.Changed(world().services().Get<LocalizedPrices>());
    SetTextPriceItem();
    SetTextPriceGemItem();
}

// Polled each frame, but the labels are rewritten only when the localized prices have changed, so
// prices that arrive after Start still reach the screen.
void ShopUIManager::Update() {
    if (!prices_.Changed(world().services().Get<LocalizedPrices>())) return;
    SetTextPriceItem();
    SetTextPriceGemItem();
}

void ShopUIManager::OnDestroy() {
    // The registered operations hold a raw pointer to this object, so they must go before it does.
    world().services().Get<UIOperations>().UnregisterAll(this);
    world().services().Unregister<ShopUIManager>(*this);
    // Cleared only while it still points here; another shop that has since set it in its own Awake
    // keeps it.
    if (current == this) current = nullptr;
}

// Each registration passes `this` as its last argument, the same key OnDestroy hands to
// UnregisterAll. An operation added without it would not be removed with the others.
void ShopUIManager::RegisterOperations() {
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.RegisterWithArgument("ShopShowTab", [this](int tab) { ShowPanelItemShop(tab); }, this);
    ops.RegisterWithArgument("ShopSetGun", [this](int gun) { SetGun(gun); }, this);
    ops.RegisterWithArgument("ShopSelectCharacter", [this](int id) { SelectCharacter(id); }, this);
    ops.Register("ShopBuyGun", [this] { BuyGun(); }, this);
    ops.Register("ShopBuyCharacter", [this] { BuyCharacter(); }, this);
}

GameObject* ShopUIManager::Part(const std::string& name) const { return ShopPanel::Part(world(), name); }
void ShopUIManager::SetLabel(const std::string& name, std::string_view text) { ShopPanel::SetLabel(Part(name), text); }
void ShopUIManager::SetButton(const std::string& name, bool interactable) {
    ShopPanel::SetInteractable(Part(name), interactable);
}

// ------------------------------------------------------------------ tabs

void ShopUIManager::OpenShop() { OpenShop(currentIndexTab); }

// Opens the whole window on one tab. A number outside 1 to kTabs falls back to tab 1, whereas
// ShowPanelItemShop ignores such a number. The other tabs are switched off at once, without their
// leaving motion, since the window itself is only now appearing.
void ShopUIManager::OpenShop(int tabIndex) {
    if (tabIndex < 1 || tabIndex > kTabs) tabIndex = 1;
    currentIndexTab = tabIndex;
    for (int i = 1; i <= kTabs; ++i) {
        if (i == tabIndex) continue;
        // The tab is switched off right here, so a delayed hide still waiting from an earlier tab
        // change has nothing left to do.
        StopRoutine("HideTab" + std::to_string(i));
        if (GameObject* tab = Part(tabRoot + std::to_string(i))) tab->SetActive(false);
        SetTabArt(i, false);
    }
    if (GameObject* window = Part(shopWindow)) PanelTween::PlayMotion(*window, "SHOP", PanelTween::Motion::Swell, motionsMade_);
    ShowTab(tabIndex);
    SetTextPriceItem();
    // Steps bought in the inventory since the last visit show in the gun's numbers.
    SetGun(currentGungID);
    // Set last: on a first opening, SetGun above still sees false and does not replay the gun
    // picture's entrance that ShowTab may just have started.
    opened_ = true;
}

void ShopUIManager::SetTabArt(int tab, bool selected) {
    if (GameObject* b = Part(tabButton + std::to_string(tab))) {
        if (UIButton* button = b->GetComponent<UIButton>()) button->art = selected ? "UI/tab_selected" : "UI/tab";
    }
}

void ShopUIManager::Motion(const std::string& part, const std::string& group, PanelTween::Motion motion) {
    if (GameObject* o = Part(part)) PanelTween::PlayMotion(*o, group, motion, motionsMade_);
}

PuppetAnimation* ShopUIManager::GunEffect() const {
    GameObject* o = Part(puppetEffectGuns);
    return o ? o->GetComponent<PuppetAnimation>() : nullptr;
}

// Brings one tab in without touching the others; hiding the previous one is the caller's job.
void ShopUIManager::ShowTab(int tab) {
    // A hide still pending for this tab would otherwise switch it off again shortly after it was
    // shown.
    StopRoutine("HideTab" + std::to_string(tab));
    if (GameObject* root = Part(tabRoot + std::to_string(tab))) root->SetActive(true);
    SetTabArt(tab, true);
    using M = PanelTween::Motion;
    switch (tab) {
        case 1:
            if (PuppetAnimation* effect = GunEffect()) {
                // Leaving the tab puts the end effect on track 1, so the tracks are emptied before
                // the start effect and its loop are set up again.
                effect->ClearTracks();
                effect->SetAnimation(0, puppetEffectGuns_Start, false);
                effect->AddAnimation(1, puppetEffectGuns_Loop, true, kEffectLoopDelay);
            }
            Motion(imgGun, "SHOP_GUN_INFO", M::Swell);
            Motion("ShopTab1/List", "SHOP_GUN", M::SlideIn);
            break;
        case 2:
            Motion("ShopTab2/Detail", "SHOP_CHARACTER", M::Rise);
            Motion("ShopTab2/List", "SHOP_CHARACTER_2", M::SlideIn);
            OpenCharacter();
            // OpenCharacter selects someone only on the first visit, and SelectCharacter returns
            // early for an unchanged choice. The bars are therefore refilled here, so upgrades
            // bought since the last visit show.
            for (std::size_t i = 0; i < characters.size(); ++i) {
                if (characters[i].characterID == currentCharacterID) SetChartPlayer(static_cast<int>(i));
            }
            break;
        default:
            Motion(tabRoot + std::to_string(tab), std::string(kTabGroups[tab - 1]), M::Rise);
            break;
    }
}

// Switches tabs inside the open shop. Tapping the tab already shown does nothing, so it neither
// replays motions nor asks for another interstitial; before the first opening, the current tab is
// still let through.
void ShopUIManager::ShowPanelItemShop(int curIndexTab) {
    if (curIndexTab < 1 || curIndexTab > kTabs) return;
    if (opened_ && curIndexTab == currentIndexTab) return;
    // Must run before currentIndexTab changes, because it reads that field to know which tab to
    // send away.
    HidePanelItemShop();
    currentIndexTab = curIndexTab;
    ShowTab(curIndexTab);
    SetTextPriceItem();
    if (curIndexTab == 1) SetGun(currentGungID);
    opened_ = true;
    world().services().Get<AdService>().ShowInterstitialAd({});
    AnalyticsSink::Report(world(), kTabEvents[curIndexTab - 1]);
}

// Plays backwards the groups that ShowTab started for this tab, so the group names in both
// switches have to stay the same. The object itself is switched off only after kTabHideSeconds.
void ShopUIManager::HidePanelItemShop() {
    const int tab = currentIndexTab;
    if (tab < 1 || tab > kTabs) return;
    switch (tab) {
        case 1:
            PanelTween::PlayMotionBackwards(gameObject(), "SHOP_GUN_INFO");
            PanelTween::PlayMotionBackwards(gameObject(), "SHOP_GUN");
            if (PuppetAnimation* effect = GunEffect()) effect->SetAnimation(1, puppetEffectGuns_End, false);
            break;
        case 2:
            PanelTween::PlayMotionBackwards(gameObject(), "SHOP_CHARACTER");
            PanelTween::PlayMotionBackwards(gameObject(), "SHOP_CHARACTER_2");
            break;
        default:
            PanelTween::PlayMotionBackwards(gameObject(), std::string(kTabGroups[tab - 1]));
            break;
    }
    SetTabArt(tab, false);
    // The tab leaves on its tweens, then goes; opening it again in the meantime keeps it.
    StartRoutine("HideTab" + std::to_string(tab), [](World& w, std::string name, float seconds) -> Routine {
        // The name is a by-value parameter, so the coroutine keeps its own copy across this wait.
        // A capture would belong to the temporary lambda, which is gone by the time the routine
        // resumes.
        co_await WaitRealSeconds(seconds);
        if (GameObject* o = w.FindIncludingInactive(name)) o->SetActive(false);
    }(world(), tabRoot + std::to_string(tab), kTabHideSeconds));
}

// ------------------------------------------------------------------ guns

void ShopUIManager::SetGun(int gunID) {
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const ItemGun& g = guns[i];
        if (GameObject* b = Part(g.button)) {
            if (UIImage* icon = b->FindChild("Icon") ? b->FindChild("Icon")->GetComponent<UIImage>() : nullptr) {
                icon->color = g.gunID == gunID ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1.0f};
            }
            if (UIButton* button = b->GetComponent<UIButton>()) button->art = g.gunID == gunID ? "UI/button_pressed" : "UI/button_normal";
        }
        // Skips rather than stops, because the rows after the chosen one still need their normal
        // look.
        if (g.gunID != gunID) continue;
        currentGungID = gunID;
        if (GameObject* o = Part(imgGun)) {
            if (UIImage* image = o->GetComponent<UIImage>()) image->art = g.imgGun;
        }
        // Before the shop has been opened, as when Start picks the first gun, the picture changes
        // without a motion.
        if (opened_) Motion(imgGun, "SHOP_GUN_INFO", PanelTween::Motion::Swell);
        SetLabel(textGunName, ShopTexts::Text(world(), g.gunName));
        SetLabel(textInfoGun, ShopTexts::Text(world(), g.stringInfoGuns));
        // The Plus gun as it would fire today: the same numbers the inventory shows, with the
        // family's bought steps in them.
        const std::string damage = std::to_string(GunConfig::DamageBullet(gunID));
        const std::string rate = UpgradeUIManager::FireRateText(GunConfig::FireRate(gunID));
        // Primary guns use the text without ammo; the others add their ammo as a third argument.
        SetLabel(textStatsGun, UpgradeUIManager::IsPrimary(gunID)
                                   ? ShopTexts::Text(world(), ShopTexts::GUN_STATS_PRIMARY, {damage, rate})
                                   : ShopTexts::Text(world(), ShopTexts::GUN_STATS,
                                                     {damage, rate, std::to_string(GunConfig::Ammo(gunID))}));
        // Items count from 1, so the gun at index 3, GUN_L_PLUS, is item 4.
        SetPriceItemGun(static_cast<int>(i) + 1);
    }
}

// Takes the item's position instead of its gun id: item 2 selects guns[1], GUN_S_PLUS. Positions
// outside the list are ignored.
void ShopUIManager::SelectItemGun(int item) {
    if (item >= 1 && item <= static_cast<int>(guns.size())) SetGun(guns[static_cast<std::size_t>(item - 1)].gunID);
}

// Ownership is read from the store on each call, so calling this again after a purchase is enough
// to bring the button up to date. Without a store the gun counts as not owned and its price is
// shown.
void ShopUIManager::SetPriceItemGun(int itemID) {
    if (itemID < 1 || itemID > static_cast<int>(guns.size())) return;
    const int gunID = guns[static_cast<std::size_t>(itemID - 1)].gunID;
    PreferenceStore* store = Store(world());
    const bool owned = store && ShopGrants::PlusGunOwned(*store, gunID);
    SetLabel(btnBuyGunPlus + "/Price",
             owned ? ShopTexts::Text(world(), ShopTexts::UNLOCKED) : std::to_string(ShopGrants::PlusGunPrice(gunID)));
    SetButton(btnBuyGunPlus, !owned);
    if (GameObject* gem = Part(btnBuyGunPlus + "/Gem")) gem->SetActive(!owned);
}

void ShopUIManager::BuyGun() {
    PreferenceStore* store = Store(world());
    ShopManager* shop = world().services().Find<ShopManager>();
    // Checked before the button is disabled, so leaving here does not strand it in the disabled
    // state.
    if (!store || !shop || !ShopGrants::IsPlusGun(currentGungID)) return;
    // Disabled on the first tap; a tap that still reaches an owned gun charges nothing.
    SetButton(btnBuyGunPlus, false);
    shop->PurchasePlusGun(currentGungID);
    // Puts the button right for either outcome: a gun now owned keeps it disabled and reads as
    // unlocked, while one still not owned gets its price and an enabled button back.
    SetPriceItemGun(PositionOfGun(currentGungID));
}

// Returns the 1-based position, or 0 for a gun not in the list, which SetPriceItemGun ignores.
int ShopUIManager::PositionOfGun(int gunID) const {
    for (std::size_t i = 0; i < guns.size(); ++i) {
        if (guns[i].gunID == gunID) return static_cast<int>(i) + 1;
    }
    return 0;
}

// ------------------------------------------------------------------ characters

void ShopUIManager::OpenCharacter() {
    if (characterOpened_) return;
    characterOpened_ = true;
    SelectCharacter(G::ID_CHARACTER_MEII);
}

void ShopUIManager::SelectCharacter(int charID) {
    // Selecting the same character again changes nothing, not even the bars or the price; callers
    // that need those fresh call SetChartPlayer or SetPriceBtnCharacter themselves.
    if (charID == currentCharacterID) return;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Character& c = characters[i];
        if (GameObject* b = Part(c.button)) {
            if (UIButton* button = b->GetComponent<UIButton>()) button->art = c.characterID == charID ? "UI/button_pressed" : "UI/button_normal";
        }
        if (c.characterID != charID) continue;
        currentCharacterID = charID;
        // Written on selection, not on purchase, and shared through GameContext, so browsing the
        // list already changes it.
        G::currentPlayerIDToTry = charID;
        if (characterOpened_) Motion("ShopTab2/Detail", "SHOP_CHARACTER", PanelTween::Motion::Rise);
        if (GameObject* o = Part(artCharacter)) {
            if (UIImage* image = o->GetComponent<UIImage>()) image->art = c.art;
        }
        SetLabel(textCharacterName, ShopTexts::Text(world(), c.characterName));
        SetLabel(textInfoSkill, ShopTexts::Text(world(), c.informationSkill));
        SetChartPlayer(static_cast<int>(i));
        SetPriceBtnCharacter(charID);
    }
}

void ShopUIManager::SetPriceBtnCharacter(int charID) {
    PreferenceStore* store = Store(world());
    // Meii needs no purchase and counts as owned even without a store; the other two are owned
    // only when their stored flag is exactly 1.
    bool owned = charID == G::ID_CHARACTER_MEII;
    if (charID == G::ID_CHARACTER_GORDON) owned = store && store->GetInt(K::CHAR_GORDON_UNLOCK) == 1;
    if (charID == G::ID_CHARACTER_SIA) owned = store && store->GetInt(K::CHAR_SIA_UNLOCK) == 1;
    SetLabel(btnBuyCharacter + "/Price",
             owned ? ShopTexts::Text(world(), ShopTexts::UNLOCKED) : std::to_string(ShopContext::PRICE_CHARACTER_GORDON));
    SetButton(btnBuyCharacter, !owned);
    if (GameObject* gem = Part(btnBuyCharacter + "/Gem")) gem->SetActive(!owned);
}

// Takes an index into the characters list, not a character id. The figures are copied into that
// entry before the three bars are drawn from it.
void ShopUIManager::SetChartPlayer(int index) {
    if (index < 0 || index >= static_cast<int>(characters.size())) return;
    Character& c = characters[static_cast<std::size_t>(index)];
    // The saved table, upgrades included; a character missing from it keeps empty bars.
    for (const PlayerData& p : SaveDataPlayer::LoadPlayerData().players) {
        if (p.PlayerID != c.characterID) continue;
        c.baseHP = p.Health;
        c.baseDamage = static_cast<float>(p.DamageSkill);
        c.baseSpeed = p.Speed;
    }
    struct Bar {
        const std::string& fill;
        float value, max;
    };
    // Each bar holds a reference to the member string naming its fill image, so this array must
    // not outlive the call.
    const Bar bars[] = {{sliderHP, c.baseHP, barHPMax}, {sliderDamage, c.baseDamage, barDamageMax}, {sliderSpeed, c.baseSpeed, barSpeedMax}};
    for (const Bar& bar : bars) {
        GameObject* o = Part(bar.fill);
        if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr) {
            // A value of 150 against a maximum of 200 fills 0.75, and anything above the maximum
            // stays at 1. A maximum of 0 or less gives an empty bar instead of a division by zero.
            image->fillAmount = bar.max > 0.0f ? std::clamp(bar.value / bar.max, 0.0f, 1.0f) : 0.0f;
        }
        // The number beside the bar, whole as the game plays it.
        if (GameObject* value = o && o->parent() ? o->parent()->FindChild("Value") : nullptr) {
            // The cast drops the fraction instead of rounding, so 7.9 is shown as 7.
            ShopPanel::SetLabel(value, std::to_string(static_cast<int>(bar.value)));
        }
    }
}

// Works like BuyGun: disable, hand over to the till, then redraw from the stored flags. With Meii
// selected nothing is bought, and the redraw shows her as unlocked.
void ShopUIManager::BuyCharacter() {
    ShopManager* shop = world().services().Find<ShopManager>();
    if (!shop) return;
    SetButton(btnBuyCharacter, false);
    if (currentCharacterID == G::ID_CHARACTER_GORDON) shop->PurchaseCharacterGordon();
    else if (currentCharacterID == G::ID_CHARACTER_SIA) shop->PurchaseCharacterSia();
    SetPriceBtnCharacter(currentCharacterID);
}

// ------------------------------------------------------------------ price labels

void ShopUIManager::Price(const std::string& label, std::string_view product, std::string_view printed, bool owned) {
    if (owned) {
        SetLabel(label, ShopTexts::Text(world(), ShopTexts::PURCHASED));
        return;
    }
    auto price = world().services().Get<LocalizedPrices>().LocalizedPrice(product);
    SetLabel(label, price && !price->empty() ? *price : std::string(printed));
}

void ShopUIManager::SetTextPriceItem() {
    PreferenceStore* store = Store(world());
    // Without a store each offer reads as not owned, so the prices still appear.
    auto owned = [store](int position) { return store && ShopGrants::StoreProductOwned(*store, position); };
    // Before any character is chosen the id is 0, and the button is written for Meii instead.
    SetPriceBtnCharacter(currentCharacterID ? currentCharacterID : G::ID_CHARACTER_MEII);
    Price("ShopTab3/OfferStarterCoins/BtnBuy/Price", "Starter Coins", ShopContext::PRICE_STARTER_COINS, owned(ShopGrants::StarterCoins));
    Price("ShopTab3/OfferRemoveAds/BtnBuy/Price", "Remove Ads", ShopContext::PRICE_ADS_REMOVE, owned(ShopGrants::RemoveAds));
    Price("ShopTab3/OfferX2Coins/BtnBuy/Price", "x2 Coin Reward", ShopContext::PRICE_X2_COINS_REWARD, owned(ShopGrants::X2CoinReward));
    Price("ShopTab3/OfferDailyCoins/BtnBuy/Price", "Daily Coin Chest", ShopContext::PRICE_DAILY_COIN_CHEST, owned(ShopGrants::DailyCoinChest));
    // These packs are paid for in gems, so the plain number is shown and no localized price is
    // asked for.
    SetLabel("ShopTab4/PackPieceOfCoins/BtnBuy/Price", std::to_string(ShopContext::PRICE_PIECE_OF_COIN));
    SetLabel("ShopTab4/PackFistfulOfCoins/BtnBuy/Price", std::to_string(ShopContext::PRICE_FISTFUL_OF_COIN));
    SetLabel("ShopTab4/PackPileOfCoins/BtnBuy/Price", std::to_string(ShopContext::PRICE_COIN_PILE));
    SetLabel("ShopTab4/PackBagOfCoins/BtnBuy/Price", std::to_string(ShopContext::PRICE_COIN_BAG));
    SetLabel("ShopTab4/PackPotions/BtnBuy/Price", std::to_string(ShopContext::PRICE_HP_PPTIONS_EFFIENCY));
    SetLabel("ShopTab4/PackGrenades/BtnBuy/Price", std::to_string(ShopContext::PRICE_GRENADE_BAG));
}

// Gem packs pass false for owned: they can be bought again and never read as purchased.
void ShopUIManager::SetTextPriceGemItem() {
    Price("ShopTab5/PackGemShards/BtnBuy/Price", "Gem shards", ShopContext::PRICE_GEM_SHARD, false);
    Price("ShopTab5/PackBagOfGems/BtnBuy/Price", "Bag of Gems", ShopContext::PRICE_BAG_OF_GEM, false);
    Price("ShopTab5/PackBoxOfGems/BtnBuy/Price", "Box of Gems", ShopContext::PRICE_BOX_OF_GEM, false);
    Price("ShopTab5/PackChestOfGems/BtnBuy/Price", "Chest of Gems", ShopContext::PRICE_CHEST_OF_GEM, false);
}

}  // namespace sv
