/*
 * Runs a flying boss as a chain of animation events and timed calls. After the intro, Update
 * patrols and, on each timeRate tick, opens skill 1 unless a cycle is still running. From there
 * the open, shoot and close steps of one skill lead to the next, through rockets, the aimed gun or
 * both, to the big laser, whose end clears stSkill1 so that the cycle can begin again. The share
 * of health left picks the branches and the size of the volleys. The skill steps check `die`, so
 * an event or call that arrives late does not carry on the fight.
 */
#include "enemies/FlyBossGeneral.h"

#include <algorithm>
#include <cmath>

#include "core/CombatNames.h"
#include "core/LevelCamera.h"
#include "enemies/BossLook.h"
#include "enemies/BossStage.h"
#include "enemies/EnemyCoinDrop.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/FlyShooterRocket.h"
#include "enemies/GroundBoss.h"
#include "enemies/GroundBossLife.h"
#include "enemies/KindSteps.h"
#include "enemies/PoolFlyBoss.h"
#include "enemies/StateControl.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {

// Static, so it is one flag for all bosses of this class: StartIntro clears it and Die sets it.
bool FlyBossGeneral::stBossFlyDie = false;

void FlyBossGeneral::Reflect(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("timeRate", timeRate);
    v.Field("startHealth", startHealth);
    v.Field("healthEnemy", healthEnemy);
    v.Field("healthEnemyStart", healthEnemyStart);
    v.Field("damageEnemyStart", damageEnemyStart);
    v.Field("checkEndWayEnemy", checkEndWayEnemy);
    v.Field("listHealthBoss", listHealthBoss);
    v.Field("parenthealthBar", parenthealthBar);
    v.Field("targetEnemy", targetEnemy);
    v.Field("fireSmallLeft", fireSmallLeft);
    v.Field("fireSmallRight", fireSmallRight);
    v.Field("fireBig", fireBig);
    v.Field("damageLeft", damageLeft);
    v.Field("damageRight", damageRight);
    v.Field("damageBig", damageBig);
    v.Field("posBullet", posBullet);
    v.Field("gun", gun);
    v.Field("expBullet", expBullet);
    v.Field("expBulletRocket", expBulletRocket);
    v.Field("posCoin", posCoin);
    v.Field("boundaryLeft", boundaryLeft);
    v.Field("boundaryRight", boundaryRight);
    v.Field("posSpawBullet", posSpawBullet);
    v.Field("rocketHeight", rocketHeight);
    v.Field("patrolReach", patrolReach);
    v.Field("timeSpawRocket", timeSpawRocket);
    v.Field("timeRateSpaw", timeRateSpaw);
    v.Field("numberRocket", numberRocket);
    v.Field("timeOpenSkin4", timeOpenSkin4);
    v.Field("timeOffSkill4", timeOffSkill4);
    v.Field("timeOffSkill1", timeOffSkill1);
    v.Field("xSpeed", xSpeed);
    v.Field("xSpeedSum", xSpeedSum);
    v.Field("gun1", gun1);
    v.Field("gun2", gun2);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("numbershot", numbershot);
    v.Field("timeShot", timeShot);
    v.Field("xScaleBullet", xScaleBullet);
    v.Field("stSpawCoin", stSpawCoin);
    v.Field("numberCoin", numberCoin);
    v.Field("nbPercent", nbPercent);
    v.Field("superBoss", superBoss);
    v.Field("stsuperBoss", stsuperBoss);
    v.Field("soundLaser", soundLaser);
    v.Field("soundRocket", soundRocket);
    v.Field("soundShot", soundShot);
    v.Field("soundDie", soundDie);
    v.Field("idle", idle);
    v.Field("introPuppet", introPuppet);
    v.Field("diePuppet", diePuppet);
    static const char* const shots[] = {"shotPuppet1", "shotPuppet2", "shotPuppet3", "shotPuppet4"};
    static const char* const opens[] = {"openSkill1", "openSkill2", "openSkill3", "openSkill4"};
    static const char* const closes[] = {"closeSkill1", "closeSkill2", "closeSkill3", "closeSkill4"};
    static const char* const endOpens[] = {"endOpenSkill1", "endOpenSkill2", "endOpenSkill3", "endOpenSkill4"};
    static const char* const endCloses[] = {"endCloseSkill1", "endCloseSkill2", "endCloseSkill3", "endCloseSkill4"};
    // The field names count skills from 1 and the arrays from 0, so "openSkill2" fills
    // openSkill[1]. The same shift holds wherever the code below indexes these arrays.
    for (std::size_t i = 0; i < 4; ++i) {
        v.Field(shots[i], shotPuppet[i]);
        v.Field(opens[i], openSkill[i]);
        v.Field(closes[i], closeSkill[i]);
        v.Field(endOpens[i], endOpenSkill[i]);
        v.Field(endCloses[i], endCloseSkill[i]);
    }
    v.Field("endSkill2", endSkill2);
    v.Field("shotSkill2Event", shotSkill2Event);
    v.Field("startSkill2Event", startSkill2Event);
    v.Field("endSkill2Event", endSkill2Event);
    v.Field("endIntro", endIntro);
    v.Field("startDieEvent", startDieEvent);
    v.Field("endDieEvent", endDieEvent);
}

