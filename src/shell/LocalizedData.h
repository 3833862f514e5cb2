#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace sv {

// A price label: when it starts it shows the store's price of its product, or its own price
// ("0.99$") when the store has none.
class LocalizedData : public Component {
public:
    enum class Product { StarterOffer = 0, StarterPack = 1 };

    std::string_view TypeName() const override { return "LocalizedData"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    static std::string_view ProductName(Product product);

    Product product = Product::StarterPack;
    std::string price = "0.99$";
};

}  // namespace sv
