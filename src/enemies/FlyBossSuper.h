#pragma once
#include <string>

#include "enemies/FlyBossGeneral.h"
#include "platform/Vec2.h"

namespace sv {

// The super gunship. Its first path is the gunship's patrol with bullet patterns after the
// rocket rain (skill 5: one pattern, a second below half health). After the big laser it climbs
// out of view, comes back in from the right at the top of the arena and hovers at `posXStop`
// (its second path): a rain, then the gun (below half health a pattern first), then it flies out
// right and drops back in over the camera to its first path. On the second path it cannot be
// brought below 20 %: it is finished on the first. Dead, it falls to the ground, and its fall
// completes the level.
class FlyBossSuper : public FlyBossGeneral {
public:
    std::string_view TypeName() const override { return "FlyBossSuper"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Update() override;

    void SetSkill5();
    void SetEndSkill5();
    void SetEndSkill52();

    float speedStart = 2.0f;
    // The second path, as offsets from where the gunship starts: how high it climbs (`posY`),
    // where it comes back in (`posX`) and where it hovers (`posXStop`).
    Vec2 posY{0.0f, 7.0f};
    Vec2 posX{14.0f, 2.5f};
    Vec2 posXStop{0.0f, 2.5f};
    bool stBoss2 = false;
    bool checkPosXStop = false;
    bool checkPosXOut = false;
    bool checkPosYReturn = false;
    std::string skill5 = "skill5";
    std::string die2 = "die2";
    float timeEndSkill5 = 2.0f;
    float timeEndSkill52 = 2.0f;
    std::string objSkill5 = "Skill5";
    std::string objSkill52 = "Skill52";
    // The fall after death: the probe below the body, against the ground.
    Vec2 posCheckWall{0.0f, -1.6f};

protected:
    void StartIntro() override;
    void EndIntro() override;
    void AfterTwinLasers() override;
    void AfterRocketRain() override;
    void AfterGunSkill() override;
    void AfterBigLaser() override;
    void OnDeathEnd() override;
    bool Patrols() const override { return !stBoss2; }

private:
    void StartEmitter(const std::string& path, bool on);
    void UpdateSecondPath();
    void UpdateFall();

    Vec2 home_{};
    bool landed_ = false;
};

}  // namespace sv