const MessageTable& FlyBossGeneral::Messages() const {
    using F = FlyBossGeneral;
    using M = CombatNames::Messages;
    // The steps started through Invoke and InvokeRepeating are named by strings, and those names
    // are listed here beside the other messages. Renaming one means changing both the entry and
    // the calls that use it.
    static const MessageTable table{
        Answer<&F::TakeDamage>(M::TakeDamage),
        Answer<&F::TargetNow>("TargetNow"),
        Answer<&F::TakeFreezing>("TakeFreezing"),
        Answer<&F::ReleaseDamage>("ReleaseDamage"),
        Answer<&F::SetDamage2Laze>("SetDamage2Laze"),
        Answer<&F::SetOffDamage2Laze>("SetOffDamage2Laze"),
        Answer<&F::SetSkill2>("SetSkill2"),
        Answer<&F::SetSkill3>("SetSkill3"),
        Answer<&F::SetSkill4>("SetSkill4"),
        Answer<&F::SetOffSkill4>("SetOffSkill4"),
        Answer<&F::SetCloseSkill1>("SetCloseSkill1"),
        Answer<&F::SetDamageBigLaze>("SetDamageBigLaze"),
        Answer<&F::SetOffDamageBigLaze>("SetOffDamageBigLaze"),
        Answer<&F::SpawRocket>("SpawRocket"),
        Answer<&F::SequenceSpaw>("SequenceSpaw"),
        Answer<&F::RandomSpaw>("RandomSpaw"),
        Answer<&F::SpawBullet>("SpawBullet"),
    };
    return table;
}

// ---------------------------------------------------------------- the numbers

std::array<float, 12> FlyBossGeneral::RocketPositions(float left, float right) {
    // Twelve points have eleven gaps between them, hence the 11: with left 0 and right 22 they
    // stand at 0, 2, 4 and so on up to 22, both edges included.
    std::array<float, 12> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = left + (right - left) * static_cast<float>(i) / 11.0f;
    return out;
}

// Above 70 % health the sequence is certain. At or below it the roll decides: of the rolls 1 to
// 100, 1 to 49 give the sequence and 50 to 100 the random rain.
bool FlyBossGeneral::SequenceRain(float healthShare, int roll) { return healthShare > 0.7f || roll < 50; }

// The whole part of a share of health lost times a count. Shares come from float divisions, so
// 60 % left is 0.39999998 lost: the whole part is taken of what the share stands for, not of
// its rounding error, or 0.4 × 10 would give 3.
int FlyBossGeneral::WholePart(float lost, float times) {
    return static_cast<int>(static_cast<double>(lost) * static_cast<double>(times) + 1e-4);
}

