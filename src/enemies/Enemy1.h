#pragma once
#include <string>

#include "enemies/Enemys.h"

namespace sv {

// The pooled spider walkers "EnemySpider" and "EnemySpiderCave": always on the move at ±1 in
// the way they face, active or not; they hop what is tagged "CanJump", turn back at
// "CanotJump", turn toward the player whenever they leave the screen, wake up in an
// "ActiveEnemy" zone and die in an "Abyss". Only an active walker can be hurt; spawned walkers
// are active at once. Their contact box hurts the player with the record's damage, scaled.
class Enemy1 : public Enemys {
public:
    std::string_view TypeName() const override { return "Enemy1"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Start() override;
    void OnBecameInvisible() override;

    void CheckJump() override;
    void DisableBoxDame() override;
    void EnableBoxDame() override;

    // The wave spawner's call: face (and walk) left when true, right when false.
    void SetDirectionEnemy(bool isLeft);
    // Faces away from the spawner's side and is active at once.
    void SetUpFromWave(const WaveOrder& order) override;
    void TakeDie();

    // End of the wall probe, relative to the body; its x is kept on the facing side.
    Vec2 posCheckWall{0.7f, 0.35f};
    LayerMask layerBoundary = LayerBit(10);
    std::string boxDame = "BoxDame";

    static constexpr float kRunSpeedMin = 2.0f;
    static constexpr float kRunSpeedMax = 3.0f;

protected:
    void UpdateEnemy() override;
};

}  // namespace sv
