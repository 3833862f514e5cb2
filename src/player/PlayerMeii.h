#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "player/Player.h"

namespace sv {

class ChangeWeapons;
class PlayerShooting;
class PuppetAnimationPlayer;

// Meii: her skill button fires a slow-motion energy shot that bursts into a damaging field.
// The shot itself is `BulletSkillMeii`; this side poses her, slows time for the shot and hands
// the gun in hand back afterwards.
class PlayerMeii : public Player {
public:
    static constexpr float kSlowTimeScale = 0.5f;
    static constexpr float kSlowSeconds = 0.1f;  // game time, so twice as long in real time
    static constexpr float kEndSeconds = 0.05f;

    std::string_view TypeName() const override { return "PlayerMeii"; }
    void Reflect(FieldVisitor& v) override;

    void ActiveSkill2();
    void SpawBulletSkill2();
    // The skill's last step: flags back, charge effect hidden and, while alive, the gun in hand
    // and the resting pose back. Runs on death too, or the controls would stay locked.
    void EndSkill2();

    bool IsDead() const;

    // Child paths.
    std::string effectHoldSkill2 = "EffectHoldSkill2";
    std::string effectSkill2;
    std::string posBullet = "GroupPosSpawBullet/PosSpawBullet";

private:
    Routine SkillRoutine();
    void FireShot();
    void FirePose(float angle);
    void ShowHoldEffect(bool shown);
    ChangeWeapons* weapons() const;
    PlayerShooting* shooting() const;
    PuppetAnimationPlayer* animation() const;
};

}  // namespace sv
