// The program end to end, in-process: command line, headless runs, scripts, saves across runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/AutomationDriver.h"
#include "platform/DataFolderLock.h"
#include "platform/InputReplay.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder and drives the program through Run, which calls App::Run
// inside the test process with a made-up command line and keeps the exit code, stdout and stderr
// for the test to examine. Scripts written into the folder by Write press buttons, hold controls
// and check conditions while the program runs. Runs within one test share a data folder unless
// they name another, so what one run saves the next one finds. TearDown deletes the folder, so
// nothing passes from one test to another.
class AppTest : public ::testing::Test {
protected:
    // mkdtemp rewrites the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal. The log's stderr switch is global to the process, which is why
    // TearDown turns it back on.
    void SetUp() override {
        char pattern[] = "/tmp/stormvale-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // Runs the program once with the fixture's own flags first and the test's after them. A test
    // that passes --resources or --data-dir again therefore relies on the later value winning. The
    // results stay in lastStdout and lastStderr only until the next call, so copy what must
    // outlive it.
    int Run(std::vector<std::string> args) {
        std::vector<std::string> all = {"stormvale", "--headless", "--resources", STORMVALE_RESOURCES,
                                        "--data-dir", dir + "/data"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings held by all, so that vector must not grow or change
        // once this loop has begun.
        for (auto& a : all) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // A wall that moves a quarter second between two looks, however fast the machine is.
        double wall = 100.0;
        // Each call of the clock returns a value 0.25 higher than the last: 100.25, then 100.5.
        // Elapsed wall time thus depends only on how often the program looks, and a test can
        // expect an exact figure.
        int code = App::Run(static_cast<int>(argv.size()), argv.data(), StormvaleGame(),
                            [&wall] { return wall += 0.25; });
        lastStdout = testing::internal::GetCapturedStdout();
        lastStderr = testing::internal::GetCapturedStderr();
        return code;
    }
    // Takes the 16 characters after the key; 14 is the length of the searched text with its quotes
    // and colon. A missing key gives an empty string, and two empty strings compare equal, so the
    // tests of repeated and replayed runs also check that the hash is not empty.
    std::string Hash() const {
        auto at = lastStdout.find("\"state_hash\":\"");
        return at == std::string::npos ? "" : lastStdout.substr(at + 14, 16);
    }

    std::string dir;
    std::string lastStdout;
    std::string lastStderr;
};

// The data folder starts out empty, so the first press must store 1. The second run has to show
// that 1 before it presses anything, which proves the value was loaded, and its own press then
// makes 2.
TEST_F(AppTest, APressedButtonIsStillCountedInTheNextRun) {
    std::string press = Write("press.json", R"({"steps": [{"press": "AddOne"},
        {"expect": {"pref": "EngineCheckCount", "equals": 1}}, {"quit": 0}]})");
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", press}), 0);
    EXPECT_NE(lastStdout.find("\"scene\":\"EngineCheck\""), std::string::npos) << lastStdout;

    std::string check = Write("check.json", R"({"steps": [{"expect": {"text": "CountText", "equals": "1"}},
        {"press": "AddOne"}, {"expect": {"pref": "EngineCheckCount", "equals": 2}}, {"quit": 0}]})");
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", check}), 0);
}

TEST_F(AppTest, IdenticalRunsGiveTheSameStateHash) {
    // There is no quit step: the run ends by itself once the last step is done, and still exits
    // with 0.
    std::string script = Write("s.json", R"({"steps": [{"wait": 1.5}, {"press": "AddOne"}, {"wait": 0.25}]})");
    ASSERT_EQ(Run({"--scene", "EngineCheck", "--script", script, "--seed", "7"}), 0);
    std::string first = Hash();
    // Same scene, script and seed, but the data folder is the one the first run left behind, not a
    // fresh one.
    ASSERT_EQ(Run({"--scene", "EngineCheck", "--script", script, "--seed", "7"}), 0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Hash(), first);
}

