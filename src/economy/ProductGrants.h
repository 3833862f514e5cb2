#pragma once
#include <string_view>

#include "economy/PurchaseGrants.h"
#include "platform/Component.h"

namespace sv {

// The shop's grants of the real-money products, for the purchase manager, kept for the whole
// program from the first scene: a purchase the store delivers at any moment, in any scene, is
// written on the preference store, and the scene's shop (if there is one) shows it afterwards.
class ProductGrants : public Component, public PurchaseGrants {
public:
    std::string_view TypeName() const override { return "ProductGrants"; }
    void Awake() override;
    void OnDestroy() override;

    Result Grant(int position, bool redelivered) override;
    void ShowGranted(int position, Result result) override;
    void ShowFailed(std::string_view productName) override;
};

}  // namespace sv
