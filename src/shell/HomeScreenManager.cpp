/*
 * Runs the home screen: it opens and closes the panels, switches difficulty and maps, starts
 * levels, and serves the popups, shop and upgrade screen as the host they call back. Awake
 * registers it under each of those roles and OnDestroy takes them back; Start fills the widgets
 * from the saved state. Panels come through ShowPanel and go through a hide method, while
 * currentScreen tells the back key what to close. Every way out ends in PlayTransitionExit, which
 * later calls TransitionExitEnded to save the countdowns and load the next scene. Scene objects
 * are looked up by name on use, and a missing one is skipped.
 */
#include "shell/HomeScreenManager.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "core/CacheGame.h"
#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "core/MusicPlayer.h"
#include "core/PlayerPrefContext.h"
#include "core/ScenesIndex.h"
#include "core/StoreAccess.h"
#include "core/StoreLifecycle.h"
#include "core/ToastService.h"
#include "economy/LoadoutManager.h"
#include "economy/LoadoutService.h"
#include "economy/ShopGrants.h"
#include "economy/ShopManager.h"
#include "economy/ShopUIManager.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeUIManager.h"
#include "economy/Wallet.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "rewards/RewardPanels.h"
#include "services/AnalyticsSink.h"
#include "services/SocialService.h"
#include "shell/AudioClips.h"
#include "shell/PanelMotion.h"
#include "shell/LevelManager.h"
#include "shell/MainMenuManager.h"
#include "shell/MapPages.h"
#include "shell/PopupManager.h"
#include "shell/ScreenLayout.h"
#include "shell/Setting.h"
#include "shell/ShellTexts.h"
#include "shell/WarningManager.h"

