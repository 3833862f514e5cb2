/*
 * Converts a purchase receipt to and from the JSON text that gets signed.
 */
#include "services/PurchaseReceipt.h"

#include "platform/RecordJson.h"

namespace sv {

// LocalStore searches the text for the "productId" key, so that name must match there.
void PurchaseReceipt::Reflect(FieldVisitor& v) {
    v.Field("productId", productId);
    v.Field("transactionId", transactionId);
    v.Field("state", state);
    v.Field("purchaseTime", purchaseTime);
}

std::string PurchaseReceipt::Text() { return RecordJson::ToJson(*this, false); }

std::optional<PurchaseReceipt> PurchaseReceipt::Parse(std::string_view text) {
    PurchaseReceipt receipt;
    RecordJson::Options options;
    options.strict = true;
    options.complete = true;
    options.maxTextBytes = 4096;
    // Read returns a value when it fails, so a true condition means there is no receipt.
    if (RecordJson::Read(text, [&receipt](FieldVisitor& v) { receipt.Reflect(v); }, options)) return std::nullopt;
    return receipt;
}

}  // namespace sv
