#pragma once
#include <string>

#include "enemies/WayHud.h"
#include "level/LevelHudView.h"
#include "platform/Component.h"
#include "platform/Tweens.h"
#include "player/PlayerHud.h"

namespace sv {

class DialogVictory;
class GameScreenManager;

// The HUD of a level and its dialogs: the HUD's slide in and out, the grenade and skill
// cooldown overlays, the pause dialog and the ready countdown, the way arrows, side warnings
// and exit marker, the fade, and the end of a level — death, the revive offer and its
// countdown, the starter pouch offer, victory with its rank, and defeat. It is also the
// level's way to the ad manager and to analytics. It answers the player's calls (death, win,
// cooldowns, the jingle) and the way controller's (arrow, warnings, exit marker) for its scene,
// and is the level controller's view (LevelHudView): the controller never calls it directly.
//
// Its parts are scene objects found by name; any may be missing.
class UIGameScreenManager : public Component, public WayHud, public PlayerHud, public LevelHudView {
public:
    static inline UIGameScreenManager* current = nullptr;

    enum ACTION_PLAYER { throw_bomb = 1, skill = 2 };
    enum Direction { Right = 0, RightUp = 1, RightDown = 2, Left = 3, LeftUp = 4, LeftDown = 5 };

    std::string_view TypeName() const override { return "UIGameScreenManager"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Cooldowns.
    void SetCooldown(int typeAction) override;
    void SetTimeColldownSkill(float t);

    // Pause and ready.
    void ShowDialogPause();
    void HideDialogPause() override;
    void HideDialogPauseToReady();
    void StartDelayReady() override;
    // The back key (Escape, a controller's back button, a script's "back").
    void OnBackKey();

    // HUD, fade and markers.
    void ShowHUD() override;
    void ShowHUD2();
    void HideHUD() override;
    void ShowFade();
    void HideFade();
    void ActiveObjGo(int direction) override;
    void DeactiveObjGo() override;
    void ActiveDoorMissionComplete() override;
    void ActiveWarningLeft() override;
    void ActiveWarningRight() override;

    // Ads and analytics.
    void Show_Interstitial_Ad() override;
    void Show_Banner_Ad();
    void Show_Reward_Ad();
    void Show_Reward_Intersitial_Ad();
    void TallyScreenChecker_GamePlay(const std::string& text);

    // End of the level.
    void PlayerDie();
    void PlayerDie(GameObject& player) override;
    void PlayMusic(GameObject& player, std::string_view clip) override;
    void ShowDialogRevive() override;
    void NoThank();
    void StartCounter();
    void CheckIsShowingDialogRevive() override;
    void ShowDialogWin() override;
    void CheckRank();
    void ShowDialogDefeat();
    void ShowDialogStarterCoinPounch();
    void HideDialogStarterCoinPounch() override;
    // A paid or watched revival: the dialog closes and the ready countdown ends in ReiveNow.
    void CloseDialogReviveToReady() override;
    void HoldCounter(CounterHold hold) override;
    void ReleaseCounter(CounterHold hold) override;
    bool ReviveOfferOpen() const override { return isShowDialogRevive; }
    void SetEndDialogCoinText(int coins) override;
    bool CloseEndDialog(GameObject& dialog) override;
    bool counterRunning() const;

    // The end dialog being shown (victory or defeat), or null.
    DialogVictory* ActiveEndDialog() const;
    DialogVictory* victoryDialog() const;
    DialogVictory* defeatDialog() const;
    bool pauseShown() const { return pauseShown_; }
    bool readyRunning() const { return readyRunning_; }
    bool starterOfferShown() const { return starterShown_; }

    // Delayed steps.
    void HideWarningLeft();
    void HideWarningRight();
    void HideReadyEffect();
    void EndStarterCoinPounch();

    std::string _sceneName;
    std::string reportText_;
    bool playGlide = true;
    float timeCountdownBomb = 5.0f, timeSkillCountdownBomb = 5.0f;
    float timeCountdownSkill = 5.0f, timeSkillCountdownSkill = 5.0f;
    bool needSetCooldownBomb = false, needSetCooldownSkill = false;
    float timeToReady = 3.0f;
    float score = 10.0f;
    int coutNumberShowDialogRevive = 0;
    bool isShowDialogRevive = false;
    int timeDisplay = 10;
    GameScreenManager* GSM = nullptr;

    // The parts, by object name.
    std::string dialogPause = "DialogPause";
    std::string dialogRevive = "DialogRevive";
    std::string dialogVictoryName = "DialogVictory";
    std::string dialogDefeatName = "DialogDefeat";
    std::string dialogStarterCoinPounch = "DialogStarterCoinPounch";
    std::string fade = "LevelMarkers/Fade";  // a path: other layouts of a level have a "Fade" of their own
    std::string textReady = "TextReady";
    std::string effectReady = "EffectReady";
    std::string textPriceRevive = "TextPriceRevive";
    std::string textTimeRevive = "TextTimeRevive";
    std::string objGoLeft = "ObjGoLeft";
    std::string objGoRight = "ObjGoRight";
    std::string arrowLeft = "ObjGoLeft/Arrow";
    std::string arrowRight = "ObjGoRight/Arrow";
    std::string doorMissionComplete = "DoorMissionComplete";
    std::string warningLeft = "WarningLeft";
    std::string warningRight = "WarningRight";
    std::string cooldownGrenade = "CooldownGrenade";
    std::string textCooldownGrenade = "TextCooldownGrenade";
    std::string cooldownSkill = "CooldownSkill";
    std::string textCooldownSkill = "TextCooldownSkill";

private:
    void PointDoorMarker();
    ObjectHandle door_;
    // Taps on the starter offer's buttons: none while it slides, where a tap would land beside
    // a button that has moved on; the buttons show as disabled meanwhile.
    void SetStarterButtonsInteractable(bool interactable);

    struct Cooldown {
        float* left;
        float* full;
        bool* running;
        bool* flag;
        const std::string* overlay;
        const std::string* text;
        ObjectHandle* overlayObject;  // found once: a running cooldown looks nothing up per frame
        ObjectHandle* textObject;
    };
    Cooldown CooldownOf(int typeAction);
    void StartCooldown(const Cooldown& c, float seconds);
    void RunCooldown(const Cooldown& c, float dt);
    void EndCooldown(const Cooldown& c);
    void ShowCooldown(const Cooldown& c);

    bool CanTogglePause() const;
    bool OtherPanelOpen() const;
    void StartReady(bool reviveAfter);
    Routine Ready(bool reviveAfter);
    Routine Counter();
    void StopCounter();
    void TryRunCounter();
    void ShowTimeDisplay();
    void ShowReadyEffect();
    void RegisterServices();
    void UnregisterServices();

    GameObject* Part(const std::string& name) const;
    GameObject* Cached(ObjectHandle& handle, const std::string& name) const;
    void Shown(const std::string& name, bool shown) const;
    void SetLabel(const std::string& name, const std::string& text) const;
    Tweens* tweens() const;
    void Report(std::string_view event);

    bool pauseShown_ = false;
    Tweens::Id pauseTween_ = 0;
    Tweens::Id reviveTween_ = 0;
    bool readyRunning_ = false;
    bool reviveOpened_ = false;
    unsigned counterHolds_ = 0;
    bool starterShown_ = false;
    bool winShown_ = false;
    bool defeatShown_ = false;
    bool servicesRegistered_ = false;
    ObjectHandle cooldownObjects_[4];
};

}  // namespace sv