// One rocket more for each full tenth of health lost: 10 rockets at a share of 0.6 become 14.
int FlyBossGeneral::GrowRockets(int rockets, float healthShare) { return rockets + WholePart(1.0f - healthShare, 10.0f); }

// Grows in proportion to the current count: 5 shots at a share of 0.6 become 5 + 2 = 7.
int FlyBossGeneral::GrowShots(int shots, float healthShare) {
    return shots + WholePart(1.0f - healthShare, static_cast<float>(shots));
}

// With secondPath, a boss already at or below a fifth of its health takes no more damage. The test
// looks at the health before the hit: of 1000, a hit of 50 takes 210 to 160, and the next one
// leaves it at 160. The result does not go below zero, which is what TakeDamage tests for death.
float FlyBossGeneral::HealthAfter(float health, float full, int damage, bool secondPath) {
    if (health <= 0.0f) return health;
    if (secondPath && health <= full * 0.2f) return health;
    return std::max(0.0f, health - static_cast<float>(damage));
}

// ---------------------------------------------------------------- life

void FlyBossGeneral::Awake() {
    GroundBossLife::RegisterFor(world());
    KindSteps::OnEvent(*this, endIntro, &FlyBossGeneral::OnEndIntro);
    KindSteps::OnEvent(*this, endOpenSkill[0], &FlyBossGeneral::EndOpenSkill1);
    KindSteps::OnEvent(*this, endCloseSkill[0], &FlyBossGeneral::EndCloseSkill1);
    KindSteps::OnEvent(*this, endOpenSkill[1], &FlyBossGeneral::EndOpenSkill2);
    KindSteps::OnEvent(*this, shotSkill2Event, &FlyBossGeneral::ShotSkill2);
    KindSteps::OnEvent(*this, startSkill2Event, &FlyBossGeneral::StartSkill2Flash);
    KindSteps::OnEvent(*this, endSkill2Event, &FlyBossGeneral::EndSkill2Flash);
    KindSteps::OnEvent(*this, endSkill2, &FlyBossGeneral::EndSkill2);
    KindSteps::OnEvent(*this, endCloseSkill[1], &FlyBossGeneral::EndCloseSkill2);
    KindSteps::OnEvent(*this, endOpenSkill[2], &FlyBossGeneral::EndOpenSkill3);
    KindSteps::OnEvent(*this, endCloseSkill[2], &FlyBossGeneral::EndCloseSkill3);
    KindSteps::OnEvent(*this, endOpenSkill[3], &FlyBossGeneral::EndOpenSkill4);
    KindSteps::OnEvent(*this, endCloseSkill[3], &FlyBossGeneral::EndCloseSkill4);
    KindSteps::OnEvent(*this, startDieEvent, &FlyBossGeneral::StartDie);
    KindSteps::OnEvent(*this, endDieEvent, &FlyBossGeneral::EndDie);
    vitals_.flashOnHit = true;
    // Flames, damage areas, muzzle flashes and the health bar start hidden whatever the scene had
    // them set to; the skill steps and EndIntro show them when their time comes.
    for (const std::string* p : {&fireSmallLeft, &fireSmallRight, &fireBig, &damageLeft, &damageRight, &damageBig,
                                 &expBullet, &expBulletRocket, &parenthealthBar}) {
        ShowPart(*p, false);
    }
}

void FlyBossGeneral::OnEnable() {
    // Set-up runs on the first enable only, so switching the object off and on again neither
    // refills its health nor replays the intro.
    if (started_) return;
    started_ = true;
    // Remembered as the base for the rocket height when no posSpawBullet object is found; patrol
    // movement does not alter it.
    startY_ = transform().position().y;
    vitals_.Start(startHealth);
    startHealth = healthEnemyStart;
    PoolFlyBoss::Of(world());
    StartIntro();
}

void FlyBossGeneral::OnDisable() {
    CancelInvoke();
    StopAllRoutines();
}

