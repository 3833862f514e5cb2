/*
 * Drives a cave boss through intro, attack cycle and death, mostly from events in its skeleton's
 * animations. A message starts the intro, Update walks the boss in, and the intro's end event
 * shows the boss bar and starts a repeating timer. Each timer tick plays the attack the cycle has
 * chosen; events inside that animation release spit, rocks or the tongue, and its end event
 * returns to idle and picks the next attack. The choice depends on two flags and on whether health
 * is above half. Death stops the timer, and its own events report the kill and complete the level.
 */
#include "enemies/KingOfCave.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "enemies/BossStage.h"
#include "enemies/EnemyParts.h"
#include "enemies/KindSteps.h"
#include "enemies/PoolKingOfCave.h"
#include "enemies/SalivaBullet.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {

// Attack 1 is the spit, 2 the smash and 3 the long attack. From cleared flags, above half the
// order is 1, 2, 1, 3: the first spit leads to the smash, and the second finds stAttack2 set and
// leads to the long attack. At or below half it is 1, 1, 2, 3, with stAttack1 telling the second
// spit from the first.
void KingAttackCycle::EndSpit(bool aboveHalf) {
    if (aboveHalf) setAttack = stAttack2 ? 3 : 2;
    else setAttack = stAttack1 ? 2 : 1;
    // Set only after the choice above has read it; set earlier, the lower-health order would lose
    // its second spit.
    stAttack1 = true;
}

void KingAttackCycle::EndSmash(bool aboveHalf) {
    stAttack2 = true;
    // Above half another spit comes before the long attack; otherwise the long attack follows
    // directly.
    setAttack = aboveHalf ? 1 : 3;
}

// Clears both flags so that the next round starts again from the first spit.
void KingAttackCycle::EndLong() {
    stAttack1 = false;
    stAttack2 = false;
    setAttack = 1;
}

void KingOfCave::Reflect(FieldVisitor& v) {
    GroundBoss::Reflect(v);
    v.Field("sttStart", sttStart);
    v.Field("timeRate", timeRate);
    v.Field("setAttack", cycle_.setAttack);
    v.Field("stAttack1", cycle_.stAttack1);
    v.Field("stAttack2", cycle_.stAttack2);
    v.Field("health50", health50);
    v.Field("cini", cini);
    static const char* const pushes[] = {"posSavila1", "posSavila2", "posSavila3", "posSavila4", "posSavila5", "posSavila6"};
    // Each array element is exposed under its own name, so the name list must have at least as
    // many entries as the array; the same goes for the warning points below.
    for (std::size_t i = 0; i < posSavila.size(); ++i) v.Field(pushes[i], posSavila[i]);
    v.Field("posSkill1", posSkill1);
    static const char* const warnings[] = {"posWarning0", "posWarning1", "posWarning2", "posWarning3"};
    for (std::size_t i = 0; i < posWarning.size(); ++i) v.Field(warnings[i], posWarning[i]);
    v.Field("poscam", poscam);
    v.Field("tongue", tongue);
    v.Field("posDrome", posDrome);
    v.Field("introWalk", introWalk);
    v.Field("introSpeed", introSpeed);
    v.Field("soundSpit", soundSpit);
    v.Field("soundSlam", soundSlam);
    v.Field("soundRush", soundRush);
    v.Field("introPuppet", introPuppet);
    v.Field("normalAttackPuppet", normalAttackPuppet);
    v.Field("smashPuppet", smashPuppet);
    v.Field("longAttackPuppet", longAttackPuppet);
    v.Field("rageAttackPuppet", rageAttackPuppet);
    v.Field("endStart", endStart);
    v.Field("startNormalAttackPuppet1", startNormalAttackPuppet1);
    v.Field("startNormalAttackPuppet2", startNormalAttackPuppet2);
    v.Field("startSmashPuppet", startSmashPuppet);
    v.Field("startLongAttackPuppet", startLongAttackPuppet);
    v.Field("startrageAttackPuppet", startrageAttackPuppet);
    v.Field("endNormalAttackPuppet", endNormalAttackPuppet);
    v.Field("endSmashPuppet", endSmashPuppet);
    v.Field("endLongAttackPuppet", endLongAttackPuppet);
    v.Field("endRageAttackPuppet", endRageAttackPuppet);
    v.Field("startRageAttackPuppet1", startRageAttackPuppet1);
    v.Field("startRageAttackPuppet2", startRageAttackPuppet2);
    v.Field("startRageAttackPuppet3", startRageAttackPuppet3);
    v.Field("startdie", startdie);
}

