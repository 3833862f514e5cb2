#pragma once
#include <string>
#include <string_view>

namespace sv {

class World;

// Where every screen event goes: the ad manager's screen events (analytics, one JSON line per
// event in the data folder's analytics.jsonl), or only the log when there is no ad manager.
class AnalyticsSink {
public:
    AnalyticsSink() = delete;
    static void Report(const World& world, std::string_view event);
    static std::string LastEvent();
};

}  // namespace sv
