/*
 * Runs a chasing boss whose steps are handed on by animation events. StartActionBoss starts the
 * run, Update stops it at the check point for the intro, and EndIntro opens the chase. From then
 * on Update times the pauses, ChooseSkill raises one skill flag and the charge speed, and Update
 * starts the wind-up once the boss is far enough ahead in the view. The skill's events work its
 * effects, and EndSkill must follow, since no new skill is chosen while `sttAtack` is set. `speed`
 * ties it together: at zero the boss stands and no gait replaces the animation playing.
 */
#include "enemies/HellHowlerBoss.h"

#include <algorithm>
#include <cmath>

#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/LevelCamera.h"
#include "enemies/BossStage.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/KindSteps.h"
#include "enemies/MapHowler.h"
#include "enemies/PoolHellHowler.h"
#include "enemies/WayHud.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

void HellHowlerBoss::Reflect(FieldVisitor& v) {
    GroundBoss::Reflect(v);
    v.Field("timeRate", timeRate);
    v.Field("numAttack", numAttack);
    v.Field("xspeed", xspeed);
    v.Field("speedDefault", speedDefault);
    v.Field("xcheckBossskill1", xcheckBossskill1);
    v.Field("xcheckBossskill2", xcheckBossskill2);
    v.Field("xcheckBossskill3", xcheckBossskill3);
    v.Field("posCheckStart", posCheckStart);
    v.Field("holdAhead", holdAhead);
    v.Field("posGun", posGun);
    v.Field("lazeT", lazeT);
    v.Field("lazeB", lazeB);
    v.Field("particleChargeShot", particleChargeShot);
    v.Field("possSmokeLeft", possSmokeLeft);
    v.Field("possSmokeRight", possSmokeRight);
    v.Field("posEffSmash", posEffSmash);
    v.Field("posexpSmash", posexpSmash);
    v.Field("posExp", posExp);
    v.Field("posExp2", posExp2);
    v.Field("targetCinimaticBoss", targetCinimaticBoss);
    v.Field("targetCinimaticBossDie", targetCinimaticBossDie);
    v.Field("posCamera", posCamera);
    v.Field("caveWin", caveWin);
    v.Field("expBoss", expBoss);
    v.Field("caveWinAhead", caveWinAhead);
    v.Field("smashSeconds", smashSeconds);
    v.Field("soundSmash", soundSmash);
    v.Field("soundShot", soundShot);
    v.Field("soundLaser", soundLaser);
    v.Field("startPuppet", startPuppet);
    v.Field("skillJumpAttack", skillJumpAttack);
    v.Field("longAttack", longAttack);
    v.Field("lazebean", lazebean);
    v.Field("shotFive", shotFive);
    v.Field("fastMove", fastMove);
    v.Field("endSkillJumpAttack", endSkillJumpAttack);
    v.Field("startLongAttack", startLongAttack);
    v.Field("endLazeBean", endLazeBean);
    v.Field("shakeJumpAttack", shakeJumpAttack);
    v.Field("shakeMoveRight", shakeMoveRight);
    v.Field("shakeMoveLeft", shakeMoveLeft);
    v.Field("startLazeBean", startLazeBean);
    v.Field("effectLaze", effectLaze);
    v.Field("endIntro", endIntro);
    v.Field("eventshotFive", eventshotFive);
    v.Field("startheathBarEvent", startheathBarEvent);
    v.Field("startdie", startdie);
    v.Field("expDieEvent", expDieEvent);
    v.Field("endShotFive", endShotFive);
}

const MessageTable& HellHowlerBoss::Messages() const {
    using H = HellHowlerBoss;
    // SetStartAttack and OffSmash are also the names given to Invoke in this class, so a rename
    // has to reach both places.
    static const MessageTable table{GroundBoss::Messages(),
                                    {Answer<&H::StartActionBoss>("StartActionBoss"),
                                     Answer<&H::SetStartAttack>("SetStartAttack"),
                                     Answer<&H::ChooseSkill>("ChooseSkill"),
                                     Answer<&H::OffSmash>("OffSmash")}};
    return table;
}

