#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sv {

// The platform log: plain lines to stderr and to log.txt in the data folder.
// Tests attach a capture to read what was written.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);
    // A line put together printf-style in a buffer on the stack (cut at 511 bytes), for lines
    // logged in play, which must not touch the heap.
    static void InfoFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Opens (appending) the log file in the data folder; earlier lines stay on stderr only.
    // At 1 MiB the file moves to <path>.1 (older ones to .2 and .3, the oldest dropped).
    static void OpenFile(const std::string& path);
    static void CloseFile();
    static void SetStderrEnabled(bool enabled);

    // Every line written is also offered to the capture; used by tests and the script's log_contains.
    using Capture = std::function<void(Level, std::string_view)>;
    static void SetCapture(Capture capture);

    // True when any line written since start (or the last ClearHistory) contains the text.
    static bool HistoryContains(std::string_view text);
    static void ClearHistory();
};

}  // namespace sv
