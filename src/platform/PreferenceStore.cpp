#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/SaveFiles.h"

namespace fs = std::filesystem;

namespace sv {
namespace {

PreferenceStore* g_active = nullptr;

// The kind column of a row; the variant's alternatives are in the same order, so a value's
// index is its kind.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;
static_assert(std::variant_size_v<Value> == 3 && std::is_same_v<std::variant_alternative_t<kFloat, Value>, float>);

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL)";

enum class OpenResult {
    Ok,
    Invalid,      // the file is not a store: it is set aside and a fresh one started
    Unavailable,  // the file may be fine but cannot be used now (permissions, locks, I/O)
};

// Damage reports from SQLite, as opposed to trouble reaching the file.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Reads one stored row back into a value; false when the row does not hold what its kind says.
bool DecodeRow(sqlite3_stmt* row, std::string& key, Value& value) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
               static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const int type = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kInt: {
            if (type != SQLITE_INTEGER) return false;
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            value = static_cast<int>(v);
            return true;
        }
        case kFloat: {
            if (type == SQLITE_BLOB && sqlite3_column_bytes(row, 2) == sizeof(float)) {
                float f;
                std::memcpy(&f, sqlite3_column_blob(row, 2), sizeof f);
                value = f;
                return true;
            }
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
            const double d = sqlite3_column_double(row, 2);
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
            value = static_cast<float>(d);
            return true;
        }
        case kString:
            if (type != SQLITE_TEXT) return false;
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            return true;
        default:
            return false;
    }
}

// The table must be exactly ours; a database holding anything else belongs to someone else.
OpenResult CheckSchema(sqlite3* db, bool& needsTable, std::string& why) {
    Statement columns = Prepare(db, "PRAGMA table_info(prefs)");
    if (!columns) {
        why = sqlite3_errmsg(db);
        return IsDamage(sqlite3_errcode(db)) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    std::vector<std::pair<std::string, int>> found;  // name, primary-key position
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1)),
                           sqlite3_column_int(columns.get(), 5));
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    if (found.empty()) {
        Statement others = Prepare(db, "SELECT count(*) FROM sqlite_master");
        if (!others || sqlite3_step(others.get()) != SQLITE_ROW) {
            why = sqlite3_errmsg(db);
            return IsDamage(sqlite3_errcode(db)) ? OpenResult::Invalid : OpenResult::Unavailable;
        }
        if (sqlite3_column_int(others.get(), 0) != 0) {
            why = "it is an SQLite database without a prefs table";
            return OpenResult::Invalid;
        }
        needsTable = true;
        return OpenResult::Ok;
    }
    const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"kind", 0}, {"value", 0}};
    if (found != expected) {
        why = "its prefs table has other columns";
        return OpenResult::Invalid;
    }
    return OpenResult::Ok;
}

OpenResult CheckIntegrity(sqlite3* db, std::string& why) {
    Statement check = Prepare(db, "PRAGMA integrity_check(1)");
    if (!check) {
        why = sqlite3_errmsg(db);
        return IsDamage(sqlite3_errcode(db)) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        why = sqlite3_errmsg(db);
        return IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
        why = std::string("integrity check failed: ") + (verdict ? verdict : "no answer");
        std::replace(why.begin(), why.end(), '\n', ' ');  // one log line
        return OpenResult::Invalid;
    }
    return OpenResult::Ok;
}

// Decides from the bytes alone whether SQLite may open the file at all: SQLite tidies the
// journals of files it opens (an empty file's journal is deleted), and a file that is not ours
// must be set aside exactly as it was found.
bool MayOpen(const std::string& file, std::string& why) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    const auto size = fs::file_size(file, ec);
    if (ec) return true;  // SQLite reports the real trouble
    if (size == 0) {
        const auto journal = fs::file_size(file + "-wal", ec);
        if (!ec && journal > 0) {
            why = "it is empty but a journal lies beside it";
            return false;
        }
        return true;
    }
    char header[16] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
        why = "it is not an SQLite database";
        return false;
    }
    return true;
}

}  // namespace

struct PreferenceStore::Impl {
    std::map<std::string, Value, std::less<>> values;
    std::string path;
    // Declared before the statements so they are finalised first.
    Db db;
    Statement upsert, erase, eraseAll;
    // The file missed a change the disk refused; it is rewritten whole at the next chance.
    bool outOfStep = false;

