#pragma once
#include "enemies/BulletGeneral.h"

namespace sv {

// A turret's bullet: flies every frame and goes back to its pool once it leaves the screen.
class TurretBullet : public BulletGeneral {
public:
    std::string_view TypeName() const override { return "TurretBullet"; }
    void Update() override;
    void OnBecameInvisible() override;
};

}  // namespace sv
