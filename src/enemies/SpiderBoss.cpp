/*
 * Drives the boss fight as a chain of animation events and delayed calls, with Update handling
 * only what must be watched per frame: landing, walking in, a requested jump and the beam's aim.
 * Each animation's event handler goes on to the next pose or invokes the next step by name, so the
 * cycle runs jump, land, turn, walk, attack and back to jump. `stRun` holds the cycle back until
 * the intro is over, and `die` stops its steps. Die clears pending calls and the brood; the death
 * animation's events then report the kill and complete the level.
 */
#include "enemies/SpiderBoss.h"

#include <cmath>
#include <numbers>

#include "core/GameUtil.h"
#include "core/CombatNames.h"
#include "enemies/EnemyKinds.h"
#include "enemies/BossStage.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "enemies/StateControl.h"
#include "platform/GameObject.h"
#include "platform/LineLaser.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {

void SpiderBoss::Reflect(FieldVisitor& v) {
    GroundBoss::Reflect(v);
    v.Field("stRun", stRun);
    v.Field("stmove", stmove);
    v.Field("timeIntro", timeIntro);
    v.Field("timeStart", timeStart);
    v.Field("jumpTime", jumpTime);
    v.Field("delayRotateTime", delayRotateTime);
    v.Field("attackTime", attackTime);
    v.Field("attackLaseHighTime", attackLaseHighTime);
    v.Field("spawEnemyTime", spawEnemyTime);
    v.Field("numSpider", numSpider);
    v.Field("distanceAttack", distanceAttack);
    v.Field("spiderInterval", spiderInterval);
    v.Field("posSpider", posSpider);
    v.Field("laseObjLeft", laseObjLeft);
    v.Field("laseObjRight", laseObjRight);
    v.Field("posCinimatic", posCinimatic);
    v.Field("laserBone", laserBone);
    v.Field("spiderTemplate", spiderTemplate);
    v.Field("soundJump", soundJump);
    v.Field("soundLaser", soundLaser);
    v.Field("soundSpawn", soundSpawn);
    v.Field("startJump", startJump);
    v.Field("endJump", endJump);
    v.Field("attackLaseUpPuppet", attackLaseUpPuppet);
    v.Field("idleUpPuppet", idleUpPuppet);
    v.Field("attackLaseDownPuppet", attackLaseDownPuppet);
    v.Field("shotLaseUpPuppet", shotLaseUpPuppet);
    v.Field("introPuppet", introPuppet);
    v.Field("spawEnemyPuppet", spawEnemyPuppet);
    v.Field("endStartJump", endStartJump);
    v.Field("endJumpEvent", endJumpEvent);
    v.Field("attackLaseDownEvent", attackLaseDownEvent);
    v.Field("endHigh", endHigh);
    v.Field("endHighShot", endHighShot);
    v.Field("endSpawEnemy", endSpawEnemy);
    v.Field("startActiveLaseDown", startActiveLaseDown);
    v.Field("offLaseDown", offLaseDown);
    v.Field("startActiveLaseUp", startActiveLaseUp);
    v.Field("offLaseUp", offLaseUp);
    v.Field("spawSpider", spawSpider);
    v.Field("endIntroPuppet", endIntroPuppet);
    v.Field("startDieEvent", startDieEvent);
}

const MessageTable& SpiderBoss::Messages() const {
    // Every step this class passes to Invoke is listed here under the same name, so a renamed step
    // must be changed in both places. The base table comes along, which keeps the inherited
    // messages answered.
    static const MessageTable table{GroundBoss::Messages(),
                                    {Answer<&SpiderBoss::StartActionBoss>("StartActionBoss"),
                                     Answer<&SpiderBoss::EndFreeze>("EndFreeze"),
                                     Answer<&SpiderBoss::StartGame>("StartGame"),
                                     Answer<&SpiderBoss::SetJump>("SetJump"),
                                     Answer<&SpiderBoss::Rotate>("Rotate"),
                                     Answer<&SpiderBoss::SetAttack>("SetAttack"),
                                     Answer<&SpiderBoss::ShotLaseUp>("ShotLaseUp"),
                                     Answer<&SpiderBoss::SpawnEnemy>("SpawnEnemy")}};
    return table;
}

