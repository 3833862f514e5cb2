#pragma once
#include <string>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"

namespace sv {

// The worm lair: a fixed nest that lets out a small worm every couple of seconds while the
// player stands inside its zone. Its health is the same in every mode, and its death counts
// for the achievements but holds no way up. Placed by hand; switched off after death.
class LairWormEnemy : public Component {
public:
    std::string_view TypeName() const override { return "LairWormEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void TakeDamage(int damage);
    void TargetNow() {}
    // Whether the point is inside the zone its four corner markers draw.
    bool InZone(Vec2 point) const;
    // Lets one worm out at the lair.
    void SpawnWorm();
    // Animation events.
    void DieEvent();
    void EndDie();

    float timeRate = 2.0f;
    int startHealth = 100;
    bool stUp = true;
    std::string posLeft = "PosLeft";
    std::string posRight = "PosRight";
    std::string posBelow = "PosBelow";
    std::string posUpper = "PosUpper";
    std::string dieEvent = "dieEvent";
    std::string enddie = "endDie";
    std::string diePuppet = "die";
    std::string targetEnemy = "PositionObj";
    std::string parentHealth = "HealthBG";
    std::string healthBar = "HealthBG/HealthBar";

    float health = 0.0f;
    float healthStart = 0.0f;
    bool die = false;

    EnemyHealth& vitals() { return vitals_; }

private:
    GameObject* Part(const std::string& path) const;
    float sinceTry_ = 0.0f;
    bool playerInZone_ = false;  // at the last try: its comings and goings are logged
    EnemyHealth vitals_{*this, {.current = health, .full = healthStart, .barRoot = parentHealth, .bar = healthBar}};
};

}  // namespace sv
