#pragma once
#include <string>

#include "enemies/GroundBoss.h"
#include "platform/Routine.h"

namespace sv {

// The spider boss of the first chapter. It waits (`stRun`) until its start trigger calls
// StartActionBoss; then the camera looks at it while it stands frozen for `timeIntro`, rears up
// in its intro and, `timeStart` after, the fight begins. It jumps across its arena, lands,
// turns back toward the middle, walks in from the edge and fires a laser across the arena:
// the low one (jump it) or the high one (stay under it), at even odds; below half health only
// the high one, and after it a brood of `numSpider` spiders. During the intro plain hits are
// ignored; area damage still lands. Its death completes the level.
class SpiderBoss : public GroundBoss {
public:
    std::string_view TypeName() const override { return "SpiderBoss"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Update() override;
    void Die() override;

    bool IgnoresPlainDamage() const override { return stRun; }
    bool InIntro() const override { return stRun; }

    // Called by the start trigger.
    void StartActionBoss();
    // Delayed steps.
    void EndFreeze();
    void StartGame();
    void SetJump();
    void Rotate();
    void SetAttack();
    void ShotLaseUp();
    void SpawnEnemy();
    // The attack `SetAttack` picks: 1 the low laser, 2 the high one. Below half health always 2.
    static int ChooseAttack(float healthShare, int roll);

    // Animation events.
    void EndStartJump();
    void EndJumpEvent();
    void AttackLaseDownEvent();
    void EndHigh();
    void EndHighShot();
    void EndSpawEnemy();
    void StartActiveLase();
    void OffLase();
    void SpawSpider();
    void EndIntroPuppet();
    void StartDieEvent();
    void EndDie();

    // The laser shown now, or null.
    GameObject* ShownLaser() const;
    bool walking() const { return walking_; }

    bool stRun = true;
    bool stmove = true;
    float timeIntro = 2.0f;
    float timeStart = 2.0f;
    float jumpTime = 1.0f;
    float delayRotateTime = 1.0f;
    float attackTime = 1.0f;
    float attackLaseHighTime = 1.0f;
    float spawEnemyTime = 1.0f;
    int numSpider = 5;
    float distanceAttack = 1.0f;
    // The brood comes out one at a time, so the spiders do not land on each other.
    float spiderInterval = 0.25f;
    // Child paths.
    std::string posSpider = "PosSpider";
    std::string laseObjLeft = "LaseLeft";
    std::string laseObjRight = "LaseRight";
    std::string posCinimatic = "PosCinimatic";
    // The bone the lasers come out of, and the spawned kind.
    std::string laserBone = "emitter";
    std::string spiderTemplate = "EnemySpider";
    // Sounds.
    std::string soundJump = "sqMove";
    std::string soundLaser = "sqLazer";
    std::string soundSpawn = "sqBirth";
    // Animation names.
    std::string startJump = "startJump";
    std::string endJump = "endJump";
    std::string attackLaseUpPuppet = "attackLaseUp";
    std::string idleUpPuppet = "idleUp";
    std::string attackLaseDownPuppet = "attackLaseDown";
    std::string shotLaseUpPuppet = "shotLaseUp";
    std::string introPuppet = "intro";
    std::string spawEnemyPuppet = "spawEnemy";
    // Event names.
    std::string endStartJump = "endStartJump";
    std::string endJumpEvent = "endJumpEvent";
    std::string attackLaseDownEvent = "attackLaseDownEvent";
    std::string endHigh = "endHigh";
    std::string endHighShot = "endHighShot";
    std::string endSpawEnemy = "endSpawEnemy";
    std::string startActiveLaseDown = "startActiveLaseDown";
    std::string offLaseDown = "offLaseDown";
    std::string startActiveLaseUp = "startActiveLaseUp";
    std::string offLaseUp = "offLaseUp";
    std::string spawSpider = "spawSpider";
    std::string endIntroPuppet = "endIntroPuppet";
    std::string startDieEvent = "startDieEvent";

    // Shake presets of the fight.
    static constexpr int kLandingShake = 2;
    static constexpr int kDeathShake = 3;

private:
    void PlayOnce(const std::string& animation);
    void PlayIdle();
    void ShowLasers(bool left, bool right);
    void AimLaser();
    Routine Brood();

    bool started_ = false;
    bool airborne_ = false;
    bool walking_ = false;
};

}  // namespace sv
