// The rewards' rules: what play counts toward the daily missions and achievements, what each
// claim pays and that it pays once, the wheel's limits and odds, the gifts and the community.
#include <set>

#include "RewardsTestSupport.h"
#include "core/AchievementContext.h"
#include "core/DailyMissionContext.h"
#include "platform/Random.h"
#include "rewards/Achievements.h"
#include "rewards/CommunityRules.h"
#include "rewards/DailyGiftRules.h"
#include "rewards/DailyMissions.h"
#include "rewards/FreeGiftRules.h"
#include "rewards/LuckyWheelManager.h"
#include "rewards/LuckyWheelRules.h"
#include "rewards/OpenAchivement.h"

namespace sv {
namespace {

using namespace testing_support;
using C = DailyMissionContext;
using Row = DailyMissions::RowState;

class Missions : public RewardsFixture {
protected:
    // The fixture's store and files start the missions and FirstFrame sets up the first day.
    // random is declared before missions and has a fixed seed, so each run draws the same sets.
    Missions() : missions(store, files, ShippedRecords<DailyMission::DataDailyMission>("DailyMissions.json")) {
        missions.FirstFrame(At("2027-03-05T10:00:00"), random);
    }
    // Puts kinds and rows in the three slots, as a drawn set would.
    void SetSlots(std::array<std::pair<int, int>, 3> slots) {
        // The keys are separate constants, so they are gathered in slot order to let the loop
        // below reach them by index.
        const std::string* ids[] = {&C::strIDMission1, &C::strIDMission2, &C::strIDMission3};
        const std::string* rows[] = {&C::strNumberMission1, &C::strNumberMission2, &C::strNumberMission3};
        for (int i = 0; i < 3; ++i) {
            store.SetInt(*ids[i], slots[static_cast<std::size_t>(i)].first);
            store.SetInt(*rows[i], slots[static_cast<std::size_t>(i)].second);
        }
        // Starting again on the day FirstFrame already began takes up the slots just written. With
        // a later day the start would draw a new set over them.
        missions.DailyMissionStart(At("2027-03-05T11:00:00"), random);
    }
    int Progress(int kind, int row) { return missions.kind(kind).data.progress[static_cast<std::size_t>(row)]; }

