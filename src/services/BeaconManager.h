#pragma once
#include <string>

#include "platform/Component.h"
#include "services/ServiceSettings.h"

namespace sv {

// Starts install attribution once, when the first scene starts. Its key is a secret: a failure
// is logged by a fixed text and the error's kind, never by the error's own message.
class BeaconManager : public Component {
public:
    std::string devKey, androidAppID, iosAppID;

    std::string_view TypeName() const override { return "BeaconManager"; }
    void Configure(const ServiceSettings& settings);
    void Start() override;
};

}  // namespace sv
