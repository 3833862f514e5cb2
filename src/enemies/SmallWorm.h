#pragma once
#include <string>

#include "enemies/EnemyFlyGeneral.h"
#include "platform/Physics2D.h"

namespace sv {

// The small worm: drops from above (or crawls along the ceiling, the second kind), crawls to the
// player and bursts into a spray of spit when it gets close — and just the same when it is shot.
// Pooled; after its burst it goes back to "EnemyPool" as it first came.
class SmallWorm : public EnemyFlyGeneral {
public:
    std::string_view TypeName() const override { return "SmallWorm"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    void TakeGround();
    void Die() override;
    // Animation events.
    void EndDown();
    void Exp();
    // The falling kind falling, the ceiling kind crawling upside down: as fresh from the pool.
    void ResetKind();

    enum class Stage { Falling, Landing, Running, Ceiling, Bursting };
    Stage stage() const { return stage_; }

    float distance = 0.5f;
    int numSaliva = 5;
    bool wormMove = false;
    std::string checkBG = "CheckGround";
    float minYDown = 120.0f;
    float maxYDown = 160.0f;
    float minXDown = -60.0f;
    float maxXDown = 60.0f;
    float gravityFall = 0.5f;  // share of the world's gravity a falling worm feels
    Vec2 posCheckCeiling{0.5f, 0.2f};
    LayerMask layerCeiling = LayerBit(10);
    std::string endDown = "endDown";
    std::string exp = "exp";
    std::string idle = "idle";
    std::string groundDown = "groundDown";
    std::string run = "run";
    std::string diePuppet = "die";
    std::string fall = "fall";

    static constexpr float kSpitRise = 1.0f;
    static constexpr float kBelowSpeed = 2.0f;

private:
    void StartFalling();
    void FacePlayer(float playerX);
    Stage stage_ = Stage::Falling;
    float fallSpeed_ = 0.0f;
};

}  // namespace sv