// Two processes are needed here, because the lock must be held by someone else while Run tries to
// take it. The pipes put the steps in order: the child locks, saves 500 coins and reports; the
// parent makes its refused attempt and gives the cue; the child then saves on to 1000 and exits.
TEST_F(AppTest, ASecondCopyOnTheSameDataFolderSaysSoAndLeavesTheFirstItsCoins) {
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    // The child leaves by _exit on each path. That skips destructors and the rest of the test
    // program, so it neither goes on running tests nor deletes the folder in TearDown. It also
    // means that the coins must have reached the disk by the time SetInt returns, since no
    // destructor will write them. Status 10 means the lock was not obtained, 11 that a pipe
    // failed.
    if (first == 0) {
        // The first copy, as the program starts it: the folder's lock, then the save.
        DataFolderLock lock;
        std::string why;
        if (!lock.Acquire(dir + "/data", why)) _exit(10);
        PreferenceStore store(dir + "/data");
        char byte = 0;
        for (int coin = 1; coin <= 50; ++coin) store.SetInt("TotalCoin", coin * 10);
        // The byte is sent only after the lock is held and the first 50 values are stored, and the
        // child then blocks. The parent's attempt therefore falls in the middle of the child's
        // saving, with writes both before and after it.
        if (write(toParent[1], "1", 1) != 1 || read(toChild[0], &byte, 1) != 1) _exit(11);
        for (int coin = 51; coin <= 100; ++coin) store.SetInt("TotalCoin", coin * 10);
        _exit(0);
    }
    // Only the first copy writes here: if it dies early the read ends instead of waiting for ever.
    close(toParent[1]);
    close(toChild[0]);
    char byte = 0;
    // Blocks until the child has the lock. Without this wait Run could get to the folder first,
    // and the child would be the one refused.
    ASSERT_EQ(read(toParent[0], &byte, 1), 1);
    // If the refused copy got as far as running this script, it would overwrite the coins with 1,
    // which the later checks on the total are there to catch.
    const std::string grant = Write("grant.json", R"({"steps": [{"set_pref": {"key": "TotalCoin", "int": 1}}, {"quit": 0}]})");
    const int refused = Run({"--scene", "EngineCheck", "--script", grant});
    // Told before anything else can fail, so the first copy is never left waiting for its cue.
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    EXPECT_EQ(refused, 2);
    const std::string said = lastStderr;
    EXPECT_NE(said.find("another copy of Stormvale is already using the data folder"), std::string::npos) << said;
    // One newline means one line of output: the refusal stands alone, with no further errors after
    // it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {toChild[1], toParent[0]}) close(fd);

    // The child's last value is 100 * 10 = 1000. Any other number means that a write was lost or
    // that the second copy's grant got through.
    EXPECT_EQ(PreferenceStore(dir + "/data").GetInt("TotalCoin"), 1000) << "the first copy keeps every coin";
    // Once the first copy has gone, the folder is free again.
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", grant}), 0);
}

