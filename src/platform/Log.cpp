#include "platform/Log.h"

#include <cstdio>
#include <deque>

namespace sv {
namespace {

struct LogState {
    std::FILE* file = nullptr;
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
        std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
    }
    s.history.emplace_back(line);
    if (s.history.size() > kHistoryLines) s.history.pop_front();
    if (s.capture) s.capture(level, line);
}

void Log::OpenFile(const std::string& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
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
