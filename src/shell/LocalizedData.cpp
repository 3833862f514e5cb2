/*
 * Fills a label with the store's price for one of two products. Start shows a price at once, and
 * Update shows it again whenever the watch on LocalizedPrices reports a change.
 */
#include "shell/LocalizedData.h"

#include "economy/LocalizedPrices.h"
#include "platform/GameObject.h"
#include "platform/UILabel.h"
#include "platform/World.h"

namespace sv {

void LocalizedData::Reflect(FieldVisitor& v) {
    int p = static_cast<int>(product);
    v.Field("product", p);
    // Zero means StarterOffer and any other number StarterPack, so an unknown stored value still
    // gives a valid product.
    if (v.IsReading()) product = p == 0 ? Product::StarterOffer : Product::StarterPack;
    v.Field("price", price);
}

std::string_view LocalizedData::ProductName(Product product) {
    return product == Product::StarterOffer ? "Starter Offer Coin Pouch" : "Starter Coin Pouch";
}

void LocalizedData::Start() {
    // The result is dropped because Show runs either way; the call brings the watch up to date.
    prices_.Changed(world().services().Get<LocalizedPrices>());
    Show();
}

void LocalizedData::Update() {
    if (prices_.Changed(world().services().Get<LocalizedPrices>())) Show();
}

void LocalizedData::Show() {
    if (auto shown = world().services().Get<LocalizedPrices>().LocalizedPrice(ProductName(product));
        shown && !shown->empty()) {
        // The store's price replaces the fallback for good: if a later answer is empty, the last
        // price stays up.
        price = *shown;
    }
    if (auto* label = gameObject().GetComponent<UILabel>()) label->SetText(price);
}

}  // namespace sv