// Fixes the three exit statuses that callers can rely on: 0 for a run that went through, 1 for a
// script that started but whose step failed, and 2 for a run refused because its flags, scene or
// script cannot be used. A script with an unknown step is therefore 2, while one pressing a button
// that does not exist is 1.
TEST_F(AppTest, ExitStatusTellsWhatWentWrong) {
    std::string failing = Write("fail.json", R"({"steps": [{"expect": {"scene": "Home"}}]})");
    std::string missingButton = Write("missing.json", R"({"steps": [{"press": "NoSuchButton"}]})");
    std::string badStep = Write("bad.json", R"({"steps": [{"jump_to": 3}]})");
    // Checks that the stock flags arrive in the saved values: --grenades 5, --potions 0 and
    // --rounds 7 must read back as 5, 0 and 7. The zero matters because it is a valid amount,
    // while -1 is refused in the table below.
    std::string stocked = Write("stocked.json", R"({"steps": [{"expect": {"all": [
        {"pref": "TotalGrenade", "equals": 5}, {"pref": "TotalHP", "equals": 0},
        {"pref": "CurrentAmmorGunF", "equals": 7}]}}, {"quit": 0}]})");
    struct Case {
        std::vector<std::string> args;
        int expected;
    };
    const Case cases[] = {
        {{"--scene", "EngineCheck", "--script", failing}, 1},
        {{"--scene", "EngineCheck", "--script", missingButton}, 1},
        {{"--scene", "EngineCheck", "--script", badStep}, 2},
        {{"--scene", "EngineCheck", "--script", dir + "/nope.json"}, 2},
        {{"--scene", "NoSuchScene", "--max-seconds", "1"}, 2},
        {{"--seed", "many"}, 2},
        {{"--now", "2027-13-05T10:00:00"}, 2},
        {{"--bogus"}, 2},
        {{"--level", "16"}, 2},
        {{"--level", "1", "--character", "4"}, 2},
        {{"--mode", "2"}, 2},
        {{"--grenades", "lots"}, 2},
        {{"--potions", "-1"}, 2},
        {{"--scene", "EngineCheck", "--grenades", "5", "--potions", "0", "--rounds", "7", "--script", stocked}, 0},
        {{"--scene", "EngineCheck", "--max-seconds", "0.5"}, 0},
    };
    for (const Case& c : cases) {
        std::string joined;
        // The flags are joined only to label a failure, as the cases carry no names of their own.
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(Run(c.args), c.expected) << joined;
    }
}

TEST_F(AppTest, ARecordedRunReplaysToTheSameStateAndAnEditedOneIsRefused) {
    // Touches (the press), held scripted controls and their release all ride in the recording.
    std::string script = Write("play.json", R"({"steps": [{"wait": 0.3}, {"input": {"move": [1, 0]}, "seconds": 1.5},
        {"input": {"move": [1, 0], "jump": true}, "seconds": 0.4}, {"input": {"fire": [0.6, 0.8]}, "seconds": 0.7},
        {"wait": 0.5}, {"quit": 0}]})");
    const std::string replay = dir + "/run.replay";
    ASSERT_EQ(Run({"--scene", "Sandbox", "--script", script, "--seed", "5", "--record", replay}), 0);
    const std::string recorded = Hash();
    ASSERT_FALSE(recorded.empty());

    // The replay gets a data folder nobody has used, so the matching hash has to come from the
    // recording and not from saves that the recorded run left behind.
    EXPECT_EQ(Run({"--replay", replay, "--data-dir", dir + "/replay-data"}), 0) << lastStdout;
    EXPECT_EQ(Hash(), recorded);

    std::ifstream in(replay);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The recording is plain text, so one digit can be changed without altering its length: six
    // characters replace six. Nothing else is touched, and in particular the seal is not renewed,
    // so the file no longer matches its own contents and is refused with 2.
    const auto seedAt = text.find("seed 5");
    ASSERT_NE(seedAt, std::string::npos);
    std::string edited = text;
    edited.replace(seedAt, 6, "seed 6");
    EXPECT_EQ(Run({"--replay", Write("edited.replay", edited), "--data-dir", dir + "/edited-data"}), 2);
    // A replay may be combined with --data-dir, as above, but not with --scene, because the
    // recording already settles what is played.
    EXPECT_EQ(Run({"--replay", replay, "--scene", "Sandbox"}), 2) << "the file, not the command line, starts a replay";
}

