#pragma once
#include <string>

#include "enemies/FlyFrameGeneral.h"
#include "platform/Handle.h"

namespace sv {

struct WaveOrder;

// The bomb carrier ("FlyBomber"): it rides the sine path across the screen with its bomb
// (`boom`, a `BoomFlyBoomer`) slung under it and lets go once it is over the player — but only
// after it has been on screen, so one that never came into view cannot bomb from out of sight.
// Leaving the screen alive, or killed, it goes back to "EnemyPool"; the next copy taken from the
// pool carries its bomb again at full health.
class FlyBoomer : public FlyFrameGeneral {
public:
    std::string_view TypeName() const override { return "FlyBoomer"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void Die() override;

    // The spawner's set-up: start here, face away from the spawner's side.
    void SetObj(Vec2 spawnPoint, bool leftPlayer);
    void SetUpFromWave(const WaveOrder& order);
    void DropBomb();
    void HideDropEffect();

    float speedBoom = 2.0f;
    std::string boom = "Boom";
    std::string posBoom = "PosBoom";
    std::string parBom = "ParBom";

    bool seen = false;
    bool dropped = false;

    static constexpr float kDropDistance = 0.2f;
    static constexpr float kDropEffectSeconds = 0.3f;

private:
    GameObject* Bomb() const;
    void Reset();
    void BackToPool();

    ObjectHandle bomb_;
    float waveFull_ = 0.0f;
};

}  // namespace sv