void SpiderBoss::Awake() {
    GroundBoss::Awake();
    // The event names are reflected fields and are read here, so changing one after Awake does not
    // move its handler. The low and high lasers have separate on and off events but share
    // StartActiveLase and OffLase.
    KindSteps::OnEvent(*this, endStartJump, &SpiderBoss::EndStartJump);
    KindSteps::OnEvent(*this, endJumpEvent, &SpiderBoss::EndJumpEvent);
    KindSteps::OnEvent(*this, attackLaseDownEvent, &SpiderBoss::AttackLaseDownEvent);
    KindSteps::OnEvent(*this, endHigh, &SpiderBoss::EndHigh);
    KindSteps::OnEvent(*this, endHighShot, &SpiderBoss::EndHighShot);
    KindSteps::OnEvent(*this, endSpawEnemy, &SpiderBoss::EndSpawEnemy);
    KindSteps::OnEvent(*this, startActiveLaseDown, &SpiderBoss::StartActiveLase);
    KindSteps::OnEvent(*this, startActiveLaseUp, &SpiderBoss::StartActiveLase);
    KindSteps::OnEvent(*this, offLaseDown, &SpiderBoss::OffLase);
    KindSteps::OnEvent(*this, offLaseUp, &SpiderBoss::OffLase);
    KindSteps::OnEvent(*this, spawSpider, &SpiderBoss::SpawSpider);
    KindSteps::OnEvent(*this, endIntroPuppet, &SpiderBoss::EndIntroPuppet);
    KindSteps::OnEvent(*this, startDieEvent, &SpiderBoss::StartDieEvent);
    KindSteps::OnEvent(*this, enddie, &SpiderBoss::EndDie);
    ShowLasers(false, false);
}

void SpiderBoss::PlayOnce(const std::string& animation) {
    // An empty name leaves the current animation as it is.
    if (!animation.empty()) KindSteps::Play(gameObject(), animation, false);
}

void SpiderBoss::PlayIdle() { KindSteps::Play(gameObject(), idlePuppet, true); }

// ---------------------------------------------------------------- the intro

void SpiderBoss::StartActionBoss() {
    // `stRun` stays true through the whole intro, so `started_` is what keeps a second trigger
    // from starting it again.
    if (!stRun || started_ || die) return;
    started_ = true;
    EnemyParts::Show(Part(targetEnemy), false);
    BeginIntroCamera(Part(posCinimatic));
    if (PuppetAnimation* s = skeleton()) s->timeScale = 0.0f;
    // The frozen skeleton cannot reach an animation event, so a delayed call has to end the
    // freeze.
    Invoke("EndFreeze", timeIntro);
}

void SpiderBoss::EndFreeze() {
    if (die) return;
    if (PuppetAnimation* s = skeleton()) s->timeScale = 1.0f;
    PlayOnce(introPuppet);
    PlaySound(soundIntro);
}

void SpiderBoss::EndIntroPuppet() {
    if (die) return;
    EnemyParts::Show(Part(targetEnemy), true);
    world().services().Get<BossStage>().ShowHUD();
    ShowBossBar(true);
    PlayIdle();
    // `stRun` is still set during this wait: the health bar already shows, but the boss does not
    // act and plain hits are still ignored.
    Invoke("StartGame", timeStart);
}

void SpiderBoss::StartGame() {
    EndIntroCamera();
    // `stmove` is true by default, so the next Update opens the fight with a jump.
    stRun = false;
}

// ---------------------------------------------------------------- the cycle