    Random random{11};
    DailyMissions missions;
};

TEST_F(Missions, EverySetHoldsThreeDifferentDrawableKinds) {
    for (int day = 0; day < 60; ++day) {
        // Moves one calendar day on each time, so every pass draws a new set: 60 draws against the
        // rules below.
        missions.DailyMissionStart(At("2027-03-06T03:00:00") + day * kDay, random);
        std::set<int> kinds;
        for (int i = 0; i < 3; ++i) {
            const int k = missions.slot(i).kind;
            EXPECT_NE(k, C::DAILY_MISSION_EXTERMINATE);
            EXPECT_NE(k, C::DAILY_MISSION_DOUBLEFUN);
            EXPECT_NE(missions.State(i), Row::NoMission);
            kinds.insert(k);
        }
        // A set keeps each value once, so a size of 3 proves that no kind was drawn twice that
        // day.
        EXPECT_EQ(kinds.size(), 3u) << "day " << day;
    }
}

// Row 0 belongs to Normal and needs three wins. The second row has to stay at 0 through those
// wins, and also after a win in a mode that does not exist.
TEST_F(Missions, ClearanceCompletesOnTheThirdVictoryOfItsMode) {
    for (int win = 1; win <= 3; ++win) {
        missions.CheckDailyMissionOnScene(GameContext::NORMAL, 10, 0.0f);
        EXPECT_EQ(Progress(C::DAILY_MISSION_CLEARRANCE, 0), win);
    }
    EXPECT_TRUE(missions.kind(C::DAILY_MISSION_CLEARRANCE).data.IsComplete(0));
    EXPECT_FALSE(missions.kind(C::DAILY_MISSION_CLEARRANCE).data.IsComplete(1));
    missions.CheckDailyMissionOnScene(7, 10, 0.0f);  // no such mode: nothing
    EXPECT_EQ(Progress(C::DAILY_MISSION_CLEARRANCE, 1), 0);
}

// Each row has a limit on the health lost, and the limit itself still counts: 10 percent for the
// first row, 50 for the second, 60 for the third. A loss of 10.5 therefore misses only the first
// row, 55 leaves only the third, and 61 completes none.
TEST_F(Missions, EnduranceRowsByHealthLeft) {
    struct Case {
        float lost;
        std::array<bool, 3> rows;
    } cases[] = {{5, {true, true, true}}, {10, {true, true, true}}, {10.5f, {false, true, true}},
                 {50, {false, true, true}}, {55, {false, false, true}}, {60, {false, false, true}},
                 {61, {false, false, false}}};
    for (const Case& c : cases) {
        // Clears the progress and loads the record again before each case; otherwise a row
        // completed by one case would still be complete in the next.
        missions.ResetDataDefault();
        missions.kind(C::DAILY_MISSION_EDURANCE).LoadDMDataNew(files);
        missions.CheckDailyMissionOnScene(GameContext::NORMAL, 0, c.lost);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(missions.kind(C::DAILY_MISSION_EDURANCE).data.IsComplete(r), c.rows[static_cast<std::size_t>(r)])
                << c.lost << "% lost, row " << r;
        }
    }
}

TEST_F(Missions, GrenadesAndSkillsCountAtTheNextVictory) {
    // Nine grenades is one short of the ten that row 0 needs, while five skills are exactly
    // enough. The counters are static and only collect; the victory is what moves them into the
    // missions.
    C::numberGrenade = 9;
    C::numberSkill = 5;
    missions.CheckDailyMissionOnScene(GameContext::HARD, 0, 0.0f);
    EXPECT_EQ(Progress(C::DAILY_MISSION_GRENADE, 0), 9);
    EXPECT_TRUE(missions.kind(C::DAILY_MISSION_SKILL).data.IsComplete(0));
    // The counter is emptied once it has been counted. If it kept its 9, the next victory would
    // count those grenades a second time.
    EXPECT_EQ(C::numberGrenade, 0);
    // The stored 9 and this 1 make 10, so progress adds up over several victories.
    C::numberGrenade = 1;
    missions.CheckDailyMissionOnScene(GameContext::HARD, 0, 0.0f);
    EXPECT_TRUE(missions.kind(C::DAILY_MISSION_GRENADE).data.IsComplete(0));
}

TEST_F(Missions, ClaimsPayOnceAndTheThirdEarnsTheBonusOncePerSet) {
    SetSlots({{{C::DAILY_MISSION_CLEARRANCE, 0}, {C::DAILY_MISSION_KILLBOSS, 0}, {C::DAILY_MISSION_SKILL, 0}}});
    EXPECT_EQ(missions.State(0), Row::Open);
    EXPECT_FALSE(missions.Claim(0, wallet)) << "an open mission pays nothing";
    // Three Normal wins complete the clearance row.
    for (int i = 0; i < 3; ++i) missions.CheckDailyMissionOnScene(GameContext::NORMAL, 0, 100.0f);
    missions.SetKillBossMission(GameContext::NORMAL);
    // Skills are counted at a victory, so one more win has to follow before the third mission can
    // be claimed.
    C::numberSkill = 5;
    missions.CheckDailyMissionOnScene(GameContext::NORMAL, 0, 100.0f);
    // The balance is taken before the claim, so the check is on the 500 coins the claim adds.
    const int coins = Coins();
    ASSERT_EQ(missions.State(0), Row::Claimable);
    EXPECT_TRUE(missions.Claim(0, wallet));
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_FALSE(missions.Claim(0, wallet)) << "a second tap pays nothing";
    EXPECT_EQ(missions.State(0), Row::Claimed);
    EXPECT_FALSE(missions.PayBonus(wallet)) << "not before all three";
    EXPECT_TRUE(missions.Claim(1, wallet));
    EXPECT_TRUE(missions.Claim(2, wallet));
    EXPECT_EQ(missions.numberFinish(), 3);
    EXPECT_TRUE(missions.PayBonus(wallet));
    EXPECT_EQ(Gems(), 5);
    EXPECT_FALSE(missions.PayBonus(wallet)) << "the bar filling again pays nothing";
    // The next day's start draws a new set and clears both the claims and the bonus mark. Without
    // that, the bonus could be earned only a single time.
    missions.DailyMissionStart(At("2027-03-06T02:00:00"), random);
    EXPECT_EQ(store.GetInt(C::stringGetGemDaily), 0) << "tomorrow's set can earn it again";
    EXPECT_EQ(missions.numberFinish(), 0);
}

TEST_F(Missions, UpgradesBoughtBeforeASetDoNotCompleteIt) {
    // Two gun upgrades made before the set starts must not count for it. After the start
    // SetMissionWeapon finds nothing new, and a single character upgrade then completes row 0.
    GameContext::countNumberUpgradeGun = 2;
    missions.DailyMissionStart(At("2027-03-06T02:00:00"), random);
    missions.SetMissionWeapon();
    EXPECT_FALSE(missions.kind(C::DAILY_MISSION_WEAPONMASTERY).data.IsComplete(0));
    GameContext::countNumberUpgradeCharacter = 1;
    missions.SetMissionWeapon();
    EXPECT_TRUE(missions.kind(C::DAILY_MISSION_WEAPONMASTERY).data.IsComplete(0));
}

TEST_F(Missions, AStoredRowOutsideItsKindIsNoMission) {
    // Three kinds of bad slot: a row past the end, a kind that does not exist and a negative row.
    // State must reject them before they are used as an index, and Claim must pay nothing.
    SetSlots({{{C::DAILY_MISSION_WEAPONMASTERY, 5}, {42, 0}, {C::DAILY_MISSION_SKILL, -1}}});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(missions.State(i), Row::NoMission) << i;
        EXPECT_FALSE(missions.Claim(i, wallet));
    }
}

