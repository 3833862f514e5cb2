#pragma once
#include "player/Bullet.h"

namespace sv {

class Collider2D;

// The gunners' bullet, "Bullet enemy normal" in "BulletEnemyPool": a kind of the player's
// bullet that flies the same way (`speedMove` along `vectorMove` in its own axes) but hurts the
// player's hit box instead of enemies. The gunner sets its damage and speed, already scaled,
// when it fires. It goes back to its pool on the player, on the ground, and off screen.
class BulletEnemyNormal : public Bullet {
public:
    BulletEnemyNormal() { isBulletEnemy = true; }

    std::string_view TypeName() const override { return "BulletEnemyNormal"; }
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace sv
