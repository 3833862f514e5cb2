#pragma once
#include <cstdio>
#include <string>

#include "services/AnalyticsClient.h"
#include "services/StandIn.h"

namespace sv {

// The analytics service on this machine: each event one line of JSON in the data folder's
// analytics.jsonl, with the time it was sent, the form a real pipeline ingests.
//   {"time":"2027-01-05T10:00:00","event":"Shop_Panel_Gems_Section_ON","percent":0.4000000059604645}
class LocalAnalytics : public StandIn, public AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // An empty folder keeps the lines in memory only.
    LocalAnalytics(StandInScript script, Clock& clock, CallbackQueue& gameThread, std::string dataDir);
    ~LocalAnalytics() override;

    void LogEvent(std::string_view name, std::string_view parameter, double value) override;
    const std::string& lastLine() const { return last_; }

    static std::string Line(const std::string& time, std::string_view name, std::string_view parameter, double value);

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    std::string last_;
};

}  // namespace sv