TEST_F(Missions, ADamagedRecordFileReadsAsItsDefaultsAndIsKeptAside) {
    // Gives the row a progress of 1 first, so that the 0 read after the damage shows the defaults
    // were loaded.
    missions.CheckDailyMissionOnScene(GameContext::NORMAL, 0, 0.0f);
    ASSERT_TRUE(files.WriteText("clearrance.txt", "{not json"));
    missions.kind(C::DAILY_MISSION_CLEARRANCE).LoadDMDataNew(files);
    EXPECT_EQ(Progress(C::DAILY_MISSION_CLEARRANCE, 0), 0);
    EXPECT_EQ(missions.kind(C::DAILY_MISSION_CLEARRANCE).data.numberQuest, 3);
    // Both files gone: the designed record.
    files.Remove("clearrance.txt");
    // With the live file and its defaults file both gone, the record given to the constructor is
    // the last source left, and it too asks for three wins.
    files.Remove("clearrance1.txt");
    missions.kind(C::DAILY_MISSION_CLEARRANCE).LoadDMDataNew(files);
    EXPECT_EQ(missions.kind(C::DAILY_MISSION_CLEARRANCE).data.numberQuest, 3);
}

TEST_F(Missions, UnlockingOnceResetsTheProgress) {
    // Wins are counted even while the missions are locked, so the first unlock has to wipe them;
    // otherwise the player would begin with progress made beforehand.
    missions.CheckDailyMissionOnScene(GameContext::NORMAL, 0, 0.0f);
    EXPECT_FALSE(missions.Unlocked());
    missions.Unlock();
    EXPECT_TRUE(missions.Unlocked());
    EXPECT_EQ(Progress(C::DAILY_MISSION_CLEARRANCE, 0), 0);
    missions.CheckDailyMissionOnScene(GameContext::NORMAL, 0, 0.0f);
    // The win after the first unlock must survive, so a repeated unlock has to leave the progress
    // as it is.
    missions.Unlock();
    EXPECT_EQ(Progress(C::DAILY_MISSION_CLEARRANCE, 0), 1) << "a second unlock resets nothing";
}

// ---------------------------------------------------------------- achievements

class Achieve : public RewardsFixture {
protected:
    // Start has to run before anything is counted. It also leaves a live file and a defaults file
    // for each of the twelve groups, as the next test checks.
    Achieve() : achievements(store, files, ShippedRecords<Achievement::DataAchivement>("Achievements.json")) {
        achievements.Start();
    }
    // Groups are numbered from 1, in threes by mode from Normal to Hell: kills from 1, chapters
    // from 4, rank A from 7 and rank SS from 10.
    const Achievement::DataAchivement& Group(int g) { return achievements.group(g).data; }
    Achievements achievements;
};

