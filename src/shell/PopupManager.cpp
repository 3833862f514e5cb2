/*
 * Shows and closes the home scene's popups, with button presses arriving as operations registered
 * by name. A typical popup turns on the shared fade, goes through Open and records itself in
 * currentPopup, which BackToHidePopup reads to decide what to close. Close plays the motion back
 * and leaves the switching off to a delayed routine, which Open cancels if the popup returns in
 * time. Texts, pictures and buttons are looked up by object name at each use, and a name that
 * finds nothing is skipped.
 */
#include "shell/PopupManager.h"

#include "core/Language.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextTable.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "shell/HomePanels.h"

namespace sv {

namespace {
// The hide delays must outlast the closing motion, which takes the 0.25 s of kOpenSeconds: 0.35 s
// leaves 0.1 s to spare, so the popup is not cut off halfway.
constexpr float kHideSeconds = 0.35f;
constexpr float kUnlockHideSeconds = 0.3f;
constexpr float kGetItemShowSeconds = 1.5f;
constexpr float kGetItemHideSeconds = 1.0f;
constexpr float kOpenSeconds = 0.25f;

// The name is taken by value because the coroutine reads it after the wait, when the caller's
// string may be gone. The object is looked up only then, so one destroyed meanwhile is simply
// skipped.
Routine HideAfter(World& world, std::string name, float seconds) {
    co_await WaitRealSeconds(seconds);
    if (GameObject* o = world.FindIncludingInactive(name)) o->SetActive(false);
}
}  // namespace

void PopupManager::Gun::Reflect(FieldVisitor& v) {
    v.Field("gunID", gunID);
    v.Field("gunName", gunName);
    v.Field("sprGun", sprGun);
    v.Field("sprIconGun", sprIconGun);
}

void PopupManager::Character::Reflect(FieldVisitor& v) {
    v.Field("charID", charID);
    v.Field("charName", charName);
    v.Field("sprCharacter", sprCharacter);
}

void PopupManager::RegisterOperations() {
    UIOperations& ops = world().services().Get<UIOperations>();
    // Each operation captures this, and passing this as the owner lets OnDestroy remove them all
    // together. The names are strings that callers must match exactly.
    auto offer = [&ops, this](std::string_view name, void (PopupManager::*op)()) {
        ops.Register(name, [this, op] { (this->*op)(); }, this);
    };
    offer("HidePopup", &PopupManager::HidePopup);
    offer("EquipCharacter", &PopupManager::EquipCharacter);
    offer("EquipGun", &PopupManager::EquipGun);
    offer("NotGood", &PopupManager::NotGood);
    offer("ItOK", &PopupManager::ItOK);
    offer("LoveIt", &PopupManager::LoveIt);
    offer("ClosePoupFeedback", &PopupManager::ClosePoupFeedback);
    offer("HidePopupTutorial", &PopupManager::HidePopupTutorial);
    offer("HidePopupConfirmBuyCoinGem", &PopupManager::HidePopupConfirmBuyCoinGem);
    offer("OKBuyGemCoin", &PopupManager::OKBuyGemCoin);
    offer("NoQuitGame", &PopupManager::NoQuitGame);
    offer("YesQuitGame", &PopupManager::YesQuitGame);
    offer("BackToHidePopup", &PopupManager::BackToHidePopup);
}

void PopupManager::Reflect(FieldVisitor& v) {
    v.Field("urlGame", urlGame);
    v.Field("guns", guns);
    v.Field("characters", characters);
    v.Field("fade", fade);
    v.Field("popup", popup);
    v.Field("popupRate", popupRate);
    v.Field("popupFeedback", popupFeedback);
    v.Field("popupUpgradeTutorial", popupUpgradeTutorial);
    v.Field("popupConfirmBuyGemCoin", popupConfirmBuyGemCoin);
    v.Field("popupGetItem", popupGetItem);
    v.Field("popupQuitGame", popupQuitGame);
    v.Field("textDescription", textDescription);
    v.Field("btnEquip", btnEquip);
    v.Field("imgCharacter", imgCharacter);
    v.Field("imgGun", imgGun);
    v.Field("imgIconGun", imgIconGun);
    v.Field("textDoYouWantBuy", textDoYouWantBuy);
    v.Field("btnOkBuyGem", btnOkBuyGem);
    v.Field("imgGetItem", imgGetItem);
    v.Field("textGetItem", textGetItem);
}

void PopupManager::Awake() {
    current = this;
    world().services().Register<PopupManager>(*this);
    RegisterOperations();
}

void PopupManager::OnDestroy() {
    // A newer manager may already have taken current in its Awake, so only the manager that still
    // holds it clears it.
    if (current == this) current = nullptr;
    world().services().Unregister<PopupManager>(*this);
    world().services().Get<UIOperations>().UnregisterAll(this);
}

GameObject* PopupManager::Named(const std::string& name) const {
    // Closed popups are inactive, so the search has to include inactive objects; an empty name
    // counts as no object.
    return name.empty() ? nullptr : world().FindIncludingInactive(name);
}

void PopupManager::SetActive(const std::string& name, bool active) {
    if (GameObject* o = Named(name)) o->SetActive(active);
}

void PopupManager::SetText(const std::string& name, std::string_view text) {
    if (GameObject* o = Named(name)) {
        if (auto* label = o->GetComponent<UILabel>()) label->SetText(std::string(text));
    }
}

void PopupManager::SetPicture(const std::string& name, std::string_view art) {
    GameObject* o = Named(name);
    if (!o) return;
    // The other kind of unlock may have switched this picture off, as ShowPopupGun does with
    // imgCharacter.
    o->SetActive(true);
    if (auto* image = o->GetComponent<UIImage>()) image->art = std::string(art);
}

const TextTable& PopupManager::Texts() const { return world().services().Get<TextTable>(); }

void PopupManager::ShowFade() { SetActive(fade, true); }
void PopupManager::HideFade() { SetActive(fade, false); }

void PopupManager::Open(const std::string& name, std::string_view group) {
    GameObject* o = Named(name);
    if (!o) {
        Log::Info("popups: no " + name + " in this scene");
        return;
    }
    // A hide still pending from the last Close would switch the reopened popup off: closed at 0 s
    // and opened again at 0.2 s, it would vanish at 0.35 s.
    StopRoutine("Hide" + name);
    o->SetActive(true);
    if (Engine* e = Engine::Of(world())) motion_.Open(*e, *o, group, kOpenSeconds);
}

void PopupManager::Close(const std::string& name, std::string_view group, float hideAfter) {
    if (Engine* e = Engine::Of(world())) motion_.Close(*e, group);
    HideLater(name, hideAfter);
}

void PopupManager::HideLater(const std::string& name, float seconds) {
    if (!Named(name)) return;
    // The routine name is built from the object name, PopupRate giving HidePopupRate, and must
    // match the one Open stops.
    StartRoutine("Hide" + name, HideAfter(world(), name, seconds));
}

// Item unlocked.

void PopupManager::ShowPopupCharacter(int charID) {
    currentCharID = charID;
    SetActive(popup, true);
    ShowFade();
    if (GameObject* b = Named(btnEquip)) {
        if (auto* button = b->GetComponent<UIButton>()) {
            // Characters and guns share this button, so the listener of the previous unlock has to
            // go, or one press could equip both.
            button->RemoveAllListeners();
            button->AddListener([this] { EquipCharacter(); });
        }
    }
    SetActive(imgGun, false);
    SetActive(imgIconGun, false);
    for (const Character& c : characters) {
        if (c.charID != charID) continue;
        SetPicture(imgCharacter, c.sprCharacter);
        SetText(textDescription, Texts().Format("popup.character_unlocked", {c.charName}));
        break;
    }
    Open(popup, "POP-UP");
    currentPopup = Popup::Shop;
}

void PopupManager::ShowPopupGun(int gunID) {
    SetActive(popup, true);
    ShowFade();
    if (GameObject* b = Named(btnEquip)) {
        if (auto* button = b->GetComponent<UIButton>()) {
            button->RemoveAllListeners();
            button->AddListener([this] { EquipGun(); });
        }
    }
    SetActive(imgCharacter, false);
    for (const Gun& g : guns) {
        if (g.gunID != gunID) continue;
        currentGunID = gunID;
        SetPicture(imgGun, g.sprGun);
        SetPicture(imgIconGun, g.sprIconGun);
        SetText(textDescription, Texts().Format("popup.gun_unlocked", {g.gunName}));
        break;
    }
    Open(popup, "POP-UP");
    currentPopup = Popup::Shop;
}

void PopupManager::HidePopup() {
    HideFade();
    Close(popup, "POP-UP", kUnlockHideSeconds);
    currentPopup = Popup::None;
}

void PopupManager::EquipCharacter() {
    HidePopup();
    HomePanels& home = world().services().Get<HomePanels>();
    home.HideShop();
    home.ShowDialogInventory(3);
    // Only ids 1 to 3 are selected; with another id the inventory still opens, with no selection
    // made here.
    if (currentCharID >= Meii && currentCharID <= Sia) home.SelectCharacter(currentCharID);
}

// Slots follow a different order from the ids: id 5 is slot 4, while id 10 is slot 2.
int PopupManager::GunSlotOf(int gunID) {
    switch (gunID) {
        case Gun_S_Plus: return 3;
        case Gun_F_Plus: return 4;
        case Gun_L_Plus: return 5;
        case Gun_H_Plus: return 2;
        case Gun_C_Plus: return 6;
        default: return 0;
    }
}

void PopupManager::EquipGun() {
    HomePanels& home = world().services().Get<HomePanels>();
    home.HideShop();
    HidePopup();
    home.ShowDialogInventory();
    if (int slot = GunSlotOf(currentGunID)) home.SelectGunSlot(slot);
}

// Rating and feedback.

void PopupManager::ShowPopupRating() {
    ShowFade();
    Open(popupRate, "RATING");
    isShowPopupRating = true;
    currentPopup = Popup::Rate;
}

// The fade is left on, since the feedback popup takes over from the rating and needs it too;
// ClosePoupFeedback turns it off.
void PopupManager::OpenFeedback() {
    Open(popupFeedback, "FEEDBACK");
    Close(popupRate, "RATING", kHideSeconds);
    isShowPopupRating = false;
    currentPopup = Popup::Feedback;
}

void PopupManager::NotGood() {
    OpenFeedback();
    StoreAccess::SetInt(PlayerPrefContext::STATE_RATING, 1);
}

void PopupManager::ItOK() {
    OpenFeedback();
    StoreAccess::SetInt(PlayerPrefContext::STATE_RATING, 2);
}

void PopupManager::LoveIt() {
    // Without a store page the rating is still saved as 3 and the popup closes as usual.
    if (urlGame.empty()) Log::Info("popups: no store page set (urlGame)");
    else if (Engine* e = Engine::Of(world())) e->OpenUrl(urlGame);
    Close(popupRate, "RATING", kHideSeconds);
    HideFade();
    isShowPopupRating = false;
    StoreAccess::SetInt(PlayerPrefContext::STATE_RATING, 3);
    currentPopup = Popup::None;
}

void PopupManager::ClosePoupFeedback() {
    Close(popupFeedback, "FEEDBACK", kHideSeconds);
    HideFade();
    currentPopup = Popup::None;
}

// Upgrade tutorial.

void PopupManager::ShowPopupTutorial() {
    ShowFade();
    Open(popupUpgradeTutorial, "UPGRADE_TUTORIAL");
    // The tutorial counts as shown from the moment it opens, not when it is closed.
    StoreAccess::SetInt(PlayerPrefContext::IS_SHOW_UPGRADE_TUTORIAL, 1);
    currentPopup = Popup::UpgradeTutorial;
}

void PopupManager::HidePopupTutorial() {
    Close(popupUpgradeTutorial, "UPGRADE_TUTORIAL", kHideSeconds);
    HideFade();
    currentPopup = Popup::None;
}

// Confirm-buy.

void PopupManager::BindOk(std::function<void()> action) {
    GameObject* b = Named(btnOkBuyGem);
    auto* button = b ? b->GetComponent<UIButton>() : nullptr;
    if (!button) return;
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
}

// Only stores the action. It has to be called before ShowPopupConfirmBuyGem, which takes it for
// one opening; ShowPopupConfirmBuyCoin throws it away.
void PopupManager::AddListenerBtnOkBuyGem(std::function<void()> action) { pendingOk_ = std::move(action); }

void PopupManager::ShowPopupConfirmBuyCoin() {
    isBuyGem = false;
    pendingOk_ = nullptr;
    BindOk([this] { OKBuyGemCoin(); });
    SetText(textDoYouWantBuy, Texts().Get(Language::MINI_SHOP_DONT_ENOUGH_COIN));
    ShowFade();
    Open(popupConfirmBuyGemCoin, "CONFIRM_BUY_GEM_COIN");
    currentPopup = Popup::ConfirmBuyGemCoin;
}

void PopupManager::ShowPopupConfirmBuyGem() {
    isBuyGem = true;
    // Rebound on every opening: the action installed for this request, or none, never the
    // action of an earlier popup.
    std::function<void()> action = std::move(pendingOk_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    pendingOk_ = nullptr;
    // The action runs while the popup is still open. With isBuyGem set above, OKBuyGemCoin then
    // closes it without opening the coin shop.
    BindOk([this, action] {
        if (action) action();
        OKBuyGemCoin();
    });
    SetText(textDoYouWantBuy, Texts().Get(Language::MINI_SHOP_DONT_ENOUGH_GEM));
    ShowFade();
    Open(popupConfirmBuyGemCoin, "CONFIRM_BUY_GEM_COIN");
    currentPopup = Popup::ConfirmBuyGemCoin;
}

void PopupManager::HidePopupConfirmBuyCoinGem() {
    Close(popupConfirmBuyGemCoin, "CONFIRM_BUY_GEM_COIN", kHideSeconds);
    HideFade();
    currentPopup = Popup::None;
}

void PopupManager::OKBuyGemCoin() {
    HidePopupConfirmBuyCoinGem();
    if (!isBuyGem) world().services().Get<HomePanels>().OpenShopCoin();
}

// Get-item.

void PopupManager::ShowPopupGetItem(std::string_view picture, std::string_view text) {
    ShowFade();
    Open(popupGetItem, "GET_ITEM");
    SetPicture(imgGetItem, picture);
    SetText(textGetItem, text);
    // A second prize restarts the wait: if it comes 1 s after the first, the popup starts closing
    // at 2.5 s instead of 1.5 s.
    StopRoutine("GetItem");
    // The manager is passed as a parameter instead of captured, because a coroutine keeps its
    // parameters in its frame, while a lambda's captures die with the temporary closure at the end
    // of this statement.
    StartRoutine("GetItem", [](PopupManager& self) -> Routine {
        co_await WaitRealSeconds(kGetItemShowSeconds);
        if (Engine* e = Engine::Of(self.world())) e->tweens().PlayBackwards("GET_ITEM");
        self.HideFade();
        self.HideLater(self.popupGetItem, kGetItemHideSeconds);
    }(*this));
}

// Quit.

void PopupManager::ShowPopupQuitGame() {
    // A repeated request is ignored while the popup is up, so its motion does not start over.
    if (isShowPopupQuitGame) return;
    isShowPopupQuitGame = true;
    ShowFade();
    Open(popupQuitGame, "QUIT_GAME");
    currentPopup = Popup::QuitGame;
}

void PopupManager::NoQuitGame() {
    isShowPopupQuitGame = false;
    HideFade();
    Close(popupQuitGame, "QUIT_GAME", kHideSeconds);
    currentPopup = Popup::None;
}

void PopupManager::YesQuitGame() {
    NoQuitGame();
    // The flush comes before the quit request, so that values set during the run are not left
    // unwritten.
    StoreAccess::Flush();
    if (Engine* e = Engine::Of(world())) e->RequestQuit(0);
}

// The back key answers the quit popup with no, and opens it when no popup is recorded. Setting,
// FreeGift, Achievement and Comunity are not set by this class's own popups; they come in from
// outside, for example through SetCurrentPopup, and HomePanels closes them.
void PopupManager::BackToHidePopup() {
    HomePanels& home = world().services().Get<HomePanels>();
    switch (currentPopup) {
        case Popup::None: ShowPopupQuitGame(); break;
        case Popup::Shop: HidePopup(); break;
        case Popup::Feedback: ClosePoupFeedback(); break;
        case Popup::UpgradeTutorial: HidePopupTutorial(); break;
        case Popup::ConfirmBuyGemCoin: HidePopupConfirmBuyCoinGem(); break;
        case Popup::QuitGame: NoQuitGame(); break;
        case Popup::Setting: home.HideDialogSetting(); break;
        case Popup::FreeGift: home.CloseFreeGift(); break;
        case Popup::Achievement: home.CloseAchievement(); break;
        case Popup::Comunity: home.CloseCommunity(); break;
        // The rating and the offers wait for an answer.
        case Popup::Rate:
        case Popup::StarterPack:
        case Popup::SpecialOffer: break;
    }
}

}  // namespace sv
