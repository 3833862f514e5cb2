#include "platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>

namespace sv {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    long bytes = 0;  // in the open file
    bool toStderr = true;
    Log::Capture capture;
    // Recent lines only, a long soak run must not grow without bound, and in two kept texts
    // (lines ended by '\n'), so a line logged in play does not touch the heap: when the newer
    // one is full the older one is dropped and they trade places.
    std::string history;
    std::string olderHistory;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr std::size_t kHistoryBytes = 256 * 1024;
// log.txt grows to this size, then becomes log.txt.1 (the older ones shift up and the oldest
// goes), so the folder keeps the last few runs without growing for ever.
constexpr long kFileLimit = 1L << 20;
constexpr int kOldFiles = 3;

void Rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    for (int n = kOldFiles - 1; n >= 1; --n) {
        std::filesystem::rename(s.path + "." + std::to_string(n), s.path + "." + std::to_string(n + 1), ec);
    }
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.bytes = 0;
}

void Remember(LogState& s, std::string_view line) {
    if (s.history.capacity() < kHistoryBytes) {
        s.history.reserve(kHistoryBytes);
        s.olderHistory.reserve(kHistoryBytes);
    }
    line = line.substr(0, kHistoryBytes - 1);
    if (s.history.size() + line.size() + 1 > kHistoryBytes) {
        s.history.swap(s.olderHistory);
        s.history.clear();
    }
    s.history.append(line);
    s.history.push_back('\n');
}

bool HasLine(std::string_view lines, std::string_view text) {
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        if (lines.substr(0, end).find(text) != std::string_view::npos) return true;
        if (end == std::string_view::npos) break;
        lines.remove_prefix(end + 1);
    }
    return false;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::InfoFormat(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    Write(Level::Info, std::string_view(line, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 1)));
}

void Log::Write(Level level, std::string_view line) {
    LogState& s = State();
    const char* prefix = Prefix(level);
    if (s.toStderr) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        if (s.bytes >= kFileLimit) Rotate(s);
        const int written = s.file ? std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data()) : 0;
        if (s.file) std::fflush(s.file);
        if (written > 0) s.bytes += written;
    }
    Remember(s, line);
    if (s.capture) s.capture(level, line);
}

void Log::OpenFile(const std::string& path) {
    CloseFile();
    LogState& s = State();
    s.path = path;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    s.bytes = ec ? 0 : static_cast<long>(size);
    if (s.bytes >= kFileLimit) {
        Rotate(s);
    } else {
        s.file = std::fopen(path.c_str(), "a");
    }
}

void Log::CloseFile() {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }

void Log::SetCapture(Capture capture) { State().capture = std::move(capture); }

bool Log::HistoryContains(std::string_view text) {
    const LogState& s = State();
    return HasLine(s.olderHistory, text) || HasLine(s.history, text);
}

void Log::ClearHistory() {
    State().history.clear();
    State().olderHistory.clear();
}

}  // namespace sv
