/*
 * Answers the mini shop calls with a log line each, for levels where no component overrides them;
 * ShowGemShop also returns false, so its caller can tell that no panel opened.
 */
#include "economy/MiniShopService.h"

#include <cmath>
#include <string>

#include "platform/Log.h"

namespace sv {

bool MiniShopService::ShowGemShop() {
    Log::Info("level: gem shop (not available yet)");
    return false;
}

void MiniShopService::SpawRandomItemGun(Vec2 at) {
    // Rounded to whole units for the log: 12.6 prints as 13.
    Log::Info("level: random gun item at " + std::to_string(std::lround(at.x)) + ", " +
              std::to_string(std::lround(at.y)) + " (not available yet)");
}

void MiniShopService::OpenMiniShop(int price) {
    Log::Info("OpenMiniShop: no mini shop in this scene (health refill price " + std::to_string(price) + ")");
}

void MiniShopService::SetPositionSpawItem(Vec2 position) {
    Log::Info("SetPositionSpawItem: no mini shop in this scene (" + std::to_string(position.x) + ", " +
              std::to_string(position.y) + ")");
}

}  // namespace sv
