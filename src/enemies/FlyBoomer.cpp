/*
 * Flies a sine path and drops one bomb when the player is within kDropDistance horizontally. Two
 * flags gate the drop: `seen` demands that the flyer has been visible, and `dropped` limits it to
 * one bomb until the next Reset. OnEnable calls Reset, which takes the bomb back under the flyer
 * and clears waveFull_, so a wave order has to arrive after enabling. Leaving view alive and dying
 * both end in BackToPool.
 */
#include "enemies/FlyBoomer.h"

#include <cmath>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/BoomFlyBoomer.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/FlyerFacing.h"
#include "enemies/HardLevel.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void FlyBoomer::Reflect(FieldVisitor& v) {
    FlyFrameGeneral::Reflect(v);
    v.Field("speedBoom", speedBoom);
    v.Field("boom", boom);
    v.Field("posBoom", posBoom);
    v.Field("parBom", parBom);
}

const MessageTable& FlyBoomer::Messages() const {
    static const MessageTable table{FlyFrameGeneral::Messages(),
                                    {Answer<&FlyBoomer::HideDropEffect>("HideDropEffect")}};
    return table;
}

void FlyBoomer::Awake() {
    FlyFrameGeneral::Awake();
    // Kept as a handle because DropBomb detaches the bomb: a search below the flyer would then
    // miss it, yet Reset has to fetch it back.
    if (GameObject* b = EnemyParts::Find(gameObject(), boom)) bomb_ = b->handle();
}

void FlyBoomer::Start() {
    FlyFrameGeneral::Start();
    // A value above zero means SetUpFromWave ran before Start; the wave's health is set again so
    // that it holds after the base Start.
    if (waveFull_ > 0.0f) vitals_.SetFull(waveFull_);
}

void FlyBoomer::OnEnable() { Reset(); }

GameObject* FlyBoomer::Bomb() const { return bomb_.Get(); }

void FlyBoomer::Reset() {
    die = false;
    seen = false;
    dropped = false;
    isTargeting = false;
    fTime = 0.0f;
    waveFull_ = 0.0f;
    if (GameObject* b = Bomb()) {
        b->SetParent(&gameObject(), false);
        const GameObject* at = EnemyParts::Find(gameObject(), posBoom);
        b->transform().SetLocalPosition(at ? at->transform().localPosition() : Vec2{});
        b->transform().SetLocalRotation(0.0f);
        b->SetActive(true);
        if (auto* bomb = b->GetComponent<BoomFlyBoomer>()) bomb->Hold();
    }
    EnemyParts::Show(EnemyParts::Find(gameObject(), parBom), false);
    if (healthEnemyStart > 0.0f) vitals_.Refill();
    vitals_.ResetBar();
}

void FlyBoomer::SetObj(Vec2 spawnPoint, bool leftPlayer) {
    transform().SetPosition(spawnPoint);
    firstPos = spawnPoint;
    yObj = spawnPoint.y;
    fTime = 0.0f;
    FlyerFacing::Face(transform(), !leftPlayer);
}

void FlyBoomer::SetUpFromWave(const WaveOrder& order) {
    SetObj(transform().position(), order.isLeft);
    // percentHP is used as a plain factor: a HealthStart of 200 with 1.5 gives 300.
    waveFull_ = HardLevel::HealthStart(startHealth) * order.percentHP;
    vitals_.SetFull(waveFull_);
}

void FlyBoomer::Update() {
    if (die) return;
    MoveSin();
    if (!seen || dropped) return;
    GameObject* player = EnemyTargeting::Player(world());
    if (player && std::fabs(player->transform().position().x - transform().position().x) < kDropDistance) DropBomb();
}

void FlyBoomer::DropBomb() {
    // Set even when no bomb is found, so that Update stops trying.
    dropped = true;
    GameObject* b = Bomb();
    if (!b) return;
    b->SetParent(nullptr, true);
    if (auto* bomb = b->GetComponent<BoomFlyBoomer>()) bomb->Drop(speedBoom);
    EnemyParts::Show(EnemyParts::Find(gameObject(), parBom), true);
    Invoke("HideDropEffect", kDropEffectSeconds);
}

void FlyBoomer::HideDropEffect() { EnemyParts::Show(EnemyParts::Find(gameObject(), parBom), false); }

void FlyBoomer::OnBecameVisible() { seen = true; }

void FlyBoomer::OnBecameInvisible() {
    if (seen && !die) BackToPool();
}

void FlyBoomer::Die() {
    FlyFrameGeneral::Die();
    BackToPool();
}

void FlyBoomer::BackToPool() {
    // The check keeps a flyer that is already switched off from being despawned again.
    if (gameObject().activeSelf()) GameUtil::ObjectPoolDespawn(CombatNames::Pools::EnemyPool, gameObject());
}

}  // namespace sv