void HellHowlerBoss::Awake() {
    hellHowler = true;
    GroundBoss::Awake();
    KindSteps::OnEvent(*this, endIntro, &HellHowlerBoss::EndIntro);
    KindSteps::OnEvent(*this, startheathBarEvent, &HellHowlerBoss::StartHealthBar);
    KindSteps::OnEvent(*this, shakeJumpAttack, &HellHowlerBoss::ShakeJumpAttack);
    KindSteps::OnEvent(*this, startLongAttack, &HellHowlerBoss::ShotEvent);
    KindSteps::OnEvent(*this, eventshotFive, &HellHowlerBoss::ShotFiveEvent);
    KindSteps::OnEvent(*this, startLazeBean, &HellHowlerBoss::StartLazeBean);
    KindSteps::OnEvent(*this, effectLaze, &HellHowlerBoss::EffectLaze);
    // All three skill endings lead to the same reset, so the chase resumes the same way whichever
    // skill was played.
    KindSteps::OnEvent(*this, endSkillJumpAttack, &HellHowlerBoss::EndSkill);
    KindSteps::OnEvent(*this, endShotFive, &HellHowlerBoss::EndSkill);
    KindSteps::OnEvent(*this, endLazeBean, &HellHowlerBoss::EndSkill);
    KindSteps::OnEvent(*this, shakeMoveRight, &HellHowlerBoss::SmokeRight);
    KindSteps::OnEvent(*this, shakeMoveLeft, &HellHowlerBoss::SmokeLeft);
    KindSteps::OnEvent(*this, startdie, &HellHowlerBoss::StartDie);
    KindSteps::OnEvent(*this, expDieEvent, &HellHowlerBoss::ExpDie);
    KindSteps::OnEvent(*this, enddie, &HellHowlerBoss::EndDie);
    // These parts belong to single moments of a skill, so they start hidden and wait for their
    // events.
    for (const std::string* p : {&lazeT, &lazeB, &particleChargeShot, &posEffSmash, &posexpSmash}) {
        EnemyParts::Show(Part(*p), false);
    }
}

void HellHowlerBoss::Start() {
    GroundBoss::Start();
    MapHowler::Of(world()).SetStart();
    // Its start marker may have set it running before this first frame: the speed is its own.
    speedDefault = speedDefault > 0.0f ? speedDefault : speed;
    PoolHellHowler::Of(world());
}

// ---------------------------------------------------------------- the numbers

float HellHowlerBoss::ShotAngle(int index) {
    static constexpr float angles[] = {0.0f, -5.0f, -15.0f, -25.0f, -35.0f};
    // A C++ remainder keeps the sign of the dividend, so the second step brings negative indices
    // into 0 to 4: -1 becomes 4 and gives -35 degrees, while 7 becomes 2 and gives -15.
    return angles[((index % 5) + 5) % 5];
}

int HellHowlerBoss::NextSkill(int n) { return n >= 3 ? 1 : n + 1; }

HellHowlerBoss::Stride HellHowlerBoss::StrideFor(float speed, float xspeed) {
    // Standing is an exact zero because each stop assigns 0.0f. With `xspeed` 3.2 the run begins
    // at 2.7: 1.6 stays a walk at 1.6, while 2.9 is raised to 3.2 with the faster animation.
    if (speed == 0.0f) return {0.0f, 1.0f};
    if (speed < xspeed - 0.5f) return {speed, 1.0f};
    return {xspeed, 1.2f};
}

// ---------------------------------------------------------------- the run in and the intro

void HellHowlerBoss::StartActionBoss() {
    // A second call would put the camera and the speed back into the run in, even in the middle of
    // the fight.
    if (running_ || die) return;
    running_ = true;
    Face(false);
    BeginIntroCamera(Part(targetCinimaticBoss));
    // It bursts in at its charge, so the howl comes soon after the camera finds it.
    speed = xspeed;
}

void HellHowlerBoss::Face(bool left) {
    Vec2 s = transform().localScale();
    // A positive x scale faces left. Taking the absolute value first keeps the size and makes
    // repeated calls harmless: 1.5 or -1.5 becomes -1.5 when facing right.
    s.x = std::abs(s.x) * (left ? 1.0f : -1.0f);
    transform().SetLocalScale(s);
}

GameObject* HellHowlerBoss::Anchor() const {
    return posCamera.empty() ? nullptr : world().FindIncludingInactive(posCamera);
}

