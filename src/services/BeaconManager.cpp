/*
 * Copies the attribution settings and, at Start, hands them to the attribution service in a fixed
 * order. Configure must run before Start, which reads the copies.
 */
#include "services/BeaconManager.h"

#include "platform/Log.h"
#include "platform/World.h"
#include "services/AttributionClient.h"

namespace sv {

void BeaconManager::Configure(const ServiceSettings& settings) {
    devKey = settings.devKey;
    androidAppID = settings.androidAppID;
    iosAppID = settings.iosAppID;
}

void BeaconManager::Start() {
    AttributionClient& attribution = world().services().Get<AttributionClient>();
    // One try covers the four calls: the first to throw skips the rest, and the scene still
    // starts.
    try {
        attribution.InitSDK(devKey);
        attribution.SetAppID(androidAppID);
        attribution.GetConversionData("StartUp");
        attribution.FetchConversionData();
    } catch (const AttributionClient::Error& e) {
        Log::Error("Beacon: attribution start failed (" + e.kind() + ")");
    } catch (const std::exception&) {
        Log::Error("Beacon: attribution start failed (unknown error)");
    }
}

}  // namespace sv
