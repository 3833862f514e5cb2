// Text resources (lookup, listing, refusing paths that leave the folder) and the local clock
// (ISO text, calendar arithmetic, advancing only when told).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace sv {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

// Builds a small resource tree in a temporary folder for each test, with a file just outside the
// tree that lookups must not reach. The tests then ask one Resources object for paths in it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is static and outlasts the fixture, so TearDown turns it back on for the
        // tests that follow.
        Log::SetStderrEnabled(false);
        WriteBytes(root + "/Data/guns.json", "guns json");
        WriteBytes(root + "/Data/guns.txt", "guns txt");
        WriteBytes(root + "/Data/notes.txt", "notes txt");
        WriteBytes(root + "/Data/README", "exact");
        // This creates a folder called players next to players.json, so looking up Data/players
        // must pass over the folder and go on to the .json file.
        WriteBytes(root + "/Data/players/inside.json", "a folder named like a resource");
        WriteBytes(root + "/Data/players.json", "players json");
        WriteBytes(root + "/Templates/b.json", "b");
        WriteBytes(root + "/Templates/a.json", "a");
        WriteBytes(root + "/Templates/c.txt", "c");
        // Sits one level above the root, so "../secret" would find a real file if the path were
        // not refused.
        WriteBytes(folder / "secret.json", "outside the resources");
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    TempFolder folder;
    // Member order matters: the root is built from the folder, and the Resources object below from
    // the root.
    std::string root = folder / "Resources";
    Resources resources{root};
};