// Holds play apart from the view: the sizes include wide windows and a square one, which show
// different amounts of picture, yet the same script must leave the same state hash. If game logic
// came to depend on the window, recordings would stop matching between machines.
TEST_F(AppTest, TheWindowsSizeChangesThePictureButNotThePlay) {
    std::string script = Write("walk.json", R"({"steps": [{"input": {"move": [1, 0]}, "seconds": 2.5},
        {"input": {"fire": true}, "seconds": 1.0}, {"quit": 0}]})");
    std::vector<std::string> hashes;
    for (const char* size : {"1280x720", "1920x1080", "1000x1000", "1366x768"}) {
        ASSERT_EQ(Run({"--scene", "Sandbox", "--script", script, "--window", size}), 0) << size;
        hashes.push_back(Hash());
    }
    for (const std::string& h : hashes) EXPECT_EQ(h, hashes.front());
    // A size outside the limits is refused outright and not clamped to the nearest one allowed.
    EXPECT_EQ(Run({"--window", "12x9000"}), 2);
}

TEST_F(AppTest, ScreenshotsOfTheSameRunAreByteIdentical) {
    std::string script = Write("shot.json", R"({"steps": [{"wait": 0.5}]})");
    ASSERT_EQ(Run({"--scene", "EngineCheck", "--script", script, "--screenshot", dir + "/a.png"}), 0);
    ASSERT_EQ(Run({"--scene", "EngineCheck", "--script", script, "--screenshot", dir + "/b.png"}), 0);
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string a = read(dir + "/a.png");
    // A file that could not be opened reads as an empty string, and two of those would be equal.
    // The size check makes sure that there is a real picture to compare.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, read(dir + "/b.png"));
}

