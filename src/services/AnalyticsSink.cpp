#include "services/AnalyticsSink.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace sv {
namespace {

// Events are reported in play (an animation's event), so nothing here touches the heap once
// the program runs: the last event has its room from the start and analytics.log stays open
// between reports, opened again only for another data folder or when the file was replaced.
std::string ReservedText() {
    std::string text;
    text.reserve(256);
    return text;
}
std::string g_last = ReservedText();

struct OpenLog {
    std::FILE* file = nullptr;
    char path[4096] = {};
    dev_t device = 0;
    ino_t inode = 0;
};
OpenLog g_log;

bool StillOpen(const char* path) {
    if (!g_log.file || std::strcmp(g_log.path, path) != 0) return false;
    struct stat now {};
    return ::stat(path, &now) == 0 && now.st_dev == g_log.device && now.st_ino == g_log.inode;
}

std::FILE* LogFile(const std::string& dataDir) {
    char path[sizeof g_log.path];
    const int length = std::snprintf(path, sizeof path, "%s/analytics.log", dataDir.c_str());
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return nullptr;
    if (StillOpen(path)) return g_log.file;
    if (g_log.file) std::fclose(g_log.file);
    g_log.file = std::fopen(path, "a");
    struct stat opened {};
    if (!g_log.file || ::fstat(fileno(g_log.file), &opened) != 0) {
        if (g_log.file) std::fclose(g_log.file);
        g_log.file = nullptr;
        return nullptr;
    }
    std::memcpy(g_log.path, path, static_cast<std::size_t>(length) + 1);
    g_log.device = opened.st_dev;
    g_log.inode = opened.st_ino;
    return g_log.file;
}

}  // namespace

void AnalyticsSink::Report(const World& world, std::string_view event) {
    g_last.assign(event);
    Log::InfoFormat("analytics: %.*s", static_cast<int>(event.size()), event.data());
    Engine* e = Engine::Of(world);
    if (!e || e->options().dataDir.empty()) return;
    if (std::FILE* out = LogFile(e->options().dataDir)) {
        std::fwrite(event.data(), 1, event.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
}

std::string AnalyticsSink::LastEvent() { return g_last; }

}  // namespace sv