void SpiderBoss::Update() {
    // These two run ahead of the check below, so they go on during the intro and after death.
    KeepExitShut();
    UpdateCharacter();
    if (stRun || die) return;
    // EndStartJump sets `airborne_`; the first frame that finds `isJumping` false is the landing.
    // Clearing the flag at once makes the landing animation and shake happen once per jump.
    if (airborne_ && !isJumping) {
        airborne_ = false;
        PlayOnce(endJump);
        Shake(kLandingShake);
    }
    if (walking_) {
        const float x = transform().position().x;
        // The walk covers the strip of width `distanceAttack` at the edge behind the boss. With
        // the right edge at 10 and a distance of 1, a boss facing left walks until x is 9 or less,
        // then attacks after `attackTime`.
        const bool inFromEdge = FacingLeft() ? x > ArenaRight() - distanceAttack : x < ArenaLeft() + distanceAttack;
        if (inFromEdge) {
            SetSpeed();
            Move();
        } else {
            walking_ = false;
            PlayIdle();
            Invoke("SetAttack", attackTime);
        }
    }
    if (stmove) {
        // The request is used up here, so the take-off animation starts once and not on each
        // frame.
        stmove = false;
        PlayOnce(startJump);
    }
    AimLaser();
}

void SpiderBoss::SetJump() {
    if (die) return;
    // Only asks for the jump; Update starts the animation and EndStartJump makes the boss leave
    // the ground.
    stmove = true;
}

void SpiderBoss::EndStartJump() {
    if (die || stRun) return;
    JumpSpider();
    airborne_ = true;
    PlaySound(soundJump);
}

void SpiderBoss::EndJumpEvent() {
    if (die) return;
    PlayIdle();
    Invoke("Rotate", delayRotateTime);
}

void SpiderBoss::Rotate() {
    if (die) return;
    // The turn comes before the walk because Update picks the edge to measure from by the facing.
    ChangeLocalScale();
    walking_ = true;
}

// At a share of exactly 0.5 the roll still decides; at 0.49 the result is 2 whatever was rolled.
int SpiderBoss::ChooseAttack(float healthShare, int roll) { return healthShare < 0.5f ? 2 : roll; }

void SpiderBoss::SetAttack() {
    if (die) return;
    // The upper bound of Range is exclusive, so the roll is 1 or 2.
    const int attack = ChooseAttack(vitals().Share(), Random::Active().Range(1, 3));
    const std::string& animation = attack == 1 ? attackLaseDownPuppet : attackLaseUpPuppet;
    PlayOnce(animation);
    Log::Info(gameObject().name() + " attacks: " + animation);
}

void SpiderBoss::AttackLaseDownEvent() {
    if (die) return;
    PlayIdle();
    Invoke("SetJump", jumpTime);
}

void SpiderBoss::EndHigh() {
    if (die) return;
    PlayOnce(idleUpPuppet);
    // The high attack has a pause in it: the raised pose plays while this delay runs, and only
    // then does the shot animation start, which gives the player time to get low.
    Invoke("ShotLaseUp", attackLaseHighTime);
}

void SpiderBoss::ShotLaseUp() {
    if (die) return;
    PlayOnce(shotLaseUpPuppet);
}

void SpiderBoss::EndHighShot() {
    if (die) return;
    PlayIdle();
    // Health is read again here rather than remembered from SetAttack. A boss that chose the high
    // laser by roll at 0.6 and has since dropped to 0.45 therefore also spawns its brood before
    // the next jump.
    if (vitals().Share() < 0.5f) Invoke("SpawnEnemy", spawEnemyTime);
    else Invoke("SetJump", jumpTime);
}

void SpiderBoss::SpawnEnemy() {
    if (die) return;
    PlayOnce(spawEnemyPuppet);
}

void SpiderBoss::EndSpawEnemy() {
    if (die) return;
    PlayIdle();
    // The next jump is timed from the end of the animation and does not wait for the Brood
    // routine, which may still be releasing spiders.
    Invoke("SetJump", jumpTime);
}

// ---------------------------------------------------------------- lasers

GameObject* SpiderBoss::ShownLaser() const {
    for (const std::string* path : {&laseObjLeft, &laseObjRight}) {
        GameObject* o = Part(*path);
        if (o && o->activeSelf()) return o;
    }
    return nullptr;
}

