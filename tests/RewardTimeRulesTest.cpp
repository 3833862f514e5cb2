// Every reward that waits, with the clock moved between taking one and coming back: back an
// hour, a day, 400 days; forward a minute, a day, 400 days; into another time zone; across a
// month end and a year end. Each row says whether a reward is due on return, and the test
// takes it as often as the game would let it: once when due, never when not.
#include <algorithm>
#include <functional>

#include "RewardsTestSupport.h"
#include "core/DailyMissionContext.h"
#include "core/DateTimeText.h"
#include "core/PlayerPrefContext.h"
#include "platform/Random.h"
#include "rewards/CommunityRules.h"
#include "rewards/DailyGiftRules.h"
#include "rewards/DailyMissions.h"
#include "rewards/FreeGiftRules.h"
#include "rewards/LuckyWheelRules.h"
#include "rewards/RewardTime.h"
#include "rewards/StarterWindow.h"
#include "shell/HomeScreenManager.h"

namespace sv {
namespace {

using namespace testing_support;

struct Move {
    const char* name;
    const char* taken;      // when the reward was taken (local)
    std::int64_t by;        // how far the clock moves before the player comes back
    std::int64_t offset;    // the local-minus-UTC offset on return, in seconds (taken at 0)
};

const Move kMoves[] = {
    {"back 1 hour", "2027-01-05T10:00:00", -kHour, 0},
    {"back 1 day", "2027-01-05T10:00:00", -kDay, 0},
    {"back 400 days", "2027-01-05T10:00:00", -400 * kDay, 0},
    {"forward 1 minute", "2027-01-05T10:00:00", kMinute, 0},
    {"forward 1 day", "2027-01-05T10:00:00", kDay, 0},
    {"forward 400 days", "2027-01-05T10:00:00", 400 * kDay, 0},
    {"three zones east", "2027-01-05T10:00:00", 0, 3 * 3600},
    {"across a month end", "2027-01-31T23:50:00", 4 * kHour + 10 * kMinute, 0},
    {"across a year end", "2027-12-31T23:50:00", 4 * kHour + 10 * kMinute, 0},
};

class TimeRules : public RewardsFixture {
protected:
};

// A countdown feature: due on return exactly when more than `wait` has really passed.
void ExpectCountdown(TimeRules& t, const Move& m, std::int64_t wait, const std::function<bool(std::int64_t)>& take,
                     const std::function<void(std::int64_t)>& save, const std::function<void(std::int64_t)>& restart) {
    SCOPED_TRACE(m.name);
    const std::int64_t taken = At(m.taken);
    t.clock.SetUtcOffsetSeconds(0);
    restart(taken);
    ASSERT_TRUE(take(taken)) << "the first reward is due at once";
    EXPECT_FALSE(take(taken)) << "and only once";
    save(taken);
    // A zone change shows the same instant with another wall-clock time.
    t.clock.SetUtcOffsetSeconds(m.offset);
    const std::int64_t now = taken + m.by + m.offset * kSecond;
    restart(now);
    const std::int64_t realElapsed = m.by;
    const bool due = realElapsed >= wait;
    EXPECT_EQ(take(now), due) << "due after " << realElapsed / kSecond << " s of a " << wait / kSecond << " s wait";
    EXPECT_FALSE(take(now)) << "a moved clock makes one reward due, never two";
    if (!due) {
        // Nothing is lost either: the wait is over at most its full length later.
        EXPECT_TRUE(take(now + wait + kSecond));
    }
}

TEST_F(TimeRules, FreeSpinWaitsItsTwentyMinutesWhateverTheClockDoes) {
    for (const Move& m : kMoves) {
        store.DeleteAll();
        std::unique_ptr<LuckyWheelRules> rules;
        ExpectCountdown(*this, m, 1200 * kSecond, [&](std::int64_t now) { return rules->UseFreeSpin(now); },
                        [&](std::int64_t now) { rules->Save(now); },
                        [&](std::int64_t now) {
                            rules = std::make_unique<LuckyWheelRules>(store);
                            rules->Start(now, std::nullopt);
                        });
    }
}

TEST_F(TimeRules, VideoSpinWaitsTwoMinutesAfterTheFirstOfTheDay) {
    for (const Move& m : kMoves) {
        store.DeleteAll();
        std::unique_ptr<LuckyWheelRules> rules;
        ExpectCountdown(*this, m, 120 * kSecond, [&](std::int64_t now) { return rules->UseVideoSpin(now); },
                        [&](std::int64_t now) { rules->Save(now); },
                        [&](std::int64_t now) {
                            rules = std::make_unique<LuckyWheelRules>(store);
                            rules->Start(now, std::nullopt);
                        });
    }
}

TEST_F(TimeRules, FreeGiftComesEveryFiveMinutes) {
    for (const Move& m : kMoves) {
        store.DeleteAll();
        std::unique_ptr<FreeGiftRules> rules;
        ExpectCountdown(*this, m, 300 * kSecond,
                        [&](std::int64_t now) { return rules->Collect(now, FreeGiftRules::Draw(10), wallet); },
                        [&](std::int64_t now) { rules->Save(now); },
                        [&](std::int64_t now) {
                            rules = std::make_unique<FreeGiftRules>(store);
                            rules->Start(now, std::nullopt);
                        });
    }
}

TEST_F(TimeRules, ShareWaitsFiveHours) {
    for (const Move& m : kMoves) {
        store.DeleteAll();
        std::unique_ptr<CommunityRules> rules;
        ExpectCountdown(*this, m, 18000 * kSecond, [&](std::int64_t now) { return rules->RewardShare(now, wallet); },
                        [&](std::int64_t now) { rules->Save(now); },
                        [&](std::int64_t now) {
                            rules = std::make_unique<CommunityRules>(store);
                            rules->Start(now, std::nullopt);
                        });
    }
}

TEST_F(TimeRules, AWaitSavedBeforeItsStampKeyExistedUsesTheLeavingTime) {
    // Older saves hold the seconds and the time home was left, not a stamp of their own.
    store.SetFloat("SaveCurrentSecondToFreeSpin", 600.0f);
    const std::int64_t left = At("2027-01-05T10:00:00");
    for (auto [away, due] : {std::pair{599 * kSecond, false}, std::pair{600 * kSecond, true}, std::pair{-kDay, false}}) {
        LuckyWheelRules rules(store);
        rules.Start(left + away, left);
        EXPECT_EQ(rules.FreeSpinReady(left + away), due) << away / kSecond;
    }
    // A seconds value beyond the full wait (a damaged save) waits no longer than the full wait.
    store.SetFloat("SaveCurrentSecondToFreeSpin", 1e9f);
    LuckyWheelRules rules(store);
    rules.Start(left, left);
    EXPECT_LE(rules.FreeSecondsLeft(left), 1200.0);
}

TEST_F(TimeRules, TheWheelDayNeverEndsWhileTheClockIsBeforeItsStart) {
    LuckyWheelRules rules(store);
    std::int64_t now = At("2027-01-05T10:00:00");
    rules.Start(now, std::nullopt);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(rules.UseFreeSpin(now)) << i;
        now += 1200 * kSecond;
    }
    EXPECT_TRUE(rules.FreeSpinsUsedUp());
    EXPECT_FALSE(rules.UseFreeSpin(now + kDay));
    const std::int64_t dayStart = At("2027-01-05T10:00:00");
    for (auto [at, reset] : {std::pair{dayStart - 400 * kDay, false}, std::pair{dayStart - kHour, false},
                             std::pair{dayStart + kDay - kSecond, false}, std::pair{dayStart + kDay, true}}) {
        LuckyWheelRules again(store);
        again.Start(at, at);
        EXPECT_EQ(again.countFreeSpin() == 0, reset) << (at - dayStart) / kSecond;
    }
}

TEST_F(TimeRules, MissionSetMovesOnOnlyOnALaterDateFromTwoOClock) {
    struct Case {
        const char* drawn;
        const char* now;
        bool current;
    } cases[] = {
        {"2027-03-05T23:00:00", "2027-03-06T01:30:00", true},
        {"2027-03-05T23:00:00", "2027-03-06T02:00:00", false},
        {"2027-03-05T10:00:00", "2027-04-05T10:00:00", false},  // the same day of the next month
        {"2027-03-05T10:00:00", "2027-03-05T09:00:00", true},   // back an hour
        {"2027-03-05T10:00:00", "2027-03-04T10:00:00", true},   // back a day
        {"2027-03-05T10:00:00", "2026-01-29T10:00:00", true},   // back 400 days
        {"2027-03-05T10:00:00", "2027-03-05T10:01:00", true},
        {"2027-03-05T10:00:00", "2027-03-06T10:00:00", false},
        {"2027-03-05T10:00:00", "2028-04-08T10:00:00", false},
        {"2027-01-31T23:00:00", "2027-02-01T01:59:59", true},
        {"2027-01-31T23:00:00", "2027-02-01T02:00:00", false},
        {"2027-12-31T23:00:00", "2028-01-01T02:00:00", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyMissions::SetIsCurrent(At(c.drawn), At(c.now)), c.current) << c.drawn << " -> " << c.now;
    }
    EXPECT_FALSE(DailyMissions::SetIsCurrent(std::nullopt, At("2027-03-05T10:00:00")));
}

TEST_F(TimeRules, AClockSetBackKeepsTheSetAndItsDate) {
    DailyMissions missions(store, files, ShippedRecords<DailyMission::DataDailyMission>("DailyMissions.json"));
    Random random(7);
    missions.FirstFrame(At("2027-03-05T10:00:00"), random);
    const std::string drawnAt = store.GetString(DailyMissionContext::stringDayEndDM);
    const auto slots = std::array{missions.slot(0).kind, missions.slot(1).kind, missions.slot(2).kind};
    for (const char* back : {"2027-03-05T09:00:00", "2027-03-04T10:00:00", "2026-01-29T10:00:00"}) {
        missions.DailyMissionStart(At(back), random);
        EXPECT_EQ(store.GetString(DailyMissionContext::stringDayEndDM), drawnAt) << back;
        EXPECT_EQ(missions.slot(0).kind, slots[0]);
        EXPECT_EQ(missions.slot(2).kind, slots[2]);
    }
    missions.DailyMissionStart(At("2027-03-06T02:00:00"), random);
    EXPECT_NE(store.GetString(DailyMissionContext::stringDayEndDM), drawnAt);
}

TEST_F(TimeRules, DailyGiftOffersTheNextDayFromFourOClockOnALaterDate) {
    struct Case {
        const char* collected;
        const char* now;
        int offered;  // with day 1 collected
        std::int64_t offset = 0;
    } cases[] = {
        {"2027-01-05T23:50:00", "2027-01-06T03:59:00", 0},
        {"2027-01-05T23:50:00", "2027-01-06T04:00:00", 2},
        {"2027-01-05T10:00:00", "2027-01-05T09:00:00", 0},  // back an hour
        {"2027-01-05T10:00:00", "2027-01-04T10:00:00", 0},  // back a day
        {"2027-01-05T10:00:00", "2025-12-01T10:00:00", 0},  // back 400 days
        {"2027-01-05T10:00:00", "2027-01-05T10:01:00", 0},
        {"2027-01-05T10:00:00", "2027-01-06T10:00:00", 2},
        {"2027-01-05T10:00:00", "2027-01-07T10:00:00", 1},  // a whole day missed
        {"2027-01-05T10:00:00", "2028-02-09T10:00:00", 1},
        {"2027-01-31T23:50:00", "2027-02-01T04:00:00", 2},
        {"2027-12-31T23:50:00", "2028-01-01T04:00:00", 2},
        // Collected at 23:30 in one zone; two zones east that collection was at 01:30 on the 6th,
        // so the 6th's gift is taken and the next comes on the 7th: a small jump, not a new day.
        {"2027-01-05T23:30:00", "2027-01-06T04:00:00", 0, 2 * 3600},
        {"2027-01-05T23:30:00", "2027-01-07T04:00:00", 2, 2 * 3600},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        clock.SetUtcOffsetSeconds(0);
        DailyGiftRules rules(store, {});
        ASSERT_EQ(rules.OfferedDay(At(c.collected)), 1);
        ASSERT_EQ(rules.Collect(At(c.collected), wallet), 1);
        clock.SetUtcOffsetSeconds(c.offset);
        EXPECT_EQ(rules.OfferedDay(At(c.now)), c.offered) << c.collected << " -> " << c.now;
        EXPECT_EQ(rules.Collect(At(c.now), wallet), c.offered);
        EXPECT_EQ(rules.Collect(At(c.now), wallet), 0) << "one gift a day";
    }
}

TEST_F(TimeRules, StarterWindowsRestADayAndNeverShowMoreThanTheirLength) {
    const StarterWindow pack = StarterWindow::Pack();
    const std::int64_t start = At("2027-01-05T10:00:00");
    const auto first = pack.SetTime(store, start);
    ASSERT_EQ(first.state, StarterWindow::State::Open);
    EXPECT_DOUBLE_EQ(first.secondsLeft, 7 * 86400.0);
    const std::int64_t end = start + 7 * kDay;
    struct Case {
        std::int64_t at;
        StarterWindow::State state;
        bool renewed;
    } cases[] = {
        {start - kHour, StarterWindow::State::Open, false},
        {start - 400 * kDay, StarterWindow::State::Open, false},
        {start + kMinute, StarterWindow::State::Open, false},
        {end - kSecond, StarterWindow::State::Open, false},
        {end + 3 * kHour, StarterWindow::State::Resting, false},
        {end + 25 * kHour, StarterWindow::State::Open, true},
    };
    for (const Case& c : cases) {
        PreferenceStore copy;
        copy.SetInt("stringloadScene", 1);
        copy.SetString("stringendDateStarter", DateTimeText::Encode(end));
        const auto a = pack.SetTime(copy, c.at);
        EXPECT_EQ(a.state, c.state) << (c.at - start) / kHour << " h";
        EXPECT_EQ(a.renewed, c.renewed);
        EXPECT_LE(a.secondsLeft, 7 * 86400.0);
    }
    store.SetInt("StarterCoinPack", 1);
    EXPECT_EQ(pack.SetTime(store, start).state, StarterWindow::State::Bought);
    EXPECT_EQ(StarterWindow::Offer().SetTime(store, start).secondsLeft, 30 * 86400.0);
}

// The home screen's two bought periods under the same moves: the daily coin chest pays once a
// full day after its last claim (a clock set back waits for the claim's own time again, never
// pays early), and double coins never show more than their seven days.
TEST_F(TimeRules, TheDailyChestAndDoubleCoinsFollowTheSameRules) {
    using K = PlayerPrefContext;
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.name);
        store.DeleteAll();
        const std::int64_t taken = At(m.taken);
        clock.SetUtcOffsetSeconds(0);
        clock.StartAt(taken);
        store.SetInt(K::DAILY_COINS_CHEST, 1);
        ASSERT_TRUE(HomeScreenManager::DailyCoinsDue()) << "never claimed: due at once";
        DateTimeText::WriteKey(K::SAVE_TIME_CLAIM_DAILY_COIN, taken);
        DateTimeText::WriteKey(K::SAVE_DAY_BUY_X2_COIN, taken);
        EXPECT_FALSE(HomeScreenManager::DailyCoinsDue());

