#pragma once
#include "player/Bullet.h"

namespace sv {

// Bullets of guns M, H, H Plus, S and S Plus: the gun table is read at every launch, so an
// upgrade bought between levels shows on the next shot.
class BulletM : public Bullet {
public:
    std::string_view TypeName() const override { return "BulletM"; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;

    // Where the shot left the muzzle band.
    Vec2 startPosiotion{};
};

}  // namespace sv
