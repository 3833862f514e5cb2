#pragma once
#include <array>
#include <string>
#include <vector>

#include "enemies/EnemyHealth.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class PuppetAnimation;

// What the two gunships share. Switched on by its trigger, a gunship plays its intro, then
// patrols its arena from edge to edge and runs its skills, each opened and closed by its own
// animation on its own track so they overlap: twin lasers down from the wings (their nozzles
// glow two seconds first), a rain of rockets across the arena, an aimed gun and, after the twin
// lasers close, the big belly laser that also speeds it up. It grows harder as it loses health:
// more rockets, more shots, a faster patrol. Every damage message within 0.05 s of a taken one is
// dropped; a bar of segments shows what is left. Its own health, not the ground enemies' base.
//
// Delayed steps do nothing once it is dead or switched off.
class FlyBossGeneral : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void TakeDamage(int damage);
    void TargetNow() { isTargeting = true; }
    void TakeFreezing(float) {}

    // Skill steps (delayed calls).
    void SetDamage2Laze();
    void SetOffDamage2Laze();
    void SetSkill2();
    void SetSkill3();
    void SetSkill4();
    void SetOffSkill4();
    void SetCloseSkill1();
    void SetDamageBigLaze();
    void SetOffDamageBigLaze();
    void SpawRocket();
    void SequenceSpaw();
    void RandomSpaw();
    void SpawBullet();

    // The rocket rain's 12 x positions, evenly from the left boundary (index 0) to the right (11).
    static std::array<float, 12> RocketPositions(float left, float right);
    // Whether a rain is the left-to-right sequence: above 70 % health, or a roll (1..100) under 50.
    static bool SequenceRain(float healthShare, int roll);
    // Rockets of a random rain after one more rain at this health: the count grows by the whole
    // part of the health lost, in tenths.
    static int GrowRockets(int numberRocket, float healthShare);
    static int WholePart(float lost, float times);
    // Shots of the gun skill after one more run at this health.
    static int GrowShots(int numbershot, float healthShare);
    // What a hit of `damage` leaves of `health` (of `full`); on the second path a boss at or
    // below 20 % takes none.
    static float HealthAfter(float health, float full, int damage, bool secondPath);

    bool alive() const { return !die && healthEnemy > 0.0f; }
    float Share() const { return vitals_.Share(); }
    PuppetAnimation* skeleton() const;
    const std::array<float, 12>& rocketX() const { return localSpawBullet; }

    // Set when any flying boss dies, so its free bullets burst; cleared when one starts its
    // intro and when a level scene starts.
    static bool stBossFlyDie;

    float speed = 1.0f;
    Vec2 direction{1.0f, 0.0f};
    float timeRate = 2.0f;
    float startHealth = 1000.0f;
    float healthEnemy = 0.0f;
    float healthEnemyStart = 0.0f;
    int damageEnemyStart = 10;
    bool checkEndWayEnemy = true;
    bool setDamage = false;
    // Parts by child path.
    std::vector<std::string> listHealthBoss;
    std::string parenthealthBar = "BossBar";
    std::string targetEnemy = "PositionObj";
    std::string fireSmallLeft = "FireLeft";
    std::string fireSmallRight = "FireRight";
    std::string fireBig = "FireBig";
    std::string damageLeft = "LaserLeft";
    std::string damageRight = "LaserRight";
    std::string damageBig = "LaserBig";
    std::string posBullet = "Gun/PosBullet";
    std::string gun = "Gun";
    std::string expBullet = "Gun/Flash";
    std::string expBulletRocket = "RocketFlash";
    std::string posCoin = "PositionObj";
    // The arena: scene objects whose x bound the patrol and the rocket rain, and the rain's
    // height (a scene object; empty: `rocketHeight` above the boss's start).
    std::string boundaryLeft = "ArenaLeft";
    std::string boundaryRight = "ArenaRight";
    std::string posSpawBullet;
    float rocketHeight = 5.0f;
    std::array<float, 12> localSpawBullet{};
    // How far ahead of its middle the patrol turns at an arena edge.
    float patrolReach = 3.5f;
    float timeSpawRocket = 2.0f;
    float timeRateSpaw = 0.5f;
    int numberRocket = 10;
    int addNumberRocket = 0;
    float timeOpenSkin4 = 1.0f;
    float timeOffSkill4 = 5.0f;
    float timeOffSkill1 = 2.0f;
    float xSpeed = 2.0f;
    float xSpeedSum = 0.5f;
    Vec2 gun1{1.0f, 1.0f};
    Vec2 gun2{-1.0f, 1.0f};
    float rotateSpeed = 6.0f;
    bool setRotateGun = false;
    int numbershot = 3;
    int addNumberShot = 0;
    float timeShot = 1.0f;
    float xScaleBullet = 0.6f;
    bool stSpawCoin = false;
    int numberCoin = 1;
    int nbPercent = 100;
    bool superBoss = false;
    bool stsuperBoss = false;
    bool stPath2 = false;
    bool startActiveBoss = false;
    bool stSkill1 = false;
    bool die = false;
    bool isShot = false;
    bool isTargeting = false;
    // Templates of its local pool's slots.
    std::string soundLaser = "sqLazer";
    std::string soundRocket = "hhCanon";
    std::string soundShot = "sqShoot";
    std::string soundDie = "normalMechanicDead";
    // Animation names.
    std::string idle = "idle";
    std::string introPuppet = "intro";
    std::string diePuppet = "die";
    std::array<std::string, 4> shotPuppet{"shot1", "shot2", "shot3", "shot4"};
    std::array<std::string, 4> openSkill{"openSkill1", "openSkill2", "openSkill3", "openSkill4"};
    std::array<std::string, 4> closeSkill{"closeSkill1", "closeSkill2", "closeSkill3", "closeSkill4"};
    // Event names.
    std::string endSkill2 = "endSkill2";
    std::array<std::string, 4> endOpenSkill{"endOpenSkill1", "endOpenSkill2", "endOpenSkill3", "endOpenSkill4"};
    std::array<std::string, 4> endCloseSkill{"endCloseSkill1", "endCloseSkill2", "endCloseSkill3", "endCloseSkill4"};
    std::string shotSkill2Event = "shotSkill2";
    std::string startSkill2Event = "startSkill2";
    std::string endSkill2Event = "endSkill2Flash";
    std::string endIntro = "endIntro";
    std::string startDieEvent = "startDie";
    std::string endDieEvent = "endDie";

    // Animation tracks, so skills overlap.
    static constexpr int kBaseTrack = 0;
    static constexpr int kGunTrack = 1;
    static constexpr int kTwinTrack = 2;
    static constexpr int kBigTrack = 3;
    static constexpr int kDieTrack = 5;
    static constexpr int kPatternTrack = 7;
    static constexpr int kFallTrack = 10;
    static constexpr double kDamageHold = 0.05;