// The refused values sit just past a limit or would look valid after a careless conversion.
// 4294967616 is 2^32 + 320, so cut to 32 bits it would become 320, an accepted width.
// 18446744073709551616 is 2^64, one more than the largest seed, which is accepted further down.
// Scene 24 passes and 25 does not, and a width of 320 passes while 319 does not.
TEST_F(AppTest, EveryNumberOnTheCommandLineIsRangeChecked) {
    struct Case {
        std::vector<std::string> args;
        const char* mustMention;  // nothing: the run is accepted
    };
    const Case cases[] = {
        {{"--scene", "2147483648"}, "--scene needs a build index from 0 to"},
        {{"--scene", "99999999999999999999999"}, "--scene needs a build index"},
        {{"--scene", "25"}, "--scene needs a build index"},
        {{"--scene", ""}, "--scene needs"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", " 5"}, "--seed needs a whole number"},
        {{"--max-seconds", "1e999"}, "--max-seconds needs"},
        {{"--max-seconds", "nan"}, "--max-seconds needs"},
        {{"--max-seconds", "40000000"}, "--max-seconds needs"},
        {{"--window", "4294967616x720"}, "--window needs a size"},
        {{"--window", "1280x720x3"}, "--window needs a size"},
        {{"--window", "319x180"}, "--window needs a size"},
        {{"--level", "99999999999999999999"}, "--level needs a whole number from 0 to 15"},
        {{"--gems", "1000000"}, "--gems needs a whole number"},
        {{"--data-dir", ""}, "--data-dir needs a path"},
        {{"--resources", ""}, "--resources needs a path"},
        // A level missing from the build: see AMissingLevelFileIsRefusedAndItsNeighboursStillStart.
        // The boundaries that are accepted.
        {{"--scene", "24", "--max-seconds", "0"}, nullptr},
        {{"--seed", "18446744073709551615", "--scene", "EngineCheck", "--max-seconds", "0"}, nullptr},
        {{"--window", "320x180", "--scene", "EngineCheck", "--max-seconds", "0"}, nullptr},
        {{"--level", "1", "--max-seconds", "0"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Each argument is quoted in the label so that an empty one, or one with a leading space,
        // can be seen in a failure.
        for (const auto& a : c.args) joined += "\"" + a + "\" ";
        const int code = Run(c.args);
        if (c.mustMention) {
            EXPECT_EQ(code, 2) << joined;
            // The status is 2 for many different mistakes, so the message must also name the flag
            // at fault. Otherwise a case could pass because something else was refused.
            EXPECT_NE(lastStderr.find(c.mustMention), std::string::npos) << joined << "-> " << lastStderr;
            EXPECT_EQ(lastStderr.find("terminate"), std::string::npos) << joined;
        } else {
            EXPECT_EQ(code, 0) << joined << "-> " << lastStderr;
        }
    }
}

// Every shipped level has its file, so the refusal is shown on a copy of the resources with one
// level's file taken away: that level alone is refused, before the loading screen would wait.
TEST_F(AppTest, AMissingLevelFileIsRefusedAndItsNeighboursStillStart) {
    const fs::path copy = fs::path(dir) / "Resources";
    fs::copy(STORMVALE_RESOURCES, copy, fs::copy_options::recursive);
    // fs::remove returns false when there was nothing to remove. If the level file is renamed, the
    // test stops here instead of trying levels in a copy that is still whole.
    ASSERT_TRUE(fs::remove(copy / "Levels/level7.tmj"));
    for (const char* level : {"6", "7", "8"}) {
        SCOPED_TRACE(level);
        // The limit of 0 seconds is enough, because the test asks only whether the level is
        // accepted at the start and not how it plays.
        const int code = Run({"--resources", copy.string(), "--level", level, "--max-seconds", "0"});
        if (std::string(level) == "7") {
            EXPECT_EQ(code, 2);
            EXPECT_NE(lastStderr.find("--level 7: Level 7 is not in this build"), std::string::npos) << lastStderr;
        } else {
            EXPECT_EQ(code, 0) << lastStderr;
        }
    }
}

// The time limit of 2 s comes long before the step's own timeout of 100 s, so the limit has to
// report the step that was still waiting. Steps count from 1, which makes the until step 2. It and
// the quit after it never finished, hence 2 steps left.
TEST_F(AppTest, AScriptCutShortByTheTimeLimitFailsNamingItsStep) {
    const std::string stalled = Write("stalled.json", R"({"steps": [{"wait": 0.5},
        {"until": {"scene": "Nowhere"}, "timeout": 100}, {"quit": 0}]})");
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", stalled, "--max-seconds", "2"}), 1);
    EXPECT_NE(lastStderr.find("script step 2 (until): still waiting when the time limit of 2 s ended the run"),
              std::string::npos) << lastStderr;
    EXPECT_NE(lastStdout.find("\"script_steps_left\":2"), std::string::npos) << lastStdout;

    // One that ends in time passes, and says it ran to its end.
    const std::string done = Write("done.json", R"({"steps": [{"wait": 1.9}]})");
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", done, "--max-seconds", "2"}), 0) << lastStderr;
    EXPECT_NE(lastStdout.find("\"script_steps_left\":0"), std::string::npos) << lastStdout;
}

// Game time is simulated and reaches its 3 s however little wall time passes. The made-up clock in
// Run was read twice, so real time is 100.5 - 100.25 = 0.25.
TEST_F(AppTest, TheExitLineCountsWallSecondsNotGameSeconds) {
    ASSERT_EQ(Run({"--scene", "EngineCheck", "--max-seconds", "3"}), 0);
    EXPECT_NE(lastStdout.find("\"game_seconds\":3.000"), std::string::npos) << lastStdout;
    EXPECT_NE(lastStdout.find("\"real_seconds\":0.250"), std::string::npos) << "one look at the wall before, one after";
}

// On Linux /dev/full opens normally but fails each write as if the disk were full. The error
// therefore shows only if the result of writing is checked, not merely that of opening. The same
// failure gives 1 as a script step and 2 as the --screenshot flag.
TEST_F(AppTest, AScreenshotThatCannotBeWrittenFailsItsStep) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string shot = Write("full.json", R"({"steps": [{"screenshot": "/dev/full"}, {"quit": 0}]})");
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", shot}), 1);
    EXPECT_NE(lastStderr.find("script step 1 (screenshot): cannot write /dev/full"), std::string::npos) << lastStderr;
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--max-seconds", "0.1", "--screenshot", "/dev/full"}), 2);
}

