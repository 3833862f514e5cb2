#pragma once
#include <array>
#include <string>
#include <utility>

#include "enemies/GroundBoss.h"

namespace sv {

// The order of the cave king's attacks: 1 its spit (two volleys above half health, three in a
// rage at or below it), 2 the smash that brings rocks down, 3 the long sweep of its tongue. Each
// attack's end picks the next, so the cycles are normal, smash, normal, long above half health
// and rage, rage, smash, long below it.
struct KingAttackCycle {
    int setAttack = 1;
    bool stAttack1 = false;
    bool stAttack2 = false;

    void EndSpit(bool aboveHalf);
    void EndSmash(bool aboveHalf);
    void EndLong();
};

// The second chapter's boss, a hulking cave toad under a crown of crystals. It waits
// (`sttStart`) until its start trigger calls StartKingCave; it walks into its arena while the
// camera looks on, and until it has arrived every hit is ignored. Then every `timeRate` it plays
// the attack its cycle names: lobbed spit (the rage adds a third, faster volley), a smash whose
// rocks fall where two of four warnings flash first, and a tongue sweep along the floor that the
// player jumps. Spit breaks the fallen rocks. Its death stops the supply drones and completes the
// level.
class KingOfCave : public GroundBoss {
public:
    std::string_view TypeName() const override { return "KingOfCave"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void Die() override;

    bool IgnoresAllDamage() const override { return sttStart; }
    bool InIntro() const override { return sttStart; }

    // Called by the start trigger.
    void StartKingCave();
    // The attack clock's tick.
    void SetAttack();

    // Animation events.
    void EndStart();
    void SpitVolley1();
    void SpitVolley2();
    void SpitVolley3();
    void StartSmash();
    void StartLongAttack();
    void EndSpitAttack();
    void EndSmash();
    void EndLongAttack();
    void StartDie();
    void EndDie();

    bool AboveHalf() const { return healthEnemy > health50; }
    // The animation an attack number plays at this health.
    const std::string& AttackAnimation(int attack, bool aboveHalf) const;
    const KingAttackCycle& cycle() const { return cycle_; }

    // The horizontal pushes of a volley (1..3), two spits each, from the six pushes in order.
    static std::pair<float, float> VolleyPushes(const std::array<float, 6>& pushes, int volley);
    // The two warning points (of four) a smash's roll (0..5) marks.
    static std::pair<int, int> WarningPair(int roll);
    static constexpr int kWarningPairs = 6;

    bool sttStart = true;
    float timeRate = 2.0f;
    float health50 = 0.0f;
    bool cini = false;
    std::array<float, 6> posSavila{-120.0f, -140.0f, -160.0f, -180.0f, -200.0f, -220.0f};
    // Child paths: the spit's mouth, the four warning points, the intro's camera point, the
    // tongue's hit box shown through the long attack.
    std::string posSkill1 = "PosSkill1";
    std::array<std::string, 4> posWarning{"PosWarning0", "PosWarning1", "PosWarning2", "PosWarning3"};
    std::string poscam = "PosCam";
    std::string tongue = "HitTongue";
    // The scene object of the supply-drone spawner (its start trigger), switched off at death.
    std::string posDrome = "BossStart";
    // The intro's walk in: how far to the left, at what speed.
    float introWalk = 3.6f;
    float introSpeed = 1.5f;
    // Sounds.
    std::string soundSpit = "kcSpit";
    std::string soundSlam = "kcSlam";
    std::string soundRush = "kcRush";
    // Animation names.
    std::string introPuppet = "walkIn";
    std::string normalAttackPuppet = "normalAttack";
    std::string smashPuppet = "smash";
    std::string longAttackPuppet = "longAttack";
    std::string rageAttackPuppet = "rageAttack";
    // Event names.
    std::string endStart = "endStart";
    std::string startNormalAttackPuppet1 = "startNormalAttack1";
    std::string startNormalAttackPuppet2 = "startNormalAttack2";
    std::string startSmashPuppet = "startSmash";
    std::string startLongAttackPuppet = "startLongAttack";
    std::string startrageAttackPuppet = "startRageAttack";
    std::string endNormalAttackPuppet = "endNormalAttack";
    std::string endSmashPuppet = "endSmash";
    std::string endLongAttackPuppet = "endLongAttack";
    std::string endRageAttackPuppet = "endRageAttack";
    std::string startRageAttackPuppet1 = "startRageAttack1";
    std::string startRageAttackPuppet2 = "startRageAttack2";
    std::string startRageAttackPuppet3 = "startRageAttack3";
    std::string startdie = "startDie";

    static constexpr int kSmashShake = 2;
    static constexpr int kDeathShake = 3;

private:
    void PlayIdle();
    void Spit(int volley);
    void ShowTongue(bool shown);

    KingAttackCycle cycle_;
    float walked_ = 0.0f;
};

}  // namespace sv
