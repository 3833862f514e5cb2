#pragma once
#include <string>
#include "platform/Component.h"

namespace sv {

// A target on the practice range: it takes damage like an enemy, flashes, and stands up again
// with full health a moment after it falls, so a player can keep trying guns on it.
class PracticeTarget : public Component {
public:
    std::string_view TypeName() const override { return "PracticeTarget"; }
    const MessageTable& Messages() const override;
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    void TakeDamage(int damage);
    void TakeDamageBoss(int damage);
    void TakeFreezing(float) {}
    void TargetNow() {}
    void StandUp();

    int maxHealth = 200;
    int health = 200;
    float standUpDelay = 1.5f;
    int hits = 0;

private:
    // The hit lines are built here: a run's hits reuse its room.
    std::string line_;
    void AppendNumber(int n);
};

}  // namespace sv