// Goes one step further than an edited file with a stale seal: here the seal is right, so the
// flags inside must be checked on their own account, just as those on the command line are.
TEST_F(AppTest, AResealedReplayWithAFlagThisBuildDoesNotTakeIsRefused) {
    const std::string script = Write("short.json", R"({"steps": [{"wait": 0.2}, {"quit": 0}]})");
    const std::string recorded = dir + "/run.replay";
    ASSERT_EQ(Run({"--scene", "Sandbox", "--script", script, "--record", recorded}), 0);
    std::string error;
    auto replay = InputReplay::Load(recorded, error);
    ASSERT_TRUE(replay) << error;
    struct Case {
        const char* flag;
        const char* value;
    };
    for (const Case c : {Case{"--bogus", "1"}, Case{"--autoplay", "yes"}}) {
        // Each case edits a fresh copy. With a shared one, the second case would still carry
        // --bogus, and the message could name that instead of the flag under test.
        InputReplay edited = *replay;
        edited.flags[c.flag] = c.value;
        const std::string path = Write("edited.replay", edited.ToText());  // sealed afresh
        EXPECT_EQ(Run({"--replay", path}), 2) << c.flag;
        EXPECT_NE(lastStderr.find(std::string("the flag ") + c.flag), std::string::npos) << lastStderr;
    }
}