void HellHowlerBoss::ScrollAnchor(bool on) {
    // The search includes inactive objects, so an anchor that is switched off can still be found
    // and started.
    GameObject* anchor = Anchor();
    if (!anchor) return;
    scrolling_ = on;
    if (on) world().SendMessage(*anchor, "StartMove", {}, true);
    else anchor->SetActive(false);
}

void HellHowlerBoss::EndIntro() {
    // Leaving here keeps `stStart` false, so the fight does not open and the boss goes on ignoring
    // all damage.
    if (die || GameContext::playerDie) return;
    // The skill timer starts only after this delay, so with `timeRate` 2 the first skill is chosen
    // about 7 seconds after the intro.
    Invoke("SetStartAttack", 5.0f);
    LevelCamera& camera = world().services().Get<LevelCamera>();
    camera.StopCinematic();
    // Both IgnoresAllDamage and InIntro read this flag, so the boss can be hurt from here on,
    // before its first attack.
    stStart = true;
    speed = speedDefault;
    ScrollAnchor(true);
    // The view rides the scrolling anchor from here on.
    if (GameObject* anchor = Anchor()) camera.PlayCinematic(*anchor, 0.0f);
    else camera.FollowPlayer(true);
    world().services().Get<BossStage>().ShowHUD();
    world().services().Get<WayHud>().ActiveObjGo(0);
    EnemyParts::Show(Part(targetEnemy), true);
}

void HellHowlerBoss::StartHealthBar() {
    if (!die) ShowBossBar(true);
}

void HellHowlerBoss::SetStartAttack() {
    if (die) return;
    startAttack = true;
    tick_ = 0.0f;
}

// ---------------------------------------------------------------- the chase

void HellHowlerBoss::Update() {
    // These two calls stand above the return on `die` and `running_`, so they also run while the
    // boss waits for its marker and after its death.
    KeepExitShut();
    UpdateCharacter();
    // StartDie only asks for this camera change. It is handled before the return below, which
    // would skip it once the boss is dead.
    if (dieCamera_) {
        dieCamera_ = false;
        LevelCamera& camera = world().services().Get<LevelCamera>();
        camera.StopCinematic();
        if (GameObject* look = Part(targetCinimaticBossDie)) camera.PlayCinematic(*look, 0.0f);
    }
    if (die || !running_) return;
    KeepPlayerInView();
    const float x = transform().position().x;
    // `atCheck_` makes this stop happen once; after the intro the boss moves on with x still past
    // the mark. A boss that begins its run beyond the mark stops at its first check.
    if (!atCheck_ && x >= posCheckStart) {
        atCheck_ = true;
        speed = 0.0f;
        KindSteps::Play(gameObject(), startPuppet, false);
        PlaySound(soundIntro);
    }
    // The pause counts only between skills, so a long skill does not eat into the wait before the
    // next one.
    if (startAttack && !sttAtack) {
        tick_ += static_cast<float>(time().deltaTime);
        if (tick_ >= timeRate) {
            tick_ = 0.0f;
            ChooseSkill();
        }
    }
    // The wind-up sets `speed` to zero, which keeps this block shut until EndSkill restores it.
    if (sttAtack && speed != 0.0f) {
        float camX = x;
        if (GameObject* cam = world().services().Get<LevelCamera>().CameraObject()) camX = cam->transform().position().x;
        struct Charge {
            bool& flag;
            float ahead;
            const std::string& animation;
        };
        for (const Charge c : {Charge{stSkillbean, xcheckBossskill1, skillJumpAttack},
                               Charge{stSkillshot, xcheckBossskill2, shotFive},
                               Charge{stSkilllaze, xcheckBossskill3, lazebean}}) {
            // ChooseSkill raises at most one flag, so at most one row passes. With the view's
            // middle at x 40 and a distance of 2, the wind-up starts once the boss is beyond 42.
            if (!c.flag || x <= camX + c.ahead) continue;
            c.flag = false;
            speed = 0.0f;
            // The row holds a reference to the member string, so comparing addresses picks out the
            // volley's row whatever text the names hold.
            if (&c.animation == &shotFive) {
                // Restarting the count makes each volley open with the level shot, even if the
                // last one was cut short.
                numberAttackbullet = 0;
                EnemyParts::Show(Part(particleChargeShot), true);
            }
            KindSteps::Play(gameObject(), c.animation, false);
            playing_ = c.animation;
            Log::Info(gameObject().name() + " attacks: " + c.animation);
        }
    }
    // With the player dead the boss stops advancing, though the skill timer above still runs.
    if (GameContext::playerDie || speed == 0.0f) return;
    const Stride stride = StrideFor(speed, xspeed);
    // Only the running stride has an animation rate above 1, so the rate also picks the gait.
    const std::string& gait = stride.animation > 1.0f ? fastMove : walkPuppet;
    // Asking for the gait only when another animation plays avoids a new request every frame, and
    // replaces the intro or skill animation once the boss moves again.
    if (KindSteps::Playing(gameObject()) != gait) KindSteps::Play(gameObject(), gait, true);
    if (PuppetAnimation* s = skeleton()) s->SetTrackTimeScale(KindSteps::kActionTrack, stride.animation);
    // Scaling by the frame time keeps the pace the same at any frame rate: 1.6 over 0.02 s is
    // 0.032 units.
    transform().Translate({stride.speed * static_cast<float>(time().deltaTime), 0.0f});
}

