#include "platform/Log.h"

#include <cstdio>
#include <deque>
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
    // Recent lines only: a long soak run must not grow without bound.
    std::deque<std::string> history;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr std::size_t kHistoryLines = 4096;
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
    s.history.emplace_back(line);
    if (s.history.size() > kHistoryLines) s.history.pop_front();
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
    for (const std::string& line : State().history) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::ClearHistory() { State().history.clear(); }

}  // namespace sv
