#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/FieldVisitor.h"

namespace sv {

// What the store signs for each purchase: the receipt's text is this record as one line of
// JSON, and the signature covers that text byte for byte.
struct PurchaseReceipt {
    std::string productId;
    std::string transactionId;
    std::string state;  // "purchased" for a purchase that was paid
    std::string purchaseTime;

    void Reflect(FieldVisitor& v);
    std::string Text();
    // Nothing when the text is not a receipt.
    static std::optional<PurchaseReceipt> Parse(std::string_view text);
};

}  // namespace sv