// The spellings differ from group to group, and they are the names the saves have on disk. Tidying
// one up would leave an existing save unread.
TEST_F(Achieve, TheGroupFilesHaveTheirSaveNames) {
    EXPECT_EQ(Achievement::LiveFile(1), "achiKillNormal1.txt");
    EXPECT_EQ(Achievement::DefaultsFile(1), "achiKillNormalDefaulf.txt");
    EXPECT_EQ(Achievement::LiveFile(5), "achieClearChapterHard1.txt");
    EXPECT_EQ(Achievement::LiveFile(6), "achiClearChapterHell1.txt");
    EXPECT_EQ(Achievement::DefaultsFile(12), "achieRankSSHellDefaulf.txt");
    // Groups end at 12, so the numbers just outside get an empty name rather than a neighbour's
    // file.
    EXPECT_EQ(Achievement::LiveFile(0), "");
    EXPECT_EQ(Achievement::LiveFile(13), "");
    for (int g = 1; g <= 12; ++g) {
        EXPECT_TRUE(files.Exists(Achievement::LiveFile(g))) << g;
        EXPECT_TRUE(files.Exists(Achievement::DefaultsFile(g))) << g;
    }
}

TEST_F(Achieve, AKillTierCompletesOnTheKillThatReachesItsTarget) {
    // Stops one kill short, so the next call alone decides whether the tier completes at 100 or
    // only beyond it.
    for (int k = 1; k <= 99; ++k) achievements.AddKillEnemy(GameContext::NORMAL);
    EXPECT_FALSE(achievements.CanClaim(1));
    EXPECT_EQ(Group(1).progress[0], 99);
    achievements.AddKillEnemy(GameContext::NORMAL);
    EXPECT_EQ(Group(1).progress[0], 100);
    EXPECT_TRUE(achievements.CanClaim(1)) << "the 100th kill completes the 100-kill tier";
    EXPECT_FALSE(achievements.CanClaim(2)) << "Hard counts its own kills";
    EXPECT_TRUE(achievements.Claim(1, wallet));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(achievements.Claim(1, wallet));
    // Kills go into every tier of the group, not only the one on show, so a claim loses none of
    // them.
    EXPECT_EQ(Group(1).progress[1], 100) << "the next tier counts on from the same kills";
}

TEST_F(Achieve, KillsInTheTryRoomOrOutsideTheModesCountNowhere) {
    GameContext::isTryRoom = true;
    achievements.AddKillEnemy(GameContext::NORMAL);
    // Switched off again before the next two kills, so those are refused for their mode alone. The
    // flag is static and would otherwise reach later tests too.
    GameContext::isTryRoom = false;
    achievements.AddKillEnemy(0);
    achievements.AddKillEnemy(4);
    EXPECT_EQ(store.GetInt(AchievementContext::stringNumberKillEnemyNormal), 0);
    EXPECT_EQ(Group(1).progress[0], 0);
}

TEST_F(Achieve, KillCountersContinueAfterARestart) {
    for (int k = 0; k < 60; ++k) achievements.AddKillEnemy(GameContext::HELL);
    Achievements again(store, files, ShippedRecords<Achievement::DataAchivement>("Achievements.json"));
    again.Start();
    // The 60 kills before the restart and these 40 make the 100 the first tier needs; neither part
    // would be enough alone.
    for (int k = 0; k < 40; ++k) again.AddKillEnemy(GameContext::HELL);
    EXPECT_TRUE(again.CanClaim(3));
}

