#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class Collider2D;

// The lobbed shell of towers and tanks, from `PoolTowerBullet.bullet`. Fired, it waits until it
// is first on screen, then is pushed: aimed (`stFollowPlayer`), so it comes down about where the
// player stands, or spread, a random sideways push between the two bounds. It bursts on the
// player (who takes its damage, scaled by the mode) or on the ground, and a shell that falls out
// of sight without hitting anything goes back too, so none are left falling for ever.
class BulletTowerBoss : public Component {
public:
    std::string_view TypeName() const override { return "BulletTowerBoss"; }
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // The shooter's call right after taking the shell: where it fires from and which way it faces.
    void FireAimed(float firingX, bool shooterFacesLeft);
    void FireSpread(float minForce, float maxForce, float yRandom, bool facesLeft);

    // The push of an aimed shell for a player at `playerX`: toward the player by the x distance,
    // or one unit's worth toward the shooter's facing when the player is behind it.
    static float AimFactor(float playerX, float firingX, bool shooterFacesLeft);

    float xForce = 32.0f;
    float yForce = 300.0f;
    float round = 2000.0f;
    float XminRandom = 50.0f;
    float XmaxRandom = 200.0f;
    float yRamdom = 2.0f;
    int damage = 10;
    bool isLeft = true;
    bool stFollowPlayer = false;
    float xPosBullet = 0.0f;
    bool xTower = true;  // the shooter faces left

private:
    void Push();
    void Burst(bool hurtPlayer, class GameObject* player);

    bool pending_ = false;
    bool seen_ = false;
};

}  // namespace sv
