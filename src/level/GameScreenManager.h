#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LevelSession.h"
#include "economy/WalletListener.h"
#include "platform/Component.h"
#include "platform/Input.h"

namespace sv {

class Wallet;

// Which held controls were already down last frame, so a key press acts once.
struct VirtualControlsEdges {
    bool jump = false, grenade = false, skill = false, heal = false, switchGun = false;
};

// The controller of one level scene: spawns the character, keeps the player's counters and the
// gun rotation, passes the on-screen controls to the player, and carries out the scene exits.
// It is its scene's LevelSession: what the player, projectiles, enemies and pickups ask of it.
class GameScreenManager : public Component, public LevelSession, private WalletListener {
public:
    static inline GameScreenManager* current = nullptr;

    enum Guns { Gun_M = 1, Gun_S = 2, Gun_F = 4, Gun_C = 6, Gun_L = 7, Gun_H = 9 };
    enum CharacterID { Meii = 1, Gordon = 2, Sia = 3 };
    using ButtonControl = LevelButton;

    struct Gun {
        int gunID = Gun_M;
        int numberBullet = 0;
        std::string gunName;
        void Reflect(FieldVisitor& v) {
            v.Field("gunID", gunID);
            v.Field("numberBullet", numberBullet);
            v.Field("gunName", gunName);
        }
    };
    struct Character {
        int charID = Meii;
        std::string perfabCharacter;  // the character's object template
        void Reflect(FieldVisitor& v) {
            v.Field("charID", charID);
            v.Field("perfabCharacter", perfabCharacter);
        }
    };

    // What the level asks of the player's components. The player parts fill these in when they
    // are spawned; until then each does nothing, so the level runs without a player too.
    struct PlayerLink {
        std::function<void()> moveRight, moveLeft, lay, moveEnd;
        std::function<void(Vec2)> fire;
        // Whether the fire control about to be held is held by a key or pad button.
        std::function<void(bool)> fireAhead;
        std::function<void()> fireTouchStart, fireTouchUp, jump, bomb, skill2, playerDie, stopFire;
        std::function<void(int gunID)> changeGun;
        std::function<bool()> controllerActive;
    };

    GameScreenManager();
    ~GameScreenManager() override;

