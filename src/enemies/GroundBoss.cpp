/*
 * Gives ground bosses their shared frame: filtered damage, arena bounds, the intro camera, a
 * health bar pinned to the view and the reports to the level. Both damage messages pass their
 * checks and a throttle before reaching SetHealthBar. Awake records the home position that the
 * arena bounds fall back on and hides the bar; from ShowBossBar(true) on, LateUpdate keeps it in
 * place. BeginIntroCamera must be paired with EndIntroCamera, or the camera does not go back to
 * following the player.
 */
#include "enemies/GroundBoss.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/LevelCamera.h"
#include "enemies/BossLook.h"
#include "enemies/BossStage.h"
#include "enemies/EnemyParts.h"
#include "enemies/GroundBossLife.h"
#include "enemies/StateControl.h"
#include "platform/CameraRig.h"
#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void GroundBoss::Reflect(FieldVisitor& v) {
    EnemyGeneral::Reflect(v);
    v.Field("leftCam", leftCam);
    v.Field("rightCam", rightCam);
    v.Field("arenaHalfWidth", arenaHalfWidth);
    v.Field("bossBar", bossBar);
    v.Field("bossBarBelowTop", bossBarBelowTop);
    v.Field("soundIntro", soundIntro);
    v.Field("soundDie", soundDie);
}

const MessageTable& GroundBoss::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&GroundBoss::TakeDamage>(M::TakeDamage),
                                     Answer<&GroundBoss::TakeDamageBoss>(M::TakeDamageBoss)}};
    return table;
}

void GroundBoss::Awake() {
    // Set ahead of the base Awake, so it is already true while that runs.
    boss = true;
    EnemyGeneral::Awake();
    vitals().flashOnHit = true;
    homeX_ = transform().position().x;
    homeKnown_ = true;
    GroundBossLife::RegisterFor(world());
    ShowBossBar(false);
}

void GroundBoss::OnDisable() {
    CancelInvoke();
    StopAllRoutines();
}

// ---------------------------------------------------------------- damage

void GroundBoss::TakeDamage(int damage) {
    // Checked before the throttle, so an ignored hit never reaches it and cannot affect the timing
    // of the next one.
    if (die || IgnoresAllDamage() || IgnoresPlainDamage()) return;
    if (!throttle_.TakeDamage(damage, time().time)) return;
    SetHealthBar(damage);
}

void GroundBoss::TakeDamageBoss(int damage) {
    // IgnoresPlainDamage is left out here: a boss that shrugs off plain hits can still be hurt
    // through this message.
    if (die || IgnoresAllDamage()) return;
    if (!throttle_.TakeDamageBoss(time().time)) return;
    SetHealthBar(damage);
}

// ---------------------------------------------------------------- the arena

float GroundBoss::ArenaLeft() const {
    if (GameObject* edge = leftCam.empty() ? nullptr : world().FindIncludingInactive(leftCam)) {
        return edge->transform().position().x;
    }
    // Measured from the recorded home so the bounds do not wander with the boss: home 20 and a
    // half width of 9 give 11 here and 29 on the right. Before Awake the current position stands
    // in.
    return (homeKnown_ ? homeX_ : transform().position().x) - arenaHalfWidth;
}

float GroundBoss::ArenaRight() const {
    if (GameObject* edge = rightCam.empty() ? nullptr : world().FindIncludingInactive(rightCam)) {
        return edge->transform().position().x;
    }
    return (homeKnown_ ? homeX_ : transform().position().x) + arenaHalfWidth;
}

// ---------------------------------------------------------------- camera, HUD and bar

void GroundBoss::BeginIntroCamera(GameObject* lookAt) {
    Services& services = world().services();
    services.Get<BossStage>().HideHUD();
    LevelCamera& camera = services.Get<LevelCamera>();
    camera.FollowPlayer(false);
    // Without a target the camera looks at the boss itself.
    camera.PlayCinematic(lookAt ? *lookAt : gameObject(), 0.0f);
}

void GroundBoss::EndIntroCamera() {
    LevelCamera& camera = world().services().Get<LevelCamera>();
    camera.StopCinematic();
    camera.FollowPlayer(true);
}

void GroundBoss::ShowBossBar(bool shown) {
    barShown_ = shown;
    EnemyParts::Show(Part(bossBar), shown);
    world().services().Get<BossStage>().SetBossFight(shown);
    // Pinned at once, so the bar does not wait for the next LateUpdate to reach its place.
    if (shown) PinBar();
}

void GroundBoss::LateUpdate() {
    BossLook::SoftenHitTint(skeleton());
    if (barShown_) PinBar();
}

void GroundBoss::PinBar() {
    if (GameObject* bar = Part(bossBar)) PinBarToView(world(), *bar, gameObject(), bossBarBelowTop);
}

void GroundBoss::PinBarToView(World& world, GameObject& bar, const GameObject& owner, float belowTop) {
    GameObject* cam = world.services().Get<LevelCamera>().CameraObject();
    if (!cam) return;
    // Used when the camera has no CameraRig to ask.
    Vec2 half{8.9f, 5.0f};
    if (auto* rig = cam->GetComponent<CameraRig>()) half = rig->HalfExtents();
    const Vec2 at = cam->transform().position();
    // Centred on the camera and `belowTop` under its upper edge: camera y 2, half height 5 and
    // `belowTop` 1 put the bar at y 6.
    bar.transform().SetPosition({at.x, at.y + half.y - belowTop});
    Vec2 s = bar.transform().localScale();
    const float parentSign = owner.transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    // A mirrored owner would mirror its child bar too. Giving the bar the same sign cancels that:
    // -1 times -1 is 1, so it keeps filling the same way when the boss turns. Taking abs first
    // stops the sign flipping back on the next call.
    s.x = std::abs(s.x) * parentSign;
    bar.transform().SetLocalScale(s);
}

// ---------------------------------------------------------------- reports

void GroundBoss::ReportBossKill() {
    Log::Info(gameObject().name() + " falls");
    world().services().Get<BossStage>().SetKillBossMission();
}

void GroundBoss::CompleteLevel() {
    if (StateControl::current) StateControl::current->MissionComplete();
}

void GroundBoss::KeepExitShut() {
    // The request goes out at most once per boss, however often this is called.
    if (exitHeld_) return;
    exitHeld_ = true;
    if (StateControl::current) StateControl::current->KeepExitClosed();
}

void GroundBoss::Shake(int preset) { world().services().Get<LevelCamera>().ShakePreset(preset); }

void GroundBoss::PlaySound(const std::string& clip) {
    if (!clip.empty()) vitals().PlaySound(clip);
}

}  // namespace sv