// Counts wait in memory until the scene flushes them; a run that ends first loses no kill,
// because the next start brings the counts up to the stored counter.
TEST_F(Achieve, KillCountsReachTheFileAtFlushOrCatchUpAtTheNextStart) {
    // Builds a second object on the same store and files and starts it, which is what the next run
    // of the program would see. The first object keeps its own counts in memory.
    auto reread = [this] {
        Achievements next(store, files, ShippedRecords<Achievement::DataAchivement>("Achievements.json"));
        next.Start();
        return next.group(2).data;
    };
    for (int k = 0; k < 30; ++k) achievements.AddKillEnemy(GameContext::HARD);
    EXPECT_EQ(reread().progress[0], 30) << "killed before the flush: caught up from the counter";
    EXPECT_EQ(reread().numberFinish, 0);
    achievements.Flush();
    // The 30 from before and these 70 reach the first tier's 100 on the last kill.
    for (int k = 0; k < 70; ++k) achievements.AddKillEnemy(GameContext::HARD);
    const auto after = reread();
    EXPECT_EQ(after.numberFinish, 1) << "the completing kill is saved at once, without a flush";
    EXPECT_EQ(after.progress[0], 100);
}

TEST_F(Achieve, AChapterTierCompletesOnceAndRankTiersMoveToTheFront) {
    // Level 5 is the last stage of the first chapter, shown as 1-5, which is why winning it
    // completes a chapter tier.
    achievements.AddAchievementClearChapter(5, GameContext::HARD);
    EXPECT_EQ(Group(5).numberFinish, 1);
    achievements.AddAchievementClearChapter(5, GameContext::HARD);
    EXPECT_EQ(Group(5).numberFinish, 1) << "winning it again changes nothing";
    EXPECT_EQ(store.GetInt(AchievementContext::stringNumberClearChapterHard), 1);

    // Rank tiers are identified by their level and can be completed in any order. Level 3 is done
    // first, so its tier moves to index 0, where the next claim looks.
    achievements.AddAchievementRankingA(3, GameContext::NORMAL);
    achievements.AddAchievementRankingSS(3, GameContext::NORMAL);
    for (int g : {7, 10}) {
        EXPECT_EQ(Group(g).numberFinish, 1);
        EXPECT_EQ(Group(g).achievenmentID[0], 3) << "the completed tier comes first";
        EXPECT_TRUE(achievements.CanClaim(g));
    }
    EXPECT_TRUE(achievements.Claim(10, wallet));
    EXPECT_EQ(Gems(), 3) << "the rank-SS tier pays gems";
}

TEST_F(Achieve, WhenEveryTierIsClaimedTheLastShowsDoneAndTheClaimStaysOff) {
    // These levels end the first three chapters, so all three tiers are complete before the first
    // claim is made.
    for (int level : {5, 10, 15}) achievements.AddAchievementClearChapter(level, GameContext::NORMAL);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(achievements.Claim(4, wallet));
    EXPECT_EQ(Group(4).numberReceivedView, 3);
    EXPECT_FALSE(achievements.CanClaim(4));
    EXPECT_FALSE(achievements.Claim(4, wallet));
}