    std::string_view TypeName() const override { return "GameScreenManager"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Controls.
    void OnJoystickMove(Vec2 v);
    void OnJoystickMoveEnd();
    void OnJoystickMove2(Vec2 v);
    void OnJoystickMoveEnd2();
    void OnJoystickFire(Vec2 v);
    void OnJoystickFireTouchStart();
    void OnJoystickFireTouchUp();
    void OnDownButtonJump();
    void OnDownButtonBomb();
    void OnDownButtonSkill();
    void ActiveJoystickMove();
    void ActiveButtonMove();
    void BuyStaterPack();

    // The gun rotation.
    void SetGun(int gunID);
    void SwicthGun2();
    void UpdateArrGuns();
    void MinusBullet(int n) override;
    void AddBulletForGun(int gunID, int n) override;
    void AddBulletForGun2(int gunID, int n);
    void SaveBullet();

    // Counters. Coins and gems go through the wallet, which tells the HUD counters.
    Wallet& wallet();
    void AddCoin(int n) override;
    void MinusCoin(int n, const std::function<void()>& action);
    void MinusGem(int n, const std::function<void()>& action);
    void AddHealth();          // the potion button
    void AddHealth(int n) override;  // heal the player
    void RecoveryHP(float percentHP);
    void AddBomb(int n);
    void AddHealthPotion(int n);
    void MinusBomb() override;
    void ActiveButton(ButtonControl b) override;
    void DeactiveButton(ButtonControl b);
    void FindNextTarget() override;
    void SetDieAnimation();
    void ActiveEffectHurt() override;
    void HideEffectHurt();

    // Revival.
    void RevivePlayer();
    void ReivePlayerVideoAds();
    void RevivePlayerNow();
    void ReiveNow();
    void DisableBtnCoinsRevive();
    void DisableBtnVideoAdsRevive();

    // The end of a level: unlocks, the mode factor, the stored maximum level, the coin reward.
    void CheckUnlockGun();
    void SetPercentBonusCoinModeGame();
    void CheckMaxLevel(int level);
    void SetCoinBonus();
    void Increment_Points();
    void IncrementCoinsX2();
    // Credits at once what running coin count-ups have still to pay (the level is being left).
    void SettleCoinCountUps();
    int pendingCoinCredit() const { return pendingCredit_; }

    // Scene exits.
    void PauseBackToHome();
    void DefeatBackToHome();
    void DefeatBackToHomeToUpgrade();
    void VicotyBackToHome();
    void PlayContinue();
    void VictoryPlayAgain();
    void PlayAgain();
    void PausePlayAgain();
    void DefeatPlayAgain();
    void LoadSceneHome() override;
    void PlayTransitionExit();

    // What the rest of the level asks of it.
    GameObject* PlayerTransform() override { return playerTransform.Get(); }
    void SetTotalHPPlayer(float health) override { totalHPPlayer = health; }
    void PlaySound(std::string_view clip) override;

    // The joystick sector rule: 1 right, -1 left, 2 crouch, 0 nothing (exactly 90 degrees).
    static int SectorOf(float angleDegrees);
    // Music clip for a level, empty outside 1..15.
    static std::string MusicOfLevel(int level);
    // A Plus primary in "GunEquip" counts as its base gun for the start-up walk.
    static int BaseGunOf(int gunID);

    Vec2 positionSpawnCharacter{};
    ObjectHandle playerTransform;
    float totalHPPlayer = 0.0f;
    bool needFollowPlayer = true;
    std::vector<Gun> ListGuns;
    std::vector<Gun> arrGuns;
    int currentGun = Gun_M;
    int currentNumberBullet = 0;
    int gunSwitches = 0;  // guns switched with the switch control this level (the tutorial watches it)
    std::vector<Character> characters;
    int currentCharacterEquip = Meii;
    int currentCoint = 0;
    int numberHP = 2;
    int numberBomb = 5;
    int coinEarned = 0;
    float percentBonusCoinRank = 1.0f;
    float percentBonusCoinModeGame = 1.0f;
    int coinEarnedAffterBonus = 0, coinEarnedAffterX2 = 0, totalCoinBonus = 0;
    float duration = 0.5f;
    int maxLevel = 0;
    float percentHPPlayerRevive = 0.5f;
    int priceRevivePlayer = 0;
    bool isReviveGem = false;
    Color colorBlack{0.28f, 0.28f, 0.28f, 1.0f};
    float angle2 = 0.0f;
    // The movement buttons' normal and pressed looks.
    Color moveButtonNormal{1.0f, 1.0f, 1.0f, 0.22f};
    Color moveButtonPressed{1.0f, 1.0f, 1.0f, 0.6f};
    PlayerLink player;

private:
    void RefreshSwitchButton();
    void ShowCounters();
    void SetText(const char* name, const std::string& text);
    void SetButtonEnabled(const char* name, bool enabled);
    void Show(const char* name, bool shown);
    // Neither dead, nor past the exit, nor paused: a refused button then says why.
    static bool PlayerCanAct();
    // Shows a control a tutorial marker hands the player, with a short rise of its own.
    void Reveal(const char* name);
    void Highlight(int sector);
    int highlighted_ = -100;  // the side lit last; none yet
    void Report(std::string_view event);
    void Spawn();
    Gun* Entry(int gunID);
    static bool IsLimited(int gunID);
    Routine SlowMotion();
    Routine CountUp(int from, int to, int credit);
    void CloseEndDialog(const char* name);
    void HideHud();
    // Without the loadout panel a replay or a continue goes straight to the level.
    void OpenLoadoutOr(int sceneIndexWithoutIt);
    int CurrentSceneIndex() const;
    void PressedLook(const char* button, bool held, bool wasHeld);

    void OnCoinsChanged(int total) override;
    void OnGemsChanged(int total) override;
    void OnWalletMessage(std::string_view text) override;
    void OnGemsShort(int price, bool inLevel) override;

    std::unique_ptr<Wallet> wallet_;
    bool spawned_ = false;
    static constexpr const char* kToastNoGrenade = "No grenades left";
    static constexpr const char* kToastNoPotion = "No health potions left";
    static constexpr const char* kToastOneGun = "No other gun to switch to";
    static constexpr const char* kToastNoVideo = "Cannot watch video";
    static constexpr float kRevealRise = 160.0f;
    static constexpr float kRevealSeconds = 0.35f;
    // Each revealed control's place, by object id; a handful, with room made with the manager.
    std::vector<std::pair<std::uint64_t, Vec2>> revealHome_;
    static constexpr std::size_t kRevealRoom = 16;
    VirtualControlsEdges edges_;
    int pendingCredit_ = 0;
};

}  // namespace sv
