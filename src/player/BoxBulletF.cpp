/*
 * Runs a flame as three line segments fixed to this object, which burn what they cross, use up
 * rounds and repeat a sound while the flame is on. Start chooses between plain and plus values;
 * Update then shortens the segments at walls, and Burn damages along the shortened lines. The pos
 * fields keep the full lengths in local space, while farEnds_ holds the current reach, so cutting
 * a ray doesn't lose its original end.
 */
#include "player/BoxBulletF.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/LevelSession.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/ParticleEmitter.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/ProjectileCombat.h"

namespace sv {
namespace {

// Game time advances in float frame steps; a tick due "now" must not slip a frame on rounding.
constexpr double kTimeSlack = 1e-6;

bool GunFInHand() {
    return GameContext::currentGun == GameContext::GUN_F || GameContext::currentGun == GameContext::GUN_F_PLUS;
}

void ApplyTo(ParticleEmitter& emitter, Color color) {
    emitter.lifetime = BoxBulletF::kFlamePlusLifetime;
    emitter.startColor = color;
    // Same colour with zero alpha, so particles fade out without shifting hue.
    emitter.endColor = {color.r, color.g, color.b, 0.0f};
}

}  // namespace

void BoxBulletF::Reflect(FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("takeDamageRate", takeDamageRate);
    v.Field("pos1", pos1);
    v.Field("pos2", pos2);
    v.Field("pos2_1", pos2_1);
    v.Field("pos2_2", pos2_2);
    v.Field("pos3_1", pos3_1);
    v.Field("pos3_2", pos3_2);
    ProjectileCombat::ReflectMask(v, "layerBox", layerBox);
    ProjectileCombat::ReflectMask(v, "layerEnemy", layerEnemy);
    v.Field("isDisable", isDisable);
    v.Field("colorGunFPlus", colorGunFPlus);
    v.Field("pos2GunFPlus", pos2GunFPlus);
    v.Field("pos2_2GunFPlus", pos2_2GunFPlus);
    v.Field("pos3_2GunFPlus", pos3_2GunFPlus);
}

// Hands out pointers to the fields themselves, not copies, so a change to pos2 and the like shows
// through. Use them only while this component exists.
std::array<BoxBulletF::Ray, 3> BoxBulletF::Rays() {
    return {Ray{&pos1, &pos2}, Ray{&pos2_1, &pos2_2}, Ray{&pos3_1, &pos3_2}};
}

void BoxBulletF::Start() {
    // The try room grants the plus form without the stored unlock.
    isPlus_ = StoreAccess::GetInt(PlayerPrefContext::GUN_F_PLUS_UNLOCK) == PlayerPrefContext::GUN_PLUS_UNLOCK ||
              GameContext::isTryRoom;
    // Damage and rate come from the gun configuration here, replacing whatever was set through
    // Reflect.
    damage = static_cast<float>(isPlus_ ? GunConfig::FPlus_damageBullet : GunConfig::F_damageBullet);
    takeDamageRate = isPlus_ ? GunConfig::FPlus_fireRate : GunConfig::F_fireRate;
    if (isPlus_) {
        pos2 = pos2GunFPlus;
        pos2_2 = pos2_2GunFPlus;
        pos3_2 = pos3_2GunFPlus;
        ApplyPlusLook();
    }
    auto rays = Rays();
    // Must follow the plus replacement above, or the reach would start with the plain gun's ends.
    // Until the first cut each ray has its full length.
    for (std::size_t i = 0; i < rays.size(); ++i) farEnds_[i] = *rays[i].end;
}

void BoxBulletF::ApplyPlusLook() {
    // The flame's particles sit on the flame object that carries this box.
    GameObject* flame = gameObject().parent() ? gameObject().parent() : &gameObject();
    for (ParticleEmitter* e : flame->GetComponents<ParticleEmitter>()) ApplyTo(*e, colorGunFPlus);
    // Covers the flame object and its direct children; emitters nested deeper keep their look.
    for (GameObject* child : flame->children()) {
        for (ParticleEmitter* e : child->GetComponents<ParticleEmitter>()) ApplyTo(*e, colorGunFPlus);
    }
}

Vec2 BoxBulletF::FarEnd(int ray) const {
    // The stored end is local, so it is turned into world space at each call and follows the flame
    // as it moves or turns. An index outside 0 to 2 is clamped: -1 reads ray 0 and 5 reads ray 2.
    return transform().TransformPoint(farEnds_[static_cast<std::size_t>(std::clamp(ray, 0, 2))]);
}

void BoxBulletF::Update() {
    // Leaves the three timers untouched. Since each is next set from the current time, a long
    // pause is followed by at most one overdue tick of each kind, not a burst.
    if (isDisable) return;
    const double now = time().time;
    if (const Physics2D* physics = Physics2D::For(world())) {
        // Cut on each frame and before Burn, so damage uses this frame's reach and doesn't pass
        // through a wall the flame has just met.
        CutRays(*physics);
        // If the tick is due at 0.2 and rounding leaves the clock at 0.1999999, the gap of 1e-7 is
        // within the slack and it fires now.
        if (now + kTimeSlack >= nextTime) {
            nextTime = now + takeDamageRate;
            Burn(*physics);
        }
    }
    // A flame still closing after a switch to another gun must not spend that gun's rounds.
    if (GunFInHand() && now + kTimeSlack >= nextTime2) {
        nextTime2 = now + takeDamageRate;
        world().services().Get<LevelSession>().MinusBullet(1);
    }
    if (now + kTimeSlack >= nextTime3) {
        nextTime3 = now + kSoundSeconds;
        world().services().Get<LevelSession>().PlaySound("gunF");
    }
}

void BoxBulletF::CutRays(const Physics2D& physics) {
    auto rays = Rays();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const Vec2 start = transform().TransformPoint(*rays[i].start);
        const Vec2 end = transform().TransformPoint(*rays[i].end);
        const RaycastHit2D hit = physics.Linecast(start, end, layerBox);
        if (!hit) {
            // Nothing in the way, so a ray shortened earlier returns to its full length.
            farEnds_[i] = *rays[i].end;
            continue;
        }
        const GameObject& wall = hit.collider->gameObject();
        if (wall.CompareTag(CombatNames::Tags::CanJump) || wall.CompareTag(CombatNames::Tags::CanotJump)) {
            // The hit point is in world space; it is stored as local to match the pos fields and
            // what FarEnd expects.
            farEnds_[i] = transform().InverseTransformPoint(hit.point);
        }
    }
}

void BoxBulletF::Burn(const Physics2D& physics) {
    listEnemys.clear();
    auto rays = Rays();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const Vec2 start = transform().TransformPoint(*rays[i].start);
        physics.LinecastAll(start, FarEnd(static_cast<int>(i)), hits_, layerEnemy, QueryTriggers::Include);
        for (const RaycastHit2D& hit : hits_) {
            const ObjectHandle h = hit.collider->gameObject().handle();
            // Each object is listed once however often it is crossed: an enemy with two colliders
            // under all three rays could give six hits but takes damage once per tick.
            if (std::find(listEnemys.begin(), listEnemys.end(), h) == listEnemys.end()) listEnemys.push_back(h);
        }
    }
    for (const ObjectHandle& h : listEnemys) {
        // Damage waits until all rays are gathered, and each handle is resolved at its turn, so an
        // object that has gone by then is skipped.
        if (GameObject* o = h.Get()) ProjectileCombat::SendAreaDamage(*o, damage, false);
    }
    listEnemys.clear();
}

}  // namespace sv