PuppetAnimation* FlyBossGeneral::skeleton() const {
    return gameObject().GetComponentInChildren<PuppetAnimation>(true);
}

GameObject* FlyBossGeneral::Part(const std::string& path) const { return EnemyParts::Find(gameObject(), path); }

void FlyBossGeneral::ShowPart(const std::string& path, bool shown) { EnemyParts::Show(Part(path), shown); }

void FlyBossGeneral::Play(int track, const std::string& animation, bool loop) {
    if (PuppetAnimation* s = skeleton(); s && !animation.empty()) s->SetAnimation(track, animation, loop);
}

// Clears just the four skill tracks. The base and die tracks are not in the list, so callers play
// or replace those themselves.
void FlyBossGeneral::ClearSkillTracks() {
    if (PuppetAnimation* s = skeleton()) {
        for (int track : {kGunTrack, kTwinTrack, kBigTrack, kPatternTrack}) s->ClearTrack(track);
    }
}

void FlyBossGeneral::PlayIdle() { Play(kBaseTrack, idle, true); }

void FlyBossGeneral::PlaySound(const std::string& clip) {
    if (!clip.empty()) vitals_.PlaySound(clip);
}

void FlyBossGeneral::Shake(int preset) { world().services().Get<LevelCamera>().ShakePreset(preset); }

void FlyBossGeneral::CompleteLevel() {
    if (StateControl::current) StateControl::current->MissionComplete();
}

// An empty name or a missing object gives the fallback. The callers pass the boss's own x minus or
// plus 10, so without boundary objects the arena is 20 units wide and moves along with the boss.
float FlyBossGeneral::ArenaEdge(const std::string& name, float fallback) const {
    GameObject* o = name.empty() ? nullptr : world().FindIncludingInactive(name);
    return o ? o->transform().position().x : fallback;
}

// ---------------------------------------------------------------- intro

void FlyBossGeneral::StartIntro() {
    stBossFlyDie = false;
    ComputeRocketPositions();
    Play(kBaseTrack, introPuppet, false);
}

void FlyBossGeneral::OnEndIntro() {
    if (die) return;
    EndIntro();
}

void FlyBossGeneral::EndIntro() {
    BossStage& stage = world().services().Get<BossStage>();
    stage.ShowHUD();
    stage.SetBossFight(true);
    ShowPart(targetEnemy, true);
    ShowPart(parenthealthBar, true);
    barShown_ = true;
    vitals_.ShowSegments(listHealthBoss, 1.0f);
    PlayIdle();
    // Starts a full timeRate wait before the first lasers. Update does nothing until
    // startActiveBoss is set just below, so the boss neither moves nor attacks during the intro.
    tick_ = 0.0f;
    startActiveBoss = true;
    Log::Info(gameObject().name() + " fights");
}

// ---------------------------------------------------------------- damage

void FlyBossGeneral::TakeDamage(int damage) {
    // setDamage makes hits arriving within kDamageHold seconds of an accepted one count for
    // nothing, whatever their size. ReleaseDamage ends the hold.
    if (setDamage || die || !gameObject().activeInHierarchy()) return;
    setDamage = true;
    Invoke("ReleaseDamage", static_cast<float>(kDamageHold));
    if (healthEnemy <= 0.0f) return;
    vitals_.Flash();
    healthEnemy = HealthAfter(healthEnemy, healthEnemyStart, damage, SecondPath());
    vitals_.ShowSegments(listHealthBoss, vitals_.Share());
    if (healthEnemy > 0.0f) return;
    ShowPart(targetEnemy, false);
    Die();
    if (checkEndWayEnemy) vitals_.CountForWay();
}

void FlyBossGeneral::ReleaseDamage() { setDamage = false; }

