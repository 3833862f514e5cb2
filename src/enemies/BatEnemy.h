#pragma once
#include <string>

#include "enemies/EnemyFlyGeneral.h"

namespace sv {

class Collider2D;
struct WaveOrder;

// The flying worm ("FlyWorm"): it cruises straight at its height and, once per pass, swoops down
// at the player who comes within `distancePlayer` ahead of it, diving to just above the player's
// head and climbing back over `timeReset` seconds. Having flown `distanceRotate` past the player
// it turns round for another pass. It bites on contact and bursts into a "DeadWorm" when killed.
class BatEnemy : public EnemyFlyGeneral {
public:
    std::string_view TypeName() const override { return "BatEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Die() override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    // The spawner's set-up: start here, cruise at this height, face away from the spawner's side.
    void SetObjSpawn(Vec2 spawnPoint, bool leftPlayer);
    void SetUpFromWave(const WaveOrder& order);
    void Attack();
    void SetDefault();
    // Turns round where it is for a new pass.
    void SetObj();

    float dxfTime = 2.0f;
    float dySin = 1.2f;
    float sinDx = 1.2f;
    float yObj = 2.27f;
    float distancePlayer = 2.0f;
    float timeReset = 2.0f;
    float distanceRotate = 5.0f;
    float speedAttack = 1.5f;
    std::string fly = "fly";
    std::string flydown = "flydown";
    bool stPool = true;
    bool isAxisY = false;

    bool checkPlayer = false;  // has swooped this pass
    bool isAttack = false;     // swooping now
    Vec2 startPos{};

    static constexpr float kSpawnSwoopSpeed = 1.5f;
    static constexpr float kHeadRoom = 0.2f;

private:
    void PlayAnim(const std::string& name);
    void ResetState();

    float dxfStart_ = 2.0f;
    float swoopClock_ = 0.0f;
    float waveFull_ = 0.0f;
};

}  // namespace sv