protected:
    // What each gunship does at the turns of its cycle.
    virtual void StartIntro();
    virtual void EndIntro();
    virtual void AfterTwinLasers();      // 1 s after the twin lasers come on
    virtual void AfterRocketRain();      // the rain's launcher closed
    virtual void AfterGunSkill();        // the gun closed
    virtual void AfterBigLaser();        // the belly laser closed
    virtual void OnDeathEnd() = 0;       // the death played out
    virtual bool SecondPath() const { return stPath2; }
    virtual void Die();
    // The patrol's turn at the arena edges; the super gunship turns only on its first path.
    virtual bool Patrols() const { return true; }

    void Play(int track, const std::string& animation, bool loop);
    void ClearSkillTracks();
    void PlayIdle();
    void ShowPart(const std::string& path, bool shown);
    GameObject* Part(const std::string& path) const;
    void PlaySound(const std::string& clip);
    void Shake(int preset);
    void CompleteLevel();
    float ArenaEdge(const std::string& name, float fallback) const;

    float startY_ = 0.0f;
    float addedSpeed_ = 0.0f;

private:
    void EndOpenSkill1();
    void EndCloseSkill1();
    void EndOpenSkill2();
    void ShotSkill2();
    void StartSkill2Flash();
    void EndSkill2Flash();
    void EndSkill2();
    void EndCloseSkill2();
    void EndOpenSkill3();
    void EndCloseSkill3();
    void EndOpenSkill4();
    void EndCloseSkill4();
    void StartDie();
    void EndDie();
    void OnEndIntro();
    void ComputeRocketPositions();
    void SpawnRocketAt(int index);
    void AimGun();
    void ReleaseDamage();

    EnemyHealth vitals_{*this, {.current = healthEnemy, .full = healthEnemyStart, .barRoot = parenthealthBar,
                                .bar = parenthealthBar}};
    float tick_ = 0.0f;
    bool started_ = false;
    bool barShown_ = false;
};

}  // namespace sv
