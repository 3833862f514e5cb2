// The program end to end, in-process: command line, headless runs, scripts, saves across runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/AutomationDriver.h"
#include "platform/DataFolderLock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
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
    int Run(std::vector<std::string> args) {
        std::vector<std::string> all = {"stormvale", "--headless", "--resources", STORMVALE_RESOURCES,
                                        "--data-dir", dir + "/data"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        int code = App::Run(static_cast<int>(argv.size()), argv.data(), StormvaleGame());
        lastStdout = testing::internal::GetCapturedStdout();
        return code;
    }
    std::string Hash() const {
        auto at = lastStdout.find("\"state_hash\":\"");
        return at == std::string::npos ? "" : lastStdout.substr(at + 14, 16);
    }

    std::string dir;
    std::string lastStdout;
};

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
    std::string script = Write("s.json", R"({"steps": [{"wait": 1.5}, {"press": "AddOne"}, {"wait": 0.25}]})");
    ASSERT_EQ(Run({"--scene", "EngineCheck", "--script", script, "--seed", "7"}), 0);
    std::string first = Hash();
    ASSERT_EQ(Run({"--scene", "EngineCheck", "--script", script, "--seed", "7"}), 0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Hash(), first);
}

TEST_F(AppTest, ASecondCopyOnTheSameDataFolderSaysSoAndLeavesTheFirstItsCoins) {
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first copy, as the program starts it: the folder's lock, then the save.
        DataFolderLock lock;
        std::string why;
        if (!lock.Acquire(dir + "/data", why)) _exit(10);
        PreferenceStore store(dir + "/data");
        char byte = 0;
        for (int coin = 1; coin <= 50; ++coin) store.SetInt("TotalCoin", coin * 10);
        if (write(toParent[1], "1", 1) != 1 || read(toChild[0], &byte, 1) != 1) _exit(11);
        for (int coin = 51; coin <= 100; ++coin) store.SetInt("TotalCoin", coin * 10);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(toParent[0], &byte, 1), 1);
    testing::internal::CaptureStderr();
    const std::string grant = Write("grant.json", R"({"steps": [{"set_pref": {"key": "TotalCoin", "int": 1}}, {"quit": 0}]})");
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", grant}), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("another copy of Stormvale is already using the data folder"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);

    EXPECT_EQ(PreferenceStore(dir + "/data").GetInt("TotalCoin"), 1000) << "the first copy keeps every coin";
    // Once the first copy has gone, the folder is free again.
    EXPECT_EQ(Run({"--scene", "EngineCheck", "--script", grant}), 0);
}

TEST_F(AppTest, ExitStatusTellsWhatWentWrong) {
    std::string failing = Write("fail.json", R"({"steps": [{"expect": {"scene": "Home"}}]})");
    std::string missingButton = Write("missing.json", R"({"steps": [{"press": "NoSuchButton"}]})");
    std::string badStep = Write("bad.json", R"({"steps": [{"jump_to": 3}]})");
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

    EXPECT_EQ(Run({"--replay", replay, "--data-dir", dir + "/replay-data"}), 0) << lastStdout;
    EXPECT_EQ(Hash(), recorded);

    std::ifstream in(replay);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto seedAt = text.find("seed 5");
    ASSERT_NE(seedAt, std::string::npos);
    std::string edited = text;
    edited.replace(seedAt, 6, "seed 6");
    EXPECT_EQ(Run({"--replay", Write("edited.replay", edited), "--data-dir", dir + "/edited-data"}), 2);
    EXPECT_EQ(Run({"--replay", replay, "--scene", "Sandbox"}), 2) << "the file, not the command line, starts a replay";
}

TEST_F(AppTest, TheWindowsSizeChangesThePictureButNotThePlay) {
    std::string script = Write("walk.json", R"({"steps": [{"input": {"move": [1, 0]}, "seconds": 2.5},
        {"input": {"fire": true}, "seconds": 1.0}, {"quit": 0}]})");
    std::vector<std::string> hashes;
    for (const char* size : {"1280x720", "1920x1080", "1000x1000", "1366x768"}) {
        ASSERT_EQ(Run({"--scene", "Sandbox", "--script", script, "--window", size}), 0) << size;
        hashes.push_back(Hash());
    }
    for (const std::string& h : hashes) EXPECT_EQ(h, hashes.front());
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
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, read(dir + "/b.png"));
}

TEST(AutomationDriverTest, MalformedScriptsAreRejectedWithTheStep) {
    struct Case {
        const char* text;
        const char* mustMention;
    };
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
        {R"({"steps": )", "invalid JSON"},
    };
    for (const char* fits : {R"({"steps": [{"set_pref": {"key": "A", "int": 2147483647}}]})",
                             R"({"steps": [{"set_pref": {"key": "A", "int": -2147483648}}]})",
                             R"({"steps": [{"set_pref": {"key": "A", "float": 3.4e38}}]})"}) {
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
