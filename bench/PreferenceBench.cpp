// What one preference set costs the game (a committed write to prefs.db), beside a bare SQLite
// commit of one row in the same journal mode and into a table of the same size, so the store's
// own overhead can be read off.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace sv {
namespace {

// A scratch data folder on the same disk the temp folder lives on, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stormvale-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_PreferenceSetInt(benchmark::State& state) {
    ScratchFolder folder;
    PreferenceStore store(folder.path());
    if (!store.IsPersistent()) {
        state.SkipWithError("no on-disk store");
        return;
    }
    // A save of realistic size, so the table is not trivially small.
    for (int i = 0; i < 200; ++i) store.SetInt("Key" + std::to_string(i), i);
    int coins = 0;
    for (auto _ : state) store.SetInt("TotalCoin", ++coins);
    state.counters["sets_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time: the cost is the write reaching the file, which CPU time does not see.
BENCHMARK(BM_PreferenceSetInt)->UseRealTime();

void BM_BareSqliteCommit(benchmark::State& state) {
    ScratchFolder folder;
    const std::string file = folder.path() + "/bare.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open a database");
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, 0, ?2)", -1, &insert, nullptr);
    // The same 200 rows the store's benchmark holds, so both commit into a table of one size.
    for (int i = 0; i < 200; ++i) {
        const std::string filler = "Key" + std::to_string(i);
        sqlite3_bind_text(insert, 1, filler.data(), static_cast<int>(filler.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    const std::string key = "TotalCoin";
    int coins = 0;
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, ++coins);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.counters["commits_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareSqliteCommit)->UseRealTime();

}  // namespace
}  // namespace sv
