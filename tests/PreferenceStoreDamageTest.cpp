// The save when something went wrong before the game opened it: one damaged page, rows of
// another kind, a folder that cannot be written, a journal without its file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/CacheGame.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace sv {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class PreferenceStoreDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
        PreferenceStore::SetActive(nullptr);
    }
    int CountLogged(std::string_view text) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(text) != std::string::npos;
        return n;
    }
    std::string Data() const { return folder / "data"; }
    std::string Db() const { return Data() + "/prefs.db"; }
    void Sql(const std::string& statements) const {
        ASSERT_EQ(std::system(("sqlite3 '" + Db() + "' \"" + statements + "\"").c_str()), 0) << statements;
    }

    TempFolder folder;
    std::vector<std::string> logLines;
};

// ---------------------------------------------------------------- one damaged page

TEST_F(PreferenceStoreDamageTest, ADamagedPageCostsOnlyTheRowsOnIt) {
    {
        PreferenceStore store(Data());
        PreferenceStore::Transaction together(store);
        // Each key ends in a letter, so its name can be told from the value after it in a page.
        for (int i = 0; i < 400; ++i) store.SetInt("Counter" + std::to_string(i) + "x", i);
        store.SetInt("TotalCoin", 380);
        store.SetInt("TotalGem", 55);
        store.SetInt("NormalMaxLevel", 2);
        store.SetString("GunData", std::string(9000, 'g'));  // long enough for overflow pages
    }
    std::string bytes = ReadBytes(Db());
    ASSERT_GT(bytes.size(), 100u);
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // The first leaf page of the table holding counters but none of the balances.
    std::size_t damaged = 0;
    for (std::size_t at = pageSize; at + pageSize <= bytes.size() && !damaged; at += pageSize) {
        const std::string page = bytes.substr(at, pageSize);
        if (page[0] == 0x0d && page.find("Counter") != std::string::npos && page.find("Total") == std::string::npos &&
            page.find("MaxLevel") == std::string::npos) {
            damaged = at;
        }
    }
    ASSERT_NE(damaged, 0u) << "no table leaf page of counters in the fixture";
    std::set<std::string> onPage;
    const std::string page = bytes.substr(damaged, pageSize);
    const std::regex counter("Counter[0-9]+x");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), counter); it != std::sregex_iterator(); ++it) {
        onPage.insert(it->str());
    }
    ASSERT_FALSE(onPage.empty());
    bytes.replace(damaged, pageSize, std::string(pageSize, '\xff'));
    WriteBytes(Db(), bytes);

    {
        PreferenceStore store(Data());
        EXPECT_EQ(store.GetInt("TotalCoin"), 380);
        EXPECT_EQ(store.GetInt("TotalGem"), 55);
        EXPECT_EQ(store.GetInt("NormalMaxLevel"), 2);
        EXPECT_EQ(store.GetString("GunData"), std::string(9000, 'g'));
        int kept = 0;
        for (int i = 0; i < 400; ++i) {
            const std::string key = "Counter" + std::to_string(i) + "x";
            if (onPage.count(key)) {
                EXPECT_FALSE(store.HasKey(key)) << key << " was on the damaged page";
            } else {
                EXPECT_EQ(store.GetInt(key, -1), i) << key;
                ++kept;
            }
        }
        EXPECT_EQ(CountLogged("salvaged " + std::to_string(kept + 4) + " values"), 1);
        EXPECT_EQ(CountLogged("\"" + *onPage.begin() + "\""), 1) << "the lost keys are named";
        store.SetInt("TotalCoin", 400);
    }
    // The damaged file is kept as it was; the fresh store is whole and goes on.
    int aside = 0;
    for (const std::string& name : folder.Entries("data")) {
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            ++aside;
            EXPECT_EQ(ReadBytes(Data() + "/" + name), bytes);
        }
    }
    EXPECT_EQ(aside, 1);
    logLines.clear();
    PreferenceStore reopened(Data());
    EXPECT_EQ(reopened.GetInt("TotalCoin"), 400);
    EXPECT_EQ(reopened.GetInt("TotalGem"), 55);
    EXPECT_EQ(CountLogged("not a valid store"), 0);
}

// ---------------------------------------------------------------- rows of another kind

