/*
 * Turns a gun part toward a point above the player, a fraction of the remaining angle each frame.
 * Update gives up early when the boss is dead, no player is found or the player is left of the
 * gun, and the gun then keeps its last angle.
 */
#include "player/LookGun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CombatNames.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/BossLife.h"

namespace sv {

void LookGun::Reflect(FieldVisitor& v) {
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("bossName", bossName);
}

// From 350 to 10 the raw difference of -340 becomes +20, so half a step gives 360, not 180. The
// result is not wrapped back.
float LookGun::Step(float from, float to, float fraction) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * std::clamp(fraction, 0.0f, 1.0f);
}

// A name that matches no ancestor also ends at the root.
GameObject* LookGun::Boss() const {
    GameObject* o = &gameObject();
    while (o->parent()) {
        if (!bossName.empty() && o->name() == bossName) return o;
        o = o->parent();
    }
    return o;
}

void LookGun::Update() {
    GameObject* boss = Boss();
    if (!world().services().Get<BossLife>().BossAlive(*boss)) return;
    GameObject* player = player_.Get();
    if (!player || !player->activeInHierarchy()) {
        player = world().FindWithTag(CombatNames::Tags::Player);
        player_ = player ? player->handle() : ObjectHandle{};
        if (!player) return;
    }
    const Vec2 gun = transform().position();
    const Vec2 aimAt = player->transform().position() + Vec2{0.0f, kAimAbovePlayer};
    if (player->transform().position().x < gun.x) return;
    const Vec2 d = aimAt - gun;
    if (d.x == 0.0f && d.y == 0.0f) return;
    const float want = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    // At speed 2 and a 0.02 s frame the gun covers 4 percent of what is left, so it slows as it
    // closes in.
    transform().SetRotation(Step(transform().rotation(), want, time().deltaTime * rotateSpeed));
}

}  // namespace sv
