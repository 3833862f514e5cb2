/*
 * Notes each attribution call and throws at the steps the script names. Nothing is fetched or
 * answered; a call either returns or throws.
 */
#include "services/LocalAttribution.h"

#include <algorithm>

namespace sv {

LocalAttribution::LocalAttribution(StandInScript script, Clock& clock, CallbackQueue& gameThread)
    : StandIn("attribution", std::move(script), clock, gameThread, 0.5) {}

void LocalAttribution::MaybeThrow(const std::string& step) {
    auto& steps = script_.outcomes;
    auto it = std::find(steps.begin(), steps.end(), step);
    if (it == steps.end()) return;
    // Removed before the throw, so each listing fails once: with a single "init", the first
    // InitSDK throws and a second one passes.
    steps.erase(it);
    throw Error("InvalidOperation", "attribution " + step + " refused for key " + devKey_);
}

void LocalAttribution::InitSDK(const std::string& devKey) {
    Note("InitSDK");
    // Stored before MaybeThrow, whose message includes the key.
    devKey_ = devKey;
    MaybeThrow("init");
}

void LocalAttribution::SetAppID(const std::string& appId) {
    Note("SetAppID " + appId);
    MaybeThrow("app_id");
}

void LocalAttribution::GetConversionData(const std::string& tag) {
    Note("GetConversionData " + tag);
    MaybeThrow("request");
}

void LocalAttribution::FetchConversionData() {
    Note("FetchConversionData");
    MaybeThrow("fetch");
}

}  // namespace sv