TEST_F(PreferenceStoreDamageTest, RowsOfAnotherKindReadWhenTheyConvertWithoutLoss) {
    { PreferenceStore store(Data()); store.SetInt("Seed", 1); }
    const struct {
        const char* key;
        const char* row;  // kind, value as SQL
        int asInt;        // -1: reads as the fallback
        float asFloat;    // -1: reads as the fallback
    } cases[] = {
        {"TotalCoin", "0, '380'", 380, 380.0f},            // int row holding text of a whole number
        {"TotalGem", "0, 55.0", 55, 55.0f},                 // int row holding a float with no fraction
        {"NormalMaxLevel", "2, '5'", 5, 5.0f},              // a string row of a whole number
        {"HardMaxLevel", "1, 3.0", 3, 3.0f},                // a float row read as an int
        {"VolumeMusic", "1, '0.5'", -1, 0.5f},             // a float row holding text
        {"TotalHP", "0, 2.5", -1, -1.0f},                  // a fraction is not a whole number
        {"TotalGrenade", "0, 'lots'", -1, -1.0f},           // text that is no number
        {"HellMaxLevel", "0, 5000000000", -1, -1.0f},        // beyond a 32-bit int
        {"GunEquip", "0, ' 7'", -1, -1.0f},                 // not plainly a number
        {"CurrentAmmorGunS", "2, '12.5'", -1, 12.5f},       // text of a fraction
    };
    std::string sql;
    for (const auto& c : cases) sql += std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.row + ");";
    Sql(sql);

    PreferenceStore store(Data());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_LE(CountLogged("\"" + std::string(c.key) + "\""), 2) << "logged once per reading, not per read";
        EXPECT_GE(CountLogged("\"" + std::string(c.key) + "\""), 1) << "never silently";
    }
    // The game goes on writing other keys, and even rewrites the whole file: rows it could not
    // read stay as they were, for the player or a later version to recover.
    store.SetInt("TotalCoin", 390);
    PreferenceStore::SetActive(&store);
    EXPECT_EQ(CacheGame::GetTotalCoins(), 390);
    PreferenceStore::SetActive(nullptr);
    logLines.clear();
    {
        PreferenceStore reopened(Data());
        EXPECT_EQ(reopened.GetInt("TotalCoin"), 390);
        EXPECT_EQ(reopened.GetInt("NormalMaxLevel"), 5);
        EXPECT_EQ(CountLogged("\"TotalGrenade\" holds a value its kind cannot read (the text 'lots'"), 1);
        EXPECT_EQ(CountLogged("\"TotalHP\" holds a value its kind cannot read (the number 2.5"), 1);
        // Setting a key on purpose replaces its unreadable row, and says so.
        reopened.SetInt("TotalGrenade", 3);
        EXPECT_EQ(CountLogged("\"TotalGrenade\" held the text 'lots'"), 1);
    }
    PreferenceStore last(Data());
    EXPECT_EQ(last.GetInt("TotalGrenade"), 3);
}

TEST_F(PreferenceStoreDamageTest, ANegativeBalanceCountsAsZero) {
    PreferenceStore store;
    PreferenceStore::SetActive(&store);
    for (const int stored : {-1, 0, 1}) {
        store.SetInt("TotalCoin", stored);
        store.SetInt("TotalGem", stored);
        EXPECT_EQ(CacheGame::GetTotalCoins(), std::max(0, stored));
        EXPECT_EQ(CacheGame::GetTotalGems(), std::max(0, stored));
    }
}

// ---------------------------------------------------------------- a folder that cannot be written

TEST_F(PreferenceStoreDamageTest, AReadOnlyFolderPlaysTheRealProfileAndSavesOnceItCan) {
    {
        PreferenceStore store(Data());
        store.SetInt("TotalCoin", 380);
        store.SetInt("NormalMaxLevel", 2);
    }
    // Root may write anywhere, so the refusing folder is met by a child that gives it up.
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(Data().c_str(), 0555);
    ::chmod(Db().c_str(), 0444);
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(9);
        char byte = 0;
        PreferenceStore store(Data());
        if (store.GetInt("TotalCoin") != 380 || store.GetInt("NormalMaxLevel") != 2) _exit(10);
        if (!store.IsPersistent() || !store.SavingBlocked()) _exit(11);
        store.SetInt("TotalCoin", 430);  // kept for the run
        if (store.GetInt("TotalCoin") != 430 || !store.SavingBlocked()) _exit(12);
        {
            // The player is told on screen, not only in the log.
            Engine::Options o;
            o.dataDir = Data();
            o.headless = true;
            Engine engine(o);
            if (engine.prefs().GetInt("TotalCoin") != 380) _exit(15);
            engine.Step();
            if (engine.renderer().notice().find("cannot be saved") == std::string::npos) _exit(16);
        }
        if (write(toParent[1], "w", 1) != 1 || read(toChild[0], &byte, 1) != 1) _exit(13);
        store.SetInt("TotalGem", 7);  // the folder can be written again: everything is saved
        if (store.SavingBlocked()) _exit(14);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(toParent[0], &byte, 1), 1);
    EXPECT_EQ(ReadBytes(Data() + "/prefs.db").empty(), false);
    ::chmod(Data().c_str(), 0777);
    ::chmod(Db().c_str(), 0666);
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "child check failed";
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);

    PreferenceStore store(Data());
    EXPECT_EQ(store.GetInt("TotalCoin"), 430);
    EXPECT_EQ(store.GetInt("TotalGem"), 7);
    EXPECT_EQ(store.GetInt("NormalMaxLevel"), 2);
    EXPECT_FALSE(store.SavingBlocked());
}

TEST_F(PreferenceStoreDamageTest, AJournalWithoutItsFileIsKeptAsideAndSaid) {
    WriteBytes(Data() + "/prefs.db-wal", "a journal of a file that is gone");
    PreferenceStore store(Data());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(CountLogged("without " + Db()), 1);
    int kept = 0;
    for (const std::string& name : folder.Entries("data")) {
        if (name.starts_with("prefs.db.corrupt-") && name.ends_with("-wal")) {
            kept += ReadBytes(Data() + "/" + name) == "a journal of a file that is gone";
        }
    }
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace sv
