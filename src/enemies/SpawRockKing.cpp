/*
 * Times a floor warning from the moment it is enabled: Update blinks the mark while an invoked
 * SpawRock waits out `timeWarning`, then takes a rock from the cave king's pools and switches this
 * object off, ready to be enabled again.
 */
#include "enemies/SpawRockKing.h"

#include <cmath>

#include "enemies/EnemyParts.h"
#include "enemies/PoolKingOfCave.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

void SpawRockKing::Reflect(FieldVisitor& v) {
    v.Field("posRock", posRock);
    v.Field("flash", flash);
    v.Field("timeWarning", timeWarning);
    v.Field("blinkRate", blinkRate);
}

const MessageTable& SpawRockKing::Messages() const {
    static const MessageTable table{Answer<&SpawRockKing::SpawRock>("SpawRock")};
    return table;
}

void SpawRockKing::OnEnable() {
    shown_ = 0.0f;
    // A step left from an earlier showing would drop the rock too early, so it is cancelled before
    // the new one is set.
    CancelInvoke();
    Invoke("SpawRock", timeWarning);
}

// The blink quickens toward the fall, so the player reads when it comes as well as where.
void SpawRockKing::Update() {
    shown_ += static_cast<float>(time().deltaTime);
    // With the defaults the factor goes from 8 at the start to 16 at 1.3 seconds; the 0.1 floor
    // keeps a zero `timeWarning` from dividing by zero.
    const float rate = blinkRate * (1.0f + shown_ / std::max(timeWarning, 0.1f));
    EnemyParts::Show(EnemyParts::Find(gameObject(), flash), std::fmod(shown_ * rate, 1.0f) < 0.6f);
}

void SpawRockKing::SpawRock() {
    if (!gameObject().activeSelf()) return;
    GameObject* from = EnemyParts::Find(gameObject(), posRock);
    const Vec2 at = from ? from->transform().position() : transform().position();
    if (PoolKingOfCave* pools = PoolKingOfCave::Of(world())) pools->Take(pools->rockKing, at);
    gameObject().SetActive(false);
}

}  // namespace sv
