#pragma once
#include "enemies/EnemyGeneral.h"

namespace sv::toykind {

// A kind that exists only for the tests: it creeps toward the player along the ground, flashes
// when hit, and goes back to its pool a moment after it dies. Everything else — health scaled by
// the mode and the spawner, the bar, the death and its reports, the spawner's set-up — is the
// general base's.
class ToyCrawler : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "ToyCrawler"; }
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Die() override;

    void TakeDamage(int damage) { SetHealthBar(damage); }
    void BackToPool();

    static constexpr float kSecondsDead = 0.5f;
};

}  // namespace sv::toykind
