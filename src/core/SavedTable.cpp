/*
 * Does the reading, replacing and number formatting that the saved tables share. Reads report
 * failure as an empty text or as nothing, and file writes go through a temporary neighbour that
 * takes the target's place only once complete. ShortenFloats is a single pass over JSON text that
 * copies everything except fractional numbers unchanged.
 */
#include "core/SavedTable.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/DataResources.h"

namespace sv {
namespace {

// 8 shifted left by 20 is 8,388,608 bytes; a file of exactly that size is still read.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

}  // namespace

std::string SavedTable::ResourceText(std::string_view path) {
    auto text = DataResources::ReadText(path);
    if (!text) {
        Log::Warning("design table " + std::string(path) + " is missing");
        return {};
    }
    return *text;
}

std::optional<std::string> SavedTable::FileText(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before opening, so an oversized file is never pulled into memory.
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SavedTable::WriteFileAtomically(const std::string& path, std::string_view text) {
    // The temporary file sits in the same folder as the target, so the rename does not have to
    // cross file systems.
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below, which some platforms refuse
        // for an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing first brings buffered write errors, such as a full disk, into the stream state
        // tested next.
        out.flush();
        if (!out) {
            Log::Warning("could not write " + FileNameOf(path));
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Warning("could not replace " + FileNameOf(path) + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::string SavedTable::FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string SavedTable::ShortenFloats(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            // Copy a string through, escapes included.
            const std::size_t start = i++;
            while (i < json.size() && json[i] != '"') i += (json[i] == '\\') ? 2 : 1;
            // An escape advances two characters and can step past the end of an unterminated
            // string, so the index is clamped before the copy.
            i = std::min(i + 1, json.size());
            out.append(json.substr(start, i - start));
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i < json.size() && (json[i] == '-' || json[i] == '+' || json[i] == '.' || json[i] == 'e' ||
                                       json[i] == 'E' || (json[i] >= '0' && json[i] <= '9'))) {
                ++i;
            }
            const std::string_view number = json.substr(start, i - start);
            double value = 0.0;
            const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
            const bool fractional = number.find_first_of(".eE") != std::string_view::npos;
            // Only values that a 32-bit float holds exactly are rewritten. 0.20000000298023224
            // passes and becomes 0.2; a plain 0.1 differs from its float as a double and is copied
            // as it stands.
            if (!fractional || parsed.ec != std::errc() || !std::isfinite(value) ||
                static_cast<double>(static_cast<float>(value)) != value) {
                out.append(number);
                continue;
            }
            char buffer[32];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
            std::string shortest(buffer, written.ptr);
            // The shortest form of 3.0 is "3", which would turn into a whole number in the file,
            // so ".0" is put back. A form with an exponent is left alone.
            if (shortest.find_first_of(".en") == std::string::npos) shortest += ".0";
            out += shortest;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

void SavedTable::LogKeptPrevious(std::string_view what, bool hadOne) {
    if (hadOne) Log::Warning("kept the previous " + std::string(what) + " table");
    else Log::Warning("no " + std::string(what) + " table: the shipped one is missing or unreadable and none was loaded before");
}

bool SavedTable::Finite(float value) { return std::isfinite(value); }

}  // namespace sv