void FlyBossGeneral::Die() {
    if (die) return;
    die = true;
    stBossFlyDie = true;
    // Drops the queued skill steps, and with them a pending ReleaseDamage, which is why setDamage
    // has to be cleared by hand on the next line.
    CancelInvoke();
    setDamage = false;
    if (stSpawCoin && EnemyCoinDrop::RollPercent(nbPercent)) {
        // Only a superBoss drops its coins at posCoin; others, or one without that part, drop them
        // at their own position.
        GameObject* at = superBoss ? Part(posCoin) : nullptr;
        const Vec2 where = at ? at->transform().position() : transform().position();
        EnemyCoinDrop::DropGeneral(world(), numberCoin, false, false, where, where);
    }
    for (const std::string* p : {&fireSmallLeft, &fireSmallRight, &fireBig, &damageLeft, &damageRight, &damageBig,
                                 &expBullet, &expBulletRocket}) {
        ShowPart(*p, false);
    }
    // The skill tracks are emptied before the death animation starts, so that no leftover skill
    // pose plays along with it.
    ClearSkillTracks();
    Play(kDieTrack, diePuppet, false);
    vitals_.CountKill();
    vitals_.ReleaseAim();
    PlaySound(soundDie);
    Shake(1);
    world().services().Get<BossStage>().SetBossFight(false);
    Log::Info(gameObject().name() + " is shot down");
    // Update goes on translating a dead boss by direction and speed, so these values make it sink
    // at 2 units a second until EndDie switches it off. Without stsuperBoss it drifts on along its
    // last course.
    if (stsuperBoss) {
        speed = 2.0f;
        direction = {0.0f, -1.0f};
    }
}

// Called by the death animation's start event. Clearing barShown_ also stops LateUpdate from
// pinning the hidden bar to the view.
void FlyBossGeneral::StartDie() {
    ShowPart(parenthealthBar, false);
    barShown_ = false;
    world().services().Get<BossStage>().SetKillBossMission();
}

// Called by the death animation's end event, and ignored while the boss is alive. What comes next
// is left to OnDeathEnd, which runs after the boss has been switched off.
void FlyBossGeneral::EndDie() {
    if (!die) return;
    gameObject().SetActive(false);
    OnDeathEnd();
}

// ---------------------------------------------------------------- patrol

void FlyBossGeneral::Update() {
    const float dt = static_cast<float>(time().deltaTime);
    if (!startActiveBoss) return;
    if (die) {
        transform().Translate(direction * (speed * dt));
        return;
    }
    // The tick keeps running and wrapping during a cycle, with stSkill1 blocking a second start.
    // The pause after a cycle therefore varies: with timeRate 3, a cycle that ends 1 second into a
    // tick is followed by the next 2 seconds later.
    tick_ += dt;
    if (tick_ >= timeRate) {
        tick_ = 0.0f;
        if (!stSkill1) {
            stSkill1 = true;
            Play(kTwinTrack, openSkill[0], false);
        }
    }
    transform().Translate(direction * (speed * dt));
    if (Patrols()) {
        const float x = transform().position().x;
        const float left = ArenaEdge(boundaryLeft, x - 10.0f);
        const float right = ArenaEdge(boundaryRight, x + 10.0f);
        // Testing the heading as well as the place stops the boss from flipping back and forth
        // while it is still past the turning point. With the left edge at -8 and patrolReach 2 it
        // turns at x = -6; on the next frame it heads right, so the left test no longer applies.
        if (direction.x < 0.0f && x - patrolReach <= left) direction.x = -direction.x;
        else if (direction.x > 0.0f && x + patrolReach >= right) direction.x = -direction.x;
    }
    if (setRotateGun) AimGun();
}

void FlyBossGeneral::LateUpdate() {
    BossLook::SoftenHitTint(skeleton());
    if (!barShown_) return;
    if (GameObject* bar = Part(parenthealthBar)) GroundBoss::PinBarToView(world(), *bar, gameObject(), 0.7f);
}