TEST_F(ResourcesTest, APathFindsTheExactFileThenJsonThenTxt) {
    const struct {
        const char* path;
        const char* text;  // nullptr: absent
    } cases[] = {
        {"Data/guns", "guns json"},          {"Data/guns.txt", "guns txt"}, {"Data/notes", "notes txt"},
        {"Data/README", "exact"},            {"Data/players", "players json"},
        {"Data/missing", nullptr},           {"Data", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto text = resources.ReadText(c.path);
        // Also guards the dereference below: past this line, a row with expected text has a value
        // to read.
        ASSERT_EQ(text.has_value(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(*text, c.text);
        }
        // Exists has to agree with ReadText on each row, including the folder "Data", which counts
        // as absent.
        EXPECT_EQ(resources.Exists(c.path), c.text != nullptr);
    }
}

TEST_F(ResourcesTest, APathThatLeavesTheFolderIsRefused) {
    const std::string absolute = folder / "secret.json";
    // The paths climb out directly, climb out after first going down, or start at the file
    // system's root. "Data/.." leads only to the resource folder itself and is refused too.
    for (const std::string& path : {std::string("../secret"), std::string("Data/../../secret"),
                                    std::string("/etc/passwd"), absolute, std::string("Data/..")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(resources.ReadText(path).has_value());
        EXPECT_EQ(resources.Resolve(path), "");
    }
    EXPECT_TRUE(resources.List("..").empty());
    EXPECT_TRUE(resources.ReadText("Data/guns").has_value()) << "refusals leave ordinary paths alone";
}

TEST_F(ResourcesTest, ListingGivesSortedResourcePathsOfOneExtension) {
    // The files were written as b, then a, so the order comes from sorting. The extension defaults
    // to .json, which leaves out c.txt, and is cut from the results so that they can be used as
    // resource paths.
    EXPECT_EQ(resources.List("Templates"), (std::vector<std::string>{"Templates/a", "Templates/b"}));
    // A trailing slash on the folder must not show up doubled in the results.
    EXPECT_EQ(resources.List("Templates/", ".txt"), std::vector<std::string>{"Templates/c"});
    EXPECT_TRUE(resources.List("Nothing").empty());
}

TEST_F(ResourcesTest, TheFolderIsTheExplicitOneElseBesideTheProgram) {
    // An explicit folder is returned as given, whatever the program's path.
    EXPECT_EQ(Resources::Locate("/some/where", folder / "bin/stormvale"), "/some/where");
    EXPECT_EQ(Resources::Locate("", folder / "stormvale"), root);
}

TEST(ClockTest, IsoTextParsesToTicksAndFormatsBack) {
    const struct {
        const char* text;
        // Ticks count from the start of year 1 at ten million a second, so a fraction of .25 adds
        // 2'500'000. Digits past the seventh are cut, not rounded: .123456789 adds 1'234'567.
        std::int64_t ticks;
        // Set where formatting changes the text: a space between date and time becomes T, and
        // digits finer than a tick are gone.
        const char* formatted;  // nullptr: the same text
    } cases[] = {
        {"0001-01-01T00:00:00", 0, nullptr},
        {"2027-01-05T10:00:00", 639'347'400'000'000'000, nullptr},
        {"2027-01-05 10:00:00", 639'347'400'000'000'000, "2027-01-05T10:00:00"},
        {"2024-02-29T23:59:59.25", Clock::FromCalendar(2024, 2, 29, 23, 59, 59) + 2'500'000, nullptr},
        {"2024-02-29T23:59:59.123456789", Clock::FromCalendar(2024, 2, 29, 23, 59, 59) + 1'234'567,
         "2024-02-29T23:59:59.1234567"},
        {"9999-12-31T23:59:59.9999999", Clock::kMaxTicks, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Clock::ParseIso(c.text), c.ticks);
        EXPECT_EQ(Clock::FormatIso(c.ticks), c.formatted ? c.formatted : c.text);
        EXPECT_EQ(Clock::ParseIso(Clock::FormatIso(c.ticks)), c.ticks);
    }
}

TEST(ClockTest, IsoTextWithABadFieldIsRejected) {
    // Besides values out of range, this covers the shape of the text: fixed field widths, a
    // required time with seconds, digits after the point, and nothing before or after. 1900 was
    // not a leap year, so its 29 February is refused.
    for (const char* text : {"2027-13-01T00:00:00", "2027-00-10T00:00:00", "2027-02-29T00:00:00",
                             "1900-02-29T00:00:00", "2027-04-31T00:00:00", "2027-01-00T00:00:00",
                             "2027-01-05T24:00:00", "2027-01-05T10:60:00", "2027-01-05T10:00:60",
                             "0000-01-01T00:00:00", "2027-1-05T10:00:00", "2027-01-05", "2027-01-05T10:00",
                             "2027-01-05T10:00:00Z", "2027-01-05T10:00:00.", " 2027-01-05T10:00:00",
                             "2027-01-05X10:00:00", "+027-01-05T10:00:00", ""}) {
        EXPECT_EQ(Clock::ParseIso(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ClockTest, BreakdownGivesCalendarFieldsAndWeekday) {
    const struct {
        std::int64_t ticks;
        // The last two values are milliseconds and weekday, with Monday as 1. Milliseconds are
        // cut: 1'239'999 ticks are 123.9999 ms and give 123.
        LocalDateTime expected;
    } cases[] = {
        {0, {1, 1, 1, 0, 0, 0, 0, 1}},  // a Monday
        {Clock::FromCalendar(2027, 1, 5, 10, 0, 0), {2027, 1, 5, 10, 0, 0, 0, 2}},
        {Clock::FromCalendar(2024, 2, 29, 13, 14, 15) + 1'239'999, {2024, 2, 29, 13, 14, 15, 123, 4}},
        {Clock::FromCalendar(1900, 3, 1, 0, 0, 0), {1900, 3, 1, 0, 0, 0, 0, 4}},
        {Clock::FromCalendar(2000, 3, 1, 0, 0, 0), {2000, 3, 1, 0, 0, 0, 0, 3}},
        {Clock::kMaxTicks, {9999, 12, 31, 23, 59, 59, 999, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(Clock::Breakdown(c.ticks), c.expected) << c.ticks;
}

TEST(ClockTest, CalendarArithmeticKnowsLeapYears) {
    const std::int64_t day = Clock::kTicksPerDay;
    EXPECT_EQ(Clock::FromCalendar(1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(Clock::FromCalendar(1, 1, 2, 0, 0, 1), day + Clock::kTicksPerSecond);
    // Two days, because 29 February lies between the dates; the same span in 2023 is one day.
    EXPECT_EQ(Clock::FromCalendar(2024, 3, 1, 0, 0, 0) - Clock::FromCalendar(2024, 2, 28, 0, 0, 0), 2 * day);
    EXPECT_EQ(Clock::FromCalendar(2023, 3, 1, 0, 0, 0) - Clock::FromCalendar(2023, 2, 28, 0, 0, 0), day);
    // 2000 is divisible by 400 and has 366 days; 1900 is divisible by 100 only and has 365.
    EXPECT_EQ(Clock::FromCalendar(2001, 1, 1, 0, 0, 0) - Clock::FromCalendar(2000, 1, 1, 0, 0, 0), 366 * day);
    EXPECT_EQ(Clock::FromCalendar(1901, 1, 1, 0, 0, 0) - Clock::FromCalendar(1900, 1, 1, 0, 0, 0), 365 * day);
    // Months past the year's end carry into the next year.
    EXPECT_EQ(Clock::FromCalendar(2026, 13, 5, 10, 0, 0), Clock::FromCalendar(2027, 1, 5, 10, 0, 0));
    // Carrying works backwards too: month 0 of 2027 is December 2026.
    EXPECT_EQ(Clock::FromCalendar(2027, 0, 5, 10, 0, 0), Clock::FromCalendar(2026, 12, 5, 10, 0, 0));
    EXPECT_EQ(Clock::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(Clock::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(Clock::DaysInMonth(2000, 2), 29);
}

TEST(ClockTest, TheClockMovesOnlyWhenAdvanced) {
    Clock clock;
    const std::int64_t start = Clock::FromCalendar(2027, 1, 5, 23, 59, 0);
    clock.StartAt(start);
    // Set after the start on purpose of the check below: the offset must leave local time alone
    // and move only UTC.
    clock.SetUtcOffsetSeconds(3600);
    EXPECT_EQ(clock.NowLocalTicks(), start);
    // A frame is about 166'666.67 ticks. Cutting each frame to whole ticks would lose 2400 of them
    // over the minute, and the exact comparison below would fail.
    for (int frame = 0; frame < 3600; ++frame) clock.Advance(1.0 / 60.0);  // one minute of frames
    // Negative, NaN and infinite steps must leave the clock where it is.
    for (double ignored : {-5.0, std::nan(""), std::numeric_limits<double>::infinity()}) clock.Advance(ignored);
    EXPECT_EQ(clock.NowLocalTicks(), start + 60 * Clock::kTicksPerSecond);
    EXPECT_EQ(clock.NowUtcTicks(), clock.NowLocalTicks() - 3600 * Clock::kTicksPerSecond);
    // One minute after 23:59 on the 5th is midnight on the 6th, a Wednesday.
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2027, 1, 6, 0, 0, 0, 0, 3}));

    clock.StartAt(start);  // a new start forgets the time advanced so far
    EXPECT_EQ(clock.NowLocalTicks(), start);
}

TEST(ClockTest, TheActiveClockIsTheAppsOrElseAProcessClock) {
    // With no clock set, Active gives the same process-wide object on repeated calls. The test
    // needs that state at its start, or the last check would compare against another clock.
    Clock& process = Clock::Active();
    EXPECT_EQ(&Clock::Active(), &process);
    Clock mine;
    Clock::SetActive(&mine);
    EXPECT_EQ(&Clock::Active(), &mine);
    // Must come before mine goes out of scope, since SetActive was given its address.
    Clock::SetActive(nullptr);
    EXPECT_EQ(&Clock::Active(), &process);
}

}  // namespace
}  // namespace sv
