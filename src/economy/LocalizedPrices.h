#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// The store's price of a product in the player's currency ("Starter Coin Pouch" → "0,99 €").
// Absent (no store reached), every price is unknown and labels keep their printed one.
class LocalizedPrices {
public:
    static constexpr std::string_view kServiceName = "localized prices";
    virtual ~LocalizedPrices() = default;

    virtual std::optional<std::string> LocalizedPrice(std::string_view /*productName*/) { return std::nullopt; }
};

}  // namespace sv
