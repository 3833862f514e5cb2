#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <functional>
#include <map>
#include <optional>
#include <set>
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

// A row as SQLite holds it, kept byte for byte when it is salvaged or cannot be read.
struct RawRow {
    std::string key;
    sqlite3_int64 kind = 0;
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string bytes;  // TEXT or BLOB
};

RawRow ReadRaw(sqlite3_stmt* row, int keyColumn) {
    RawRow raw;
    if (const unsigned char* k = sqlite3_column_text(row, keyColumn)) {
        raw.key.assign(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(row, keyColumn)));
    }
    raw.kind = sqlite3_column_int64(row, keyColumn + 1);
    raw.type = sqlite3_column_type(row, keyColumn + 2);
    switch (raw.type) {
        case SQLITE_INTEGER: raw.integer = sqlite3_column_int64(row, keyColumn + 2); break;
        case SQLITE_FLOAT: raw.real = sqlite3_column_double(row, keyColumn + 2); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* data = raw.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, keyColumn + 2))
                                                       : sqlite3_column_blob(row, keyColumn + 2);
            const int size = sqlite3_column_bytes(row, keyColumn + 2);
            if (data && size > 0) raw.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
            break;
        }
        default: break;
    }
    return raw;
}

// A short, one-line picture of a stored value for the log.
std::string Describe(int type, sqlite3_int64 integer, double real, const std::string& bytes) {
    switch (type) {
        case SQLITE_INTEGER: return "the integer " + std::to_string(integer);
        case SQLITE_FLOAT: {
            char text[40];
            std::snprintf(text, sizeof text, "the number %.17g", real);
            return text;
        }
        case SQLITE_TEXT: {
            std::string shown = bytes.size() > 40 ? bytes.substr(0, 40) + "..." : bytes;
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            return "the text '" + shown + "'";
        }
        case SQLITE_BLOB: return std::to_string(bytes.size()) + " raw bytes";
        default: return "nothing";
    }
}

std::string Describe(const Value& v) {
    if (const int* i = std::get_if<int>(&v)) return Describe(SQLITE_INTEGER, *i, 0, {});
    if (const float* f = std::get_if<float>(&v)) return Describe(SQLITE_FLOAT, 0, *f, {});
    return Describe(SQLITE_TEXT, 0, 0, std::get<std::string>(v));
}

