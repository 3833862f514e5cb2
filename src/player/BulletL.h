#pragma once
#include "player/Bullet.h"

namespace sv {

// Bullets of gun L (and the two halves of a split L Plus shot): the gun table is read once,
// when the instance first starts.
class BulletL : public Bullet {
public:
    std::string_view TypeName() const override { return "BulletL"; }
    void Start() override;
};

}  // namespace sv
