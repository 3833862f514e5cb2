#pragma once
#include <string>
#include <string_view>

namespace sv {

class World;

// Analytics events until the outside service is wired: one line per event in the data
// folder's analytics.log (the platform log too), so a run can be checked for what it reported.
class AnalyticsSink {
public:
    AnalyticsSink() = delete;
    static void Report(const World& world, std::string_view event);
    static std::string LastEvent();
};

}  // namespace sv
