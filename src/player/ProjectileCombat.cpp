/*
 * Turns a weapon's hit into a damage message chosen by the target's tag, and keeps the target
 * lists of area weapons. The lists hold handles, not pointers, so an object destroyed between hits
 * resolves to null, is skipped and is then dropped. DamageEach borrows a file-wide buffer so that
 * a hit seldom has to allocate.
 */
#include "player/ProjectileCombat.h"

#include <algorithm>

#include <cstdint>

#include "core/CombatNames.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

namespace {
std::vector<ObjectHandle> ReservedTargets() {
    std::vector<ObjectHandle> targets;
    targets.reserve(32);
    return targets;
}
std::vector<ObjectHandle> g_hitScratch = ReservedTargets();
}  // namespace
namespace {

void Send(GameObject& target, std::string_view message, int damage, bool required) {
    World& world = target.world();
    // Only an optional message is filtered here; a required one goes on to SendMessage even when
    // its name is unknown.
    if (!required && !world.IsKnownMessage(message)) return;
    world.SendMessage(target, message, MessageArg::Int(damage), required);
}

}  // namespace

bool ProjectileCombat::IsEnemy(const GameObject& object) { return object.CompareTag(CombatNames::Tags::Enemy); }

bool ProjectileCombat::IsBossBox(const GameObject& object) {
    return object.CompareTag(CombatNames::Tags::HealthBoneBoss);
}

bool ProjectileCombat::IsDamageable(const GameObject& object) { return IsEnemy(object) || IsBossBox(object); }

void ProjectileCombat::SendTakeDamage(GameObject& target, int damage, bool required) {
    Send(target, CombatNames::Messages::TakeDamage, damage, required);
}

void ProjectileCombat::SendAreaDamage(GameObject& target, float damage, bool required) {
    // The cast cuts toward zero: 7.9 becomes 7, and 0.9 becomes 0 but is still passed on.
    const int whole = static_cast<int>(damage);
    if (IsEnemy(target)) Send(target, CombatNames::Messages::TakeDamage, whole, required);
    else if (IsBossBox(target)) Send(target, CombatNames::Messages::TakeDamageBoss, whole, required);
}

void ProjectileCombat::ReflectMask(FieldVisitor& v, std::string_view name, LayerMask& mask) {
    std::int64_t value = mask == kAllLayers ? -1 : static_cast<std::int64_t>(mask);
    v.Field(name, value);
    // A -1 read back keeps its low 32 bits, 0xFFFFFFFF. When the visitor is writing, the mask
    // stays untouched.
    if (v.IsReading()) mask = static_cast<LayerMask>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
}

void ProjectileCombat::AddTarget(std::vector<ObjectHandle>& targets, const GameObject& object) {
    const ObjectHandle h = object.handle();
    if (std::find(targets.begin(), targets.end(), h) == targets.end()) targets.push_back(h);
}

void ProjectileCombat::RemoveTarget(std::vector<ObjectHandle>& targets, const GameObject& object) {
    const ObjectHandle h = object.handle();
    targets.erase(std::remove(targets.begin(), targets.end(), h), targets.end());
}

void ProjectileCombat::DamageEach(std::vector<ObjectHandle>& targets, int damage, bool required) {
    // Copy: a receiver dying on the hit may switch itself off and leave the list mid-loop. The
    // copy's room is kept between hits (taken out while in use, as a hit may hit again).
    std::vector<ObjectHandle> hit;
    // A nested call finds the scratch empty and fills a buffer of its own, so it cannot overwrite
    // the list this loop is walking.
    hit.swap(g_hitScratch);
    hit.assign(targets.begin(), targets.end());
    for (const ObjectHandle& h : hit) {
        // Resolved only when its turn comes, since an earlier hit in this loop may have destroyed
        // it.
        if (GameObject* o = h.Get()) SendTakeDamage(*o, damage, required);
    }
    hit.clear();
    // The roomier buffer is kept, so the small one a nested call may have left behind does not
    // replace a grown one.
    if (hit.capacity() > g_hitScratch.capacity()) hit.swap(g_hitScratch);
    std::erase_if(targets, [](const ObjectHandle& h) { return h.Get() == nullptr; });
}

}  // namespace sv