const MessageTable& KingOfCave::Messages() const {
    static const MessageTable table{GroundBoss::Messages(),
                                    {Answer<&KingOfCave::StartKingCave>("StartKingCave"),
                                     Answer<&KingOfCave::SetAttack>("SetAttack")}};
    return table;
}

void KingOfCave::Awake() {
    GroundBoss::Awake();
    // Normal and rage spits share their volley and end handlers, but only the rage one is bound to
    // a third volley.
    KindSteps::OnEvent(*this, endStart, &KingOfCave::EndStart);
    KindSteps::OnEvent(*this, startNormalAttackPuppet1, &KingOfCave::SpitVolley1);
    KindSteps::OnEvent(*this, startRageAttackPuppet1, &KingOfCave::SpitVolley1);
    KindSteps::OnEvent(*this, startNormalAttackPuppet2, &KingOfCave::SpitVolley2);
    KindSteps::OnEvent(*this, startRageAttackPuppet2, &KingOfCave::SpitVolley2);
    KindSteps::OnEvent(*this, startRageAttackPuppet3, &KingOfCave::SpitVolley3);
    KindSteps::OnEvent(*this, startSmashPuppet, &KingOfCave::StartSmash);
    KindSteps::OnEvent(*this, startLongAttackPuppet, &KingOfCave::StartLongAttack);
    KindSteps::OnEvent(*this, endNormalAttackPuppet, &KingOfCave::EndSpitAttack);
    KindSteps::OnEvent(*this, endRageAttackPuppet, &KingOfCave::EndSpitAttack);
    KindSteps::OnEvent(*this, endSmashPuppet, &KingOfCave::EndSmash);
    KindSteps::OnEvent(*this, endLongAttackPuppet, &KingOfCave::EndLongAttack);
    KindSteps::OnEvent(*this, startdie, &KingOfCave::StartDie);
    KindSteps::OnEvent(*this, enddie, &KingOfCave::EndDie);
    ShowTongue(false);
}

void KingOfCave::Start() {
    GroundBoss::Start();
    health50 = healthEnemyStart * 0.5f;
    PoolKingOfCave::Of(world());
}

void KingOfCave::PlayIdle() { KindSteps::Play(gameObject(), idlePuppet, true); }

void KingOfCave::ShowTongue(bool shown) { EnemyParts::Show(Part(tongue), shown); }

// ---------------------------------------------------------------- the intro

void KingOfCave::StartKingCave() {
    // Runs once: `cini` stays set, so a repeated message cannot restart the intro.
    if (cini || die) return;
    cini = true;
    // Hidden during the intro; EndStart shows it again when the fight begins.
    EnemyParts::Show(Part(targetEnemy), false);
    BeginIntroCamera(Part(poscam));
    KindSteps::Play(gameObject(), introPuppet, false);
    PlaySound(soundIntro);
}

void KingOfCave::Update() {
    KeepExitShut();
    UpdateCharacter();
    // The two calls above run in every state, even after death; only the walk is limited to the
    // intro.
    if (die || !cini || !sttStart || walked_ >= introWalk) return;
    // The last step is cut to what remains, so the walk covers introWalk whatever the frame rate:
    // at speed 2, with a frame of 0.1 and 0.05 left, the step is 0.05 instead of 0.2.
    const float step = std::min(introSpeed * static_cast<float>(time().deltaTime), introWalk - walked_);
    walked_ += step;
    transform().Translate({FacingLeft() ? -step : step, 0.0f});
}

void KingOfCave::EndStart() {
    // `sttStart` is cleared below, so a second end event cannot start a second attack timer.
    if (die || !sttStart) return;
    EndIntroCamera();
    ShowBossBar(true);
    PlayIdle();
    sttStart = false;
    world().services().Get<BossStage>().ShowHUD();
    EnemyParts::Show(Part(targetEnemy), true);
    // The first attack comes one full timeRate after the intro, not at once.
    InvokeRepeating("SetAttack", timeRate, timeRate);
}

// ---------------------------------------------------------------- the cycle

const std::string& KingOfCave::AttackAnimation(int attack, bool aboveHalf) const {
    if (attack == 2) return smashPuppet;
    if (attack == 3) return longAttackPuppet;
    // Any number other than 2 or 3 falls back to a spit.
    return aboveHalf ? normalAttackPuppet : rageAttackPuppet;
}

// A tick only begins an attack and never advances the cycle; the end events do that, so ticks
// before then choose the same number.
void KingOfCave::SetAttack() {
    if (die || sttStart) return;
    const std::string& attack = AttackAnimation(cycle_.setAttack, AboveHalf());
    // An attack still playing is not begun again.
    if (KindSteps::Playing(gameObject()) == attack) return;
    KindSteps::Play(gameObject(), attack, false);
    Log::Info(gameObject().name() + " attacks: " + attack);
    // Placed after the check for a running attack, so further ticks during the rush do not repeat
    // its sound.
    if (cycle_.setAttack == 3) PlaySound(soundRush);
}

