#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Physics2D.h"
#include "platform/Renderable.h"

namespace sv {

class Collider2D;

// A beam weapon: one or more straight beams from its object, each stopped by the first collider
// it meets on the laser's layers. Every fixed step while it is on, each beam casts again and its
// hit is reported to the hit listeners (so damage follows game time and stops in a pause);
// enter and exit listeners hear when the collider a beam stops on changes. It draws each beam as
// a glowing line (a translucent halo around a bright core) up to where it is stopped.
//
// Beams point along the object's direction (its x axis, mirrored with it), each turned by its own
// angle; with `aimAtTargetAngle` they point at `targetAngle` in the world instead, turning toward
// it at `turnSpeed`. With `ignoreOwner` the beams pass through the colliders of the object that
// carries the laser (`ownerLevels` up from the laser's object: 1 is its parent) and of everything
// under it, so a gun on a boss does not stop on the boss's own hit boxes.
class LineLaser : public Renderable {
public:
    struct Beam {
        float angle = 0.0f;  // degrees from the laser's direction
        Vec2 offset{};       // start, in the object's local units
        void Reflect(FieldVisitor& v) {
            v.Field("angle", angle);
            v.Field("offset", offset);
        }
    };

    // Where one beam ended at the last cast.
    struct BeamState {
        Vec2 start{};
        Vec2 direction{1.0f, 0.0f};
        float length = 0.0f;  // to the hit point, or the full length
        Vec2 point{};         // hit point, or the end of the beam
        Vec2 normal{};
        ComponentHandle collider;  // empty when the beam reached its full length
    };

    using HitListener = std::function<void(int beam, Collider2D& collider, Vec2 point)>;
    // The collider a beam stopped on until now; null when it was destroyed meanwhile.
    using ExitListener = std::function<void(int beam, Collider2D* previous)>;
    using ListenerId = std::uint64_t;

    std::string_view TypeName() const override { return "LineLaser"; }
    void Reflect(FieldVisitor& v) override;
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Draw(DrawContext& context) override;
    void WorldBounds(Vec2& min, Vec2& max) const override;

    // Settings.
    bool on = true;
    float maxLength = 20.0f;   // world units
    float width = 0.25f;       // of the halo, world units
    float coreWidth = 0.08f;   // of the bright middle, world units
    Color color{1.0f, 0.18f, 0.12f, 1.0f};
    Color coreColor{1.0f, 0.93f, 0.88f, 1.0f};
    // Which layers stop the beams; names in `layers`, when given, replace the mask.
    LayerMask layerMask = kAllLayers;
    std::vector<std::string> layers;
    // Hit boxes are usually triggers, so beams stop on them unless told otherwise.
    bool hitTriggers = true;
    bool ignoreOwner = true;
    int ownerLevels = 1;
    std::vector<Beam> beams;  // empty: one beam straight ahead
    bool aimAtTargetAngle = false;
    float targetAngle = 0.0f;  // world degrees, counter-clockwise from +x
    float turnSpeed = 0.0f;    // degrees per second toward the target angle; 0 turns at once
    // Sent (no argument) to the hit object every step a beam stops on it, for data-built scenes.
    std::string hitMessage;

    void TurnOn();
    void TurnOff();
    void SetOn(bool value);
    bool isOn() const { return on; }
    void SetTargetAngle(float worldDegrees);
    // The world angle the laser's direction points at now.
    float CurrentAngle() const;

    // Every step while a beam stops on a collider.
    ListenerId AddHitListener(HitListener listener);
    // When a beam starts to stop on a collider (also on a change from another one).
    ListenerId AddEnterListener(HitListener listener);
    // When a beam stops stopping on a collider: it moved away, the beam turned, the laser went off.
    ListenerId AddExitListener(ExitListener listener);
    void RemoveListener(ListenerId id);

    // Casts every beam now and reports; the fixed step calls it.
    void Cast();
    int beamCount() const { return static_cast<int>(states_.size()); }
    const BeamState& beam(int index) const { return states_[static_cast<std::size_t>(index)]; }
    // The collider the beam stopped on at the last cast, or null.
    Collider2D* HitCollider(int beamIndex) const;

private:
    struct Listener {
        ListenerId id = 0;
        HitListener hit;
        HitListener enter;
        ExitListener exit;
    };

    void ResolveLayers();
    void EnsureBeams();
    Vec2 BeamDirection(const Beam& beam) const;
    bool IsOwn(const Collider2D& collider) const;
    // Ends every current hit, telling the exit listeners.
    void ClearHits();
    void NotifyEnter(int beam, Collider2D& collider, Vec2 point);
    void NotifyHit(int beam, Collider2D& collider, Vec2 point);
    void NotifyExit(int beam, Collider2D* previous);
    ListenerId AddListener(Listener listener);
    void CompactListeners();

    std::vector<BeamState> states_;
    std::vector<RaycastHit2D> hits_;  // reused by every cast
    std::vector<Listener> listeners_;
    std::vector<Listener> incomingListeners_;  // added while a report runs; joined after it
    ListenerId nextListenerId_ = 1;
    int notifying_ = 0;
    bool listenersDirty_ = false;
    float aimAngle_ = 0.0f;
    bool aimInitialised_ = false;
    bool layersResolved_ = false;
    bool warnedNoPhysics_ = false;
    bool warnedMessage_ = false;
    // No beam is drawn until it has been cast since the laser came on: its length is only known
    // then, and a full-length flash through the floor would read as a hit.
    bool castSinceOn_ = false;
};

}  // namespace sv
