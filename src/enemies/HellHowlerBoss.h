#pragma once
#include <string>

#include "enemies/GroundBoss.h"

namespace sv {

// The hell howler: a chase. It waits until its start marker calls StartActionBoss, runs in
// while the camera watches it, and where it passes `posCheckStart` it stops and howls. Five
// seconds after its intro the attacks begin, while the camera scrolls on (`posCamera`, the
// scene's scrolling anchor): every `timeRate` the next of its three skills in turn — a jump
// smash, five shots from its back cannon fanning down ahead of it, a beam along the floor. For
// each it charges until it is `xcheckBossskill` past the middle of the view, close behind the
// player, and winds up. Its death stops the scroll and puts the way out (`caveWin`) 25 units on.
class HellHowlerBoss : public GroundBoss {
public:
    std::string_view TypeName() const override { return "HellHowlerBoss"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void Die() override;

    bool IgnoresAllDamage() const override { return !stStart; }
    bool InIntro() const override { return !stStart; }

    // Called by the start marker: the run in begins.
    void StartActionBoss();
    // Delayed steps.
    void SetStartAttack();
    void ChooseSkill();
    void OffSmash();

    // Animation events.
    void EndIntro();
    void StartHealthBar();
    void ShakeJumpAttack();
    void ShotEvent();
    void ShotFiveEvent();
    void StartLazeBean();
    void EffectLaze();
    void EndSkill();
    void SmokeRight();
    void SmokeLeft();
    void StartDie();
    void ExpDie();
    void EndDie();

    // The turn of a shot by its index in a volley: 0, −5, −15, −25, −35 degrees.
    static float ShotAngle(int index);
    // The skill after `numAttack`: 1, 2, 3, then 1 again.
    static int NextSkill(int numAttack);
    // The step of a frame: walking at `speed` below `xspeed` − 0.5, running at `xspeed` (the
    // walk 1.2 times as fast) from there; standing at 0.
    struct Stride {
        float speed;
        float animation;
    };
    static Stride StrideFor(float speed, float xspeed);

    float timeRate = 2.0f;
    int numAttack = 1;
    float xspeed = 3.2f;
    float speedDefault = 1.6f;
    float xcheckBossskill1 = 2.0f;
    float xcheckBossskill2 = 2.0f;
    float xcheckBossskill3 = 2.0f;
    bool sttAtack = false;
    bool stSkillbean = false;
    bool stSkillshot = false;
    bool stSkilllaze = false;
    bool startAttack = false;
    bool stStart = false;
    float posCheckStart = 0.0f;  // world x where it stops for its intro
    int numberAttackbullet = 0;
    // Child paths.
    std::string posGun = "PosGun";
    std::string lazeT = "LazeT";
    std::string lazeB = "LazeB";
    std::string particleChargeShot = "ChargeShot";
    std::string possSmokeLeft = "SmokeLeft";
    std::string possSmokeRight = "SmokeRight";
    std::string posEffSmash = "EffSmash";
    std::string posexpSmash = "HitSmash";
    std::string posExp = "PosExp";
    std::string posExp2 = "PosExp2";
    std::string targetCinimaticBoss = "PosCinimatic";
    std::string targetCinimaticBossDie = "PosCinimaticDie";
    // Scene objects: the scrolling anchor and the way out.
    std::string posCamera = "MoveCamera";
    std::string caveWin;
    std::string expBoss = "Explosion3";
    float caveWinAhead = 25.0f;
    float smashSeconds = 0.3f;
    // How far inside the scrolling view's left edge a lagging player is carried.
    static constexpr float kViewMargin = 0.8f;
    // How far right of the view's middle a player running ahead is held: short of the jump
    // button and the fire stick, so the hero is never fought under the thumbs.
    float holdAhead = 3.0f;
    // Sounds.
    std::string soundSmash = "hhStorm";
    std::string soundShot = "hhCanon";
    std::string soundLaser = "hhMegaflare";
    // Animation names.
    std::string startPuppet = "intro";
    std::string skillJumpAttack = "jumpAttack";
    std::string longAttack = "longAttack";
    std::string lazebean = "laser";
    std::string shotFive = "shotFive";
    std::string fastMove = "fastMove";
    // Event names.
    std::string endSkillJumpAttack = "endJumpAttack";
    std::string startLongAttack = "startLongAttack";
    std::string endLazeBean = "endLaser";
    std::string shakeJumpAttack = "shakeJumpAttack";
    std::string shakeMoveRight = "shakeMoveRight";
    std::string shakeMoveLeft = "shakeMoveLeft";
    std::string startLazeBean = "startLaser";
    std::string effectLaze = "effectLaser";
    std::string endIntro = "endIntro";
    std::string eventshotFive = "shotFiveEvent";
    std::string startheathBarEvent = "startHealthBar";
    std::string startdie = "startDie";
    std::string expDieEvent = "expDie";
    std::string endShotFive = "endShotFive";

private:
    void FireBullet();
    void Smoke(const std::string& at);
    void Face(bool left);
    GameObject* Anchor() const;
    void ScrollAnchor(bool on);
    void KeepPlayerInView();

    bool running_ = false;   // its run in has begun
    bool atCheck_ = false;   // it has stopped for its intro
    bool dieCamera_ = false; // the death's camera is due next frame
    bool scrolling_ = false;
    float tick_ = 0.0f;
    std::string playing_;
};

}  // namespace sv
