/*
 * Passes shop and ad requests on to three callbacks shared by the whole process. Each is tested
 * first, because calling an empty std::function throws std::bad_function_call.
 */
#include "enemies/PickupHooks.h"

#include <string>

#include "platform/Log.h"

namespace sv {

void PickupHooks::OpenMiniShop(int price) {
    if (openMiniShop) {
        openMiniShop(price);
        return;
    }
    Log::Info("OpenMiniShop: no mini shop in this scene (health refill price " + std::to_string(price) + ")");
}

void PickupHooks::SetPositionSpawItem(Vec2 position) {
    if (setPositionSpawItem) {
        setPositionSpawItem(position);
        return;
    }
    Log::Info("SetPositionSpawItem: no mini shop in this scene (" + std::to_string(position.x) + ", " +
              std::to_string(position.y) + ")");
}

void PickupHooks::ShowInterstitialAd() {
    if (showInterstitialAd) {
        showInterstitialAd();
        return;
    }
    Log::Info("ShowInterstitialAd: no ads in this scene");
}

// Assigning {} empties the functions, so the tests above fail again and requests go back to the
// log.
void PickupHooks::Reset() {
    openMiniShop = {};
    setPositionSpawItem = {};
    showInterstitialAd = {};
}

}  // namespace sv