// A chase is an auto-scroller: the edges of the view hold the player, so the left one carries a
// player who lags behind, and no one runs off ahead of the fight.
void HellHowlerBoss::KeepPlayerInView() {
    GameObject* cam = world().services().Get<LevelCamera>().CameraObject();
    GameObject* player = EnemyTargeting::Player(world());
    if (!cam || !player || GameContext::playerDie) return;
    // Until a view half-width is set, 8.9 stands in for it.
    float half = GameContext::sizeBoundCam > 0.0f ? GameContext::sizeBoundCam : 8.9f;
    const float camX = cam->transform().position().x;
    const Vec2 at = player->transform().position();
    // With a half-width of 8.9 the player is held from 8.1 left of the middle to 3 right of it, so
    // one at +5 is put back to +3. std::clamp needs its low bound no higher than the high one, so
    // `half` must not fall below `kViewMargin`, nor `holdAhead` below `kViewMargin - half`.
    const float x = std::clamp(at.x, camX - half + kViewMargin, camX + std::min(holdAhead, half - kViewMargin));
    if (x != at.x) player->transform().SetPosition({x, at.y});
}

void HellHowlerBoss::ChooseSkill() {
    if (die || sttAtack) return;
    // `numAttack` has to start at 1, 2 or 3, because other values raise no flag and so start no
    // wind-up.
    stSkillbean = numAttack == 1;
    stSkillshot = numAttack == 2;
    stSkilllaze = numAttack == 3;
    numAttack = NextSkill(numAttack);
    sttAtack = true;
    // The charge speed carries the boss forward through the view to the point where Update starts
    // the wind-up.
    speed = xspeed;
}

// ---------------------------------------------------------------- skills

void HellHowlerBoss::ShakeJumpAttack() {
    if (die) return;
    EnemyParts::Show(Part(posEffSmash), true);
    EnemyParts::Show(Part(posexpSmash), true);
    Shake(1);
    PlaySound(soundSmash);
    // The smash parts stay on for `smashSeconds`, then the delayed step hides them.
    Invoke("OffSmash", smashSeconds);
}

void HellHowlerBoss::OffSmash() {
    // There is no check of `die` because this step only hides parts, and Die itself relies on it.
    EnemyParts::Show(Part(posEffSmash), false);
    EnemyParts::Show(Part(posexpSmash), false);
}

void HellHowlerBoss::ShotEvent() { FireBullet(); }

void HellHowlerBoss::ShotFiveEvent() {
    EnemyParts::Show(Part(particleChargeShot), false);
    FireBullet();
}

