#pragma once
#include <string>

#include "core/BossDamageThrottle.h"
#include "enemies/EnemyGeneral.h"

namespace sv {

// What the ground bosses share on top of the general base: both damage messages through the
// damage throttle (area weapons land once per 0.05 s however many hit boxes they cover), a red
// tint on every landed hit, a bar of segments held at the top of the view, the arena's edges,
// the intro's camera and HUD, and the reports of a boss's death — the daily missions' boss
// kill and the level's mission complete.
//
// Delayed steps of a boss do nothing once it is dead or switched off: each kind checks `die`
// first, and switching a boss off cancels its delayed calls and routines.
class GroundBoss : public EnemyGeneral {
public:
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnDisable() override;

    void TakeDamage(int damage);
    void TakeDamageBoss(int damage);

    // Arena edges: x of the scene objects named `leftCam` / `rightCam`, or `arenaHalfWidth` either
    // side of where the boss first stood.
    float ArenaLeft() const;
    float ArenaRight() const;

    // "TakeDamage" ignored (an intro or a dash); "TakeDamageBoss" still lands.
    virtual bool IgnoresPlainDamage() const { return false; }
    // Both ignored.
    virtual bool IgnoresAllDamage() const { return false; }
    // Its intro plays: its hit boxes still take hits but hurt no one.
    virtual bool InIntro() const { return false; }

    // Scene object names of the arena's edges.
    std::string leftCam = "BoundaryLeft";
    std::string rightCam = "BoundaryRight";
    float arenaHalfWidth = 8.0f;
    // Child path of the bar of segments, held at the top of the view once shown.
    std::string bossBar = "BossBar";
    float bossBarBelowTop = 0.7f;
    // Sounds of the fight.
    std::string soundIntro;
    std::string soundDie;

    const BossDamageThrottle& throttle() const { return throttle_; }

    // Holds a boss's bar over the middle of the view, `belowTop` under its top edge, never
    // mirrored with its boss (`owner`), so it reads as the HUD's.
    static void PinBarToView(World& world, GameObject& bar, const GameObject& owner, float belowTop);

protected:
    void LateUpdate() override;

    // The intro: the HUD goes, the camera lets go of the player and looks at `lookAt`.
    void BeginIntroCamera(GameObject* lookAt);
    // The fight: the camera comes back to the player.
    void EndIntroCamera();
    void ShowBossBar(bool shown);
    // The start of the death: the daily missions' boss kill.
    void ReportBossKill();
    // The end of the death: the level's mission is complete (its exit opens).
    void CompleteLevel();
    // A shake preset of the level camera.
    void Shake(int preset);
    void PlaySound(const std::string& clip);
    // The level's exit stays shut while the boss lives; called each frame, it acts once.
    void KeepExitShut();

private:
    void PinBar();

    BossDamageThrottle throttle_;
    float homeX_ = 0.0f;
    bool homeKnown_ = false;
    bool barShown_ = false;
    bool exitHeld_ = false;
};

}  // namespace sv
