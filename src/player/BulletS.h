#pragma once
#include "player/Bullet.h"

namespace sv {

// A plain bullet with nothing of its own; gun S templates use BulletM so their data follows
// the table at every launch.
class BulletS : public Bullet {
public:
    std::string_view TypeName() const override { return "BulletS"; }
};

}  // namespace sv
