/*
 * Moves a flying enemy in steps that grow with its distance from a point redrawn on a timer, while
 * an emitter on a child object does the firing. PickTarget writes `target`; Update reads it to
 * move and looks up the player only to turn. OnEnable and Start both start the timer, so a drone
 * switched on again needs no second Start. Damage goes through the base's SetHealthBar and comes
 * back as Die, which stops the timer and switches the object off.
 */
#include "enemies/DroneOneEyeFly.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/FlyerFacing.h"
#include "platform/BulletPatternEmitter.h"
#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {

void DroneOneEyeFly::Reflect(FieldVisitor& v) {
    EnemyFlyGeneral::Reflect(v);
    v.Field("xAdd", xAdd);
    v.Field("timeRate", timeRate);
    v.Field("posBullet", posBullet);
}

const MessageTable& DroneOneEyeFly::Messages() const {
    // The text "PickTarget" must stay the same as the one given to InvokeRepeating.
    static const MessageTable table{EnemyFlyGeneral::Messages(),
                                    {Answer<&DroneOneEyeFly::TakeDamage>(CombatNames::Messages::TakeDamage),
                                     Answer<&DroneOneEyeFly::PickTarget>("PickTarget")}};
    return table;
}

void DroneOneEyeFly::OnEnable() {
    die = false;
    isTargeting = false;
    if (healthEnemyStart > 0.0f) vitals_.Refill();
    vitals_.ResetBar();
    Emit(false);
    // With its own position as target the step is zero, so the drone hovers until PickTarget draws
    // a point.
    target = transform().position();
    if (healthEnemyStart > 0.0f) InvokeRepeating("PickTarget", 0.0f, timeRate);
}

void DroneOneEyeFly::Start() {
    EnemyFlyGeneral::Start();
    // OnEnable may have started the timer already; without the cancel two would run and points
    // would be redrawn twice as often.
    CancelInvoke("PickTarget");
    InvokeRepeating("PickTarget", 0.0f, timeRate);
}

DroneOneEyeFly::Range DroneOneEyeFly::TargetRange(Vec2 player, float xAdd, float cameraLeft, float cameraRight,
                                                  float cameraTop) {
    float lo = player.x - xAdd, hi = player.x + xAdd;
    // An end outside the view falls back to the player's x instead of the camera edge. With the
    // player at 5, xAdd 2 and a view from 0 to 6, the ends 3 and 7 become 3 and 5.
    if (lo < cameraLeft || lo > cameraRight) lo = player.x;
    if (hi < cameraLeft || hi > cameraRight) hi = player.x;
    // The max keeps yMax from dropping below yMin when the player is near the top of the view.
    return {lo, hi, player.y + kAbovePlayer, std::max(cameraTop, player.y + kAbovePlayer)};
}

void DroneOneEyeFly::PickTarget() {
    GameObject* player = EnemyTargeting::Player(world());
    if (!player) return;
    const Vec2 p = player->transform().position();
    // Without a camera these bounds equal the wanted range, so nothing is cut and the height is
    // exactly kAbovePlayer over the player.
    float left = p.x - xAdd, right = p.x + xAdd, top = p.y + kAbovePlayer;
    if (auto* camera = world().FindObjectOfType<Camera2D>()) {
        const Vec2 c = camera->transform().position();
        const float half = EnemyTargeting::CameraHalfWidth(world());
        left = c.x - half;
        right = c.x + half;
        top = c.y + camera->orthographicSize;
    }
    const Range r = TargetRange(p, xAdd, left, right, top);
    Random& rng = Random::Active();
    target = {rng.Range(r.xMin, r.xMax), rng.Range(r.yMin, r.yMax)};
}

void DroneOneEyeFly::Update() {
    if (die) return;
    const Vec2 here = transform().position();
    transform().Translate((here - target) * (speed * time().deltaTime));
    if (GameObject* player = EnemyTargeting::Player(world())) {
        const float px = player->transform().position().x;
        // Within 0.1 of the player's x neither test holds and the facing stays, which stops
        // flicker when the drone is right overhead.
        if (here.x > px + kFacingSlack) FlyerFacing::Face(transform(), true);
        if (here.x < px - kFacingSlack) FlyerFacing::Face(transform(), false);
    }
}

void DroneOneEyeFly::OnBecameVisible() {
    if (!die) Emit(true);
}

void DroneOneEyeFly::Emit(bool on) {
    GameObject* muzzle = EnemyParts::Find(gameObject(), posBullet);
    auto* emitter = muzzle ? muzzle->GetComponent<BulletPatternEmitter>() : nullptr;
    if (!emitter) return;
    // A running pattern is left alone, so coming into view again doesn't restart it.
    if (on && !emitter->isPlaying()) emitter->Play();
    if (!on) emitter->Stop();
}

void DroneOneEyeFly::Die() {
    EnemyFlyGeneral::Die();
    Emit(false);
    // Ends the repeating PickTarget; OnEnable starts it again on the next use.
    CancelInvoke();
    GameUtil::ObjectPoolSpawn(world(), CombatNames::Templates::Explosion1, transform().position());
    vitals_.ReleaseAim();
    gameObject().SetActive(false);
}

}  // namespace sv
