/*
 * Default buy for a service without a store: it logs the position.
 */
#include "economy/InAppService.h"

#include "platform/Log.h"

namespace sv {

void InAppService::BuyInApp(int position) {
    Log::InfoFormat("purchase: no store to buy product %d from yet", position);
}

}  // namespace sv
