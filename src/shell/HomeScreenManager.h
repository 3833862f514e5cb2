#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/HomeCountdowns.h"
#include "economy/ShopSceneHost.h"
#include "economy/UpgradeSceneHost.h"
#include "economy/WalletListener.h"
#include "platform/Component.h"
#include "shell/HomePanels.h"
#include "shell/PanelMotion.h"

namespace sv {

class LevelManager;
class MapPages;
class Wallet;

// The home scene: first-run seeding, the currency counters, the difficulty modes and the three
// chapter maps, the home panels and the back key, the daily coin chest, the x2-coins indicator,
// the rating schedule, and the hand-over to the loading scene when a level or the Try Room starts.
class HomeScreenManager : public Component,
                          public WalletListener,
                          public HomePanels,
                          public UpgradeSceneHost,
                          public ShopSceneHost {
public:
    static constexpr std::string_view kServiceName = "home screen";
    static constexpr const char* kSceneName = "Home";

    // The panel that owns the back key.
    enum class SCREEN { Home = 0, Shop = 1, Inventory = 2, Daily_Mission = 3, Lucky_Wheel = 4, Loadout = 5 };

    HomeScreenManager();
    ~HomeScreenManager() override;

    std::string_view TypeName() const override { return "HomeScreenManager"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The scene's controls.
    void Play();
    void ShowDialogSetting();
    void ShowDialogShop();
    void OpenShopGem();
    void OpenShopCoin() override;
    void ShowLuckyWheel();
    void SetNormalLevel();
    void SetHardLevel();
    void SetHellLevel();
    void LoadTryRoom();
    void ClaimDailyCoins();
    void ClearData();
    void HideDialog();

    // The stage buttons: level 1..15 (above 15, more levels are coming).
    void SelectLevel(int level);

    // Asked by other screens.
    void ShowPanelLoadout();
    void HidePanelLoadout();
    void PlayTransitionExit();
    void TransitionExitEnded();
    void HideDialogSetting() override;
    void ShowDialogShop(int tabIndex);
    void HideShop() override;
    void ShowDialogInventory() override;
    void ShowDialogInventory(int indexTab) override;
    void HideInventory();
    void HideLuckyWheel();
    void HideDailyMission();
    void ShowIconX2Coins(const std::string& time);
    void ShowButtonBack(const std::string& titleName);

    // Whether a daily-coin claim is due now: the chest is active and a full day has passed
    // since the last claim (or none was ever made).
    static bool DailyCoinsDue();
    // Days left of a product bought at the time under `boughtKey` and lasting `fullDays`; 0
    // when it was never bought.
    static float DaysLeft(std::string_view boughtKey, float fullDays);
    // "05:07:09": the hours, minutes and seconds components of a wait.
    static std::string ClockText(std::int64_t seconds);
    // The chapter page (0..2) that holds level `maxLevel`.
    static int PageOfLevel(int maxLevel);

    HomeCountdowns& countdowns() { return countdowns_; }
    SCREEN currentScreen = SCREEN::Home;
    int maxLevel = 1;

    // Object names (scene data).
    std::string shop, inventory, dailyMission, luckyWheel;
    std::string dialogSetting, dialogDailyCoins, btnClaimDailyCoins;
    std::string fade = "Fade", btnBack = "BtnBack", objTitle = "Title", textTitle = "Title/Text";
    std::string textCoin = "TextCoin", textGem = "TextGem";
    std::string transitionsFX = "Transition";
    std::string btnX2Coin = "BtnX2Coin", textTimeX2Coins = "BtnX2Coin/Text";
    std::string imgBtnNormal = "BtnNormal", imgBtnHard = "BtnHard", imgBtnHell = "BtnHell";
    std::vector<std::string> levelManager;
    std::string HSS = "Maps";
    Color invisibleButton{0.37f, 0.37f, 0.37f, 1.0f};
    std::vector<std::string> objBonusCoinModeLevel, textBonusCoinModeLevel;
    float transitionSeconds = 0.35f;
    // What comes in from above and from below as the screen opens, and from how far.
    std::vector<std::string> slideFromTop = {"Coins", "Gems", "BtnNormal", "BtnHard", "BtnHell", "BonusBadge",
                                             "BtnX2Coin"};
    std::vector<std::string> slideFromBottom = {"BtnSetting",    "BtnShop",       "BtnInventory", "BtnMissions",
                                                "BtnAchievements", "BtnLuckyWheel", "BtnGifts",     "BtnCommunity",
                                                "BtnTryRoom",    "BtnPlay"};
    float slideDistance = 260.0f;

    // What the loadout and the shop ask of home (ShopSceneHost; the scene wallet and the
    // interstitial are the same ones the upgrades ask for).
    void StartLevel() override { PlayTransitionExit(); }
    void LoadoutClosed() override;
    void ShowPopupGun(int gunID) override;
    void ShowPopupCharacter(int charID) override;
    void ShowX2Coins() override { RefreshX2Indicator(); }
    void ShowDialogDailyCoins() override;

private:
    std::string_view GroupOf(const std::string& panel) const;
    void PlayTransitionEnter();
    void OnCoinsChanged(int total) override;
    // A gem price not covered at home: the buy-gems offer, its OK bound to the pack that covers it.
    void OnGemsShort(int price, bool inLevel) override;
    void OnGemsChanged(int total) override;
    void OnWalletMessage(std::string_view text) override;
    void OnUpgradeWarningsStale() override;

    // What the upgrade screen asks of home: its red dots, the buy-coins offer, the shop's guns.
    Wallet* SceneWallet() override;
    void ShowWarningInventory(int kind) override;
    void HideWarningInventory(int kind) override;
    void ShowWarningInventory() override;
    void HideWarningInventory() override;
    void ShowPopupConfirmBuyCoin() override;
    bool OpenShopGuns(int item) override;
    void ShowInterstitial() override;
    void SelectCharacter(int charID) override;
    void SelectGunSlot(int slot) override;

    void RegisterOperations();
    void RefreshX2Indicator();
    GameObject* Named(const std::string& name) const;
    void SetActive(const std::string& name, bool active);
    void SetText(const std::string& name, std::string_view text);
    void Toast(std::string_view textId);
    void Report(std::string_view event);
    void Interstitial();
    void ApplyMode(int mode);
    void RefreshMaps(int max);
    void ShowTitle(std::string_view titleId);
    void HideTitle();
    bool ShowPanel(const std::string& panel, SCREEN screen, std::string_view title);
    void HideDelayed(const std::string& panel);
    void HideShopNow();
    void HideInventoryNow();
    void HideLuckyWheelNow();
    void HideDailyCoinsNow();
    void CloseCurrentPanel();
    void RatingCheck();
    Routine X2Countdown();
    LevelManager* Map(std::size_t index) const;
    Wallet& wallet();

    std::unique_ptr<Wallet> wallet_;
    HomeCountdowns countdowns_;
    PanelMotion motion_;
    bool claiming_ = false;
    bool leaving_ = false;
    bool started_ = false;
    bool shopMissingTold_ = false;
};

}  // namespace sv