namespace sv {

using K = PlayerPrefContext;

namespace {
// kPanelHideDelay leaves a closing panel active long enough for its motion to be seen. The two day
// counts are how long a purchase lasts, measured by DaysLeft from the day it was bought.
constexpr float kPanelHideDelay = 0.3f;
constexpr float kSettingSeconds = 0.15f;
constexpr int kDailyCoins = 5000;
constexpr float kDailyChestDays = 15.0f;
constexpr float kX2CoinsDays = 7.0f;
}  // namespace

// Both are defined here because Wallet is a complete type in this file, which a unique_ptr needs
// in order to delete what wallet_ holds.
HomeScreenManager::HomeScreenManager() = default;
HomeScreenManager::~HomeScreenManager() = default;

// Messages are matched by name. ShowDialogShop is listed twice so that it answers with or without
// a tab number, and overloaded methods need the cast to say which one is meant.
// TransitionExitEnded has to stay in the table because PlayTransitionExit reaches it through
// Invoke by that string.
const MessageTable& HomeScreenManager::Messages() const {
    using H = HomeScreenManager;
    static const MessageTable table{
        Answer<&H::Play>("Play"),
        Answer<static_cast<void (H::*)()>(&H::ShowDialogShop)>("ShowDialogShop"),
        Answer<static_cast<void (H::*)(int)>(&H::ShowDialogShop)>("ShowDialogShop"),
        Answer<&H::ShowDialogSetting>("ShowDialogSetting"),
        Answer<&H::HideDialogSetting>("HideDialogSetting"),
        Answer<&H::OpenShopGem>("OpenShopGem"),
        Answer<&H::OpenShopCoin>("OpenShopCoin"),
        Answer<&H::ShowLuckyWheel>("ShowLuckyWheel"),
        Answer<static_cast<void (H::*)()>(&H::ShowDialogInventory)>("ShowDialogInventory"),
        Answer<&H::SetNormalLevel>("SetNormalLevel"),
        Answer<&H::SetHardLevel>("SetHardLevel"),
        Answer<&H::SetHellLevel>("SetHellLevel"),
        Answer<&H::LoadTryRoom>("LoadTryRoom"),
        Answer<&H::ClaimDailyCoins>("ClaimDailyCoins"),
        Answer<&H::ClearData>("ClearData"),
        Answer<&H::HideDialog>("HideDialog"),
        Answer<&H::ShowPanelLoadout>("ShowPanelLoadout"),
        Answer<&H::PlayTransitionExit>("PlayTransitionExit"),
        Answer<&H::TransitionExitEnded>("TransitionExitEnded"),
    };
    return table;
}

// Many of these fields hold names of scene objects, not pointers. Named resolves them at each use,
// so an empty name simply turns that widget off.
void HomeScreenManager::Reflect(FieldVisitor& v) {
    v.Field("shop", shop);
    v.Field("inventory", inventory);
    v.Field("dailyMission", dailyMission);
    v.Field("luckyWheel", luckyWheel);
    v.Field("dialogSetting", dialogSetting);
    v.Field("dialogDailyCoins", dialogDailyCoins);
    v.Field("btnClaimDailyCoins", btnClaimDailyCoins);
    v.Field("fade", fade);
    v.Field("btnBack", btnBack);
    v.Field("objTitle", objTitle);
    v.Field("textTitle", textTitle);
    v.Field("textCoin", textCoin);
    v.Field("textGem", textGem);
    v.Field("transitionsFX", transitionsFX);
    v.Field("btnX2Coin", btnX2Coin);
    v.Field("textTimeX2Coins", textTimeX2Coins);
    v.Field("imgBtnNormal", imgBtnNormal);
    v.Field("imgBtnHard", imgBtnHard);
    v.Field("imgBtnHell", imgBtnHell);
    v.Field("levelManager", levelManager);
    v.Field("HSS", HSS);
    v.Field("invisibleButton", invisibleButton);
    v.Field("objBonusCoinModeLevel", objBonusCoinModeLevel);
    v.Field("textBonusCoinModeLevel", textBonusCoinModeLevel);
    v.Field("transitionSeconds", transitionSeconds);
    v.Field("slideFromTop", slideFromTop);
    v.Field("slideFromBottom", slideFromBottom);
    v.Field("slideDistance", slideDistance);
}

// Makes the button operations known by name. Each is registered with this as its owner, so
// OnDestroy can remove them together before the captured pointer goes stale.
void HomeScreenManager::RegisterOperations() {
    UIOperations& ops = world().services().Get<UIOperations>();
    const std::pair<const char*, void (HomeScreenManager::*)()> buttons[] = {
        {"Play", &HomeScreenManager::Play},
        {"SetNormalLevel", &HomeScreenManager::SetNormalLevel},
        {"SetHardLevel", &HomeScreenManager::SetHardLevel},
        {"SetHellLevel", &HomeScreenManager::SetHellLevel},
        {"HideDialog", &HomeScreenManager::HideDialog},
        {"ClaimDailyCoins", &HomeScreenManager::ClaimDailyCoins},
        {"LoadTryRoom", &HomeScreenManager::LoadTryRoom},
        {"ShowDialogSetting", &HomeScreenManager::ShowDialogSetting},
        {"HideDialogSetting", &HomeScreenManager::HideDialogSetting},
        {"ShowLuckyWheel", &HomeScreenManager::ShowLuckyWheel},
        {"OpenShopGem", &HomeScreenManager::OpenShopGem},
        {"OpenShopCoin", &HomeScreenManager::OpenShopCoin},
        {"ClearData", &HomeScreenManager::ClearData},
    };
    // op is copied under its own name because a structured binding cannot be captured directly
    // before C++20.
    for (const auto& [name, op] : buttons) ops.Register(name, [this, op = op] { (this->*op)(); }, this);
    // These two methods have overloads, and the lambdas pick the one without arguments.
    ops.Register("ShowDialogShop", [this] { ShowDialogShop(); }, this);
    ops.Register("ShowDialogInventory", [this] { ShowDialogInventory(); }, this);
    ops.RegisterWithArgument("SelectLevel", [this](int level) { SelectLevel(level); }, this);
}

// The chapter is the zero-based level divided by five: level 7 gives (7 - 1) / 5 = 1, the second
// map, and 16 gives 3, held at 2. A level below 1 counts as 1 for the choice of map, but the map
// still receives the number as it came.
void HomeScreenManager::SelectLevel(int level) {
    // Each stage button names its level; the map of that level's chapter takes it (anything past
    // the last chapter goes to the last map, which says more levels are coming).
    const int chapter = std::clamp((std::max(level, 1) - 1) / 5, 0, 2);
    if (LevelManager* map = Map(static_cast<std::size_t>(chapter))) map->SelectLevel(level);
}

// --- lifecycle --------------------------------------------------------------------------------

void HomeScreenManager::Awake() {
    // One object is registered under several interfaces so that each caller sees only the part it
    // needs. Every registration here needs its counterpart in OnDestroy.
    world().services().Register<HomeScreenManager>(*this);
    world().services().Register<HomePanels>(*this);
    world().services().Register<UpgradeSceneHost>(*this);
    RegisterOperations();
    world().services().Register<HomeCountdowns>(countdowns_);
    world().services().Register<ShopSceneHost>(*this);
    // Seeding comes before the maximum levels are read, so a first run sees whatever it has just
    // stored.
    StoreLifecycle::SeedFirstRun();
    GameContext::currentMaxLevelNormal = StoreAccess::GetInt(K::NORMAL_MAX_LEVEL);
    GameContext::currentMaxLevelHard = StoreAccess::GetInt(K::HARD_MAX_LEVEL);
    GameContext::currentMaxLevelHell = StoreAccess::GetInt(K::HELL_MAX_LEVEL);
    // The first call to wallet() creates the wallet, so later coin and gem changes reach the
    // labels through this listener.
    wallet().AddListener(this);
}

void HomeScreenManager::OnDestroy() {
    world().services().Get<UIOperations>().UnregisterAll(this);
    // This tests wallet_ rather than calling wallet(), which would create a wallet during teardown
    // just to leave it.
    if (wallet_) wallet_->RemoveListener(this);
    world().services().Unregister<HomeCountdowns>(countdowns_);
    world().services().Unregister<UpgradeSceneHost>(*this);
    world().services().Unregister<ShopSceneHost>(*this);
    world().services().Unregister<HomePanels>(*this);
    world().services().Unregister<HomeScreenManager>(*this);
}

void HomeScreenManager::OnEnable() {
    if (StoreAccess::GetString(K::INTRO_GAME).empty()) {
        // A new player learns the controls before anything else; the home screen waits for them.
        if (Engine* e = Engine::Of(world())) e->scenes().Load("Stage 0");
        GameContext::isSceneIntro = true;
    }
    // The screen's widgets are made after this manager; on the first enabling they are shown
    // when the scene starts.
    if (started_) RefreshX2Indicator();
}

// Shows how long double coins still last. Bought 2.5 days ago, 4.5 of 7 days are left and the
// label says 4; with less than one day left a running clock takes over. If double coins are off,
// the button is left as it is.
void HomeScreenManager::RefreshX2Indicator() {
    if (CacheGame::IsX2Coins()) {
        SetActive(btnX2Coin, true);
        const float d = DaysLeft(K::SAVE_DAY_BUY_X2_COIN, kX2CoinsDays);
        if (d < 1.0f) StartRoutine("X2Countdown", X2Countdown());
        else SetText(textTimeX2Coins, ShellTexts::Text(world(), ShellTexts::DAYS, {std::to_string(static_cast<int>(d))}));
    }
}

void HomeScreenManager::Start() {
    started_ = true;
    RefreshX2Indicator();
    // The unlock flags are copied from the save into GameContext, where 1 stands for unlocked and
    // any other value for locked.
    GameContext::isUnlockGunHPlus = StoreAccess::GetInt(K::GUN_H_PLUS_UNLOCK) == 1;
    GameContext::isUnlockGunLPlus = StoreAccess::GetInt(K::GUN_L_PLUS_UNLOCK) == 1;
    GameContext::isUnlockGunSPlus = StoreAccess::GetInt(K::GUN_S_PLUS_UNLOCK) == 1;
    GameContext::isUnlockGunFPlus = StoreAccess::GetInt(K::GUN_F_PLUS_UNLOCK) == 1;
    GameContext::isUnlockGunCPlus = StoreAccess::GetInt(K::GUN_C_PLUS_UNLOCK) == 1;
    // The request is used up even if no popup manager is there to show it, so it does not come
    // back on a later visit.
    if (GameContext::needShowUpgradeTutorial) {
        if (PopupManager* popups = world().services().Find<PopupManager>()) popups->ShowPopupTutorial();
        GameContext::needShowUpgradeTutorial = false;
    }
    // Applying the current mode again sets the bonus labels, button colours, page and maps, and
    // makes sure the mode has at least level 1 open.
    ApplyMode(GameContext::numHard);
    // The wallet's listener calls are about changes, so the present totals are pushed to the
    // labels by hand once.
    OnCoinsChanged(wallet().Coins());
    OnGemsChanged(wallet().Gems());
    GameContext::countPlayLevel = 0;
    GameContext::isGameScreen = false;
    PlayTransitionEnter();
    if (MusicPlayer* music = world().services().Find<MusicPlayer>()) {
        music->SetClip(AudioClips::current() ? AudioClips::current()->musicHome : "musicHome");
        music->PlayMusic();
    }
    if (MainMenuManager* menu = world().services().Find<MainMenuManager>()) menu->Show_Banner_Ad();
    GameContext::isTryRoom = false;
    // The new-day mark is cleared only for a player who owns the daily chest; for others it stays
    // set.
    if (GameContext::isNewDay && StoreAccess::GetInt(K::DAILY_COINS_CHEST) == 1) {
        ShowDialogDailyCoins();
        GameContext::isNewDay = false;
    }
    RatingCheck();
    // The flag is cleared before the panel opens, so one request opens the inventory once.
    if (GameContext::needShowInventory) {
        GameContext::needShowInventory = false;
        ShowDialogInventory();
    }
}

void HomeScreenManager::Update() {
    Engine* e = Engine::Of(world());
    // Once leaving_ is set the back key is ignored, so no panel can open or close under the exit
    // fade.
    if (!e || !e->input().backPressed() || leaving_) return;
    // An open reward panel takes the back key first.
    if (world().services().Get<RewardPanels>().CloseOpenPanel()) return;
    // On the home screen itself back goes to the popups. That covers the settings dialog too,
    // which is recorded as a popup and leaves currentScreen alone.
    if (currentScreen != SCREEN::Home) HideDialog();
    else if (PopupManager* popups = world().services().Find<PopupManager>()) popups->BackToHidePopup();
}

// --- helpers ----------------------------------------------------------------------------------

GameObject* HomeScreenManager::Named(const std::string& name) const {
    // Inactive objects are included because a closed panel is switched off and must still be found
    // to be opened again.
    return name.empty() ? nullptr : world().FindIncludingInactive(name);
}

void HomeScreenManager::SetActive(const std::string& name, bool active) {
    if (GameObject* o = Named(name)) o->SetActive(active);
}

void HomeScreenManager::SetText(const std::string& name, std::string_view text) {
    // Finds the label on the object or among its children, so the name may be that of a button or
    // frame around the text. Without a label nothing happens.
    GameObject* o = Named(name);
    if (UILabel* label = o ? o->GetComponentInChildren<UILabel>(true) : nullptr) label->SetText(std::string(text));
}

void HomeScreenManager::Toast(std::string_view textId) {
    world().services().Get<ToastService>().ShowNotification(ShellTexts::Text(world(), textId));
}

void HomeScreenManager::Report(std::string_view event) { AnalyticsSink::Report(world(), event); }

void HomeScreenManager::Interstitial() {
    if (MainMenuManager* menu = world().services().Find<MainMenuManager>()) menu->Show_Interstitial_Ad();
}

Wallet& HomeScreenManager::wallet() {
    // The wallet is made on first use, on the engine's preferences if there is an engine and on
    // the active store otherwise.
    if (!wallet_) {
        Engine* e = Engine::Of(world());
        wallet_ = std::make_unique<Wallet>(e ? &e->prefs() : PreferenceStore::Active());
    }
    return *wallet_;
}

void HomeScreenManager::OnCoinsChanged(int total) { SetText(textCoin, std::to_string(total)); }
void HomeScreenManager::OnGemsChanged(int total) { SetText(textGem, std::to_string(total)); }
void HomeScreenManager::OnWalletMessage(std::string_view text) { world().services().Get<ToastService>().ShowNotification(text); }

LevelManager* HomeScreenManager::Map(std::size_t index) const {
    // Returns null for an index past the list, an object that is not found or one without a
    // LevelManager, so callers test the result.
    if (index >= levelManager.size()) return nullptr;
    GameObject* o = Named(levelManager[index]);
    return o ? o->GetComponent<LevelManager>() : nullptr;
}

std::string HomeScreenManager::ClockText(std::int64_t seconds) {
    // Negative time shows as 00:00:00. Whole days are dropped by the modulo: 90061 seconds, a day
    // plus 1:01:01, reads 01:01:01, so the text suits spans shorter than a day.
    seconds = std::max<std::int64_t>(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>((seconds / 3600) % 24),
                  static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
    return text;
}

int HomeScreenManager::PageOfLevel(int m) {
    // Levels 6 to 10 are on page 1 and 11 to 15 on page 2. Every other value gives page 0,
    // including 0 and 16.
    if (m >= 6 && m <= 10) return 1;
    if (m >= 11 && m <= 15) return 2;
    return 0;
}

// Gives the days left of a purchase as a fraction: 14.25 days into 15 leaves 0.75. With no stored
// date the answer is 0. The clamp keeps a clock set back before the purchase from giving more than
// fullDays.
float HomeScreenManager::DaysLeft(std::string_view boughtKey, float fullDays) {
    auto bought = DateTimeText::ReadKey(boughtKey);
    if (!bought) return 0.0f;
    const double days = static_cast<double>(DateTimeText::NowLocalTicks() - *bought) / DateTimeText::kTicksPerDay;
    return static_cast<float>(std::clamp(static_cast<double>(fullDays) - days, 0.0, static_cast<double>(fullDays)));
}

bool HomeScreenManager::DailyCoinsDue() {
    // The chest must be owned. With no claim on record the coins are due at once; after that a
    // full 24 hours must pass since the last claim, so midnight alone does not make them due.
    if (StoreAccess::GetInt(K::DAILY_COINS_CHEST) != 1) return false;
    auto last = DateTimeText::ReadKey(K::SAVE_TIME_CLAIM_DAILY_COIN);
    if (!last) return true;
    return DateTimeText::NowLocalTicks() - *last >= DateTimeText::kTicksPerDay;
}

// --- modes and maps ---------------------------------------------------------------------------

void HomeScreenManager::SetNormalLevel() { ApplyMode(GameContext::NORMAL); }

void HomeScreenManager::SetHardLevel() {
    // Hard opens when the Normal maximum reaches 6, the first level of the second chapter. Until
    // then a toast explains and the mode stays as it was. SetHellLevel asks the same of Hard.
    if (GameContext::currentMaxLevelNormal < 6) {
        Toast(ShellTexts::NEED_PASS_NORMAL);
        return;
    }
    ApplyMode(GameContext::HARD);
}

void HomeScreenManager::SetHellLevel() {
    if (GameContext::currentMaxLevelHard < 6) {
        Toast(ShellTexts::NEED_PASS_HARD);
        return;
    }
    ApplyMode(GameContext::HELL);
}

void HomeScreenManager::ApplyMode(int mode) {
    // A mode outside the three is ignored, and the current one stays with its maps and buttons.
    if (mode < GameContext::NORMAL || mode > GameContext::HELL) return;
    GameContext::numHard = mode;
    // The bonus labels appear in Hard and Hell only, with the text for that mode. The two lists
    // are paired by index, and a shorter text list leaves the remaining objects without new text.
    for (std::size_t i = 0; i < objBonusCoinModeLevel.size(); ++i) {
        SetActive(objBonusCoinModeLevel[i], mode != GameContext::NORMAL);
        if (mode != GameContext::NORMAL && i < textBonusCoinModeLevel.size()) {
            SetText(textBonusCoinModeLevel[i],
                    ShellTexts::Text(world(), mode == GameContext::HARD ? ShellTexts::BONUS_HARD : ShellTexts::BONUS_HELL));
        }
    }
    const std::string* buttons[] = {&imgBtnNormal, &imgBtnHard, &imgBtnHell};
    for (int i = 0; i < 3; ++i) {
        GameObject* o = Named(*buttons[i]);
        if (UIImage* image = o ? o->GetComponentInChildren<UIImage>(true) : nullptr) {
            // The chosen button is shown in full white and the others take the invisibleButton
            // colour. i + 1 == mode relies on the modes being 1, 2 and 3 in the order of the array
            // above.
            image->color = i + 1 == mode ? Color{1.0f, 1.0f, 1.0f, 1.0f} : invisibleButton;
        }
    }
    std::string_view key = mode == GameContext::NORMAL ? K::NORMAL_MAX_LEVEL
                           : mode == GameContext::HARD ? K::HARD_MAX_LEVEL
                                                       : K::HELL_MAX_LEVEL;
    // max is a reference, so the assignment below updates the GameContext field itself and keeps
    // it equal to the value written under key.
    int& max = mode == GameContext::NORMAL ? GameContext::currentMaxLevelNormal
               : mode == GameContext::HARD ? GameContext::currentMaxLevelHard
                                           : GameContext::currentMaxLevelHell;
    // A mode entered for the first time has no progress yet, so its first level is opened and
    // saved.
    if (max == 0) {
        StoreAccess::SetInt(key, 1);
        max = 1;
    }
    if (GameObject* o = Named(HSS)) {
        if (MapPages* pages = o->GetComponent<MapPages>()) pages->GoToScreen(PageOfLevel(max));
    }
    // This comes last because it needs the maximum after a possible rise from 0 to 1.
    RefreshMaps(max);
}

void HomeScreenManager::RefreshMaps(int m) {
    // All maps refresh first, then the locked chapters are disabled on top, so the order matters.
    // With m = 7 the first locked index is 2 and only the third map is disabled; from 11 on none
    // is.
    for (std::size_t i = 0; i < 3; ++i) {
        if (LevelManager* map = Map(i)) map->CheckActiveMap();
    }
    std::size_t firstLocked = m <= 5 ? 1 : m <= 10 ? 2 : 3;
    for (std::size_t i = firstLocked; i < 3; ++i) {
        if (LevelManager* map = Map(i)) map->DisableLevel();
    }
}

// --- starting a level -------------------------------------------------------------------------

void HomeScreenManager::Play() {
    // The maximum is read afresh for the current mode, since it may have changed after this screen
    // opened.
    if (GameContext::numHard >= GameContext::NORMAL && GameContext::numHard <= GameContext::HELL) {
        maxLevel = CacheGame::GetMaxLevel3Difficult();
    }
    // With every stage of the mode cleared the stored maximum is one past the last level; play
    // then offers the last level picked on the map, or the final boss stage.
    int level = maxLevel;
    if (level > GameContext::MAX_LEVEL) {
        level = GameContext::currentLevel >= 1 && GameContext::currentLevel <= GameContext::MAX_LEVEL
                    ? GameContext::currentLevel
                    : GameContext::MAX_LEVEL;
    }
    // The level and its scene index are set together, so the two cannot point at different stages.
    // If the level is below 1, both keep their old values and the loadout still opens.
    if (level >= 1 && level <= GameContext::MAX_LEVEL) {
        GameContext::currentLevel = level;
        ScenesIndex::sceneIndex = ScenesIndex::OfLevel(level);
    }
    ShowPanelLoadout();
    Report("Loadout_Panel_ON");
}

void HomeScreenManager::ShowPanelLoadout() {
    currentScreen = SCREEN::Loadout;
    ShowTitle(ShellTexts::TITLE_LOADOUT);
    SetActive(btnBack, true);
    // Until the loadout exists the level starts straight away, with what the player carries.
    if (!world().services().Get<LoadoutService>().OpenLoadout()) PlayTransitionExit();
}

// currentScreen goes back to Home before CloseLoadout. If closing the loadout reports back through
// LoadoutClosed, the test there fails and the two methods do not call each other in a loop.
void HomeScreenManager::HidePanelLoadout() {
    HideTitle();
    SetActive(btnBack, false);
    currentScreen = SCREEN::Home;
    if (LoadoutManager* loadout = world().services().Find<LoadoutManager>()) loadout->CloseLoadout();
}

void HomeScreenManager::LoadoutClosed() {
    if (currentScreen == SCREEN::Loadout) HidePanelLoadout();
}

void HomeScreenManager::ShowPopupGun(int gunID) {
    if (PopupManager* popups = world().services().Find<PopupManager>()) popups->ShowPopupGun(gunID);
}

void HomeScreenManager::ShowPopupCharacter(int charID) {
    if (PopupManager* popups = world().services().Find<PopupManager>()) popups->ShowPopupCharacter(charID);
}

void HomeScreenManager::OnGemsShort(int price, bool inLevel) {
    // Inside a level no purchase popup is offered.
    if (inLevel) return;
    PopupManager* popups = world().services().Find<PopupManager>();
    if (!popups) return;
    popups->ShowPopupConfirmBuyGem();
    // 200, 500 and 1000 gems are covered by a pack; for any other price the OK buys nothing.
    const int position = ShopGrants::PositionOf(Wallet::GemPackFor(price));
    // The OK handler holds the services and the position rather than this manager, and looks the
    // shop up when the button is pressed.
    Services* services = &world().services();
    popups->AddListenerBtnOkBuyGem([services, position] {
        if (position < 0) return;
        if (ShopManager* shop = services->Find<ShopManager>()) shop->PurchaseStoreProduct(position);
    });
}

void HomeScreenManager::PlayTransitionExit() {
    // The first call wins. A second tap, or another way out during the fade, would otherwise start
    // the motion and the scene load twice.
    if (leaving_) return;
    leaving_ = true;
    Engine* e = Engine::Of(world());
    GameObject* fx = Named(transitionsFX);
    // Runs the group that PlayTransitionEnter created in reverse, so both places must use the same
    // group name.
    if (e) e->tweens().PlayBackwards("UI_HOME_SCREEN");
    if (e && fx) PanelMotion::Fade(*e, *fx, 0.0f, 1.0f, transitionSeconds);
    else if (fx) fx->SetActive(true);
    // The scene changes only after the fade has had its time. The name is looked up in Messages,
    // so the two strings must match.
    Invoke("TransitionExitEnded", transitionSeconds);
}

// The home screen comes in from black, its top bar dropping and its bottom row rising into place
// ("UI_HOME_SCREEN"); leaving plays both the other way.
void HomeScreenManager::PlayTransitionEnter() {
    Engine* e = Engine::Of(world());
    GameObject* fx = Named(transitionsFX);
    // Without an engine there is no motion, so the black cover is just switched off and the screen
    // is usable at once.
    if (!e) {
        if (fx) fx->SetActive(false);
        return;
    }
    if (fx) PanelMotion::Fade(*e, *fx, 1.0f, 0.0f, transitionSeconds);
    std::vector<PanelMotion::Part> parts;
    // Collects the parts that exist in this scene, each with its vertical offset. Bars at the top
    // get a positive offset and the bottom row a negative one, so they come from opposite sides.
    auto add = [this, &parts](const std::vector<std::string>& names, float dy) {
        for (const std::string& name : names) {
            if (GameObject* o = Named(name)) parts.push_back({o, {0.0f, dy}});
        }
    };
    add(slideFromTop, slideDistance);
    add(slideFromBottom, -slideDistance);
    motion_.SlideIn(*e, parts, transitionSeconds, "UI_HOME_SCREEN");
}

void HomeScreenManager::TransitionExitEnded() {
    Engine* e = Engine::Of(world());
    if (!e) return;
    // The countdowns belong to this manager, so they are saved before the load replaces the scene.
    countdowns_.SaveAll(e->prefs(), DateTimeText::NowLocalTicks());
    e->scenes().Load("Loading");
}

void HomeScreenManager::LoadTryRoom() {
    // The flag is set before leaving so that it already holds when the next scene loads. Start
    // clears it on the next visit home.
    GameContext::isTryRoom = true;
    PlayTransitionExit();
}

// Wipes the save and then leaves through the usual exit. The upgrade tables are reset after the
// wipe, and sceneIndex is set to HOME so that no earlier level choice remains.
void HomeScreenManager::ClearData() {
    StoreLifecycle::ClearAllData();
    // The saved tables come back as shipped, with no step bought.
    if (UpgradeManager* upgrades = world().services().Find<UpgradeManager>()) upgrades->SetDefaulData();
    // The social login is the player's too; its token lives apart from the save.
    world().services().Get<SocialService>().FBLogOut();
    ScenesIndex::sceneIndex = ScenesIndex::HOME;
    PlayTransitionExit();
}

// --- panels -----------------------------------------------------------------------------------

void HomeScreenManager::ShowTitle(std::string_view titleId) {
    SetActive(objTitle, true);
    SetText(textTitle, ShellTexts::Text(world(), titleId));
}

void HomeScreenManager::HideTitle() { SetActive(objTitle, false); }

// The shared way to open a panel. It returns false, with the screen, title and back button
// untouched, when the scene has no such object, so callers can skip their own follow-up.
bool HomeScreenManager::ShowPanel(const std::string& panel, SCREEN screen, std::string_view title) {
    GameObject* o = Named(panel);
    if (!o) {
        Log::Info("home: no " + std::string(title) + " panel in this build");
        return false;
    }
    // Cancels a hide still waiting from HideDelayed. Without this, a panel reopened within 0.3
    // seconds of closing would be switched off again while the player looks at it.
    StopRoutine("Hide " + panel);
    currentScreen = screen;
    o->SetActive(true);
    if (Engine* e = Engine::Of(world())) motion_.Open(*e, *o, GroupOf(panel));
    ShowTitle(title);
    SetActive(btnBack, true);
    return true;
}

// The tween group each panel comes and goes on.
std::string_view HomeScreenManager::GroupOf(const std::string& panel) const {
    if (panel == shop) return "SHOP";
    if (panel == inventory) return "INVENTORY";
    if (panel == luckyWheel) return "LUCKY_WHEEL_ANIM";
    if (panel == dailyMission) return "DAILYMISSION";
    if (panel == dialogDailyCoins) return "DAILY_COINS";
    return "PANEL";
}

// Starts the closing motion now and switches the object off later. The routine's name must be
// built just as ShowPanel builds it, or the cancel there would miss it.
void HomeScreenManager::HideDelayed(const std::string& panel) {
    if (panel.empty()) return;
    if (Engine* e = Engine::Of(world())) motion_.Close(*e, GroupOf(panel));
    StartRoutine("Hide " + panel, ScreenLayout::HideAfter(world(), panel, kPanelHideDelay));
}

void HomeScreenManager::ShowDialogShop() { ShowDialogShop(1); }

void HomeScreenManager::ShowDialogShop(int tabIndex) {
    // If the panel is missing, nothing is asked of the shop screen either.
    if (!ShowPanel(shop, SCREEN::Shop, ShellTexts::TITLE_SHOP)) return;
    if (ShopUIManager* screen = world().services().Find<ShopUIManager>()) screen->OpenShop(tabIndex);
    else Log::Info("home: shop on tab " + std::to_string(tabIndex));
}

void HomeScreenManager::HideShopNow() {
    // currentScreen is left alone here and in the inventory and wheel versions. HideDialog sets it
    // to Home afterwards, while a switch to another panel sets it through ShowPanel.
    HideTitle();
    HideDelayed(shop);
    SetActive(btnBack, false);
}

void HomeScreenManager::HideShop() { HideShopNow(); }

// The plain opening goes to tab 1, rechecks the character warnings, clears the primary gun's dot
// and reports the event. The version with a tab number only opens that tab.
void HomeScreenManager::ShowDialogInventory() {
    if (!ShowPanel(inventory, SCREEN::Inventory, ShellTexts::TITLE_INVENTORY)) return;
    if (UpgradeUIManager* screen = world().services().Find<UpgradeUIManager>()) screen->OpenInventory(1);
    if (UpgradeManager* upgrades = world().services().Find<UpgradeManager>()) upgrades->CheckWarningCharacter();
    HideWarningInventory(static_cast<int>(WarningManager::WarningUpgrade::GunPrimary));
    Report("Inventory_Panel_ON");
}

void HomeScreenManager::ShowDialogInventory(int indexTab) {
    if (!ShowPanel(inventory, SCREEN::Inventory, ShellTexts::TITLE_INVENTORY)) return;
    if (UpgradeUIManager* screen = world().services().Find<UpgradeUIManager>()) screen->OpenInventory(indexTab);
}

void HomeScreenManager::HideInventoryNow() {
    HideTitle();
    HideDelayed(inventory);
    SetActive(btnBack, false);
    // The upgrade screen is told it has closed before the warnings are worked out again, since
    // anything bought while it was open may have changed them.
    if (UpgradeUIManager* screen = world().services().Find<UpgradeUIManager>()) {
        screen->NoUnlockGun();
        screen->isOpen = false;
    }
    OnUpgradeWarningsStale();
}

// --- the upgrade screen's requests ------------------------------------------------------------

Wallet* HomeScreenManager::SceneWallet() { return &wallet(); }

void HomeScreenManager::OnUpgradeWarningsStale() {
    if (UpgradeManager* upgrades = world().services().Find<UpgradeManager>()) {
        upgrades->CheckWarningUpgradeGun();
        upgrades->CheckWarningUpgradeCharacter();
    }
}

// kind must be the number of a WarningUpgrade value, because the cast does not check it.
void HomeScreenManager::ShowWarningInventory(int kind) {
    if (WarningManager* dots = world().services().Find<WarningManager>()) {
        dots->ShowWarningInventory(static_cast<WarningManager::WarningUpgrade>(kind));
    }
}

void HomeScreenManager::HideWarningInventory(int kind) {
    if (WarningManager* dots = world().services().Find<WarningManager>()) {
        dots->HideWarningInventory(static_cast<WarningManager::WarningUpgrade>(kind));
    }
}

void HomeScreenManager::ShowWarningInventory() {
    if (WarningManager* dots = world().services().Find<WarningManager>()) dots->ShowWarningInventory();
}

void HomeScreenManager::HideWarningInventory() {
    if (WarningManager* dots = world().services().Find<WarningManager>()) dots->HideWarningInventory();
}

void HomeScreenManager::ShowPopupConfirmBuyCoin() {
    if (PopupManager* popups = world().services().Find<PopupManager>()) popups->ShowPopupConfirmBuyCoin();
}

bool HomeScreenManager::OpenShopGuns(int item) {
    // The shop is checked before the inventory closes, so the player is not left with neither. The
    // log line is written once only, however often the button is pressed. True means the inventory
    // has made way for the shop.
    if (!Named(shop)) {
        if (!shopMissingTold_) Log::Info("home: no shop panel in this build, the inventory stays");
        shopMissingTold_ = true;
        return false;
    }
    // The inventory must close first. Hiding it also hides the title and the back button, so in
    // the other order it would remove the ones the shop had just shown.
    HideInventory();
    ShowDialogShop(1);
    if (ShopUIManager* screen = world().services().Find<ShopUIManager>()) screen->SelectItemGun(item);
    else Log::Info("home: shop guns tab at item " + std::to_string(item));
    return true;
}

void HomeScreenManager::ShowInterstitial() { Interstitial(); }

void HomeScreenManager::SelectCharacter(int charID) {
    if (UpgradeUIManager* screen = world().services().Find<UpgradeUIManager>()) screen->SelectCharacter(charID);
}

void HomeScreenManager::SelectGunSlot(int slot) {
    if (UpgradeUIManager* screen = world().services().Find<UpgradeUIManager>()) screen->SelectGun(slot);
}

void HomeScreenManager::HideInventory() { HideInventoryNow(); }

void HomeScreenManager::ShowLuckyWheel() {
    // The event is reported only if the wheel really opened.
    if (ShowPanel(luckyWheel, SCREEN::Lucky_Wheel, ShellTexts::TITLE_LUCKY_WHEEL)) Report("Lucky_Wheel_Panel_ON");
}

void HomeScreenManager::HideLuckyWheelNow() {
    HideTitle();
    HideDelayed(luckyWheel);
    SetActive(btnBack, false);
}

void HomeScreenManager::HideLuckyWheel() { HideLuckyWheelNow(); }

// Serves a panel that opens itself: only the title, the back button and currentScreen are set, so
// that back leads to HideDailyMission. The title is shown as given, not looked up as a text id.
void HomeScreenManager::ShowButtonBack(const std::string& titleName) {
    SetActive(objTitle, true);
    SetText(textTitle, titleName);
    SetActive(btnBack, true);
    currentScreen = SCREEN::Daily_Mission;
}

void HomeScreenManager::HideDailyMission() {
    if (Engine* e = Engine::Of(world())) motion_.Close(*e, GroupOf(dailyMission));
    SetActive(btnBack, false);
    SetActive(dailyMission, false);
    HideTitle();
}

void HomeScreenManager::ShowIconX2Coins(const std::string& time) {
    SetActive(btnX2Coin, true);
    SetText(textTimeX2Coins, time);
}

void HomeScreenManager::CloseCurrentPanel() {
    // Makes room for the shop. The shop and the plain home screen have nothing to close and fall
    // to the default. Unlike HideDialog this shows no interstitial.
    switch (currentScreen) {
        case SCREEN::Inventory: HideInventory(); break;
        case SCREEN::Daily_Mission: HideDailyMission(); break;
        case SCREEN::Lucky_Wheel: HideLuckyWheel(); break;
        case SCREEN::Loadout: HidePanelLoadout(); break;
        default: break;
    }
}

void HomeScreenManager::OpenShopGem() {
    // From elsewhere the open panel closes first and the shop opens on tab 5. With the shop
    // already open only the tab changes, so its opening motion does not play again. OpenShopCoin
    // does the same with tab 3.
    if (currentScreen != SCREEN::Shop) {
        CloseCurrentPanel();
        ShowDialogShop(5);
    } else {
        if (ShopUIManager* screen = world().services().Find<ShopUIManager>()) screen->OpenShop(5);
        Report("Shop_Panel_Gems_Section_ON");
    }
}

void HomeScreenManager::OpenShopCoin() {
    if (currentScreen != SCREEN::Shop) {
        CloseCurrentPanel();
        ShowDialogShop(3);
    } else {
        if (ShopUIManager* screen = world().services().Find<ShopUIManager>()) screen->OpenShop(3);
        Report("Shop_Panel_Coins_Section_ON");
    }
}

void HomeScreenManager::ShowDialogSetting() {
    GameObject* dialog = Named(dialogSetting);
    if (!dialog) {
        Log::Info("home: no settings dialog in this build");
        return;
    }
    SetActive(fade, true);
    GameContext::isPause = true;
    GameContext::isShowDialog = true;
    if (Engine* e = Engine::Of(world())) PanelMotion::Unfold(*e, *dialog, kSettingSeconds);
    else dialog->SetActive(true);
    if (Setting* setting = world().services().Find<Setting>()) setting->SetAudio();
    // Recording the dialog as the current popup lets the back key reach it, since currentScreen
    // stays as it was.
    if (PopupManager* popups = world().services().Find<PopupManager>()) popups->SetCurrentPopup(PopupManager::Popup::Setting);
    Report("Setting_Panel_ON");
}

void HomeScreenManager::HideDialogSetting() {
    GameObject* dialog = Named(dialogSetting);
    Engine* e = Engine::Of(world());
    if (dialog && e) PanelMotion::Fold(*e, *dialog, kSettingSeconds);
    else if (dialog) dialog->SetActive(false);
    GameContext::isPause = false;
    SetActive(fade, false);
    // The volume is written before the flush, so the new setting is part of what gets saved.
    if (Setting* setting = world().services().Find<Setting>()) setting->SaveVolume();
    StoreAccess::Flush();
    if (PopupManager* popups = world().services().Find<PopupManager>()) popups->SetCurrentPopup(PopupManager::Popup::None);
    Interstitial();
    Report("Setting_Panel_OFF");
}

void HomeScreenManager::HideDialog() {
    // Each hide method clears the widgets and this switch returns currentScreen to Home. On the
    // home screen nothing closes, but the interstitial request below is still made.
    switch (currentScreen) {
        case SCREEN::Shop: HideShop(); currentScreen = SCREEN::Home; break;
        case SCREEN::Inventory: HideInventory(); currentScreen = SCREEN::Home; break;
        case SCREEN::Daily_Mission: HideDailyMission(); currentScreen = SCREEN::Home; break;
        case SCREEN::Lucky_Wheel: HideLuckyWheel(); currentScreen = SCREEN::Home; break;
        case SCREEN::Loadout: HidePanelLoadout(); currentScreen = SCREEN::Home; break;
        case SCREEN::Home: break;
    }
    Interstitial();
}

// --- daily coins, x2 coins, rating ------------------------------------------------------------

void HomeScreenManager::ShowDialogDailyCoins() {
    GameObject* dialog = Named(dialogDailyCoins);
    if (!dialog) return;
    // Opening starts a new claim: the guard is lifted, the button works again and a pending hide
    // is cancelled, as in ShowPanel. currentScreen is not changed, because this dialog lies over
    // the home screen.
    claiming_ = false;
    SetActive(fade, true);
    StopRoutine("Hide " + dialogDailyCoins);
    dialog->SetActive(true);
    if (Engine* e = Engine::Of(world())) motion_.Open(*e, *dialog, GroupOf(dialogDailyCoins));
    if (GameObject* b = Named(btnClaimDailyCoins)) {
        if (UIButton* button = b->GetComponent<UIButton>()) button->interactable = true;
    }
}

void HomeScreenManager::HideDailyCoinsNow() {
    SetActive(fade, false);
    HideDelayed(dialogDailyCoins);
}

void HomeScreenManager::ClaimDailyCoins() {
    // One claim per day: a second tap while the dialog closes, or a tap with nothing due, pays
    // nothing.
    if (claiming_ || !DailyCoinsDue()) {
        // With nothing due the dialog just closes. If a claim is already under way its own close
        // is running, so no second one is started.
        if (!claiming_) HideDailyCoinsNow();
        return;
    }
    claiming_ = true;
    if (GameObject* b = Named(btnClaimDailyCoins)) {
        if (UIButton* button = b->GetComponent<UIButton>()) button->interactable = false;
    }
    {
        // The coins and the claim's stamp reach the save together: a kill between them would
        // pay the day twice or not at all.
        Engine* e = Engine::Of(world());
        // The optional lets the transaction exist only when there is an engine, while its scope
        // still covers all the writes up to the closing brace.
        std::optional<PreferenceStore::Transaction> claim;
        if (e) claim.emplace(e->prefs());
        wallet().AddCoinOutGame(kDailyCoins);
        DateTimeText::WriteNow(K::SAVE_TIME_CLAIM_DAILY_COIN);
        // Less than a day left means no further claim fits, so the chest is switched off along
        // with this payment. Bought 14.25 days ago, 0.75 is left and this claim is the last.
        if (DaysLeft(K::SAVE_DAY_BUY_DAILY_COIN, kDailyChestDays) < 1.0f) StoreAccess::SetInt(K::DAILY_COINS_CHEST, 0);
    }
    world().services().Get<ToastService>().ShowNotification(
        ShellTexts::Text(world(), ShellTexts::COINS_PLUS, {std::to_string(kDailyCoins)}));
    HideDailyCoinsNow();
}

// Counts down the last day of double coins. The time left is taken from the clock on each pass, so
// a late wake-up does not add up to an error, and waiting in real seconds keeps it independent of
// game time.
Routine HomeScreenManager::X2Countdown() {
    auto end = DateTimeText::ReadKey(K::SAVE_END_TIME_X2_COIN);
    while (end && DateTimeText::NowLocalTicks() < *end) {
        SetText(textTimeX2Coins, ClockText((*end - DateTimeText::NowLocalTicks()) / DateTimeText::kTicksPerSecond));
        co_await WaitRealSeconds(1.0);
    }
    // This is reached when the time is up, or at once if no end time is stored. The saved flag and
    // the one in memory are cleared together, so both agree that the bonus is over.
    StoreAccess::SetInt(K::X2_COIN_REWARD, 0);
    GameContext::isX2Coins = false;
    SetActive(btnX2Coin, false);
}

void HomeScreenManager::RatingCheck() {
    PopupManager* popups = world().services().Find<PopupManager>();
    // A request made elsewhere comes first and ends the check. While the stored rating state is 0
    // it also stamps the present time, from which the three days of the reminder below are
    // counted.
    if (GameContext::needShowPopupRating) {
        GameContext::needShowPopupRating = false;
        if (popups) popups->ShowPopupRating();
        if (StoreAccess::GetInt(K::STATE_RATING) == 0) DateTimeText::WriteNow(K::FIRST_TIME_SHOW_POPUP_RATE);
        return;
    }
    auto first = DateTimeText::ReadKey(K::FIRST_TIME_SHOW_POPUP_RATE);
    if (!first) return;
    const int n = StoreAccess::GetInt(K::NUMBER_SHOW_POP_UP_RATE);
    // Counts 0, 1 and 2 pass, so there are at most three reminders. The date is not renewed here:
    // once three days have gone by, each later visit shows one until the count reaches 3.
    if (n > 2) return;
    if (DateTimeText::NowLocalTicks() - *first >= 3 * DateTimeText::kTicksPerDay) {
        if (popups) popups->ShowPopupRating();
        StoreAccess::SetInt(K::NUMBER_SHOW_POP_UP_RATE, n + 1);
    }
}

}  // namespace sv
