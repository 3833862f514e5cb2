/*
 * Stands in for the pouch purchase with one log line.
 */
#include "economy/LoadoutService.h"

#include "platform/Log.h"

namespace sv {

void LoadoutService::BuyStarterPack() { Log::Info("level: starter coin pouch purchase (not available yet)"); }

}  // namespace sv
