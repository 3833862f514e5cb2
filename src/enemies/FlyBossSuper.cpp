/*
 * Runs the super gunship's own order of skills and the loop it flies out of view and back. Each
 * After... hook picks the next skill from the path it is on (`stPath2`) and, after a rain, from
 * whether more than half its health is left; delayed calls carry the steps between. AfterBigLaser
 * starts the climb, UpdateSecondPath then takes the flight leg by leg with flags that mark the
 * current leg, and AfterGunSkill releases the hover. Once it is dead, the fall check replaces the
 * legs.
 */
#include "enemies/FlyBossSuper.h"

#include "core/LevelCamera.h"
#include "core/LevelLayers.h"
#include "platform/BulletPatternEmitter.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {

void FlyBossSuper::Reflect(FieldVisitor& v) {
    FlyBossGeneral::Reflect(v);
    v.Field("speedStart", speedStart);
    v.Field("posY", posY);
    v.Field("posX", posX);
    v.Field("posXStop", posXStop);
    v.Field("skill5", skill5);
    v.Field("die2", die2);
    v.Field("timeEndSkill5", timeEndSkill5);
    v.Field("timeEndSkill52", timeEndSkill52);
    v.Field("objSkill5", objSkill5);
    v.Field("objSkill52", objSkill52);
    v.Field("posCheckWall", posCheckWall);
}

const MessageTable& FlyBossSuper::Messages() const {
    static const MessageTable table{FlyBossGeneral::Messages(),
                                    {Answer<&FlyBossSuper::SetSkill5>("SetSkill5"),
                                     Answer<&FlyBossSuper::SetEndSkill5>("SetEndSkill5"),
                                     Answer<&FlyBossSuper::SetEndSkill52>("SetEndSkill52")}};
    return table;
}

void FlyBossSuper::StartIntro() {
    // Recorded before the base intro starts, because every leg of the second path is measured from
    // it. With home at (0, 3) and the default offsets, the gunship climbs past y 10, comes back in
    // at (14, 5.5) and hovers once x drops below 0.
    home_ = transform().position();
    speed = speedStart;
    StartEmitter(objSkill5, false);
    StartEmitter(objSkill52, false);
    FlyBossGeneral::StartIntro();
    ShowPart(fireSmallLeft, true);
    ShowPart(fireSmallRight, true);
}

void FlyBossSuper::EndIntro() {
    ShowPart(fireSmallLeft, false);
    ShowPart(fireSmallRight, false);
    stBossFlyDie = false;
    FlyBossGeneral::EndIntro();
}

void FlyBossSuper::StartEmitter(const std::string& path, bool on) {
    GameObject* o = Part(path);
    if (!o) return;
    o->SetActive(on);
    // The object is activated before its emitter is played; switching off needs no call on the
    // emitter. A missing part leaves the skill's timing intact, since the callers schedule the
    // next step themselves.
    if (auto* emitter = o->GetComponentInChildren<BulletPatternEmitter>(true); emitter && on) emitter->Play();
}

// ---------------------------------------------------------------- the first path's turns

void FlyBossSuper::AfterTwinLasers() { Invoke("SetSkill2", 1.0f); }

void FlyBossSuper::AfterRocketRain() {
    if (stPath2 && Share() > 0.5f) SetSkill3();
    else SetSkill5();
}

void FlyBossSuper::SetSkill5() {
    if (die || !gameObject().activeInHierarchy()) return;
    Play(kPatternTrack, skill5, false);
    StartEmitter(objSkill5, true);
    Invoke("SetEndSkill5", timeEndSkill5);
}

void FlyBossSuper::SetEndSkill5() {
    if (die || !gameObject().activeInHierarchy()) return;
    // Exactly half health already counts as low: on the first path, 501 of 1000 ends after one
    // pattern, 500 goes on to the second. The second path always goes on.
    if (!stPath2 && Share() > 0.5f) {
        StartEmitter(objSkill5, false);
        Invoke("SetCloseSkill1", 2.0f);
        return;
    }
    StartEmitter(objSkill52, true);
    StartEmitter(objSkill5, false);
    Invoke("SetEndSkill52", timeEndSkill52);
}

