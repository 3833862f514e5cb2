#pragma once
#include <string>

#include "enemies/EnemyGeneral.h"

namespace sv {

// The bomber: walks in a set distance, then keeps facing the player and lobs a bomb whenever
// they come within range. Its shield takes every frontal hit under 30; a throw opens it for a
// while, and hits from behind always land. Pooled.
class Bomber : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "Bomber"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void SetUpFromWave(const WaveOrder& order) override;
    // Starts the walk-in half a second later (the spawner calls it, and a first sight again).
    void SetActiveBomber();
    void StartWalkIn();
    void TakeDamage(int damage);
    // Whether a hit of that size lands now.
    bool HitLands(int damage) const;
    // Animation events.
    void Shot();
    void EndShot();
    void CloseShield();
    void StartDie();
    void EndDie();
    void ResetKind();

    float distance = 3.5f;
    float timeRate = 2.0f;
    float timeidle = 5.0f;
    float xmove = 2.0f;
    std::string shield = "Shield";
    std::string posBom = "PosBom";
    std::string bom = "BomBomber";
    bool notMove = false;
    std::string shot = "shot";
    std::string endShot = "endShot";
    std::string startdie = "startDie";
    std::string openshield = "openShield";
    std::string shotPuppet = "shot";

    // State.
    bool shieldUp = true;
    bool isShot = false;     // a throw is under way
    bool walkingIn = false;
    bool inPlace = false;    // the walk-in is over
    bool visible = false;

    static constexpr int kShieldPiercing = 30;
    // A hit the shield takes rings off it, so the player hears why it did nothing.
    static constexpr const char* kShieldSound = "bomberShieldHit";
    static constexpr float kActivateDelay = 0.5f;

private:
    void TryThrow();
    float stopX_ = 0.0f;
    double lastThrow_ = -1.0e9;
};

}  // namespace sv
