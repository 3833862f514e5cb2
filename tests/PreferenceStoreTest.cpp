// The preference store: kinds and fallbacks, persistence, durability against a killed process,
// damaged files set aside, and a disk that refuses writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace sv {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Entries of the data folder that are copies set aside.
    std::vector<std::string> Aside() const {
        std::vector<std::string> found;
        for (const std::string& name : folder.Entries("data")) {
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(name);
            }
        }
        return found;
    }
    std::string Data() const { return folder / "data"; }

    TempFolder folder;
    std::vector<std::string> logLines;
};

TEST_F(PreferenceStoreTest, EachKindReadsBackAndEverythingElseReadsTheFallback) {
    PreferenceStore store;  // memory only: the rules are the same, the file is tested below
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("TotalCoin", 250);
    store.SetFloat("VolumeMusic", 0.75f);
    store.SetString("FirstGame", "InGame");

    EXPECT_EQ(store.GetInt("TotalCoin"), 250);
    EXPECT_EQ(store.GetFloat("VolumeMusic"), 0.75f);
    EXPECT_EQ(store.GetString("FirstGame"), "InGame");
    // A value of another kind that does not convert without loss, a missing key and a key
    // differing only in case all read the fallback.
    EXPECT_EQ(store.GetInt("VolumeMusic", -1), -1);
    EXPECT_EQ(store.GetInt("FirstGame", -1), -1);
    EXPECT_EQ(store.GetString("TotalCoin", "none"), "none");
    EXPECT_EQ(store.GetInt("totalcoin"), 0);
    EXPECT_EQ(store.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(store.GetString("Missing"), "");
    EXPECT_TRUE(store.HasKey("VolumeMusic"));
    EXPECT_FALSE(store.HasKey("Missing"));

    // Writing another kind under a key replaces the old value.
    store.SetString("TotalCoin", "many");
    EXPECT_EQ(store.GetInt("TotalCoin", -1), -1);
    EXPECT_EQ(store.GetString("TotalCoin"), "many");
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningBitForBit) {
    const std::vector<float> floats = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::vector<std::string> strings = {"", "it's; DROP TABLE prefs; --", std::string("nul\0inside", 10),
                                              "Ωmega ✓", std::string(100'000, 'x')};
    const std::string nested = folder / "not/yet/there";
    {
        PreferenceStore store(nested);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.path(), nested + "/prefs.db");
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("s" + std::to_string(i), strings[i]);
        store.SetInt("Key", 1);
        store.SetInt("key", 2);
        store.SetString("it's \"quoted\"", "yes");
    }
    PreferenceStore store(nested);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(store.GetString("s" + std::to_string(i)), strings[i]);
    EXPECT_EQ(store.GetInt("Key"), 1);
    EXPECT_EQ(store.GetInt("key"), 2);
    EXPECT_EQ(store.GetString("it's \"quoted\""), "yes");
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    EXPECT_EQ(store.GetInt("f0", -7), -7) << "kinds survive too";
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedToo) {
    {
        PreferenceStore store(Data());
        store.SetInt("TotalCoin", 5);
        store.SetInt("TotalGem", 7);
        store.SetString("FirstGame", "InGame");
        store.DeleteKey("TotalGem");
        store.DeleteKey("NeverSet");
    }
    {
        PreferenceStore store(Data());
        EXPECT_EQ(store.GetInt("TotalCoin"), 5);
        EXPECT_FALSE(store.HasKey("TotalGem"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("TotalCoin"));
        store.SetInt("TotalHP", 2);  // the cleared store goes on working
        store.Flush();
    }
    PreferenceStore store(Data());
    EXPECT_FALSE(store.HasKey("TotalCoin") || store.HasKey("FirstGame"));
    EXPECT_EQ(store.GetInt("TotalHP"), 2);
}

TEST_F(PreferenceStoreTest, AProcessKilledRightAfterASetKeepsTheValue) {
    {
        PreferenceStore store(Data());
        store.SetInt("TotalCoin", 10);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(Data());
        store.SetString("FirstGame", "InGame");
        store.SetInt("TotalCoin", 1234);
        raise(SIGKILL);  // no destructor, no flush, no checkpoint
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store(Data());
    EXPECT_EQ(store.GetInt("TotalCoin"), 1234);
    EXPECT_EQ(store.GetString("FirstGame"), "InGame");
    EXPECT_TRUE(Aside().empty());
}

// Bytes of a real store holding a few values, to damage in different ways.
std::string ValidStoreBytes(const std::string& dir) {
    {
        PreferenceStore store(dir);
        for (int i = 0; i < 200; ++i) store.SetInt("Counter" + std::to_string(i), i);
        store.SetFloat("VolumeMusic", 1.0f);
    }  // the last connection folds its journal into the file
    return ReadBytes(dir + "/prefs.db");
}

std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
    }
    return bytes;
}

TEST_F(PreferenceStoreTest, AFileThatIsNotAStoreIsSetAsideAndAFreshOneStarts) {
    const std::string valid = ValidStoreBytes(folder / "source");
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string damagedPage = valid;
    damagedPage.replace(4096, 64, std::string(64, '\xff'));  // the header of the table's first page

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"random bytes", noise},
        {"text", "TotalCoin=100\n"},
        // Our own file with the table renamed in place (same length keeps it well-formed SQLite):
        // a database that belongs to something else.
        {"an unrelated SQLite database", Replaced(valid, "prefs", "score")},
        {"a prefs table with other columns", Replaced(valid, "kind INTEGER", "sort INTEGER")},
        {"a damaged page", damagedPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Data());
        WriteBytes(Data() + "/prefs.db", c.bytes);
        WriteBytes(Data() + "/prefs.db-wal", "old journal");
        logLines.clear();
        {
            PreferenceStore store(Data());
            ASSERT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("VolumeMusic"));
            store.SetInt("TotalCoin", 3);
        }
        EXPECT_TRUE(Logged("is not a valid store"));

        // The damaged copy is kept exactly as it was, with its journal beside it.
        const std::vector<std::string> aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(Data() + "/" + aside[0]), c.bytes);
        EXPECT_EQ(ReadBytes(Data() + "/" + aside[0] + "-wal"), "old journal");
        EXPECT_TRUE(Logged(aside[0]));

        PreferenceStore reopened(Data());
        EXPECT_EQ(reopened.GetInt("TotalCoin"), 3);
        EXPECT_EQ(Aside().size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
    WriteBytes(Data() + "/prefs.db", "first");
    { PreferenceStore store(Data()); }
    WriteBytes(Data() + "/prefs.db", "second");
    { PreferenceStore store(Data()); }
    std::vector<std::string> kept;
    for (const std::string& name : Aside()) kept.push_back(ReadBytes(Data() + "/" + name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferenceStoreTest, ADiskThatRefusesAWriteKeepsTheValueInMemoryAndCatchesUpLater) {
    {
        PreferenceStore store(Data());
        store.SetInt("TotalCoin", 1);
    }
    // The size limit is per process, so the refusing disk is simulated in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing us
        PreferenceStore store(Data());
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tight = original;
        tight.rlim_cur = 256 * 1024;  // room for small commits, not for a large value
        setrlimit(RLIMIT_FSIZE, &tight);

        const std::string large(4 * 1024 * 1024, 'g');
        store.SetString("GunData", large);
        if (store.GetString("GunData") != large) _exit(10);
        if (!Logged("could not save \"GunData\"")) _exit(11);
        store.SetInt("TotalCoin", 2);  // still refused: the catch-up rewrite includes the large value
        if (store.GetInt("TotalCoin") != 2) _exit(12);

        setrlimit(RLIMIT_FSIZE, &original);
        store.SetInt("TotalGem", 3);  // room again: everything reaches the file
        if (!Logged("works again")) _exit(13);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child failed check " << WEXITSTATUS(status);

    PreferenceStore store(Data());
    EXPECT_EQ(store.GetString("GunData").size(), 4u * 1024 * 1024);
    EXPECT_EQ(store.GetInt("TotalCoin"), 2);
    EXPECT_EQ(store.GetInt("TotalGem"), 3);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedLeavesAWorkingMemoryStore) {
    WriteBytes(folder / "occupied", "a file where the folder should be");
    PreferenceStore store(folder / "occupied");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(Logged("kept in memory"));
    store.SetInt("TotalCoin", 4);
    EXPECT_EQ(store.GetInt("TotalCoin"), 4);
    EXPECT_EQ(ReadBytes(folder / "occupied"), "a file where the folder should be");
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

TEST_F(PreferenceStoreTest, ARowItsKindCannotReadIsIgnoredAndTheRestOfTheSaveKept) {
    {
        PreferenceStore store(Data());
        store.SetInt("TotalCoin", 1200);
        store.SetString("NameCharacter", "Sia");
        store.Flush();
    }
    // A hand edit gone wrong: a string where an int should be, and a kind nobody knows.
    const std::string db = Data() + "/prefs.db";
    const std::string edit = "sqlite3 '" + db +
                             "' \"INSERT INTO prefs VALUES('TotalGem', 0, 'lots');"
                             " INSERT INTO prefs VALUES('Mystery', 9, 1);\"";
    ASSERT_EQ(std::system(edit.c_str()), 0);
    PreferenceStore store(Data());
    EXPECT_EQ(store.GetInt("TotalCoin"), 1200);
    EXPECT_EQ(store.GetString("NameCharacter"), "Sia");
    EXPECT_EQ(store.GetInt("TotalGem", -1), -1);
    EXPECT_FALSE(store.HasKey("Mystery"));
    EXPECT_TRUE(Logged("\"TotalGem\" holds a value its kind cannot read"));
    store.SetInt("TotalGem", 5);
    PreferenceStore reopened(Data());
    EXPECT_EQ(reopened.GetInt("TotalGem"), 5);
}

}  // namespace
}  // namespace sv
