/*
 * Turns each event into one line of JSON, keeps it as the last line and, when there is a data
 * folder, appends it to a file. The file is opened at the first event and stays open until the
 * destructor closes it.
 */
#include "services/LocalAnalytics.h"

#include <charconv>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace sv {
namespace {

void Quoted(std::string& out, std::string_view text) {
    out += '"';
    // Unsigned, because bytes of 0x80 and above may be negative as plain char and would then pass
    // for control characters; this way UTF-8 text goes through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace

LocalAnalytics::LocalAnalytics(StandInScript script, Clock& clock, CallbackQueue& gameThread, std::string dataDir)
    : StandIn("analytics", std::move(script), clock, gameThread, 0.0),
      path_(dataDir.empty() ? std::string() : dataDir + "/" + kFileName) {}

LocalAnalytics::~LocalAnalytics() {
    if (file_) std::fclose(file_);
}

std::string LocalAnalytics::Line(const std::string& time, std::string_view name, std::string_view parameter, double value) {
    std::string line = "{\"time\":";
    Quoted(line, time);
    line += ",\"event\":";
    Quoted(line, name);
    line += ',';
    Quoted(line, parameter);
    line += ':';
    // The shortest text that reads back as the same double.
    char number[32];
    auto [end, ec] = std::to_chars(number, number + sizeof number, value);
    line.append(number, ec == std::errc() ? end : number);
    line += '}';
    return line;
}

void LocalAnalytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
    Note("LogEvent " + std::string(name));
    last_ = Line(Clock::FormatIso(clock_.NowUtcTicks()) + "Z", name, parameter, value);
    Log::Info("analytics: " + std::string(name));
    if (path_.empty()) return;
    // Append mode keeps the lines of earlier runs. If opening fails, the next event tries again.
    if (!file_) file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return;
    std::fputs(last_.c_str(), file_);
    std::fputc('\n', file_);
    // Flushed per event, so a later crash of the program does not lose the line.
    std::fflush(file_);
}

}  // namespace sv