void KingOfCave::EndSpitAttack() {
    if (die) return;
    PlayIdle();
    // Health is judged now, not when the spit began: if the first spit starts above half and ends
    // below it, the next attack is another spit, not the smash.
    cycle_.EndSpit(AboveHalf());
}

void KingOfCave::EndSmash() {
    if (die) return;
    PlayIdle();
    cycle_.EndSmash(AboveHalf());
}

void KingOfCave::EndLongAttack() {
    // Done before the death check, so the tongue is put away even if the boss died during the
    // sweep.
    ShowTongue(false);
    if (die) return;
    PlayIdle();
    cycle_.EndLong();
}

// ---------------------------------------------------------------- spit

std::pair<float, float> KingOfCave::VolleyPushes(const std::array<float, 6>& pushes, int volley) {
    // Volleys outside 1 to 3 are clamped to the nearest. The two pushes of a volley lie three
    // apart: volley 2 gives index 1 and so elements 1 and 4, which are posSavila2 and posSavila5.
    const std::size_t i = static_cast<std::size_t>(volley < 1 ? 0 : (volley > 3 ? 2 : volley - 1));
    return {pushes[i], pushes[i + 3]};
}

void KingOfCave::SpitVolley1() { Spit(1); }
void KingOfCave::SpitVolley2() { Spit(2); }
void KingOfCave::SpitVolley3() { Spit(3); }

void KingOfCave::Spit(int volley) {
    if (die) return;
    PoolKingOfCave* pools = PoolKingOfCave::Of(world());
    if (!pools) return;
    GameObject* mouth = Part(posSkill1);
    const Vec2 from = mouth ? mouth->transform().position() : transform().position();
    // The pushes are written for a king facing left; one facing right spits the other way.
    const float side = FacingLeft() ? 1.0f : -1.0f;
    const auto [near, far] = VolleyPushes(posSavila, volley);
    for (float push : {near, far}) {
        GameObject* spit = pools->Take(pools->salivaBullet, from);
        // Written at every take, so a bullet reused from the pool does not keep the push of an
        // earlier shot.
        if (auto* bullet = spit ? spit->GetComponent<SalivaBullet>() : nullptr) bullet->xForce = push * side;
    }
    PlaySound(soundSpit);
}

// ---------------------------------------------------------------- smash and sweep

std::pair<int, int> KingOfCave::WarningPair(int roll) {
    // All six ways to choose two of the four warning points, so the two rocks never share an
    // index. Roll 4 gives points 1 and 3; rolls out of range are clamped to the first or last
    // pair.
    static constexpr std::pair<int, int> pairs[kWarningPairs] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    return pairs[roll < 0 ? 0 : (roll >= kWarningPairs ? kWarningPairs - 1 : roll)];
}

void KingOfCave::StartSmash() {
    if (die) return;
    // Shake and sound come before the pool check, so the slam is felt even when no rocks can be
    // taken.
    Shake(kSmashShake);
    PlaySound(soundSlam);
    PoolKingOfCave* pools = PoolKingOfCave::Of(world());
    if (!pools) return;
    const auto [a, b] = WarningPair(Random::Active().Range(0, kWarningPairs));
    for (int i : {a, b}) {
        GameObject* point = Part(posWarning[static_cast<std::size_t>(i)]);
        // A warning point that is not found puts its rock at the boss's own position.
        pools->Take(pools->warningRock, point ? point->transform().position() : transform().position());
    }
}

void KingOfCave::StartLongAttack() {
    if (die) return;
    ShowTongue(true);
}

// ---------------------------------------------------------------- death

void KingOfCave::Die() {
    // Stops the attack timer before the base class handles the death, so no tick is left to begin
    // another attack.
    CancelInvoke();
    ShowTongue(false);
    GroundBoss::Die();
}

void KingOfCave::StartDie() {
    ReportBossKill();
    ShowBossBar(false);
    ShowTongue(false);
    CancelInvoke();
    // The spawner is found by name in the whole world, even if already inactive; an empty name
    // skips the search.
    if (GameObject* spawner = posDrome.empty() ? nullptr : world().FindIncludingInactive(posDrome)) spawner->SetActive(false);
    PlaySound(soundDie);
    Shake(kDeathShake);
}

void KingOfCave::EndDie() {
    CompleteLevel();
    // A time scale of 0 freezes the skeleton in the pose it has reached.
    if (PuppetAnimation* s = skeleton()) s->timeScale = 0.0f;
}

}  // namespace sv
