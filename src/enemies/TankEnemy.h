#pragma once
#include <string>

#include "enemies/EnemyGeneral.h"
#include "platform/Physics2D.h"

namespace sv {

// The tank: drives in from the edge it entered by until it is a unit inside the screen, then
// turns to keep the player in front and lobs a shell every couple of seconds. Its wreck blows
// up, hurting the enemies and boss parts around it (never the player). Switched off after death.
class TankEnemy : public EnemyGeneral {
public:
    std::string_view TypeName() const override { return "TankEnemy"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetUpFromWave(const WaveOrder& order) override;
    // Faces away from the spawner's side: right when it stands on the left.
    void SetStart(bool isLeft);
    void TakeDamage(int damage) { SetHealthBar(damage); }
    // Animation events.
    void Shot();
    void EndShot();
    void StartDieEvent();
    void EndDie();
    void ResetKind();
    // The death blast: "TakeDamage" to every "Enemy", "TakeDamageBoss" to every "HealthBoneBoss"
    // within `rangeTakeDamage`; the count of objects hit.
    int Blast();

    // The x it stops at, a unit inside the edge it came in by; false without a camera.
    bool StopLine(float& x) const;

    float xMove = 1.0f;
    float xDirection = 1.0f;
    float timeRate = 2.0f;
    float rangeTakeDamage = 2.5f;
    int damage = 10;
    LayerMask layerEnemy = LayerBit(15);
    std::string posbullet = "PosBullet";
    std::string expDie = "Explosion3";
    std::string shotPuppet = "shot";
    std::string shot = "shot";
    std::string endShot = "endShot";
    std::string startdieEvent = "startDie";

    bool inPlace = false;

    static constexpr const char* kBlastSound = "grenadeHit";

private:
    float sinceShot_ = 0.0f;
};

}  // namespace sv
