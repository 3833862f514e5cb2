#pragma once
#include <string>

#include "enemies/EnemyFlyGeneral.h"

namespace sv {

struct WaveOrder;

// The following worm ("WormFlyFollow"): it homes on a point a unit beyond the player, at the
// player's height, on the far side from where it is, so it keeps sweeping through the player
// rather than sitting on them; the farther it is from that point the faster it closes. It bites
// with its contact box (`objDamage`, a `DamageEnemyBone`). Killed, it bursts and is switched off.
class BatFollowEnemy : public EnemyFlyGeneral {
public:
    std::string_view TypeName() const override { return "BatFollowEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Die() override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    void SetUpFromWave(const WaveOrder& order);
    // The point it homes on for a player at `player` while it is at `self`.
    static Vec2 HomePoint(Vec2 self, Vec2 player);

    std::string objDamage = "BoxDame";
    bool checkSpeedStart = true;

    static constexpr float kFacingSlack = 0.5f;
    static constexpr float kPastPlayer = 1.0f;

private:
    float baseSpeed_ = 0.0f;
    float waveFull_ = 0.0f;
};

}  // namespace sv
