#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sv {

// The game's flat key-value save: 32-bit ints, 32-bit floats and strings by case-sensitive key.
// Reads come from memory; every set is committed to prefs.db at once, so a process killed right
// after a set keeps it. Inside a Transaction the sets are committed together when its scope ends.
// A value of another kind reads as the asked kind when it converts without loss (the text "380"
// or the float 380.0 as the int 380), with one log line; otherwise it reads as the fallback.
//
// prefs.db is SQLite: prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL), kind 0
// int (INTEGER), 1 float (REAL, or the 4 raw bytes as a BLOB for NaN), 2 string (TEXT).
// When the disk refuses a write the value stays in memory for the run, a line is logged, and
// the whole store is written again at the next change or Flush. A folder that cannot be written
// at all at start opens the existing save read-only and keeps retrying at each change.
// A stored row that no kind can read is kept in the file as it is until the game sets that key.
class PreferenceStore {
public:
    // Opens (or creates) <dataDir>/prefs.db. A file that is not a valid store is moved aside as
    // prefs.db.corrupt-<timestamp> with a log line, and a fresh store starts with every row that
    // could still be read from the damaged one.
    explicit PreferenceStore(const std::string& dataDir);
    // A store that lives in memory only (tests, tools).
    PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every set is already durable; Flush checkpoints the journal into the main file.
    void Flush();

    // Several changes that stand or fall together (a price and what it buys): they reach the
    // file in one commit when the outermost scope ends, or not at all if the program dies
    // first. Reads inside the scope see its changes. Scopes nest; inner ones join the outer.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PreferenceStore& store_;
    };

    // True while changes are kept in memory only: a file-backed store whose folder is read-only
    // or whose disk refused a write. Saving is retried at every change.
    bool SavingBlocked() const;

    // Path of the database file, empty for a memory store (or a file that could not be opened).
    const std::string& path() const;
    bool IsPersistent() const;

    // The store the game's static holders read and write; set by the app at start.
    static PreferenceStore* Active();
    static void SetActive(PreferenceStore* store);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sv