void SpiderBoss::ShowLasers(bool left, bool right) {
    EnemyParts::Show(Part(laseObjLeft), left);
    EnemyParts::Show(Part(laseObjRight), right);
    // Aiming at once keeps a newly shown beam from standing at its old place and angle until the
    // next Update.
    if (left || right) AimLaser();
}

void SpiderBoss::StartActiveLase() {
    if (die) return;
    const bool facingLeft = FacingLeft();
    // Facing left shows `laseObjRight`, and facing right `laseObjLeft`. The names do not decide
    // where the beam points; AimLaser takes that from the bone.
    ShowLasers(!facingLeft, facingLeft);
    PlaySound(soundLaser);
}

// Has no `die` check, so an off event still hides the beam during death.
void SpiderBoss::OffLase() { ShowLasers(false, false); }

// The beam leaves the emitter bone along it, whichever way the boss faces and however the
// pose holds it: low across the floor or high over the player's head.
void SpiderBoss::AimLaser() {
    GameObject* shown = ShownLaser();
    PuppetAnimation* s = skeleton();
    if (!shown || !s) return;
    const Vec2 base = s->BoneWorldPosition(laserBone);
    const Vec2 tip = s->BoneTipWorldPosition(laserBone);
    const Vec2 d = tip - base;
    shown->transform().SetPosition(tip);
    // A bone of no length has no direction, so the last angle is kept. Otherwise the angle is in
    // degrees from the positive x axis: d = (-1, 0) gives 180 and d = (1, 1) gives 45.
    if (auto* laser = shown->GetComponent<LineLaser>(); laser && (d.x != 0.0f || d.y != 0.0f)) {
        laser->aimAtTargetAngle = true;
        laser->turnSpeed = 0.0f;
        laser->SetTargetAngle(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
    }
}

// ---------------------------------------------------------------- the brood

void SpiderBoss::SpawSpider() {
    if (die) return;
    PlaySound(soundSpawn);
    // The routine is named so that Die can stop it halfway.
    StartRoutine("Brood", Brood());
}

Routine SpiderBoss::Brood() {
    for (int i = 0; i < numSpider; ++i) {
        if (die) co_return;
        // Looked up anew for each spider, so later ones come out where the boss is by then;
        // without the child, the boss's own position serves.
        GameObject* at = Part(posSpider);
        const Vec2 from = at ? at->transform().position() : transform().position();
        GameObject* spider = GameUtil::objectPoolSpawn(world(), CombatNames::Pools::EnemyPool, spiderTemplate, from);
        if (!spider) {
            Log::Warning("SpiderBoss: no \"" + spiderTemplate + "\" to spawn");
            // One failed spawn ends the whole brood, not just this spider.
            co_return;
        }
        WaveOrder order;
        GameObject* player = EnemyTargeting::Player(world());
        // `isLeft` means coming from the left and heading right, so a spider sets off toward the
        // player. With no player it is false and the spider heads left.
        order.isLeft = player && player->transform().position().x > from.x;
        EnemyKinds::Global().SetUpSpawned(*spider, spiderTemplate, order);
        // No wait follows the last spider: five at 0.25 seconds take four waits, one second in
        // all.
        if (i + 1 < numSpider) co_await WaitSeconds(spiderInterval);
    }
}

// ---------------------------------------------------------------- death

void SpiderBoss::Die() {
    // Pending steps are dropped before the base Die runs, so the cancel cannot remove anything
    // that call may schedule.
    CancelInvoke();
    StopRoutine("Brood");
    walking_ = false;
    stmove = false;
    ShowLasers(false, false);
    GroundBoss::Die();
}

void SpiderBoss::StartDieEvent() {
    // The kill is reported on the death animation's event and not in Die, so it comes in time with
    // the sound and shake.
    ReportBossKill();
    ShowLasers(false, false);
    ShowBossBar(false);
    PlaySound(soundDie);
    Shake(kDeathShake);
}

void SpiderBoss::EndDie() {
    CompleteLevel();
    // Stopping the skeleton holds the boss in its final death pose.
    if (PuppetAnimation* s = skeleton()) s->timeScale = 0.0f;
}

}  // namespace sv
