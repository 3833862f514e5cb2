#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace sv {

class Collider2D;
class Component;
class ComponentTypes;
class GameObject;
class Physics2DGrid;
class Rigidbody2D;
class World;
struct PhysicsBody;

// One bit per object layer (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (LayerMask{1} << layer) : 0; }

// Whether a query sees trigger colliders. Casts usually want only solid things.
enum class QueryTriggers { Ignore, Include };

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;           // surface normal at the point, facing the start of the cast
    float distance = 0.0f; // from the start of the cast, world units
    float fraction = 0.0f; // of the cast's length

    explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics of one world, on Box2D. One world unit is one metre.
//
// The simulation advances only inside the world's fixed step, so it stands still while the time
// scale is 0. Contacts found during a step are delivered after it, to the components of both
// objects: OnTriggerEnter2D / Stay / Exit when either collider is a trigger, OnCollisionEnter2D /
// Exit between two solid colliders (which needs a dynamic body, as solids only push dynamic
// bodies). A collider that is disabled, whose object is switched off or destroyed, sends its
// exits at once to every side that heard the enter. Nothing runs inside Box2D's callbacks.
//
// Triggers report every collider they overlap whatever its body type, so level markers meet the
// player's child colliders, which carry no body of their own.
//
// Projectiles: a trigger collider on a body that is not dynamic (a bullet on its kinematic body,
// a marker on its object) never takes part in Box2D's solving, so it is kept out of Box2D
// altogether. Each step its shapes are tested against a spatial grid of the colliders it can meet,
// and queries look at a grid of the projectiles beside Box2D's own; a kinematic body that carries
// nothing else is moved by the engine as Box2D would move it. Hundreds of bullets clumped round
// the player then cost neither Box2D's broad phase nor its islands. Everything a caller can see
// is the same on both paths (contacts and their order, layers, masks, queries, poses); the
// projectile path can be switched off to compare.
class Physics2D {
public:
    static constexpr int kLayerCount = 32;

    explicit Physics2D(World& world);
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D();

    // The physics created for this world, or null when the world has none.
    static Physics2D* For(const World& world);
    // Adds the physics component classes (colliders, rigid body, mover) to a type registry.
    static void RegisterComponentTypes(ComponentTypes& types);

    World& world() const { return world_; }

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // ---- layers: names and which pairs of layers meet
    void SetLayerName(int layer, std::string name);
    const std::string& LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
    // Unknown names are logged and left out.
    LayerMask GetMask(std::initializer_list<std::string_view> layerNames) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;
    // The layers that meet the given layer.
    LayerMask GetLayerCollisionMask(int layer) const;

    // ---- queries (they see the bodies as of the last step or the last sync of their object)
    // A cast that starts inside a polygon or circle does not hit it.
    RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider along the line once, nearest first. Returns the count; `hits` is reused.
    int LinecastAll(Vec2 start, Vec2 end, std::vector<RaycastHit2D>& hits, LayerMask mask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Ignore) const;
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& hits,
                   LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Overlap queries include triggers unless told otherwise; results come in creation order.
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Include) const;
    int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results, LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Include) const;
    int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include) const;
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Include) const;

    // One simulation step: bodies take their objects' moved transforms, Box2D steps, objects take
    // their bodies' poses, contacts are delivered. The world's fixed step calls it with 1/60 s.
    void Step(float seconds);
    std::uint64_t stepCount() const;
    int bodyCount() const;
    // On by default; off puts every collider into Box2D (the general path).
    void SetProjectilePath(bool enabled);
    bool projectilePath() const;
    // Ongoing contacts (trigger overlaps and solid touches) as of the last step.
    int contactCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class CharacterMover;
    struct Impl;

    // ---- used by the physics components
    PhysicsBody& AcquireBody(GameObject& object);
    void ReleaseBody(PhysicsBody& body);
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    void AttachRigidbody(Rigidbody2D& rigidbody);
    void DetachRigidbody(Rigidbody2D& rigidbody);
    // Room for the body of an object not yet switched on, asked for by each of its physics
    // components while it is preloaded (the first of them reserves for all): the body, its
    // collider list and the step's lists take it without allocating at its first activation.
    void ReserveBody(GameObject& object, const Component& asker);
    void OnShapesCreated(Collider2D& collider);
    void OnShapesDestroyed(Collider2D& collider);
    void SetBodySimulated(PhysicsBody& body, bool simulated);
    // Whether the collider's next shapes go on the projectile path.
    bool TakesProjectilePath(const Collider2D& collider) const;
    // After a change of body type or of the colliders on it: every collider on the path it now
    // belongs to, and the Box2D body switched on only when Box2D has to move it.
    void RefreshPaths(PhysicsBody& body);
    void UpdateBodyPath(PhysicsBody& body);
    void ProjectileMoved(const PhysicsBody& body);
    bool SeesProjectiles(QueryTriggers triggers) const;
    void UpdateMass(PhysicsBody& body);
    // Puts the body where its object is now (and rebuilds shapes after a change of scale).
    void SyncBody(PhysicsBody& body);
    // Ends every contact of the collider; with notify, sides that heard the enter hear the exit.
    void DropContacts(Collider2D& collider, bool notify);

    // ---- used by the character mover
    RaycastHit2D MoverCast(Vec2 origin, Vec2 direction, float distance, LayerMask solidMask, LayerMask oneWayMask,
                           const GameObject& self, std::span<const std::uint64_t> ignored) const;
    bool ColliderOverlapsBox(const Collider2D& collider, Vec2 center, Vec2 halfSize) const;
    // Triggers the box swept over between two positions without still touching at the end are
    // reported as an enter and an exit after the next step.
    void ReportSweptTriggers(Collider2D& box, Vec2 startCenter, Vec2 endCenter, Vec2 halfSize);

    void PreStep();
    void StepSelfSteppedBodies(float seconds);
    void PostStep();
    void FindContacts();
    void FindProjectileContacts();
    void BuildStopperGrid();
    // The grid of projectiles, brought up to date first.
    Physics2DGrid& Projectiles() const;
    void DeliverContacts();
    void DeliverSweptTriggers();
    void FlushExits();
    void RefilterAll();

    World& world_;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Physics2D*> alive_;
    std::array<std::string, kLayerCount> layerNames_;
    std::array<LayerMask, kLayerCount> layerCollisions_;
};

}  // namespace sv
