#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "player/Player.h"

namespace sv {

class PuppetAnimationPlayer;

// Gordon: sturdier by 20 health, and his skill makes him immune for the skill's duration; from
// skill upgrade level 5 on it also heals a fifth of his maximum health.
class PlayerGordon : public Player {
public:
    static constexpr float kBonusHealth = 20.0f;
    static constexpr int kHealFromLevel = 5;
    static constexpr float kHealShare = 0.2f;

    std::string_view TypeName() const override { return "PlayerGordon"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    void ActiveSkill();
    void ActiveSkillNow();

    Ref<PuppetAnimationPlayer> animPlayer;
    int maxSkillCharacterUpgrade = 0;
};

}  // namespace sv
