#pragma once
#include "services/AttributionClient.h"
#include "services/StandIn.h"

namespace sv {

// Install attribution on this machine. The script's outcomes name the step that throws
// ("init", "app_id", "request", "fetch"); its message carries the developer key, as a real
// library's sometimes does, so tests can prove the key never reaches the log.
class LocalAttribution : public StandIn, public AttributionClient {
public:
    LocalAttribution(StandInScript script, Clock& clock, CallbackQueue& gameThread);

    void InitSDK(const std::string& devKey) override;
    void SetAppID(const std::string& appId) override;
    void GetConversionData(const std::string& tag) override;
    void FetchConversionData() override;

private:
    void MaybeThrow(const std::string& step);
    std::string devKey_;
};

}  // namespace sv
