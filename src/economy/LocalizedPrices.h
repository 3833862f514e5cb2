#pragma once
#include <cstdint>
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
    // Goes up each time the store's answer may have changed the prices (its start succeeded), so
    // a screen that printed its labels before then knows to ask again.
    virtual std::uint64_t PricesVersion() const { return 0; }

    // Kept by a screen with price labels: Changed answers true once for each new version since
    // the last call (call it when the labels are first set, to start from there).
    class Watch {
    public:
        bool Changed(const LocalizedPrices& prices) {
            const std::uint64_t now = prices.PricesVersion();
            if (now == seen_) return false;
            seen_ = now;
            return true;
        }

    private:
        std::uint64_t seen_ = 0;
    };
};

}  // namespace sv
