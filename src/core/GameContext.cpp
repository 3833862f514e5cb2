/*
 * Puts groups of the process-wide statics back to set values, at three scopes: the play flags of
 * one level, the retention counters, or everything. It also words the unlock hint of a gun. A
 * field added to the header keeps its old value through a reset until the matching function here
 * names it.
 */
#include "core/GameContext.h"

namespace sv {

// Level choice, progress, ammunition counts, unlocks and skill numbers are left alone, so they
// carry over into the next level.
void GameContext::Reset() {
    totalEnemyDieInStage = 0;
    fireNow = false;
    isShooting = false;
    isCooldownSkill2 = false;
    isTriggerAbyss = false;
    playerDie = false;
    isPlayAnimDie = false;
    isPause = false;
    isShowDialog = false;
    isMissionComplete = false;
    playerKnockBack = false;
    isCooldownBomb = false;
    // A death in the middle of a skill or a grenade throw never reaches the animation event that
    // clears these, and the next level would start with movement and throws blocked.
    playingSkill = false;
    isBomb = false;
    // The one flag set rather than cleared: a level begins with shooting disabled.
    isDisableShooting = true;
    currentGun = GUN_M;
    GEM_REVIVE = 10;
}

std::string GameContext::GetStringUnlockGun(int gameMode, int level) {
    if (level < 1 || level > MAX_LEVEL) return {};
    // Five stages make a chapter, both counted from 1: level 8 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 =
    // 3, so 2-3, while level 5 is still 1-5.
    const int chapter = (level - 1) / 5 + 1;
    const int stage = (level - 1) % 5 + 1;
    std::string text = "Complete level " + std::to_string(chapter) + "-" + std::to_string(stage) + " ";
    switch (gameMode) {
        case NORMAL: text += "Normal"; break;
        case HARD: text += "Hard"; break;
        case HELL: text += "Hell"; break;
        // An unknown mode leaves the text without a difficulty, ending in a space.
        default: break;
    }
    return text;
}

void GameContext::ResetRetention() {
    isX2Coins = false;
    totalGemsPayedLuckyWheel = 0;
    countNumberUpgradeGun = 0;
    countNumberUpgradeCharacter = 0;
}

// These values repeat the initialisers in the header, so a change to one must be made in both.
void GameContext::RestoreStartValues() {
    currentLevel = 1;
    numHard = NORMAL;
    currentMaxLevelNormal = 0;
    currentMaxLevelHard = 0;
    currentMaxLevelHell = 0;
    currentMaxLevel = 0;
    countPlayLevel = 0;
    numberDefeat = 0;
    isSceneIntro = false;
    isTryRoom = false;
    currentPlayerIDToTry = ID_CHARACTER_MEII;
    isGameScreen = false;

    currentGun = GUN_M;
    currentBulletGunS = 0;
    currentBulletGunF = 0;
    currentBulletGunC = 0;
    isUnlockGunSPlus = false;
    isUnlockGunFPlus = false;
    isUnlockGunCPlus = false;
    isUnlockGunLPlus = false;
    isUnlockGunHPlus = false;
    fireNow = false;
    isShooting = false;
    isDisableShooting = true;

    isPause = false;
    isShowDialog = false;
    isMissionComplete = false;
    playerDie = false;
    isPlayAnimDie = false;
    isTriggerAbyss = false;
    playerKnockBack = false;
    isBomb = false;
    isCooldownBomb = false;
    isCooldownSkill2 = false;
    playingSkill = false;
    totalEnemyDieInStage = 0;
    DamageSkill = 0.0f;
    SkillDuration = 0.0f;
    SkillRadius = 0.0f;
    Cooldown_Skill_Player = 10.0f;
    GEM_REVIVE = 10;

    sizeBoundCam = 0.0f;
    orthorgrhicValue = 0.0f;
    ratioCam = 0.0f;

    isX2Coins = false;
    isNewDay = false;
    FreeGiff_IsFirstTime = true;
    LuckyWheel_IsFirstTime = true;
    countNumberUpgradeGun = 0;
    countNumberUpgradeCharacter = 0;
    totalGemsPayedLuckyWheel = 0;
    needShowPopupRating = false;
    needShowUpgradeTutorial = false;
    needShowInventory = false;
    isWarningInventory = false;
    VIDEO_ACTION = ACTION_VIDEO_ADS::REVIVE;
}

}  // namespace sv
