#pragma once
#include "services/SecondAdNetworkClient.h"
#include "services/StandIn.h"

namespace sv {

class StandInScreens;

// The second ad network on this machine. Start: "ok", "unsupported" (the platform has none),
// "fail". Showing outcomes: "completed" (the usual), "skipped", "show_fail" (shown before it
// loaded, or refused).
class LocalSecondAdNetwork : public StandIn, public SecondAdNetworkClient {
public:
    static constexpr double kShowSeconds = 3.0;

    LocalSecondAdNetwork(StandInScript script, Clock& clock, CallbackQueue& gameThread);

    bool IsSupported() const override { return script_.start != "unsupported"; }
    void Initialize(const std::string& gameId, bool testMode, Listener* listener) override;
    void Load(const std::string& placement) override;
    void Show(const std::string& placement, Listener* listener) override;

    void SetScreens(StandInScreens* screens) { screens_ = screens; }

private:
    bool initialized_ = false;
    StandInScreens* screens_ = nullptr;
};

}  // namespace sv