void FlyBossSuper::SetEndSkill52() {
    if (die || !gameObject().activeInHierarchy()) return;
    StartEmitter(objSkill52, false);
    if (stPath2) SetSkill3();
    else Invoke("SetCloseSkill1", 2.0f);
}

void FlyBossSuper::AfterGunSkill() {
    if (!stPath2) {
        FlyBossGeneral::AfterGunSkill();
        return;
    }
    // The end of the hover: speed was 0 since the stop, so it has to be restored before the flight
    // out to the right can begin.
    setRotateGun = false;
    speed = speedStart;
    direction = {1.0f, 0.0f};
    checkPosXOut = true;
}

void FlyBossSuper::AfterBigLaser() {
    // Takes the `xSpeed` factor back out while keeping the added part whole: at speed 4.5 with 0.5
    // added and `xSpeed` 2, (4.5 - 0.5) / 2 + 0.5 gives 2.5.
    speed = (speed - addedSpeed_) / xSpeed + addedSpeed_;
    ClearSkillTracks();
    PlayIdle();
    // Straight up; `stBoss2` also makes Patrols() false, so the edge turns cannot redirect the
    // climb.
    direction = {0.0f, 1.0f};
    stBoss2 = true;
}

// ---------------------------------------------------------------- the second path

void FlyBossSuper::Update() {
    FlyBossGeneral::Update();
    if (!startActiveBoss) return;
    if (die) UpdateFall();
    else UpdateSecondPath();
}

void FlyBossSuper::UpdateSecondPath() {
    Vec2 at = transform().position();
    // The top of the climb. The other flags must all be clear, so this leg cannot start again
    // during a later one. Each leg returns at once because `at` is out of date after the jump.
    if (stBoss2 && !stPath2 && !checkPosXStop && !checkPosXOut && !checkPosYReturn && at.y > home_.y + posY.y) {
        transform().SetPosition(home_ + posX);
        direction = {-1.0f, 0.0f};
        checkPosXStop = true;
        return;
    }
    // The hover point: `stPath2` is set before the delayed rain, so that the hooks after it choose
    // the second path's skills.
    if (checkPosXStop && !stPath2 && at.x < home_.x + posXStop.x) {
        speed = 0.0f;
        stPath2 = true;
        checkPosXStop = false;
        Invoke("SetSkill2", 0.5f);
        return;
    }
    // Past the right side it jumps above the camera's x, or keeps its own x when there is no
    // camera object, and drops from there.
    if (checkPosXOut && at.x > home_.x + posX.x) {
        checkPosXOut = false;
        float camX = at.x;
        if (GameObject* cam = world().services().Get<LevelCamera>().CameraObject()) camX = cam->transform().position().x;
        transform().SetPosition({camX, home_.y + posY.y});
        direction = {0.0f, -1.0f};
        checkPosYReturn = true;
        return;
    }
    // Snaps to the home height, since a frame's step can overshoot it, and clears the flags so the
    // next big laser can start the loop again.
    if (checkPosYReturn && at.y < home_.y) {
        transform().SetPosition({at.x, home_.y});
        speed = speedStart;
        direction = {1.0f, 0.0f};
        stBoss2 = false;
        stPath2 = false;
        checkPosYReturn = false;
        stSkill1 = false;
    }
}

void FlyBossSuper::UpdateFall() {
    // Landing is handled once. The probe runs from the body to `posCheckWall` below it, so the
    // body stops while still 1.6 or less above the ground by default.
    if (landed_ || speed == 0.0f) return;
    Physics2D* physics = Physics2D::For(world());
    const Vec2 at = transform().position();
    if (physics && physics->Linecast(at, at + posCheckWall, LevelLayers::Solid)) {
        landed_ = true;
        speed = 0.0f;
        if (PuppetAnimation* s = skeleton()) s->SetAnimation(kFallTrack, die2, false);
        Shake(3);
    }
}

void FlyBossSuper::OnDeathEnd() { CompleteLevel(); }

}  // namespace sv
