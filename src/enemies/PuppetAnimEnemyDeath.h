#pragma once
#include <string>

#include "enemies/PuppetAnimEnemy.h"

namespace sv {

class Death;

// The melee enemy's skeleton wrapper: its animation names, and its events turned into the
// enemy's actions (`eventAttack` shows the attack box, `eventEndAttack` hides it,
// `eventEndSkill` ends the attack, `eventHurt` replays the current animation, `eventEndDie`
// returns the enemy to its pool).
class PuppetAnimEnemyDeath : public PuppetAnimEnemy {
public:
    using PuppetAnimEnemy::SetAnimation;

    std::string_view TypeName() const override { return "PuppetAnimEnemyDeath"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Loops on track 1 at that speed.
    void SetAnimation(std::string_view name, float timeScale);

    Death* death() const;

    // Settings: animation names.
    std::string attackAnim1 = "attack1";
    std::string attackAnim2 = "attack2";
    std::string idleAnim = "idle";
    std::string hurtAnim = "hurt";
    std::string dieAnim = "die";
    std::string frezzeAnim = "freeze";
    std::string runAnim = "run";
    std::string jumpUpAnim = "jumpUp";
    std::string jumpDownAnim = "jumpDown";
    // Settings: event names.
    std::string eventHurt = "hurt";
    std::string eventAttack = "attack";
    std::string eventEndAttack = "endAttack";
    std::string eventEndSkill = "endSkill";
    std::string eventEndDie = "endDie";

private:
    void OnEvent(const std::string& event);

    mutable Ref<Death> death_;
    int listener_ = 0;
};

}  // namespace sv
