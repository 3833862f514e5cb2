#include "services/AnalyticsSink.h"

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace sv {
namespace {
std::string g_last;
}

void AnalyticsSink::Report(const World& world, std::string_view event) {
    g_last = std::string(event);
    Log::Info("analytics: " + g_last);
    Engine* e = Engine::Of(world);
    if (!e || e->options().dataDir.empty()) return;
    std::ofstream out(std::filesystem::path(e->options().dataDir) / "analytics.log", std::ios::app);
    if (out) out << event << '\n';
}

std::string AnalyticsSink::LastEvent() { return g_last; }

}  // namespace sv
