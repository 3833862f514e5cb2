#pragma once
#include <string>
#include <string_view>

namespace sv {

// The second ad network, used when the primary one has nothing ready. A real client replaces
// the stand-in (LocalSecondAdNetwork) behind this; absent, every showing fails.
class SecondAdNetworkClient {
public:
    static constexpr std::string_view kServiceName = "second ad network";
    virtual ~SecondAdNetworkClient() = default;

    enum class CompletionState { COMPLETED, SKIPPED };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitializationComplete() {}
        virtual void OnInitializationFailed(const std::string& /*error*/, const std::string& /*message*/) {}
        virtual void OnPlacementLoaded(const std::string& /*placement*/) {}
        virtual void OnPlacementFailedToLoad(const std::string& /*placement*/, const std::string& /*error*/) {}
        virtual void OnShowFailure(const std::string& /*placement*/, const std::string& /*error*/) {}
        virtual void OnShowStart(const std::string& /*placement*/) {}
        virtual void OnShowClick(const std::string& /*placement*/) {}
        virtual void OnShowComplete(const std::string& /*placement*/, CompletionState) {}
    };

    virtual bool IsSupported() const { return false; }
    virtual void Initialize(const std::string& /*gameId*/, bool /*testMode*/, Listener* listener) {
        if (listener) listener->OnInitializationFailed("INTERNAL_ERROR", "no second ad network");
    }
    virtual void Load(const std::string& /*placement*/) {}
    virtual void Show(const std::string& placement, Listener* listener) {
        if (listener) listener->OnShowFailure(placement, "NOT_INITIALIZED");
    }
};

}  // namespace sv