// The gun turns toward the player as the rocket flyer's gun does; drawn pointing left.
void FlyBossGeneral::AimGun() {
    GameObject* g = Part(gun);
    GameObject* player = EnemyTargeting::Player(world());
    if (!g || !player) return;
    const Vec2 at = g->transform().position();
    // Aims 0.8 above the player's position rather than at the position itself.
    const Vec2 target = player->transform().position() + Vec2{0.0f, 0.8f};
    const bool barrelLeft = target.x < at.x;
    // Swapping the scale mirrors the gun toward the player's side. SpawBullet later reads the sign
    // of that scale to find out which way the barrel points.
    g->transform().SetLocalScale(barrelLeft ? gun1 : gun2);
    const float want = FlyShooterRocket::GunAngle(at, target, barrelLeft);
    const float now = g->transform().localRotation();
    // rotateSpeed is in degrees per frame at 60 frames a second: 2 means 120 degrees a second,
    // whatever the real frame rate.
    const float step = rotateSpeed * 60.0f * static_cast<float>(time().deltaTime);
    // The difference is brought into -180 to 180 so that the gun turns the short way round: from
    // 170 to -170 the raw -340 becomes 20. The clamp then limits the turn to one step without
    // overshooting.
    float delta = want - now;
    while (delta > 180.0f) delta -= 360.0f;
    while (delta < -180.0f) delta += 360.0f;
    g->transform().SetLocalRotation(now + std::clamp(delta, -step, step));
}

// ---------------------------------------------------------------- skill 1, twin lasers

void FlyBossGeneral::EndOpenSkill1() {
    if (die) return;
    Play(kTwinTrack, shotPuppet[0], true);
    ShowPart(fireSmallLeft, true);
    ShowPart(fireSmallRight, true);
    // The flames are a warning: the damage areas follow 2 seconds later.
    Invoke("SetDamage2Laze", 2.0f);
}

void FlyBossGeneral::SetDamage2Laze() {
    if (die) return;
    ShowPart(damageLeft, true);
    ShowPart(damageRight, true);
    PlaySound(soundLaser);
    AfterTwinLasers();
}

// Above half health a roll of 1 or 2 picks the gun or the rockets. At or below half no roll is
// made and the rockets come first, with the gun after them through AfterRocketRain. The twin
// lasers stay on meanwhile, until SetCloseSkill1.
void FlyBossGeneral::AfterTwinLasers() {
    const bool third = vitals_.Share() > 0.5f && Random::Active().Range(1, 3) == 1;
    Invoke(third ? "SetSkill3" : "SetSkill2", 1.0f);
}

void FlyBossGeneral::SetOffDamage2Laze() {
    ShowPart(damageLeft, false);
    ShowPart(damageRight, false);
}

void FlyBossGeneral::SetCloseSkill1() {
    // With stPath2 set the twin lasers are not closed here, so EndCloseSkill1 and the big laser do
    // not follow from this call either.
    if (die || stPath2) return;
    ShowPart(fireSmallLeft, false);
    ShowPart(fireSmallRight, false);
    SetOffDamage2Laze();
    Play(kTwinTrack, closeSkill[0], false);
}

void FlyBossGeneral::EndCloseSkill1() {
    if (die) return;
    if (PuppetAnimation* s = skeleton()) s->ClearTrack(kTwinTrack);
    PlayIdle();
    Invoke("SetSkill4", timeOpenSkin4);
}

// ---------------------------------------------------------------- skill 2, rocket rain

void FlyBossGeneral::SetSkill2() {
    if (die) return;
    Play(kGunTrack, openSkill[1], false);
}

void FlyBossGeneral::EndOpenSkill2() {
    if (die) return;
    Play(kGunTrack, shotPuppet[1], false);
}

void FlyBossGeneral::StartSkill2Flash() { ShowPart(expBulletRocket, !die); }

void FlyBossGeneral::EndSkill2Flash() { ShowPart(expBulletRocket, false); }

void FlyBossGeneral::ComputeRocketPositions() {
    const float x = transform().position().x;
    localSpawBullet = RocketPositions(ArenaEdge(boundaryLeft, x - 10.0f), ArenaEdge(boundaryRight, x + 10.0f));
}

