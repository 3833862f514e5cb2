/*
 * Gives enemy code stateless helpers that work on whatever object is passed in: effects,
 * colliders, skeleton playback, line probes and shot hits. The probes turn points from the owner's
 * axes into world points, cast a line and judge each hit by collider type or tag. Missing parts,
 * skeletons or physics are tolerated, giving no action, an empty name or false.
 */
#include "enemies/KindSteps.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyGeneral.h"
#include "enemies/EnemyParts.h"
#include "enemies/HardLevel.h"
#include "platform/Collider2D.h"
#include "platform/World.h"

#include <vector>

namespace sv {

// Climbs the parent chain starting at the object itself, so the owner counts as part of itself;
// reaching the root without meeting it gives false.
bool KindSteps::IsPartOf(const GameObject& o, const GameObject& owner) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p == &owner) return true;
    }
    return false;
}

void KindSteps::DeathBlast(World& world, Vec2 at) {
    GameObject* blast = GameUtil::objectPoolSpawn(world, CombatNames::Templates::Explosion1,
                                                  at + Vec2{0.0f, kDeathBlastRise});
    if (blast) blast->transform().SetLocalScale({kDeathBlastScale, kDeathBlastScale});
}

void KindSteps::SetBody(EnemyGeneral& kind, bool on) {
    // An empty `box` means the collider sits on the kind's own object. A named part that is not
    // found arrives as null and is ignored by SetColliderOf.
    GameObject* body = kind.box.empty() ? &kind.gameObject() : EnemyParts::Find(kind.gameObject(), kind.box);
    SetColliderOf(body, on);
}

void KindSteps::SetColliderOf(GameObject* part, bool on) {
    if (!part) return;
    if (auto* c = part->GetComponent<Collider2D>()) c->SetEnabled(on);
}

void KindSteps::Play(const GameObject& owner, std::string_view animation, bool loop) {
    auto* skeleton = owner.GetComponentInChildren<PuppetAnimation>(true);
    // An empty animation name leaves the current one playing.
    if (skeleton && !animation.empty()) skeleton->SetAnimation(kActionTrack, animation, loop);
}

std::string KindSteps::Playing(const GameObject& owner) {
    auto* skeleton = owner.GetComponentInChildren<PuppetAnimation>(true);
    return skeleton ? skeleton->CurrentAnimation(kActionTrack) : std::string{};
}

bool KindSteps::ProbeWall(const GameObject& owner, Vec2 localProbe, LayerMask mask) {
    // The line starts on the object's own x axis origin at the probe's height, so it stays level
    // in local axes: a probe at {0.5, 0.3} is reached from {0, 0.3}.
    return ProbeWallBetween(owner, {0.0f, localProbe.y}, localProbe, mask);
}

bool KindSteps::ProbeWallBetween(const GameObject& owner, Vec2 localFrom, Vec2 localTo, LayerMask mask) {
    Physics2D* physics = Physics2D::For(owner.world());
    if (!physics) return false;
    // Kept between calls so its storage can be reused; one per thread, so probes on different
    // threads do not share it.
    static thread_local std::vector<RaycastHit2D> hits;
    const Vec2 from = owner.transform().TransformPoint(localFrom);
    const Vec2 to = owner.transform().TransformPoint(localTo);
    // Triggers are included because the tagged markers tested below may be triggers; plain ones
    // are then passed over.
    physics->LinecastAll(from, to, hits, mask, QueryTriggers::Include);
    using Tags = CombatNames::Tags;
    for (const RaycastHit2D& hit : hits) {
        const GameObject& o = hit.collider->gameObject();
        // The line usually starts inside the owner's body, whose solid collider would otherwise
        // count as a wall.
        if (IsPartOf(o, owner)) continue;
        if (!hit.collider->isTrigger() || o.CompareTag(Tags::CanJump) || o.CompareTag(Tags::CanotJump) ||
            o.CompareTag(Tags::Rotate)) {
            return true;
        }
    }
    return false;
}

bool KindSteps::ProbeTag(const GameObject& owner, Vec2 localFrom, Vec2 localTo, LayerMask mask,
                         std::string_view tag) {
    Physics2D* physics = Physics2D::For(owner.world());
    if (!physics) return false;
    static thread_local std::vector<RaycastHit2D> hits;
    physics->LinecastAll(owner.transform().TransformPoint(localFrom), owner.transform().TransformPoint(localTo), hits,
                         mask, QueryTriggers::Include);
    for (const RaycastHit2D& hit : hits) {
        // Unlike the wall probe, this does not skip the owner's own parts: the tag alone decides.
        if (hit.collider->gameObject().CompareTag(tag)) return true;
    }
    return false;
}

bool KindSteps::ShotMeets(World& world, GameObject& hit, int baseDamage, bool ground) {
    if (hit.CompareTag(CombatNames::Tags::HealPlayer)) {
        world.SendMessage(hit, CombatNames::Messages::TakeDamage, MessageArg::Int(HardLevel::DamageStart(baseDamage)),
                          false);
        return true;
    }
    // Ground takes no damage; it only spends the shot, and with `ground` false the shot passes
    // through it.
    return ground && hit.CompareTag(CombatNames::Tags::Ground);
}

void KindSteps::BackToEnemyPool(GameObject& enemy) { GameUtil::ObjectPoolDespawn(CombatNames::Pools::EnemyPool, enemy); }

}  // namespace sv