    OpenResult Open(const std::string& file, std::string& why);
    void Close();
    void Set(std::string_view key, Value value);
    bool Write(const std::string& key, const Value& value);
    bool Run(sqlite3_stmt* statement);
    bool Rewrite();
    void Refused(const std::string& what);
    std::string LastError() const { return db ? sqlite3_errmsg(db.get()) : "not open"; }
};

OpenResult PreferenceStore::Impl::Open(const std::string& file, std::string& why) {
    if (!MayOpen(file, why)) return OpenResult::Invalid;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        Close();
        return IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    // Another copy of the game writing at the same moment waits briefly instead of failing.
    sqlite3_busy_timeout(db.get(), 500);

    // Everything is checked before anything is written, so a rejected file keeps its bytes;
    // closing without a checkpoint keeps its journal as it was too.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool needsTable = false;
    OpenResult result = CheckSchema(db.get(), needsTable, why);
    if (result == OpenResult::Ok) result = CheckIntegrity(db.get(), why);
    if (result == OpenResult::Ok && !needsTable) {
        Statement rows = Prepare(db.get(), "SELECT key, kind, value FROM prefs");
        int step = rows ? SQLITE_ROW : sqlite3_errcode(db.get());
        while (rows && (step = sqlite3_step(rows.get())) == SQLITE_ROW) {
            std::string key;
            Value value;
            if (!DecodeRow(rows.get(), key, value)) {
                // One damaged row (a hand edit, say) must not cost the player the whole save: the
                // key reads as its fallback until the game sets it again.
                Log::Warning(key.empty() ? std::string("preferences: a row without a readable key is ignored")
                                         : "preferences: \"" + key + "\" holds a value its kind cannot read; ignored");
                continue;
            }
            values[std::move(key)] = std::move(value);
        }
        if (result == OpenResult::Ok && step != SQLITE_DONE) {
            why = LastError();
            result = IsDamage(step) ? OpenResult::Invalid : OpenResult::Unavailable;
        }
    }
    if (result != OpenResult::Ok) {
        values.clear();
        Close();
        return result;
    }

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL with synchronous=NORMAL: a commit is one append to the journal, and a killed process
    // loses nothing the call returned from.
    Statement mode = Prepare(db.get(), "PRAGMA journal_mode=WAL");
    const bool wal = mode && sqlite3_step(mode.get()) == SQLITE_ROW && sqlite3_column_text(mode.get(), 0) &&
                     std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)), "wal") == 0;
    if (!wal) {
        Log::Warning("preference store: " + file + " cannot use a write-ahead journal (" + LastError() +
                     "); saving goes on with the default journal");
    }
    mode.reset();
    sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (needsTable && sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = LastError();
        Close();
        return OpenResult::Unavailable;
    }
    // A key already stored is updated in its row where it stands: the commit then touches the
    // row's page alone, where a replace would also rewrite the key's index entry.
    upsert = Prepare(db.get(),
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    // An SQLite older than 3.24 knows no upsert; a replace stores the same.
    if (!upsert) upsert = Prepare(db.get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    erase = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    eraseAll = Prepare(db.get(), "DELETE FROM prefs");
    if (!upsert || !erase || !eraseAll) {
        why = LastError();
        Close();
        return OpenResult::Unavailable;
    }
    path = file;
    return OpenResult::Ok;
}

void PreferenceStore::Impl::Close() {
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    db.reset();
    path.clear();
}

bool PreferenceStore::Impl::Run(sqlite3_stmt* statement) {
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool PreferenceStore::Impl::Write(const std::string& key, const Value& value) {
    sqlite3_stmt* s = upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // A double holds every float exactly, so the value reads back bit for bit; SQLite has no
        // NaN (it would become NULL), so a NaN keeps its raw bytes instead.
        if (std::isnan(*f)) {
            sqlite3_bind_blob(s, 3, f, sizeof *f, SQLITE_STATIC);
        } else {
            sqlite3_bind_double(s, 3, *f);
        }
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(s);
}

// Brings the file back in line with memory after a refused write: one transaction, so the file
// holds either its old rows or exactly what this run holds now.
bool PreferenceStore::Impl::Rewrite() {
    bool ok = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && Run(eraseAll.get());
    for (auto it = values.begin(); ok && it != values.end(); ++it) ok = Write(it->first, it->second);
    ok = ok && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    outOfStep = false;
    Log::Info("preference store: saving to " + path + " works again; every value is on disk");
    return true;
}

void PreferenceStore::Impl::Refused(const std::string& what) {
    // Later failures stay quiet until saving works again: balances change often, and a full disk
    // must not also fill the log.
    if (outOfStep) return;
    outOfStep = true;
    Log::Error("preference store: could not " + what + " in " + path + " (" + LastError() +
               "); the value is kept for this run and saving is retried at the next change");
}

void PreferenceStore::Impl::Set(std::string_view key, Value value) {
    // Memory first: later reads in this run see the value even when the disk refuses it.
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    if (!db) return;
    if (outOfStep) {
        Rewrite();
    } else if (!Write(it->first, it->second)) {
        Refused("save \"" + it->first + "\"");
    }
}

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::PreferenceStore(const std::string& dataDir) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const std::string file = (fs::path(dataDir) / "prefs.db").string();
    std::string why;
    OpenResult result = ec ? OpenResult::Unavailable : impl_->Open(file, why);
    if (ec) why = "cannot create the folder: " + ec.message();
    if (result == OpenResult::Invalid) {
        // Never overwrite or delete the only copy: it moves aside, journal files with it, so a
        // fresh store can start and the old one can still be inspected or recovered.
        const std::string aside = SaveFiles::AsideName(file);
        if (std::rename(file.c_str(), aside.c_str()) != 0) {
            Log::Error("preference store: " + file + " is not a valid store (" + why +
                       ") and could not be moved aside (" + std::strerror(errno) +
                       "); it is left untouched and preferences are kept in memory for this run");
            return;
        }
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const std::string from = file + suffix;
            if (fs::exists(from, ec) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
                // A stale journal beside a fresh file could be replayed into it; stay in memory.
                Log::Error("preference store: moved " + file + " aside as " + aside + " but not " + from + " (" +
                           std::strerror(errno) + "); preferences are kept in memory for this run");
                return;
            }
        }
        Log::Warning("preference store: " + file + " is not a valid store (" + why + "); moved it aside as " +
                     aside + " and started a fresh store");
        result = impl_->Open(file, why);
    }
    if (result != OpenResult::Ok) {
        Log::Error("preference store: cannot open " + file + " (" + why +
                   "); preferences are kept in memory for this run");
    }
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = impl_->values.find(key);
    const int* v = it == impl_->values.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = impl_->values.find(key);
    const float* v = it == impl_->values.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = impl_->values.find(key);
    const std::string* v = it == impl_->values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void PreferenceStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;
    const std::string name = it->first;
    impl_->values.erase(it);
    if (!impl_->db) return;
    if (impl_->outOfStep) {
        impl_->Rewrite();
        return;
    }
    sqlite3_stmt* s = impl_->erase.get();
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (!impl_->Run(s)) impl_->Refused("delete \"" + name + "\"");
}

void PreferenceStore::DeleteAll() {
    impl_->values.clear();
    if (!impl_->db) return;
    if (impl_->outOfStep) {
        impl_->Rewrite();
    } else if (!impl_->Run(impl_->eraseAll.get())) {
        impl_->Refused("delete every value");
    }
}

void PreferenceStore::Flush() {
    if (!impl_->db) return;
    if (impl_->outOfStep && !impl_->Rewrite()) {
        Log::Error("preference store: still cannot save to " + impl_->path + " (" + impl_->LastError() +
                   "); changes since the first refusal are in memory only");
        return;
    }
    // Folds the journal into prefs.db and empties it, so the main file alone holds everything
    // (a copied or inspected prefs.db is complete).
    if (sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        Log::Warning("preference store: could not fold the journal into " + impl_->path + " (" + impl_->LastError() +
                     "); every value is still safe in the journal");
    }
}

const std::string& PreferenceStore::path() const { return impl_->path; }
bool PreferenceStore::IsPersistent() const { return impl_->db != nullptr; }

PreferenceStore* PreferenceStore::Active() { return g_active; }
void PreferenceStore::SetActive(PreferenceStore* store) { g_active = store; }

}  // namespace sv