void FlyBossGeneral::ShotSkill2() {
    if (die) return;
    // Worked out afresh for each rain, since the edges are taken from scene objects or, failing
    // those, from where the boss is now.
    ComputeRocketPositions();
    addNumberRocket = 0;
    // The grown count is stored back, so growth adds up from rain to rain until a sequence sets it
    // to 10. A count of 10 at a share of 0.6 becomes 14 here, and 18 at the next rain if the
    // random pattern was used.
    numberRocket = GrowRockets(numberRocket, vitals_.Share());
    PlaySound(soundRocket);
    Invoke("SpawRocket", timeSpawRocket);
}

void FlyBossGeneral::SpawRocket() {
    if (die) return;
    if (SequenceRain(vitals_.Share(), Random::Active().Range(1, 101))) {
        // One rocket for each of the ten lanes that SequenceSpaw walks through, replacing the
        // grown count.
        numberRocket = 10;
        InvokeRepeating("SequenceSpaw", 0.0f, timeRateSpaw);
    } else {
        InvokeRepeating("RandomSpaw", 0.0f, timeRateSpaw);
    }
}

void FlyBossGeneral::SequenceSpaw() {
    if (die || addNumberRocket >= numberRocket) {
        CancelInvoke("SequenceSpaw");
        return;
    }
    // SpawnRocketAt raises the counter, so successive calls use indexes 1, 2 and so on up to 10.
    // The outermost points, 0 and 11, are left out.
    SpawnRocketAt(1 + addNumberRocket % 10);
}

void FlyBossGeneral::RandomSpaw() {
    if (die || addNumberRocket >= numberRocket) {
        CancelInvoke("RandomSpaw");
        return;
    }
    SpawnRocketAt(Random::Active().Range(1, 12));
}

// The index must lie within the twelve positions, as it is not checked here. The rocket is counted
// even if no pool is there to supply it, so the repeating call still comes to its end.
void FlyBossGeneral::SpawnRocketAt(int index) {
    ++addNumberRocket;
    GameObject* height = posSpawBullet.empty() ? nullptr : world().FindIncludingInactive(posSpawBullet);
    const float y = height ? height->transform().position().y : startY_ + rocketHeight;
    PoolFlyBoss* pools = PoolFlyBoss::Of(world());
    if (pools) pools->Take(pools->rocket, {localSpawBullet[static_cast<std::size_t>(index)], y}, -90.0f);
}

void FlyBossGeneral::EndSkill2() {
    if (die) return;
    Play(kGunTrack, closeSkill[1], false);
}

void FlyBossGeneral::EndCloseSkill2() {
    if (die) return;
    AfterRocketRain();
}

// The share is read again here: a boss that was above half when the rain was chosen but has been
// shot below it since goes on to the gun.
void FlyBossGeneral::AfterRocketRain() {
    if (vitals_.Share() > 0.5f) Invoke("SetCloseSkill1", timeOffSkill1);
    else SetSkill3();
}

// ---------------------------------------------------------------- skill 3, the aimed gun

void FlyBossGeneral::SetSkill3() {
    if (die) return;
    addNumberShot = 0;
    Play(kGunTrack, openSkill[2], false);
}

void FlyBossGeneral::EndOpenSkill3() {
    if (die) return;
    Play(kGunTrack, shotPuppet[2], false);
    setRotateGun = true;
    // Stored back like the rocket count, but with nothing to reset it, so growth compounds: at a
    // steady share of 0.6, 5 shots become 7 and then 9.
    numbershot = GrowShots(numbershot, vitals_.Share());
    Invoke("SpawBullet", timeShot);
}