// Shipped Resources are part of the program: a damaged copy is refused before anything starts,
// with a line naming the file, the record and the field.
TEST_F(AppTest, ADamagedInstallIsRefusedNamingWhatIsDamaged) {
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Fails when the text is not found, so a change in the shipped data cannot quietly turn a
    // damaged case into an undamaged one. The ASSERT leaves only this lambda and not the test, so
    // the loop below has to look for the failure itself.
    auto replaceFirst = [&read](const fs::path& p, const std::string& from, const std::string& to) {
        std::string text = read(p);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << p;
        text.replace(at, from.size(), to);
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* mustMention;  // nothing: the copy is sound
    };
    // Most damage keeps the JSON readable so that the check of the field is reached, not just the
    // parser. Putting a minus after the Health key negates whatever number follows. For the gun, a
    // 0.0 goes in and the old number moves under the key Old, which leaves the record well formed.
    // The first case damages nothing and proves that a plain copy starts.
    const Case cases[] = {
        {"an undamaged copy", [](const fs::path&) {}, nullptr},
        {"a pooled template removed", [](const fs::path& r) { fs::remove(r / "Templates/Bullet M.json"); },
         "Pools/level.json: pools[0] (pool ObjectPool): no template \"Bullet M\" (Templates/Bullet M.json)"},
        {"a pooled template that does not read",
         [](const fs::path& r) { std::ofstream(r / "Templates/Coin.json", std::ios::trunc) << "{\"name\": "; },
         "Templates/Coin.json"},
        {"a pool entry without its template",
         [&](const fs::path& r) { replaceFirst(r / "Pools/level.json", "\"template\": \"Bullet M\", ", ""); },
         "Pools/level.json: pools[0]: needs a pool and a template"},
        {"the enemy table emptied",
         [](const fs::path& r) { std::ofstream(r / "Data/enemys.json", std::ios::trunc); }, "Data/enemys.json: invalid JSON"},
        {"the enemy table without records",
         [](const fs::path& r) { std::ofstream(r / "Data/enemys.json", std::ios::trunc) << R"({"enemys": []})"; },
         "Data/enemys.json: enemys holds no record"},
        {"the enemy table removed", [](const fs::path& r) { fs::remove(r / "Data/enemys.json"); },
         "Data/enemys.json is missing"},
        {"a negative enemy health",
         [&](const fs::path& r) { replaceFirst(r / "Data/enemys.json", "\"HealthEnemy\": 30.0", "\"HealthEnemy\": -30.0"); },
         "Data/enemys.json: enemys[0]: enemy 0: HealthEnemy outside (0, 1000000]"},
        {"a missing enemy health",
         [&](const fs::path& r) { replaceFirst(r / "Data/enemys.json", "\"HealthEnemy\": 30.0,", ""); },
         "Data/enemys.json: enemys[0].HealthEnemy: is missing"},
        {"a negative character health",
         [&](const fs::path& r) { replaceFirst(r / "Data/players.json", "\"Health\": ", "\"Health\": -"); },
         "Data/players.json: players[0]: character 1: health outside"},
        {"a gun that never fires",
         [&](const fs::path& r) { replaceFirst(r / "Data/guns.json", "\"FireRate\": ", "\"FireRate\": 0.0, \"Old\": "); },
         "Data/guns.json: guns[0]: gun 1: fire rate outside"},
        {"an ammunition table removed", [](const fs::path& r) { fs::remove(r / "Data/AmmoData.json"); },
         "Data/AmmoData.json is missing"},
        {"a layout with an unknown field",
         [](const fs::path& r) {
             // A file is added here, not changed, and nothing refers to it. It must still be
             // reported, so the layouts in the folder are checked whether or not a screen asks for
             // them.
             std::ofstream(r / "UI/Broken.json") << R"({"name": "Broken", "children": [{"name": "Play", "size": [1, 2]}]})";
         },
         "UI/Broken.json: Broken/Play: unknown field \"size\""},
        {"a layout naming a text the table lacks",
         [](const fs::path& r) {
             std::ofstream(r / "UI/Broken.json")
                 << R"({"name": "Broken", "components": [{"type": "UILabel", "settings": {"textId": "home.plya"}}]})";
         },
         "UI/Broken.json: Broken: component 0 (UILabel): field textId: no text \"home.plya\""},
        {"the text table without a text",
         [](const fs::path& r) { std::ofstream(r / "Text/en.json", std::ios::trunc) << R"({"home.play": 1})"; },
         "Text/en.json: \"home.play\": must be a text"},
        {"the text table removed", [](const fs::path& r) { fs::remove(r / "Text/en.json"); }, "Text/en.json is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path copy = fs::path(dir) / "Resources";
        // The copy is made anew for each case, so damage does not pile up and the message can only
        // be about this case.
        fs::remove_all(copy);
        fs::copy(STORMVALE_RESOURCES, copy, fs::copy_options::recursive);
        c.damage(copy);
        // Stops when the damage could not be done. HasFailure covers the whole test so far, so a
        // failed expectation in an earlier case also ends the loop here.
        if (HasFailure()) return;
        const int code = Run({"--resources", copy.string(), "--max-seconds", "0.1"});
        if (!c.mustMention) {
            EXPECT_EQ(code, 0) << lastStderr;
            continue;
        }
        EXPECT_EQ(code, 2);
        EXPECT_NE(lastStderr.find("damaged install"), std::string::npos) << lastStderr;
        EXPECT_NE(lastStderr.find(c.mustMention), std::string::npos) << lastStderr;
        EXPECT_EQ(lastStdout.find("\"frames\""), std::string::npos) << "refused before the first frame";
    }
}

// Parses scripts straight from text, with no program run, so a bad step is shown to be found
// before any step is carried out. FromText returns null and fills in the error.
TEST(AutomationDriverTest, MalformedScriptsAreRejectedWithTheStep) {
    struct Case {
        const char* text;
        const char* mustMention;
    };
    // The numbers lie just outside their types: 2147483648 is one above the largest 32-bit int,
    // and 1e300 fits a double but not a float. The exit code 256 would become 0 if cut to a byte,
    // and so report success. Enter is not a key name at all, while F7 is one that the game does
    // not read, so their messages differ.
    const Case cases[] = {
        {R"({"stepz": []})", "\"steps\" list"},
        {R"({"steps": [{"wait": -1}]})", "step 1 (wait)"},
        {R"({"steps": [{"wait": 1}, {"until": {"pref": "X"}}]})", "step 2 (until)"},
        {R"({"steps": [{"expect": {"colour": "red"}}]})", "unknown condition"},
        {R"({"steps": [{"input": {"dance": true}}]})", "unknown control \"dance\""},
        {R"({"steps": [{"set_pref": {"key": "A"}}]})", "needs an int, float or string"},
        {R"({"steps": [{"set_pref": {"key": "A", "int": 2147483648}}]})", "does not fit a 32-bit int"},
        {R"({"steps": [{"set_pref": {"key": "A", "int": -2147483649}}]})", "does not fit a 32-bit int"},
        {R"({"steps": [{"set_pref": {"key": "A", "float": 1e300}}]})", "not a finite 32-bit float"},
        {R"({"steps": [{"set_pref": {"key": "A", "float": -1e39}}]})", "not a finite 32-bit float"},
        {R"({"steps": [{"quit": "now"}]})", "needs an exit code"},
        {R"({"steps": [{"quit": 256}]})", "step 1 (quit): needs an exit code from 0 to 255"},
        {R"({"steps": [{"quit": -1}]})", "from 0 to 255"},
        {R"({"steps": [{"quit": 18446744073709551615}]})", "from 0 to 255"},
        {R"({"steps": )", "invalid JSON"},
        {R"({"steps": [{"key": "Enter"}]})", "step 1 (key): no key named \"Enter\""},
        {R"({"steps": [{"key": "F7"}]})", "the game reads no key \"F7\""},
        {R"({"steps": [{"key": {"name": "Left", "hold": -1}}]})", "hold needs seconds"},
        {R"({"steps": [{"key": {"nam": "Left"}}]})", "unknown field \"nam\""},
        {R"({"steps": [{"key": 3}]})", "needs a key name"},
        {R"({"steps": [{"pad": "Z"}]})", "step 1 (pad): no pad button \"Z\""},
        {R"({"steps": [{"pad": {"button": "dpright"}}]})", "no pad button \"dpright\""},
        {R"({"steps": [{"pad": {"axis": "LeftZ", "value": 1}}]})", "no pad axis \"LeftZ\""},
        {R"({"steps": [{"pad": {"axis": "LeftX", "value": 1.5}}]})", "a value from -1 to 1"},
        {R"({"steps": [{"pad": {"axis": "LeftX"}}]})", "a value from -1 to 1"},
        {R"({"steps": [{"pad": {"button": "A", "axis": "LeftX", "value": 1}}]})", "not both"},
        {R"({"steps": [{"pad": {"button": "A", "value": 1}}]})", "value is for an axis"},
    };
    // The accepted side of the same limits: both ends of the 32-bit int, and 3.4e38, just under
    // the largest float of about 3.4028e38. Without these, a parser that refused everything would
    // pass the loop below.
    for (const char* fits : {R"({"steps": [{"set_pref": {"key": "A", "int": 2147483647}}]})",
                             R"({"steps": [{"set_pref": {"key": "A", "int": -2147483648}}]})",
                             R"({"steps": [{"set_pref": {"key": "A", "float": 3.4e38}}]})",
                             R"({"steps": [{"key": "Return"}, {"key": {"name": "Left", "hold": 0.5}}, {"key": "j"}]})",
                             R"({"steps": [{"pad": "A"}, {"pad": {"button": "DPadRight"}},
                                           {"pad": {"axis": "LeftY", "value": -1.0, "hold": 0.3}}]})"}) {
        std::string error;
        EXPECT_NE(AutomationDriver::FromText(fits, error), nullptr) << fits << " -> " << error;
    }
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AutomationDriver::FromText(c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
}  // namespace sv
