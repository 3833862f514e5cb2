#include "enemies/ItemCoin.h"

#include <string>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GameUtil.h"
#include "core/LevelSession.h"
#include "enemies/PickupLayers.h"
#include "platform/Collider2D.h"
#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr const char* kRestState = "New State";
constexpr const char* kStartTriggers[] = {"start1", "start2", "start3"};

}  // namespace

const MessageTable& ItemCoin::Messages() const {
    static const MessageTable table{Answer<&ItemCoin::SetDesCoin>("SetDesCoin")};
    return table;
}

void ItemCoin::Reflect(FieldVisitor& v) {
    v.Field("coinNumber", coinNumber);
    v.Field("maxXLeft", maxXLeft);
    v.Field("maxXRight", maxXRight);
    v.Field("minY", minY);
    v.Field("maxY", maxY);
}

void ItemCoin::Awake() {
    PickupLayers::Use(world());
    if (auto* b = gameObject().GetComponent<Rigidbody2D>()) {
        body_ = Ref<Rigidbody2D>(b->handle());
        fallGravity_ = b->gravityScale();
    }
    if (auto* a = gameObject().GetComponentInChildren<FrameAnimator>(true)) animator_ = Ref<FrameAnimator>(a->handle());
}

// Every spawn is a new life: the coin is out of play while it sits switched off in its pool, so
// it is ready to be launched again and can be collected again, and nothing of its last fly-off
// carries over.
void ItemCoin::OnEnable() {
    flag = false;
    collected = false;
    // Until it is first seen it hangs where it was put: a coin laid over a pit, or dropped
    // off screen, would otherwise fall out of the level before anyone could see it.
    if (Rigidbody2D* b = body_.Get()) {
        b->SetVelocity({});
        b->SetGravityScale(0.0f);
    }
}

void ItemCoin::OnBecameVisible() {
    RestartAnimation();
    if (!flag) Launch();
}

void ItemCoin::RestartAnimation() {
    FrameAnimator* a = animator_.Get();
    if (!a) return;
    a->Play(kRestState);
    // Three ways into the spin, so a shower of coins does not turn in step.
    a->SetTrigger(kStartTriggers[Random::Active().Range(0, 3)]);
}

void ItemCoin::Launch() {
    flag = true;
    Rigidbody2D* b = body_.Get();
    if (!b) return;
    Random& random = Random::Active();
    const int x = random.Range(maxXLeft, maxXRight);
    const int y = random.Range(minY, maxY);
    b->SetGravityScale(fallGravity_);
    b->SetVelocity({});
    b->AddForce({static_cast<float>(x), static_cast<float>(y)});
}

void ItemCoin::OnTriggerEnter2D(Collider2D& other) {
    // A coin flying off has been paid for: touching the player again, or a second hit box in
    // the same step, must not pay it twice.
    if (collected || !other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) return;
    collected = true;
    if (!GameContext::isTryRoom) {
        world().services().Get<LevelSession>().AddCoin(coinNumber);
    }
    if (Rigidbody2D* b = body_.Get()) {
        b->SetVelocity({});
        b->AddForce({0.0f, kFlyOffPush});
    }
    Invoke("SetDesCoin", kFlyOffSeconds);
}

void ItemCoin::SetDesCoin() {
    if (!gameObject().activeSelf()) return;
    GameUtil::ObjectPoolDespawn(CombatNames::Pools::Coin, gameObject());
}

}  // namespace sv