void HellHowlerBoss::FireBullet() {
    if (die) return;
    PoolHellHowler* pools = PoolHellHowler::Of(world());
    GameObject* gun = Part(posGun);
    if (!pools) return;
    // The angle is read before the count moves on, so shots 0 to 4 take the five angles in order
    // and the next starts over.
    const float turn = ShotAngle(numberAttackbullet);
    numberAttackbullet = numberAttackbullet >= 4 ? 0 : numberAttackbullet + 1;
    // The volley fans down ahead of it, toward the player it chases.
    const float rotation = FacingLeft() ? 180.0f - turn : turn;
    // Facing left mirrors the fan: a turn of -15 becomes 195 degrees, still 15 below level.
    // Without a gun part the shot leaves from the boss's own position.
    pools->Take(pools->bulletGun, gun ? gun->transform().position() : transform().position(), rotation);
    PlaySound(soundShot);
}

void HellHowlerBoss::StartLazeBean() {
    if (die) return;
    GameObject* beam = Part(lazeB);
    EnemyParts::Show(beam, true);
    // The collider is switched on together with the picture, so the beam's contact begins with
    // this event and not with the wind-up.
    KindSteps::SetColliderOf(beam, true);
    PlaySound(soundLaser);
}

void HellHowlerBoss::EffectLaze() {
    if (!die) EnemyParts::Show(Part(lazeT), true);
}

void HellHowlerBoss::EndSkill() {
    // Hiding comes before the check of `die`, so a late ending still clears the beam but cannot
    // send a dead boss back to the chase.
    EnemyParts::Show(Part(lazeB), false);
    EnemyParts::Show(Part(lazeT), false);
    if (die) return;
    sttAtack = false;
    stSkillbean = stSkillshot = stSkilllaze = false;
    // Back to the chase: it keeps pace with the scroll until its next charge.
    speed = speedDefault;
    // The next pause is counted in full from the end of this skill.
    tick_ = 0.0f;
    playing_.clear();
}

void HellHowlerBoss::Smoke(const std::string& at) {
    if (die) return;
    PoolHellHowler* pools = PoolHellHowler::Of(world());
    GameObject* point = Part(at);
    if (pools && point) pools->Take(pools->smokeEffect, point->transform().position());
}

void HellHowlerBoss::SmokeRight() { Smoke(possSmokeRight); }
void HellHowlerBoss::SmokeLeft() { Smoke(possSmokeLeft); }

// ---------------------------------------------------------------- death

void HellHowlerBoss::Die() {
    // Cancelling also drops a pending OffSmash, so the smash parts are hidden directly on the next
    // line. The beam is put out here too, since death may cut its animation off before the ending
    // event.
    CancelInvoke();
    OffSmash();
    EnemyParts::Show(Part(lazeB), false);
    EnemyParts::Show(Part(lazeT), false);
    speed = 0.0f;
    GroundBoss::Die();
}

void HellHowlerBoss::StartDie() {
    ReportBossKill();
    MapHowler::Of(world()).SetWin();
    EnemyParts::Show(Part(particleChargeShot), false);
    ShowBossBar(false);
    BossStage& stage = world().services().Get<BossStage>();
    stage.HideHUD();
    stage.StopPlayerWalking();
    for (const std::string* at : {&posExp, &posExp2}) {
        GameObject* point = Part(*at);
        // A missing point falls back to the boss's position, so both explosions are still asked
        // for.
        GameUtil::objectPoolSpawn(world(), expBoss, point ? point->transform().position() : transform().position());
    }
    Shake(1);
    // The view has been riding this anchor since the intro, which is why Update is asked below to
    // point the camera at the death.
    ScrollAnchor(false);
    PlaySound(soundDie);
    dieCamera_ = true;
}

void HellHowlerBoss::ExpDie() { Shake(3); }

void HellHowlerBoss::EndDie() {
    // A time scale of zero holds the skeleton in the pose it has reached.
    if (PuppetAnimation* s = skeleton()) s->timeScale = 0.0f;
    EndIntroCamera();
    if (GameObject* exit = caveWin.empty() ? nullptr : world().FindIncludingInactive(caveWin)) {
        const Vec2 at = transform().position();
        // The exit is moved before it is switched on, so it never shows at its old place. A boss
        // that falls at x 120 puts it at 145, level with itself.
        exit->transform().SetPosition({at.x + caveWinAhead, at.y});
        exit->SetActive(true);
    }
    world().services().Get<BossStage>().ShowHUD();
    Log::Info(gameObject().name() + " is down: the way out is open");
}

}  // namespace sv
