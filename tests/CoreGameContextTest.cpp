// The game context: the unlock hint texts and what Reset clears and keeps.
#include <gtest/gtest.h>

#include <string>

#include "core/GameContext.h"

namespace sv {
namespace {

// Levels run from 1 to 15 in chapters of five, so the chapter is (level - 1) / 5 + 1 and the stage
// is (level - 1) % 5 + 1. Level 10 gives 9 / 5 + 1 = 2 and 9 % 5 + 1 = 5, hence "2-5".
TEST(CoreGameContext, UnlockHintNamesChapterStageAndMode) {
    struct Case {
        int mode, level;
        const char* text;
    };
    // A mode outside 1 to 3 still gets its level text, but the mode name is left out and the space
    // before it stays. A level below 1 or above 15 gives an empty text.
    const Case cases[] = {
        {1, 3, "Complete level 1-3 Normal"},  {1, 5, "Complete level 1-5 Normal"},
        {1, 6, "Complete level 2-1 Normal"},  {2, 10, "Complete level 2-5 Hard"},
        {1, 13, "Complete level 3-3 Normal"}, {3, 15, "Complete level 3-5 Hell"},
        {4, 3, "Complete level 1-3 "},        {0, 1, "Complete level 1-1 "},
        {1, 0, ""},                           {1, 16, ""},
        {2, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameContext::GetStringUnlockGun(c.mode, c.level), c.text) << c.mode << ", " << c.level;
    }
}

TEST(CoreGameContext, ResetClearsLevelFlagsAndKeepsProgress) {
    // GameContext is static and outlives each test, so the values left by an earlier test have to
    // be put back first.
    GameContext::RestoreStartValues();
    // A level in which the player won, was revived twice for gems and died mid-skill.
    GameContext::currentLevel = 7;
    GameContext::numHard = GameContext::HELL;
    GameContext::currentMaxLevelHell = 7;
    GameContext::isUnlockGunCPlus = true;
    GameContext::currentBulletGunS = 40;
    GameContext::isTryRoom = true;
    GameContext::isSceneIntro = true;
    GameContext::numberDefeat = 2;
    GameContext::countPlayLevel = 3;
    // The price doubles with each revive, from 10 to 20 to 40. Reset must bring it back to 10.
    GameContext::GEM_REVIVE *= 2;
    GameContext::GEM_REVIVE *= 2;
    EXPECT_EQ(GameContext::GEM_REVIVE, 40);
    GameContext::totalEnemyDieInStage = 31;
    GameContext::currentGun = GameContext::GUN_H;
    for (bool* flag : {&GameContext::fireNow, &GameContext::isShooting, &GameContext::isCooldownSkill2,
                       &GameContext::isTriggerAbyss, &GameContext::playerDie, &GameContext::isPlayAnimDie,
                       &GameContext::isPause, &GameContext::isShowDialog, &GameContext::isMissionComplete,
                       &GameContext::playerKnockBack, &GameContext::isCooldownBomb, &GameContext::playingSkill,
                       &GameContext::isBomb}) {
        *flag = true;
    }
    // This flag goes the other way from the list above: Reset leaves it true, so it has to be
    // false beforehand for the check to prove anything.
    GameContext::isDisableShooting = false;

    GameContext::Reset();

    EXPECT_EQ(GameContext::GEM_REVIVE, 10);
    EXPECT_EQ(GameContext::totalEnemyDieInStage, 0);
    EXPECT_EQ(GameContext::currentGun, GameContext::GUN_M);
    for (bool flag : {GameContext::fireNow, GameContext::isShooting, GameContext::isCooldownSkill2,
                      GameContext::isTriggerAbyss, GameContext::playerDie, GameContext::isPlayAnimDie,
                      GameContext::isPause, GameContext::isShowDialog, GameContext::isMissionComplete,
                      GameContext::playerKnockBack, GameContext::isCooldownBomb, GameContext::playingSkill,
                      GameContext::isBomb}) {
        EXPECT_FALSE(flag);
    }
    // A death during a skill or a throw must not leave the next level unable to turn or throw.
    EXPECT_TRUE(GameContext::isDisableShooting);

    // From here on, everything must still hold the value assigned before Reset: the chosen level
    // and mode, unlocks, bullets, and the counters that run across levels.
    EXPECT_EQ(GameContext::currentLevel, 7);
    EXPECT_EQ(GameContext::numHard, GameContext::HELL);
    EXPECT_EQ(GameContext::currentMaxLevelHell, 7);
    EXPECT_TRUE(GameContext::isUnlockGunCPlus);
    EXPECT_EQ(GameContext::currentBulletGunS, 40);
    EXPECT_TRUE(GameContext::isTryRoom);
    EXPECT_TRUE(GameContext::isSceneIntro);
    EXPECT_EQ(GameContext::numberDefeat, 2);
    EXPECT_EQ(GameContext::countPlayLevel, 3);
}

}  // namespace
}  // namespace sv