        clock.SetUtcOffsetSeconds(m.offset);
        // A stored stamp is an instant: in another zone it reads as that zone's wall time.
        const std::int64_t stamp = taken + m.offset * kSecond;
        clock.StartAt(stamp + m.by);
        EXPECT_EQ(HomeScreenManager::DailyCoinsDue(), m.by >= kDay);
        const double days = static_cast<double>(m.by) / static_cast<double>(kDay);
        EXPECT_NEAR(HomeScreenManager::DaysLeft(K::SAVE_DAY_BUY_X2_COIN, 7.0f), std::clamp(7.0 - days, 0.0, 7.0), 1e-4);
        EXPECT_EQ(DateTimeText::ReadKey(K::SAVE_TIME_CLAIM_DAILY_COIN), stamp) << "a look changes no stamp";
    }
}

TEST(RewardClockTexts, ReadAsTheHomeScreenShowsThem) {
    EXPECT_EQ(RewardTime::MinutesClock(605), "10:05");
    EXPECT_EQ(RewardTime::MinutesClock(59), "0:59");
    EXPECT_EQ(RewardTime::MinutesClock(59.9), "0:59");
    EXPECT_EQ(RewardTime::MinutesClock(-3), "0:00");
    EXPECT_EQ(RewardTime::HoursClock(3 * 3600 + 2 * 60 + 5), "3:02:05");
    EXPECT_EQ(RewardTime::DaysClock(2 * 86400 + 5 * 3600 + 7 * 60), "2d 05h 07m");
}

}  // namespace
}  // namespace sv
