#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/StoreAccess.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"

namespace sv {

// The moves every saved design table makes between the shipped resource, the preference store
// and the project file. The five holders are thin, named fronts over these.
class SavedTable {
public:
    SavedTable() = delete;

    // Shipped resource text; empty (with a log line) when missing.
    static std::string ResourceText(std::string_view path);
    // A plain file's text, at most a few megabytes; nothing when unreadable.
    static std::optional<std::string> FileText(const std::string& path);
    // Replaces the file as a whole (temporary file, then rename), so an interrupted write
    // leaves the previous table rather than a half-written one.
    static bool WriteFileAtomically(const std::string& path, std::string_view text);

    // Parses a table; nothing (with a log line naming `what`) when the text does not parse.
    template <class Table>
    static std::optional<Table> TryParse(std::string_view text, std::string_view what) {
        Table table{};
        if (auto error = RecordJson::FromJson(text, table)) {
            Log::Warning(std::string(what) + " is not a readable table: " + *error);
            return std::nullopt;
        }
        return table;
    }
    // The same, with an empty table for an empty or unreadable text.
    template <class Table>
    static Table Parse(std::string_view text, std::string_view what) {
        if (text.empty()) return Table{};
        return TryParse<Table>(text, what).value_or(Table{});
    }

    // Seeding from the shipped resource: a table that reads well is written unchanged under
    // its store key and returned. A missing or malformed resource leaves the stored text alone
    // and gives nothing, so callers keep the table they had.
    template <class Table>
    static std::optional<Table> SeedFromResource(std::string_view path, std::string_view key) {
        const std::string text = ResourceText(path);
        if (text.empty()) return std::nullopt;
        auto table = TryParse<Table>(text, path);
        if (table) StoreAccess::SetString(key, text);
        return table;
    }
    // The same from a plain file (tools).
    template <class Table>
    static std::optional<Table> SeedFromFile(const std::string& path, std::string_view key) {
        const auto text = FileText(path);
        if (!text) {
            Log::Warning("table file " + FileNameOf(path) + " is missing or too large");
            return std::nullopt;
        }
        auto table = TryParse<Table>(*text, FileNameOf(path));
        if (table) StoreAccess::SetString(key, *text);
        return table;
    }

    // Pretty JSON in declared member order, with every float in its shortest exact form.
    template <class Table>
    static std::string Write(Table& table) {
        return ShortenFloats(RecordJson::ToJson(table, true));
    }

    // Rewrites each fractional number of a JSON text as the shortest text that reads back as
    // the same 32-bit float (0.20000000298023224 becomes 0.2), so saved tables stay as
    // readable as the shipped ones. Strings and whole numbers are left alone.
    static std::string ShortenFloats(std::string_view json);

    // Keeps the records the check accepts; the check returns the reason a record is refused.
    template <class Record>
    static void DropInvalid(std::vector<Record>& records, std::string_view what,
                            const std::function<std::optional<std::string>(const Record&)>& check) {
        std::vector<Record> kept;
        kept.reserve(records.size());
        for (Record& record : records) {
            if (auto why = check(record)) {
                Log::Warning("dropped a record of " + std::string(what) + ": " + *why);
            } else {
                kept.push_back(std::move(record));
            }
        }
        records = std::move(kept);
    }

    // Whether this very object is one of the list's elements (not merely an equal record).
    template <class Record>
    static bool Contains(const std::vector<Record>& records, const Record& record) {
        for (const Record& r : records) {
            if (&r == &record) return true;
        }
        return false;
    }

    // What a load that found nothing usable leaves in memory: the table loaded before, or, on
    // a first load, no table at all (records looked up by id are then not found).
    static void LogKeptPrevious(std::string_view what, bool hadOne);

    static bool Finite(float value);
    // The last part of a path, for log lines that should not show folders.
    static std::string FileNameOf(const std::string& path);
};

}  // namespace sv
