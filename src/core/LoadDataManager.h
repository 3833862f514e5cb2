#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace sv {

// Brings the gun, character, enemy and ammunition tables into memory when its scene object is
// created, and pushes gun and ammunition values into GunConfig each time it is enabled.
class LoadDataManager : public Component {
public:
    std::string playersDataPath = "Data/players";
    std::string gunsDataPath = "Data/guns";
    std::string enemysDataPath = "Data/enemys";
    std::string ammoDataPath = "Data/AmmoData";

    std::string_view TypeName() const override { return "LoadDataManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    // Stored tables are kept (they carry bought upgrades); missing ones are seeded from the
    // shipped resources. The enemy table is always seeded afresh.
    void InitData();
    // Reads the stored tables into the holders and copies guns and ammunition into GunConfig.
    void ApplyData();
};

}  // namespace sv
