/*
 * Runs the worm through a loop of resting, crawling, biting and sinking, stepped on by timers and
 * animation events in turn. `StartCrawl` follows a rest of `timeMove`; the player's touch starts
 * the bite; the end of the bite leads to `Hide` after `timeHide`; and `EndHide` starts the next
 * rest. The flags `attacking` and `hiding` shut out movement and new bites between those steps, so
 * an animation that lacks its end event leaves the worm stuck in that step. Death stops the loop,
 * since the steps that would carry it on test `die` first.
 */
#include "enemies/BurrowWorm.h"

#include "core/CombatNames.h"
#include "enemies/DamageEnemy.h"
#include "enemies/EnemyParts.h"
#include "enemies/KindSteps.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace sv {
namespace {

// After a turn the probe is still on the marker; it may not turn again the very next frame.
constexpr int kFramesBetweenTurns = 2;

}  // namespace

void BurrowWorm::Reflect(FieldVisitor& v) {
    EnemyGeneral::Reflect(v);
    v.Field("timeHide", timeHide);
    v.Field("timeMove", timeMove);
    v.Field("dammageObjEnemy", dammageObjEnemy);
    v.Field("hitBox", hitBox);
    v.Field("posCheckwall1", posCheckwall1);
    v.Field("posCheckwall2", posCheckwall2);
    v.Field("attackEvent", attackEvent);
    v.Field("endAttack", endAttack);
    v.Field("endHide", endHide);
    v.Field("startDie", startDie);
    v.Field("attackPuppet", attackPuppet);
    v.Field("hidePuppet", hidePuppet);
    v.Field("idleDown", idleDown);
}

// The strings "Hide" and "StartCrawl" are the ones handed to `Invoke` and `CancelInvoke` below;
// rename them together.
const MessageTable& BurrowWorm::Messages() const {
    static const MessageTable table{EnemyGeneral::Messages(),
                                    {Answer<&BurrowWorm::TakeDamage>(CombatNames::Messages::TakeDamage),
                                     Answer<&BurrowWorm::Hide>("Hide"),
                                     Answer<&BurrowWorm::StartCrawl>("StartCrawl")}};
    return table;
}

void BurrowWorm::Awake() {
    EnemyGeneral::Awake();
    vitals().flashOnHit = true;
    KindSteps::OnEvent(*this, attackEvent, &BurrowWorm::AttackEvent);
    KindSteps::OnEvent(*this, endAttack, &BurrowWorm::EndAttack);
    KindSteps::OnEvent(*this, endHide, &BurrowWorm::EndHide);
    KindSteps::OnEvent(*this, startDie, &BurrowWorm::StartDie);
    KindSteps::OnEvent(*this, enddie, &BurrowWorm::EndDie);
}

void BurrowWorm::Start() {
    EnemyGeneral::Start();
    // The bite is a re-arming damage box: the worm's base damage, scaled by the mode at each bite
    // like every other enemy's hit (only the level's own traps hurt the same in every mode).
    if (GameObject* bite = Part(dammageObjEnemy)) {
        // Copied once at start, so a later change of `damageEnemyStart` does not reach the bite.
        if (auto* d = bite->GetComponent<DamageEnemy>()) d->damageStart = damageEnemyStart;
    }
}

void BurrowWorm::OnEnable() { ResetKind(); }

void BurrowWorm::OnDisable() { CancelInvoke(); }

void BurrowWorm::OnTriggerEnter2D(Collider2D& other) {
    // `attacking` lasts until `Hide` and `hiding` from there until `EndHide`, so no second bite
    // can begin anywhere in between.
    if (die || attacking || hiding || !vitals().Alive()) return;
    if (!other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    attacking = true;
    crawling = false;
    // The player can also step on a resting worm. The crawl still pending from that rest is
    // dropped, or with a long `timeMove` it could cut the next rest short.
    CancelInvoke("StartCrawl");
    KindSteps::SetBody(*this, false);
    KindSteps::SetColliderOf(Part(hitBox), true);
    EnemyParts::Show(Part(targetEnemy), true);
    KindSteps::Play(gameObject(), attackPuppet, false);
}

void BurrowWorm::Update() {
    if (die || attacking || hiding || !crawling) return;
    Move();
    // The worm keeps moving but does not probe here. After a turn on frame 10 the counter is 1,
    // frame 11 only moves and counts down, and frame 12 probes again.
    if (turnCooldown_ > 0) {
        --turnCooldown_;
        return;
    }
    if (KindSteps::ProbeWallBetween(gameObject(), posCheckwall1, posCheckwall2, layerWall)) {
        // Facing and speed flip together; changing just one would make the worm travel backwards.
        ChangeLocalScale();
        speed = -speed;
        turnCooldown_ = kFramesBetweenTurns - 1;
    }
}

void BurrowWorm::AttackEvent() { EnemyParts::Show(Part(dammageObjEnemy), true); }

// `attacking` stays set, so the worm remains up and in place for `timeHide` before it sinks.
void BurrowWorm::EndAttack() {
    if (die) return;
    SetIdlePuppet();
    Invoke("Hide", timeHide);
}

// The bite goes off at once, but the hit box stays on until `EndHide`, so the worm can still be
// hit while it sinks.
void BurrowWorm::Hide() {
    if (die) return;
    attacking = false;
    hiding = true;
    KindSteps::Play(gameObject(), hidePuppet, false);
    EnemyParts::Show(Part(targetEnemy), false);
    EnemyParts::Show(Part(dammageObjEnemy), false);
}

void BurrowWorm::EndHide() {
    if (die) return;
    hiding = false;
    KindSteps::SetBody(*this, true);
    KindSteps::SetColliderOf(Part(hitBox), false);
    KindSteps::Play(gameObject(), idleDown, true);
    Invoke("StartCrawl", timeMove);
}

void BurrowWorm::StartCrawl() {
    if (die || attacking || hiding) return;
    crawling = true;
    KindSteps::Play(gameObject(), walkPuppet, true);
}

void BurrowWorm::StartDie() {
    EnemyParts::Show(Part(dammageObjEnemy), false);
    KindSteps::SetColliderOf(Part(hitBox), false);
}

void BurrowWorm::EndDie() { gameObject().SetActive(false); }

// Every switch-on starts from the resting state with the bite and hit box off. `OnDisable` has
// cancelled the old timers, so only the crawl asked for here is pending.
void BurrowWorm::ResetKind() {
    ResetForReuse();
    attacking = hiding = crawling = false;
    turnCooldown_ = 0;
    EnemyParts::Show(Part(dammageObjEnemy), false);
    EnemyParts::Show(Part(targetEnemy), false);
    KindSteps::SetColliderOf(Part(hitBox), false);
    KindSteps::Play(gameObject(), idleDown, true);
    Invoke("StartCrawl", timeMove);
}

}  // namespace sv