TEST_F(Achieve, AClaimTheStoreRecordedIsNotPaidAgainWhenTheFileMissedIt) {
    for (int k = 0; k < 100; ++k) achievements.AddKillEnemy(GameContext::NORMAL);
    // Keeps the file as it was with the tier complete but not yet claimed, to put it back after
    // the payment.
    const std::string before = *files.ReadText(Achievement::LiveFile(1));
    ASSERT_TRUE(achievements.Claim(1, wallet));
    // The program ended after the payment's commit, before the file took the claim.
    files.WriteText(Achievement::LiveFile(1), before);
    Achievements again(store, files, ShippedRecords<Achievement::DataAchivement>("Achievements.json"));
    again.Start();
    // The store and the file now disagree, and the store's record of the claim wins. Trusting the
    // file would pay the 1000 coins a second time.
    EXPECT_FALSE(again.CanClaim(1));
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(Achieve, ADamagedRecordClaimsNoTierItDoesNotHave) {
    // The arrays hold a single tier, but the counts speak of nine tiers, seven finished and minus
    // four received. Using the counts unchecked would index past the arrays.
    files.WriteText(Achievement::LiveFile(4),
                    R"({"achievenmentID":[5],"numberAchievenment":9,"description":["x"],"progress":[1],)"
                    R"("progressed":[1],"rewardCoin":[5],"rewardGem":[0],"numberReceivedView":-4,"numberFinish":7,"numberAchie":4})");
    achievements.LoadData();
    // Loading pulls the counts back into what the arrays hold: 7 finished becomes 1 and -4
    // received becomes 0. One claim is then possible and a second is not.
    EXPECT_EQ(Group(4).numberFinish, 1);
    EXPECT_EQ(Group(4).numberReceivedView, 0);
    EXPECT_TRUE(achievements.Claim(4, wallet));
    EXPECT_FALSE(achievements.Claim(4, wallet));
    EXPECT_EQ(OpenAchivement::StageName(5), "1-5");
    // There are five stages to a chapter and both numbers count from 1, so level 11 is the first
    // stage of the third chapter.
    EXPECT_EQ(OpenAchivement::StageName(11), "3-1");
}

// ---------------------------------------------------------------- wheel, gifts, community

TEST_F(RewardsFixture, TheVideoSpinWaitGrowsAMinuteWithEachSpin) {
    // The wait is two minutes plus one for each video spin already made, so 0, 1 and 2 give 120,
    // 180 and 240 seconds.
    EXPECT_EQ(LuckyWheelRules::VideoWaitAfter(0), 120.0);
    EXPECT_EQ(LuckyWheelRules::VideoWaitAfter(1), 180.0);
    EXPECT_EQ(LuckyWheelRules::VideoWaitAfter(2), 240.0);
    LuckyWheelRules rules(store);
    std::int64_t now = At("2027-01-05T10:00:00");
    rules.Start(now, std::nullopt);
    for (double wait : {120.0, 180.0, 240.0}) {
        ASSERT_TRUE(rules.UseVideoSpin(now));
        EXPECT_DOUBLE_EQ(rules.VideoSecondsLeft(now), wait);
        // Moves on by exactly the wait, so the next pass also checks that a spin is allowed the
        // moment nothing is left to wait.
        now += static_cast<std::int64_t>(wait) * kSecond;
    }
}

// Each slot is tried on both sides of its limit where it matters: slot 7 changes between 69 and 70
// gems, slot 10 between 299 and 300. Slot 6 keeps -1 even at 500, the same answer the fading slots
// give before their limit.
TEST(LuckyWheelChance, SlotsSevenToTenFadeAfterGemsSpent) {
    struct Case {
        int item, gems;
        float weight;
    } cases[] = {{7, 69, -1}, {7, 70, 0.000001f}, {8, 70, 0.1f}, {9, 299, 0.1f}, {10, 299, -1},
                 {10, 300, 0.1f}, {6, 500, -1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(LuckyWheelManager::ChanceWeight(c.item, c.gems), c.weight) << c.item << "/" << c.gems;
}

TEST_F(RewardsFixture, TheFreeGiftIsCoinsBelowSixtyAndStopsAtTen) {
    // The argument is the drawn number, so both sides of the border can be tested without chance:
    // 59 gives 2000 coins and 60 gives 50 gems.
    EXPECT_TRUE(FreeGiftRules::Draw(59).coins);
    EXPECT_EQ(FreeGiftRules::Draw(59).amount, 2000);
    EXPECT_FALSE(FreeGiftRules::Draw(60).coins);
    EXPECT_EQ(FreeGiftRules::Draw(60).amount, 50);
    FreeGiftRules rules(store);
    std::int64_t now = At("2027-01-05T10:00:00");
    rules.Start(now, std::nullopt);
    for (int i = 0; i < 10; ++i) {
        // The draws run 0, 10, 20 and on to 90. The six up to 50 pay coins and the four from 60
        // pay gems, which gives the 12000 and 200 checked at the end.
        ASSERT_TRUE(rules.Collect(now, FreeGiftRules::Draw(i * 10), wallet)) << i;
        now += 300 * kSecond;
    }
    EXPECT_TRUE(rules.UsedUp());
    // An hour is far beyond the 300 seconds between gifts, so only the limit of ten can refuse
    // this one.
    EXPECT_FALSE(rules.Collect(now + kHour, FreeGiftRules::Draw(0), wallet));
    EXPECT_EQ(Coins(), 6 * 2000);
    EXPECT_EQ(Gems(), 4 * 50);
}

TEST_F(RewardsFixture, DaySevenUnlocksGordonFirstThenPaysItsGems) {
    // Each tile is a pair of coins and gems. One week adds up to 1000 coins and, without the
    // seventh day, 15 gems; the seventh tile holds 20 more.
    std::array<DailyGiftRules::Tile, 7> tiles{{{100, 0}, {200, 0}, {0, 5}, {300, 0}, {400, 0}, {0, 10}, {0, 20}}};
    DailyGiftRules rules(store, tiles);
    std::int64_t now = At("2027-01-05T10:00:00");
    for (int day = 1; day <= 14; ++day, now += kDay) {
        // Collect returns the day within the week. It starts over after seven, so the eighth
        // collection gives day 1 and the fourteenth day 7.
        ASSERT_EQ(rules.Collect(now, wallet), (day - 1) % 7 + 1);
    }
    EXPECT_TRUE(rules.GordonUnlocked());
    EXPECT_EQ(Coins(), 2 * 1000 - 0);
    // Two weeks of 15 gems and the 20 from the fourteenth day make 50. Paying the gems along with
    // Gordon on the first day 7 would make it 70.
    EXPECT_EQ(Gems(), 2 * 15 + 20) << "the first day 7 pays Gordon only";
    // An old save's placeholder date before any collection reads as never collected.
    PreferenceStore old;
    old.SetInt("stringDayReceived", 1);
    old.SetString("stringDayEnd", "-9223372036854775808");
    // The stored count says one day was received, but the date is the smallest 64-bit number. The
    // date decides, so day 1 is offered rather than day 2.
    EXPECT_EQ(DailyGiftRules(old, tiles).OfferedDay(now), 1);
}

TEST_F(RewardsFixture, CommunityRewardsPayOnceAndTheDotFollowsWhatIsLeft) {
    CommunityRules rules(store);
    const std::int64_t now = At("2027-01-05T10:00:00");
    rules.Start(now, std::nullopt);
    using A = CommunityRules::CommunityAction;
    using R = CommunityRules::Claim;
    // The friend count is checked before anything is marked as claimed, so this refusal leaves the
    // same reward open for the call with seven friends below.
    EXPECT_EQ(rules.ClaimFriends(A::Friend_5, 4, wallet), R::NeedMoreFriends);
    EXPECT_EQ(rules.ClaimFriends(A::Friend_1, 7, wallet), R::Paid);
    EXPECT_EQ(rules.ClaimFriends(A::Friend_5, 7, wallet), R::Paid);
    EXPECT_EQ(rules.ClaimFriends(A::Friend_5, 7, wallet), R::AlreadyClaimed);
    // Share is not earned with friends. It gets its own answer and no payment, so it cannot slip
    // past the five-hour wait this way.
    EXPECT_EQ(rules.ClaimFriends(A::Share, 7, wallet), R::NotAFriendReward);
    EXPECT_TRUE(rules.RewardLike(wallet));
    EXPECT_FALSE(rules.RewardLike(wallet));
    EXPECT_TRUE(rules.RewardJoinGroup(wallet));
    EXPECT_EQ(Coins(), 1000 + 5000 + 3000 + 3000);
    EXPECT_TRUE(rules.AnythingWaiting(now, 7)) << "the share is waiting";
    EXPECT_TRUE(rules.RewardShare(now, wallet));
    EXPECT_FALSE(rules.AnythingWaiting(now, 7)) << "7 friends, 1 and 5 claimed, liked, joined, shared";
    // AnythingWaiting takes the friend count with each call, so reaching ten opens an unclaimed
    // reward without any other change.
    EXPECT_TRUE(rules.AnythingWaiting(now, 10)) << "a tenth friend brings the dot back";
    // Exactly five hours after the share counts as ready; the wait includes no extra second.
    EXPECT_TRUE(rules.AnythingWaiting(now + 5 * kHour, 7)) << "and so does the next share";
    // The reward for twenty friends pays although the one for ten was never claimed: each stands
    // alone and needs no order. Its 100 gems join the 10 from the share.
    EXPECT_EQ(rules.ClaimFriends(A::Friend_20, 20, wallet), R::Paid);
    EXPECT_EQ(Gems(), 10 + 100);
}

}  // namespace
}  // namespace sv
