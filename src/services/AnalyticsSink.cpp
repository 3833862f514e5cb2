#include "services/AnalyticsSink.h"

#include "platform/Log.h"
#include "platform/World.h"
#include "services/AdService.h"

namespace sv {
namespace {

// Events are reported in play (an animation's event): the last one has its room from the start.
std::string ReservedText() {
    std::string text;
    text.reserve(256);
    return text;
}
std::string g_last = ReservedText();

}  // namespace

void AnalyticsSink::Report(const World& world, std::string_view event) {
    g_last.assign(event);
    // The ad manager hosts the screen events; without one they go nowhere but the log.
    if (AdService* ads = const_cast<World&>(world).services().Find<AdService>()) {
        ads->TallyScreenChecker(event);
        return;
    }
    Log::InfoFormat("analytics: %.*s", static_cast<int>(event.size()), event.data());
}

std::string AnalyticsSink::LastEvent() { return g_last; }

}  // namespace sv
