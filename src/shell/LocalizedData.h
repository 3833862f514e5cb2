#pragma once
#include <string>
#include <string_view>

#include "economy/LocalizedPrices.h"
#include "platform/Component.h"

namespace sv {

// A price label: it shows the store's price of its product, or its own price ("0.99$") while
// the store has none, and asks again when the store's answer comes after the label is up.
class LocalizedData : public Component {
public:
    enum class Product { StarterOffer = 0, StarterPack = 1 };

    std::string_view TypeName() const override { return "LocalizedData"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    static std::string_view ProductName(Product product);

    Product product = Product::StarterPack;
    std::string price = "0.99$";

private:
    void Show();
    LocalizedPrices::Watch prices_;
};

}  // namespace sv
