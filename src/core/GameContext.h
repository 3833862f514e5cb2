#pragma once
#include <string>

namespace sv {

// Process-wide runtime state and the game's fixed constants. Lives from program start to
// program end and survives every scene change; nothing here is saved by itself (the owners of
// the preference keys copy values in and out).
class GameContext {
public:
    GameContext() = delete;

    // Gun identifiers, shared by every table, key and message.
    static constexpr int GUN_M = 1;
    static constexpr int GUN_S = 2;
    static constexpr int GUN_S_PLUS = 3;
    static constexpr int GUN_F = 4;
    static constexpr int GUN_F_PLUS = 5;
    static constexpr int GUN_C = 6;
    static constexpr int GUN_L = 7;
    static constexpr int GUN_L_PLUS = 8;
    static constexpr int GUN_H = 9;
    static constexpr int GUN_H_PLUS = 10;
    static constexpr int GUN_C_PLUS = 11;

    static constexpr int ID_CHARACTER_MEII = 1;
    static constexpr int ID_CHARACTER_GORDON = 2;
    static constexpr int ID_CHARACTER_SIA = 3;

    static constexpr int NORMAL = 1;
    static constexpr int HARD = 2;
    static constexpr int HELL = 3;

    static constexpr int MAX_LEVEL = 15;
    static constexpr float COOLDOWN_BOMB = 0.2f;
    static constexpr float PERCENT_BONUS_COIN_NORMAL = 1.0f;
    static constexpr float PERCENT_BONUS_COIN_HARD = 1.2f;
    static constexpr float PERCENT_BONUS_COIN_HELL = 1.5f;
    static constexpr int NUMBER_GRENADE = 3;
    static constexpr int NUMBER_HP = 2;
    static constexpr int LEVEL_UNLOCK_GUN_S = 3;
    static constexpr int LEVEL_UNLOCK_GUN_H = 5;
    static constexpr int LEVEL_UNLOCK_GUN_F = 8;
    static constexpr int LEVEL_UNLOCK_GUN_L = 10;
    static constexpr int LEVEL_UNLOCK_GUN_C = 13;

    // What a requested rewarded video pays out when it completes.
    enum class ACTION_VIDEO_ADS : int {
        REVIVE = 0,
        SHOW_SHOP = 1,
        FREE_GIF = 2,
        LUCKY_WHEEL = 3,
        RECOVERY_HP = 4,
    };

    // Level selection and progress.
    static inline int currentLevel = 1;
    static inline int numHard = NORMAL;
    static inline int currentMaxLevelNormal = 0;
    static inline int currentMaxLevelHard = 0;
    static inline int currentMaxLevelHell = 0;
    static inline int currentMaxLevel = 0;
    static inline int countPlayLevel = 0;
    static inline int numberDefeat = 0;
    static inline bool isSceneIntro = false;
    static inline bool isTryRoom = false;
    static inline int currentPlayerIDToTry = ID_CHARACTER_MEII;
    static inline bool isGameScreen = false;

    // Weapons.
    static inline int currentGun = GUN_M;
    static inline int currentBulletGunS = 0;
    static inline int currentBulletGunF = 0;
    static inline int currentBulletGunC = 0;
    static inline bool isUnlockGunSPlus = false;
    static inline bool isUnlockGunFPlus = false;
    static inline bool isUnlockGunCPlus = false;
    static inline bool isUnlockGunLPlus = false;
    static inline bool isUnlockGunHPlus = false;
    static inline bool fireNow = false;
    static inline bool isShooting = false;
    static inline bool isDisableShooting = true;

    // Player state during a level.
    static inline bool isPause = false;
    static inline bool isShowDialog = false;
    static inline bool isMissionComplete = false;
    static inline bool playerDie = false;
    static inline bool isPlayAnimDie = false;
    static inline bool isTriggerAbyss = false;
    static inline bool playerKnockBack = false;
    static inline bool isBomb = false;
    static inline bool isCooldownBomb = false;
    static inline bool isCooldownSkill2 = false;
    static inline bool playingSkill = false;
    static inline int totalEnemyDieInStage = 0;
    static inline float DamageSkill = 0.0f;
    static inline float SkillDuration = 0.0f;
    static inline float SkillRadius = 0.0f;
    static inline float Cooldown_Skill_Player = 10.0f;
    static inline int GEM_REVIVE = 10;

    // Camera framing.
    static inline float sizeBoundCam = 0.0f;
    static inline float orthorgrhicValue = 0.0f;
    static inline float ratioCam = 0.0f;

    // Home screen, economy and retention.
    static inline bool isX2Coins = false;
    static inline bool isNewDay = false;
    static inline bool FreeGiff_IsFirstTime = true;
    static inline bool LuckyWheel_IsFirstTime = true;
    static inline int countNumberUpgradeGun = 0;
    static inline int countNumberUpgradeCharacter = 0;
    static inline int totalGemsPayedLuckyWheel = 0;
    static inline bool needShowPopupRating = false;
    static inline bool needShowUpgradeTutorial = false;
    static inline bool needShowInventory = false;
    static inline bool isWarningInventory = false;
    static inline ACTION_VIDEO_ADS VIDEO_ACTION = ACTION_VIDEO_ADS::REVIVE;

    // Clears the per-level play flags; run each time the loading scene starts.
    static void Reset();

    // The hint on a locked gun: "Complete level 2-3 Hard"; empty outside levels 1..15.
    static std::string GetStringUnlockGun(int gameMode, int level);

    // Clearing all saved data also forgets the retention counters kept here, so a cleared game
    // does not carry an old double-coin flag or upgrade counts into its fresh start.
    static void ResetRetention();

    // Every field back to its program-start value, as at a fresh program start (tests and
    // tools that run several sessions in one process).
    static void RestoreStartValues();
};

}  // namespace sv
