#pragma once
#include <string>

#include "enemies/FlyFrameGeneral.h"

namespace sv {

struct WaveOrder;

// The rocket flyer ("FlyShooterRocket"): it rides the sine path with a gun that swings round to
// the player, and from the moment it is on screen fires a "BulletFlyShooter" down the barrel every
// `timeRate` seconds. Out of sight it stops firing and, if it has passed the player, turns back
// for another run. Killed, it goes back to "EnemyPool".
class FlyShooterRocket : public FlyFrameGeneral {
public:
    std::string_view TypeName() const override { return "FlyShooterRocket"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void Die() override;

    void SetObj(Vec2 spawnPoint, bool leftPlayer);
    void SetUpFromWave(const WaveOrder& order);
    void Shot();
    // The gun's wanted turn for a gun at `gun` aiming at `player`. The barrel is drawn pointing
    // left; `barrelLeft` is whether it still points left once the body's and the gun's own
    // mirrors (`gun1` / `gun2`) are both applied. A mirror does not change which way a turn goes.
    static float GunAngle(Vec2 gun, Vec2 player, bool barrelLeft);

    float timeRate = 2.0f;
    float rotateSpeed = 6.0f;
    std::string gun = "Gun";
    std::string posBullet = "Gun/PosBullet";
    Vec2 gun1{1.0f, 1.0f};
    Vec2 gun2{-1.0f, 1.0f};

    bool isFiring = false;

private:
    void TurnBack();

    float waveFull_ = 0.0f;
};

}  // namespace sv
