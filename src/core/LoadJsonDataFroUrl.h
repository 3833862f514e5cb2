#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace sv {

// Fetches a gun table from `url` once when its scene starts and, when it arrives and checks
// out, plays with it for the rest of the run. The downloaded values are never saved.
class LoadJsonDataFroUrl : public Component {
public:
    // Off while empty. Only http(s) and file addresses are fetched.
    std::string url;
    // The last text received.
    std::string json;

    static constexpr std::size_t kMaxBytes = 1u << 20;

    std::string_view TypeName() const override { return "LoadJsonDataFroUrl"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    // The fetch and the switch to the downloaded table; true when the table was taken.
    bool Fetch();
};

}  // namespace sv
