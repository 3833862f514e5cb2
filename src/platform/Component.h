#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FieldVisitor.h"
#include "platform/Handle.h"
#include "platform/Message.h"
#include "platform/Routine.h"

namespace sv {

class Renderable;

class Collider2D;
class GameObject;
class Transform;
class World;
struct GameTime;

// A piece of behaviour on a scene object. Lifecycle: Awake once when its object is first
// active, OnEnable / OnDisable as it or its object switches on and off, Start before its first
// update, FixedUpdate per physics step, Update and LateUpdate per frame, OnDestroy at the end of
// the frame it was destroyed in. Disabled components and inactive objects get no updates.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The class name templates use for this component.
    virtual std::string_view TypeName() const = 0;
    // The drawable side of a component, without a dynamic_cast: the renderer asks every
    // component of every object each frame.
    virtual Renderable* AsRenderable() { return nullptr; }
    // The settings templates and level files may set; defaults are the member initialisers.
    virtual void Reflect(FieldVisitor&) {}
    // The named operations this class answers (messages and delayed calls).
    virtual const MessageTable& Messages() const;

    // What a switched-off instance can get ready before its first activation without running
    // any game code: loading shared data, sizing buffers. Pools and levels call it while they
    // load, so the first spawn in play allocates nothing. Before Awake, at most once.
    virtual void Preload() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Trigger contacts, delivered after the physics step to the components of both objects.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Solid contacts between non-trigger colliders.
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const GameTime& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    ComponentHandle handle() const;
    std::uint64_t id() const { return id_; }

    // Delayed and repeated calls of this component's own named operations (no argument).
    // They run on game time, so they stand still while the time scale is 0.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Routines run until they finish, are stopped, or the object is deactivated or destroyed.
    void StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Sends to this component's own object.
    void SendMessage(std::string_view name, MessageArg arg = {}, bool required = true);

private:
    friend class GameObject;
    friend class World;

    // The per-frame phases. A class that has no use for one leaves it alone: the first call of
    // the empty one here marks it, and the world stops calling it. They are private so that an
    // override cannot call them and be taken for a class without that phase.
    virtual void FixedUpdate() { unusedPhases_ |= 1u << 0; }
    virtual void Update() { unusedPhases_ |= 1u << 1; }
    virtual void LateUpdate() { unusedPhases_ |= 1u << 2; }

    GameObject* owner_ = nullptr;
    std::uint64_t id_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool preloaded_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyPending_ = false;
    // Bits by phase (FixedUpdate, Update, LateUpdate): which of the world's phase lists hold
    // this component, and which phases its class leaves empty.
    std::uint8_t listedPhases_ = 0;
    std::uint8_t unusedPhases_ = 0;
};

}  // namespace sv
