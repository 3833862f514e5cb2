#pragma once
#include <string_view>

namespace sv {

// The analytics service: one named event with one number. A real client replaces the stand-in
// (LocalAnalytics) behind this; absent, events go nowhere.
class AnalyticsClient {
public:
    static constexpr std::string_view kServiceName = "analytics";
    virtual ~AnalyticsClient() = default;
    virtual void LogEvent(std::string_view /*name*/, std::string_view /*parameter*/, double /*value*/) {}
};

}  // namespace sv
