#pragma once
#include "player/Bullet.h"

namespace sv {

// Meii's energy shot: flies straight and bursts into the energy field after `range` units or on
// touching an enemy, a boss box or the ground. It deals no damage of its own.
class BulletSkillMeii : public Bullet {
public:
    std::string_view TypeName() const override { return "BulletSkillMeii"; }
    void Reflect(FieldVisitor& v) override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    // Bursting is its only way back to the pool, so leaving the screen must not cut it short.
    void OnBecameInvisible() override {}

    // Armed for a new flight.
    void SetNeedUpdate();
    // Once per flight: the burst effect at the shot's position, then back to the pool.
    void Burst();
    void DestroyBullet();

    float range = 3.0f;
    Vec2 startPosition{};
    float _distace = 0.0f;
    bool needUpdate = true;
    bool isSpawn = false;
};

}  // namespace sv
