#pragma once
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PuppetAnimation.h"
#include "platform/Vec2.h"

namespace sv {

class EnemyGeneral;
class World;

// The small steps the ground kinds repeat: hearing their skeleton's events, the little blast of
// a death, the body collider, a part's trigger box, playing on the action track.
class KindSteps {
public:
    KindSteps() = delete;

    // Calls the kind's operation whenever its skeleton passes the named event. Bound once per
    // copy (from Awake); the copy's handle keeps a destroyed kind from being called.
    template <class Kind>
    static void OnEvent(Kind& kind, const std::string& event, void (Kind::*operation)()) {
        auto* skeleton = kind.gameObject().template GetComponentInChildren<PuppetAnimation>(true);
        if (!skeleton || event.empty()) return;
        ComponentHandle self = kind.handle();
        skeleton->AddEventListener(event, [self, operation](const std::string&, const PuppetEvent&) {
            if (auto* k = static_cast<Kind*>(self.Get())) (k->*operation)();
        });
    }

    // Whether the object is the owner or hangs below it.
    static bool IsPartOf(const GameObject& o, const GameObject& owner);
    // The small blast of a ground kind's death: an "Explosion1" 0.4 above, at 0.7 of its size.
    static void DeathBlast(World& world, Vec2 at);
    // Switches the kind's body collider (its `box`, or its own) on or off.
    static void SetBody(EnemyGeneral& kind, bool on);
    // Switches the collider of a part on or off; the part itself stays as it is.
    static void SetColliderOf(GameObject* part, bool on);
    // Plays on the action track from the start.
    static void Play(const GameObject& owner, std::string_view animation, bool loop);
    // The name of what plays on the action track; empty without a skeleton.
    static std::string Playing(const GameObject& owner);
    // Whether a line from the body out to its probe point (in the object's own axes, so it
    // looks ahead of the way it faces) meets a wall: a solid collider, or a marker tagged
    // "CanJump", "CanotJump" or "Rotate". Other markers on the way (way starts, pits) are passed.
    static bool ProbeWall(const GameObject& owner, Vec2 localProbe, LayerMask mask);
    // As above between two points of the object.
    static bool ProbeWallBetween(const GameObject& owner, Vec2 localFrom, Vec2 localTo, LayerMask mask);
    // Whether the line between two points of the object meets a marker with the tag.
    static bool ProbeTag(const GameObject& owner, Vec2 localFrom, Vec2 localTo, LayerMask mask, std::string_view tag);
    // What an enemy shot does on meeting something: the player's hit box gets its base damage
    // scaled by the mode. True when the shot is spent (the player or, with `ground`, the ground).
    static bool ShotMeets(World& world, GameObject& hit, int baseDamage, bool ground = true);
    // Hands a wave copy back to "EnemyPool"; a copy no pool made is destroyed.
    static void BackToEnemyPool(GameObject& enemy);

    static constexpr float kDeathBlastRise = 0.4f;
    static constexpr float kDeathBlastScale = 0.7f;
    static constexpr int kActionTrack = 1;
};

}  // namespace sv