// Whole numbers only, no sign tricks or spaces: "380" and "-5", not "3e2" or " 7".
std::optional<int> WholeNumber(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<int> IntOf(double d) {
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(d);
}

std::optional<float> FloatOf(std::string_view text) {
    float f = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return f;
}

// A float holds every int up to 2^24 exactly.
std::optional<float> FloatOf(sqlite3_int64 i) {
    constexpr sqlite3_int64 exact = sqlite3_int64{1} << 24;
    if (i < -exact || i > exact) return std::nullopt;
    return static_cast<float>(i);
}

// Reads one stored row into a value of the kind its kind column names. `converted` is set when
// the value was stored as another type and converted without loss; false when nothing of that
// kind can be read from it.
bool DecodeRow(const RawRow& row, Value& value, bool& converted) {
    converted = false;
    switch (row.kind) {
        case kInt:
            if (row.type == SQLITE_INTEGER) {
                if (row.integer < std::numeric_limits<int>::min() || row.integer > std::numeric_limits<int>::max()) return false;
                value = static_cast<int>(row.integer);
                return true;
            }
            if (row.type == SQLITE_FLOAT) {
                const std::optional<int> i = IntOf(row.real);
                if (i) value = *i;
                return converted = i.has_value();
            }
            if (row.type == SQLITE_TEXT) {
                const std::optional<int> i = WholeNumber(row.bytes);
                if (i) value = *i;
                return converted = i.has_value();
            }
            return false;
        case kFloat:
            if (row.type == SQLITE_BLOB && row.bytes.size() == sizeof(float)) {
                float f;
                std::memcpy(&f, row.bytes.data(), sizeof f);
                value = f;
                return true;
            }
            if (row.type == SQLITE_FLOAT || row.type == SQLITE_INTEGER) {
                const double d = row.type == SQLITE_FLOAT ? row.real : static_cast<double>(row.integer);
                if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
                value = static_cast<float>(d);
                return true;
            }
            if (row.type == SQLITE_TEXT) {
                const std::optional<float> f = FloatOf(row.bytes);
                if (f) value = *f;
                return converted = f.has_value();
            }
            return false;
        case kString:
            if (row.type == SQLITE_TEXT) {
                value = row.bytes;
                return true;
            }
            if (row.type == SQLITE_INTEGER) {
                value = std::to_string(row.integer);
                return converted = true;
            }
            return false;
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


// A URI that opens the file without touching its journals, for a folder nobody may write to.
std::string ImmutableUri(const std::string& file) {
    std::string uri = "file:";
    for (const char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool FolderWritable(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return false;
    std::error_code ec;
    return !fs::exists(file, ec) || ::access(file.c_str(), W_OK) == 0;
}

}  // namespace

struct PreferenceStore::Impl {
    using Values = std::map<std::string, Value, std::less<>>;
    Values values;
    // Entries made ahead for keys the game writes for the first time in play (a level's first
    // win, its rank, its stars), so such a write takes one instead of allocating.
    static constexpr std::size_t kSpareKeys = 48;
    static constexpr std::size_t kSpareKeyRoom = 48;
    std::vector<Values::node_type> spareKeys;
    // Rows no kind can read: kept in the file as they are until the game sets or deletes the key.
    std::map<std::string, std::string, std::less<>> unreadable;  // key, what it holds
    // Keys already reported as read through a conversion or as unreadable when asked for another kind.
    mutable std::set<std::string, std::less<>> reported;
    std::vector<RawRow> salvaged;
    std::string salvageLost;
    std::string path;  // the file in use, empty for a memory store
    std::string file;  // the file meant, also while it cannot be written
    // Declared before the statements so they are finalised first.
    Db db;
    Statement upsert, erase, eraseAll;
    // The file missed a change the disk refused; it is rewritten whole at the next chance.
    bool outOfStep = false;
    // The save was read from a folder that cannot be written; nothing is open.
    bool readOnly = false;
    int depth = 0;         // open transaction scopes
    bool txFailed = false;  // a write inside the open transaction was refused

    Impl() {
        spareKeys.reserve(kSpareKeys);
        Values maker;
        for (std::size_t i = 0; i < kSpareKeys; ++i) {
            auto node = maker.extract(maker.emplace(std::string(), Value{}).first);
            node.key().reserve(kSpareKeyRoom);
            spareKeys.push_back(std::move(node));
        }
    }

    OpenResult Open(const std::string& file, std::string& why, bool load = true);
    OpenResult OpenReadOnly(const std::string& file, std::string& why);
    OpenResult Load(std::string& why);
    void Salvage();
    void Restore();
    void Close();
    void Set(std::string_view key, Value value);
    // `what` names the change for a refusal's line, built only then: a write in play allocates
    // nothing.
    template <class What, class WriteFn>
    void Changed(What what, WriteFn write);
    bool Write(const std::string& key, const Value& value);
    bool Run(sqlite3_stmt* statement);
    bool Rewrite();
    bool Reconnect();
    void Refused(const std::string& what);
    void Begin();
    void End();
    template <class T>
    std::optional<T> Read(std::string_view key) const;
    std::string LastError() const { return db ? sqlite3_errmsg(db.get()) : "not open"; }
};

OpenResult PreferenceStore::Impl::Load(std::string& why) {
    Statement rows = Prepare(db.get(), "SELECT key, kind, value FROM prefs");
    int step = rows ? SQLITE_ROW : sqlite3_errcode(db.get());
    while (rows && (step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT || sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
            Log::Warning("preferences: a row without a readable key is ignored");
            continue;
        }
        RawRow raw = ReadRaw(rows.get(), 0);
        Value value;
        bool converted = false;
        if (!DecodeRow(raw, value, converted)) {
            // One damaged row (a hand edit, say) must not cost the player the whole save, nor be
            // replaced behind the player's back: the key reads as its fallback and the row stays.
            const std::string held = Describe(raw.type, raw.integer, raw.real, raw.bytes);
            Log::Warning("preferences: \"" + raw.key + "\" holds a value its kind cannot read (" + held +
                         " as kind " + std::to_string(raw.kind) + "); ignored and kept as it is until the game sets it");
            unreadable[raw.key] = held;
            continue;
        }
        if (converted) {
            Log::Warning("preferences: \"" + raw.key + "\" was stored as " +
                         Describe(raw.type, raw.integer, raw.real, raw.bytes) + "; read as " + Describe(value));
        }
        values[std::move(raw.key)] = std::move(value);
    }
    if (step != SQLITE_DONE) {
        why = LastError();
        return IsDamage(step) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

// Reads every row that can still be read from a damaged store: the table in order until the
// damage, then each key the key index still names, then each row number up to the highest
// seen, so rows beyond a damaged page are found by a path that avoids it.
void PreferenceStore::Impl::Salvage() {
    std::map<std::string, RawRow> found;
    std::set<std::string> named;
    sqlite3_int64 highest = 0;
    auto keep = [&](sqlite3_stmt* row, int keyColumn) {
        if (sqlite3_column_type(row, keyColumn) != SQLITE_TEXT) return;
        RawRow raw = ReadRaw(row, keyColumn);
        found.emplace(raw.key, std::move(raw));
    };
    if (Statement scan = Prepare(db.get(), "SELECT rowid, key, kind, value FROM prefs")) {
        while (sqlite3_step(scan.get()) == SQLITE_ROW) {
            highest = std::max(highest, sqlite3_column_int64(scan.get(), 0));
            keep(scan.get(), 1);
        }
    }
    if (Statement keys = Prepare(db.get(), "SELECT key FROM prefs ORDER BY key")) {
        while (sqlite3_step(keys.get()) == SQLITE_ROW) {
            if (const unsigned char* k = sqlite3_column_text(keys.get(), 0)) named.emplace(reinterpret_cast<const char*>(k));
        }
    }
    if (Statement byKey = Prepare(db.get(), "SELECT rowid, key, kind, value FROM prefs WHERE key = ?1")) {
        for (const std::string& key : named) {
            if (found.count(key)) continue;
            sqlite3_bind_text(byKey.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(byKey.get()) == SQLITE_ROW) {
                highest = std::max(highest, sqlite3_column_int64(byKey.get(), 0));
                keep(byKey.get(), 1);
            }
            sqlite3_reset(byKey.get());
        }
    }
    if (Statement last = Prepare(db.get(), "SELECT max(rowid) FROM prefs")) {
        if (sqlite3_step(last.get()) == SQLITE_ROW) highest = std::max(highest, sqlite3_column_int64(last.get(), 0));
    }
    // Rows are numbered from 1 and a save holds a few hundred keys: a margin past the highest
    // number seen finds rows the damage hid, at little cost.
    constexpr sqlite3_int64 kMargin = 4096, kMostProbes = 1 << 20;
    bool hidden = false;
    if (Statement byRow = Prepare(db.get(), "SELECT key, kind, value FROM prefs WHERE rowid = ?1")) {
        for (sqlite3_int64 id = 1; id <= std::min(highest + kMargin, kMostProbes); ++id) {
            sqlite3_bind_int64(byRow.get(), 1, id);
            const int rc = sqlite3_step(byRow.get());
            if (rc == SQLITE_ROW) keep(byRow.get(), 0);
            else if (rc != SQLITE_DONE) hidden = true;
            sqlite3_reset(byRow.get());
        }
    }
    // The names of the lost keys, the first few of them: one log line, not a page of them.
    constexpr int kNamed = 12;
    std::string lost;
    int missing = 0;
    for (const std::string& key : named) {
        if (found.count(key)) continue;
        if (missing++ < kNamed) lost += (lost.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (missing > kNamed) lost += " and " + std::to_string(missing - kNamed) + " more";
    if (missing > 0) lost = std::to_string(missing) + " values (" + lost + ")";
    salvageLost = lost.empty() ? std::string(hidden ? "rows whose keys could not be read either" : "nothing found")
                               : lost + (hidden ? " and rows whose keys could not be read either" : "");
    salvaged.clear();
    for (auto& [key, row] : found) salvaged.push_back(std::move(row));
}

// Copies the salvaged rows into the fresh store as they were stored, in one commit, then reads
// them the way any start reads its save.
void PreferenceStore::Impl::Restore() {
    Statement insert = Prepare(db.get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    bool ok = insert && sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < salvaged.size(); ++i) {
        const RawRow& row = salvaged[i];
        sqlite3_stmt* s = insert.get();
        sqlite3_bind_text(s, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 2, row.kind);
        switch (row.type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(s, 3, row.integer); break;
            case SQLITE_FLOAT: sqlite3_bind_double(s, 3, row.real); break;
            case SQLITE_TEXT: sqlite3_bind_text(s, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC); break;
            case SQLITE_BLOB: sqlite3_bind_blob(s, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC); break;
            default: sqlite3_bind_null(s, 3); break;  // refused by NOT NULL: the row stays lost
        }
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        ok = rc == SQLITE_DONE || (rc & 0xff) == SQLITE_CONSTRAINT;
    }
    ok = ok && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && db && !sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    values.clear();
    unreadable.clear();
    std::string why;
    if (!ok || Load(why) != OpenResult::Ok) {
        Log::Error("preference store: could not copy the salvaged values into the fresh store (" + LastError() +
                   "); it starts empty");
        return;
    }
    Log::Warning("preference store: salvaged " + std::to_string(values.size()) +
                 " values from the damaged store into the fresh one; lost: " + salvageLost);
}

OpenResult PreferenceStore::Impl::Open(const std::string& target, std::string& why, bool load) {
    if (!MayOpen(target, why)) return OpenResult::Invalid;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    const bool schemaOk = result == OpenResult::Ok && !needsTable;
    if (result == OpenResult::Ok) result = CheckIntegrity(db.get(), why);
    if (result == OpenResult::Ok && !needsTable && load) result = Load(why);
    if (result == OpenResult::Invalid && schemaOk) Salvage();
    if (result != OpenResult::Ok) {
        values.clear();
        unreadable.clear();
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
        Log::Warning("preference store: " + target + " cannot use a write-ahead journal (" + LastError() +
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
    path = target;
    return OpenResult::Ok;
}

// Reads the save from a folder that cannot be written: the player plays with the real profile
// while the changes wait in memory. Nothing stays open, so nothing can be written by mistake.
OpenResult PreferenceStore::Impl::OpenReadOnly(const std::string& target, std::string& why) {
    std::error_code ec;
    if (!fs::exists(target, ec)) {
        why = "the folder cannot be written and holds no save yet";
        return OpenResult::Unavailable;
    }
    if (!MayOpen(target, why)) return OpenResult::Invalid;
    OpenResult result = OpenResult::Unavailable;
    // A journal left beside the file is read when the folder allows it; otherwise the main file
    // alone is read, as it was last folded.
    for (const bool immutable : {false, true}) {
        sqlite3* raw = nullptr;
        const std::string name = immutable ? ImmutableUri(target) : target;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) {
            why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            result = IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
        } else {
            bool needsTable = false;
            result = CheckSchema(db.get(), needsTable, why);
            if (result == OpenResult::Ok && !needsTable) result = Load(why);
        }
        if (result == OpenResult::Ok || result == OpenResult::Invalid) break;
        values.clear();
        unreadable.clear();
    }
    db.reset();
    if (result != OpenResult::Ok) {
        values.clear();
        unreadable.clear();
        return result;
    }
    readOnly = true;
    outOfStep = true;
    return OpenResult::Ok;
}

// After a read-only start: once the folder can be written, the file is opened for writing
// and brought in line with what this run holds.
bool PreferenceStore::Impl::Reconnect() {
    if (!FolderWritable(file)) return false;
    std::string why;
    if (Open(file, why, false) != OpenResult::Ok) return false;
    readOnly = false;
    return true;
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
// holds either its old rows or exactly what this run holds now. Rows no kind could read stay.
bool PreferenceStore::Impl::Rewrite() {
    if (!db && !(readOnly && Reconnect())) return false;
    bool ok = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        std::vector<std::string> stale;
        Statement keys = Prepare(db.get(), "SELECT key FROM prefs");
        int rc = keys ? SQLITE_ROW : SQLITE_ERROR;
        while (keys && (rc = sqlite3_step(keys.get())) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(keys.get(), 0);
            const std::string key = k ? reinterpret_cast<const char*>(k) : "";
            if (!values.count(key) && !unreadable.count(key)) stale.push_back(key);
        }
        ok = rc == SQLITE_DONE;
        keys.reset();
        for (auto it = stale.begin(); ok && it != stale.end(); ++it) {
            sqlite3_bind_text(erase.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
            ok = Run(erase.get());
        }
    }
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

// Every change goes through here once memory holds it: written at once, inside the open
// transaction, or caught up by a whole rewrite when the file has fallen behind.
template <class What, class WriteFn>
void PreferenceStore::Impl::Changed(What what, WriteFn write) {
    if (!db && !readOnly) return;
    if (depth > 0) {
        // A refusal inside the scope is settled when it ends; the file meanwhile keeps its rows.
        if (!outOfStep && !txFailed && !write()) txFailed = true;
        return;
    }
    if (outOfStep) {
        Rewrite();
    } else if (!write()) {
        Refused(what());
    }
}

void PreferenceStore::Impl::Set(std::string_view key, Value value) {
    // Memory first: later reads in this run see the value even when the disk refuses it.
    auto held = unreadable.find(key);
    if (held != unreadable.end()) {
        Log::Warning("preferences: \"" + std::string(key) + "\" held " + held->second + ", which no kind could read; the game replaced it with " + Describe(value));
        unreadable.erase(held);
    }
    auto it = values.find(key);
    if (it == values.end() && !spareKeys.empty() && key.size() <= kSpareKeyRoom) {
        Values::node_type node = std::move(spareKeys.back());
        spareKeys.pop_back();
        node.key().assign(key);
        node.mapped() = std::move(value);
        it = values.insert(std::move(node)).position;
    } else if (it == values.end()) {
        it = values.emplace(std::string(key), std::move(value)).first;
    } else {
        if (it->second.index() != value.index() && reported.count(key)) {
            Log::Warning("preferences: \"" + it->first + "\" held " + Describe(it->second) + "; the game replaced it with " + Describe(value));
        }
        it->second = std::move(value);
    }
    const std::string& name = it->first;
    const Value& stored = it->second;
    Changed([&name] { return "save \"" + name + "\""; }, [this, &name, &stored] { return Write(name, stored); });
}

void PreferenceStore::Impl::Begin() {
    if (depth++ > 0 || !db || outOfStep) return;
    txFailed = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK;
}

void PreferenceStore::Impl::End() {
    if (--depth > 0) return;
    if (outOfStep) {
        // Memory holds the scope's changes; the file catches up with all of them at once.
        if (db || readOnly) Rewrite();
        return;
    }
    if (!db) return;
    const bool inTransaction = !sqlite3_get_autocommit(db.get());
    if (!txFailed && inTransaction && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    txFailed = false;
    Refused("save several changes together");
}

template <class T>
std::optional<T> PreferenceStore::Impl::Read(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    // Another kind: what converts without loss is read as the asked kind.
    std::optional<T> converted;
    if constexpr (std::is_same_v<T, int>) {
        if (const float* f = std::get_if<float>(&it->second)) converted = IntOf(*f);
        if (const std::string* s = std::get_if<std::string>(&it->second)) converted = WholeNumber(*s);
    } else if constexpr (std::is_same_v<T, float>) {
        if (const int* i = std::get_if<int>(&it->second)) converted = FloatOf(sqlite3_int64{*i});
        if (const std::string* s = std::get_if<std::string>(&it->second)) converted = FloatOf(*s);
    }
    if (reported.insert(it->first).second) {
        const char* kind = std::is_same_v<T, int> ? "a whole number" : std::is_same_v<T, float> ? "a number" : "text";
        Log::Warning("preferences: \"" + it->first + "\" holds " + Describe(it->second) + " where " + kind +
                     " is asked for; " + (converted ? "read as that" : "it reads as the fallback"));
    }
    return converted;
}

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::PreferenceStore(const std::string& dataDir) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const std::string file = (fs::path(dataDir) / "prefs.db").string();
    impl_->file = file;
    if (!fs::exists(file, ec) && fs::exists(file + "-wal", ec) && !ec) {
        // A journal without its file cannot be replayed into anything; SQLite would drop it
        // without a word. It is kept aside, so what it held can still be looked at.
        const std::string aside = SaveFiles::AsideName(file) + "-wal";
        const bool moved = std::rename((file + "-wal").c_str(), aside.c_str()) == 0;
        Log::Warning("preference store: found " + file + "-wal without " + file + "; " +
                     (moved ? "kept it aside as " + aside : "could not move it aside (" + std::string(std::strerror(errno)) + ")") +
                     " and started a fresh store");
    }
    std::string why;
    OpenResult result = ec ? OpenResult::Unavailable : impl_->Open(file, why);
    if (ec) why = "cannot create the folder: " + ec.message();
    if (result == OpenResult::Unavailable && !FolderWritable(file)) {
        std::string readWhy;
        if (impl_->OpenReadOnly(file, readWhy) == OpenResult::Ok) {
            Log::Error("preference store: " + fs::path(file).parent_path().string() +
                       " cannot be written; the save is read as it stands and progress is kept in memory until the "
                       "folder can be written again");
            return;
        }
    }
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
        if (result == OpenResult::Ok && !impl_->salvaged.empty()) impl_->Restore();
        impl_->salvaged.clear();
    }
    if (result != OpenResult::Ok) {
        Log::Error("preference store: cannot open " + file + " (" + why +
                   "); preferences are kept in memory for this run");
    }
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    return impl_->Read<int>(key).value_or(fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return impl_->Read<float>(key).value_or(fallback);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> v = impl_->Read<std::string>(key);
    return v ? *std::move(v) : std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void PreferenceStore::SetInt(std::string_view key, int value) { impl_->Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    auto heldRow = impl_->unreadable.find(key);
    const bool held = heldRow != impl_->unreadable.end();
    if (held) impl_->unreadable.erase(heldRow);
    if (it == impl_->values.end() && !held) return;
    const std::string name(key);
    if (it != impl_->values.end()) impl_->values.erase(it);
    impl_->Changed([&name] { return "delete \"" + name + "\""; }, [this, &name] {
        sqlite3_stmt* s = impl_->erase.get();
        sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        return impl_->Run(s);
    });
}

void PreferenceStore::DeleteAll() {
    impl_->values.clear();
    impl_->unreadable.clear();
    impl_->Changed([] { return std::string("delete every value"); }, [this] { return impl_->Run(impl_->eraseAll.get()); });
}

void PreferenceStore::Flush() {
    if (!impl_->db && !impl_->readOnly) return;
    if (impl_->depth > 0) return;  // the open scope commits when it ends
    if (impl_->outOfStep && !impl_->Rewrite()) {
        Log::Error("preference store: still cannot save to " + impl_->file + " (" + impl_->LastError() +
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

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) { store_.impl_->Begin(); }
PreferenceStore::Transaction::~Transaction() { store_.impl_->End(); }

bool PreferenceStore::SavingBlocked() const {
    return (impl_->db || impl_->readOnly) && impl_->outOfStep;
}

const std::string& PreferenceStore::path() const { return impl_->path; }
bool PreferenceStore::IsPersistent() const { return impl_->db != nullptr || impl_->readOnly; }

PreferenceStore* PreferenceStore::Active() { return g_active; }
void PreferenceStore::SetActive(PreferenceStore* store) { g_active = store; }

}  // namespace sv