void FlyBossGeneral::SpawBullet() {
    if (die) return;
    // The method queues itself again after each shot, and the call that finds the count reached
    // closes the skill instead: with 7 shots, the eighth call does so.
    if (addNumberShot >= numbershot) {
        ShowPart(expBullet, false);
        Play(kGunTrack, closeSkill[2], false);
        return;
    }
    ++addNumberShot;
    ShowPart(expBullet, true);
    GameObject* muzzle = Part(posBullet);
    GameObject* g = Part(gun);
    PoolFlyBoss* pools = PoolFlyBoss::Of(world());
    if (muzzle && g && pools) {
        // The barrel is drawn pointing left: the shot leaves along it, mirrored with the gun.
        const float rad = g->transform().rotation() * 3.14159265f / 180.0f;
        // Rotation alone cannot tell left from right on a mirrored gun, so the sign of the scale
        // decides. At a rotation of 30 an unmirrored gun gives (-0.87, -0.5), an angle of -150; a
        // mirrored one gives (0.87, 0.5), an angle of 30.
        const float side = g->transform().lossyScale().x < 0.0f ? 1.0f : -1.0f;
        const Vec2 along{std::cos(rad) * side, std::sin(rad) * side};
        const float angle = std::atan2(along.y, along.x) * 180.0f / 3.14159265f;
        if (GameObject* b = pools->Take(pools->bulletFlyBoss, muzzle->transform().position(), angle)) {
            b->transform().SetLocalScale({xScaleBullet, xScaleBullet});
        }
    }
    PlaySound(soundShot);
    Invoke("SpawBullet", timeShot);
}

void FlyBossGeneral::EndCloseSkill3() {
    if (die) return;
    ShowPart(expBullet, false);
    AfterGunSkill();
}

void FlyBossGeneral::AfterGunSkill() {
    // Stops Update from aiming, so the gun keeps its last angle while the twin lasers wait to
    // close.
    setRotateGun = false;
    Invoke("SetCloseSkill1", timeOffSkill1);
}

// ---------------------------------------------------------------- skill 4, the big laser

void FlyBossGeneral::SetSkill4() {
    if (die) return;
    ClearSkillTracks();
    Play(kBigTrack, openSkill[3], false);
}

void FlyBossGeneral::EndOpenSkill4() {
    if (die) return;
    Play(kBigTrack, shotPuppet[3], false);
    ShowPart(fireBig, true);
    // Both delays count from this moment, so the beam does damage for timeOffSkill4 less 1 second:
    // a value of 4 gives 3. timeOffSkill4 has to be above 1, or the closing step would come before
    // the damage.
    Invoke("SetDamageBigLaze", 1.0f);
    Invoke("SetOffSkill4", timeOffSkill4);
}

void FlyBossGeneral::SetDamageBigLaze() {
    if (die) return;
    // The boss speeds up while the beam is on, by a factor and by a share of the health lost. With
    // speed 2, xSpeed 2, xSpeedSum 1 and a share of 0.6, added is 0.4 and speed becomes 4.4. The
    // added part is remembered so that AfterBigLaser can undo the factor alone, which leaves 2.4.
    const float added = (1.0f - vitals_.Share()) * xSpeedSum;
    addedSpeed_ = added;
    speed = speed * xSpeed + added;
    ShowPart(damageBig, true);
    PlaySound(soundLaser);
}

void FlyBossGeneral::SetOffDamageBigLaze() { ShowPart(damageBig, false); }

void FlyBossGeneral::SetOffSkill4() {
    if (die) return;
    ShowPart(fireBig, false);
    SetOffDamageBigLaze();
    Play(kBigTrack, closeSkill[3], false);
}

void FlyBossGeneral::EndCloseSkill4() {
    if (die) return;
    AfterBigLaser();
}

void FlyBossGeneral::AfterBigLaser() {
    // Slower again, but each big laser leaves it a little faster than before.
    speed = (speed - addedSpeed_) / xSpeed + addedSpeed_;
    ClearSkillTracks();
    PlayIdle();
    // Opens the gate in Update: the next tick may start the twin lasers again.
    stSkill1 = false;
}

}  // namespace sv
