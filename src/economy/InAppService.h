#pragma once
#include <string_view>

namespace sv {

// The real-money side of the shop as its buttons ask it: the purchase manager (kept for the
// whole program). Positions are the store catalogue's (see PurchaseGrants). Absent, a buy
// button does nothing but one log line.
class InAppService {
public:
    static constexpr std::string_view kServiceName = "in-app purchases";
    virtual ~InAppService() = default;

    // Starts the purchase of the product at `position`; offline, or before the store is ready,
    // as the purchase rules say (the grant arrives later through PurchaseGrants).
    virtual void BuyInApp(int position);
    virtual void RestorePurchases() {}
    virtual bool IsInitialized() const { return false; }
};

}  // namespace sv
