#include "economy/PurchaseGrants.h"

#include "platform/Log.h"

namespace sv {

// Without a shop nothing can be written, so the store keeps the purchase for a later delivery
// rather than the game answering "complete" for coins it never paid.
PurchaseGrants::Result PurchaseGrants::Grant(int position, bool) {
    Log::InfoFormat("purchase: no shop to grant product %d yet, left pending", position);
    return Result::Pending;
}

}  // namespace sv
