/*
 * Ties game colliders and rigidbodies to a Box2D world and tells components what they touch. Each
 * step copies changed transforms into Box2D, steps it, writes moved bodies back, collects touching
 * pairs, merges them against the previous sorted list and delivers the differences as enter, stay
 * and exit. Triggers on bodies that are not dynamic can live outside Box2D's broad phase, in a
 * grid rebuilt when next asked for, so queries look in both places. Code that moves or rebuilds
 * shapes must mark that grid dirty and raise geometryVersion, because the grid and the mover's
 * cache hold raw pointers and old bounds.
 */
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/BoxCollider2D.h"
#include "platform/CharacterMover.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/ComponentTypes.h"
#include "platform/EdgeCollider2D.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/Physics2DGrid.h"
#include "platform/PhysicsOverlap.h"
#include "platform/PhysicsInternal.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace sv {

using physics::ColliderOf;
using physics::ToB2;
using physics::ToVec2;

namespace {

// A starting capacity, not a limit: lists reserved with it still grow when a step needs more than
// 256 entries.
constexpr std::size_t kContactsReady = 256;

// Box2D solver passes per step. More passes settle stacked bodies better but cost time on every
// step, and changing either number changes how solid contacts behave.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Longer casts lose float precision for nothing; no level is this wide.
constexpr float kMaxCastDistance = 100000.0f;
// How far round a mover's cast its cached broad-phase query reaches: a character's box and one
// frame of its move.
constexpr float kMoverCastReach = 2.0f;

// Built on first use, so it exists whenever the first Physics2D is made. It owns neither worlds
// nor physics: the constructor writes an entry and the destructor takes it out.
std::unordered_map<const World*, Physics2D*>& Registry() {
    static std::unordered_map<const World*, Physics2D*> registry;
    return registry;
}

// Has to pass before a layer number indexes layerNames_ or layerCollisions_ or is turned into a
// bit.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

// Orders the pair by collider id so that both ways round give the same key: ids 9 and 4 become lo
// 4 and hi 9 whichever comes first, and a is then collider 4. Sorting, removing duplicates and
// matching one step against the next all depend on this.
PhysicsContact MakeContact(Collider2D& x, Collider2D& y, bool trigger) {
    PhysicsContact c;
    Collider2D* first = &x;
    Collider2D* second = &y;
    if (second->id() < first->id()) std::swap(first, second);
    c.lo = first->id();
    c.hi = second->id();
    c.a = first;
    c.b = second;
    c.trigger = trigger;
    return c;
}

bool Involves(const PhysicsContact& c, std::uint64_t id) { return c.lo == id || c.hi == id; }

// Reads the object's layer at the moment of the query, so a layer change counts here at once,
// before SyncBody has refiltered the body.
bool Accepts(const Collider2D& c, LayerMask mask, QueryTriggers triggers) {
    if ((mask & LayerBit(c.gameObject().layer())) == 0) return false;
    return !c.isTrigger() || triggers == QueryTriggers::Include;
}

// Walks up the parent chain from the candidate, which counts as its own first step, so self
// matches too. The cost is the depth of the candidate in the hierarchy.
bool IsSelfOrDescendant(const GameObject& candidate, const GameObject& self) {
    for (const GameObject* o = &candidate; o; o = o->parent()) {
        if (o == &self) return true;
    }
    return false;
}

// Box2D's world ray cast, asking the collider filter before the exact shape test instead of after
// it: a filtered collider never reaches the report either way, only the cost differs. Every
// child of chain shapes is offered, as Box2D's own ray cast does.
template <class Wanted, class Report>
class FilteredRay {
public:
    FilteredRay(const b2BroadPhase& broadPhase, Wanted& wanted, Report& report)
        : broadPhase_(broadPhase), wanted_(wanted), report_(report) {}

    // The return value steers Box2D's tree walk: a negative value skips this proxy, 0 ends the
    // cast, and a positive value becomes the new clip for the rest of the ray.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        Collider2D* c = ColliderOf(fixture);
        if (!c || !wanted_(*c)) return -1.0f;
        b2RayCastOutput output;
        // A miss hands back the clip as it stands, which leaves the ray as long as it was.
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = output.fraction;
        // The fraction is measured along the whole of p1 to p2, even after clipping: from x = 0 to
        // x = 10, a fraction of 0.25 is x = 2.5.
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return report_(*c, point, output.normal, fraction);
    }

private:
    // These refer to CastRay's arguments and locals, so the object must not outlive that one call.
    const b2BroadPhase& broadPhase_;
    Wanted& wanted_;
    Report& report_;
};

// report(collider, point, normal, fraction) returns what Box2D's callbacks return: -1 to ignore
// the hit, the fraction to clip the ray there, 1 to go on unclipped.
template <class Wanted, class Report>
void CastRay(const b2World& world, const b2Vec2& p1, const b2Vec2& p2, Wanted wanted, Report report) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    FilteredRay<Wanted, Report> ray(broadPhase, wanted, report);
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&ray, input);
}

// Collects the hits of a line cast: the nearest (ties to the older collider) or every one.
class RayCollector {
public:
    // The length must be that of the segment later cast, since it turns hit fractions into
    // distances. A null list asks for the nearest hit; a list asks for every hit.
    RayCollector(LayerMask mask, QueryTriggers triggers, float length, std::vector<RaycastHit2D>* all)
        : mask_(mask), triggers_(triggers), length_(length), all_(all) {}

    bool Wanted(const Collider2D& c) const { return Accepts(c, mask_, triggers_); }

    // When collecting everything, the returned 1 keeps the ray unclipped, so colliders behind the
    // first are still offered. Otherwise the returned fraction clips the ray at this hit and
    // spares tests further out. With hits at 0.5 from ids 7 and 3, id 3 is kept whichever comes
    // first.
    float Report(Collider2D& c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        RaycastHit2D hit{&c, ToVec2(point), ToVec2(normal), fraction * length_, fraction};
        if (all_) {
            all_->push_back(hit);
            return 1.0f;
        }
        if (!best || fraction < best.fraction || (fraction == best.fraction && c.id() < best.collider->id())) {
            best = hit;
        }
        return fraction;
    }

    // Adds to what the collector already holds, so CastProjectiles can feed the same collector
    // afterwards and the nearer of the two sources wins.
    void Cast(const b2World& world, const b2Vec2& p1, const b2Vec2& p2) {
        CastRay(world, p1, p2, [this](const Collider2D& c) { return Wanted(c); },
                [this](Collider2D& c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                    return Report(c, point, normal, fraction);
                });
    }

    // Stays empty when nothing was hit, and also when a list was given, because Report returns
    // before touching it.
    RaycastHit2D best;

private:
    LayerMask mask_;
    QueryTriggers triggers_;
    float length_;
    // Borrowed from the caller and appended to; whoever passes it clears it first.
    std::vector<RaycastHit2D>* all_;
};

// Broad-phase query that tests each wanted candidate shape child against a query shape.
template <class Wanted, class Accept>
class ShapeQuery {
public:
    ShapeQuery(const b2BroadPhase& broadPhase, const b2Shape& shape, const b2Transform& transform, Wanted& wanted,
               Accept& accept)
        : broadPhase_(broadPhase), shape_(shape), transform_(transform), wanted_(wanted), accept_(accept) {}

    // Returning true goes on to the next candidate and false ends the query. A collider made of
    // several fixtures or chain edges is accepted once for each one that overlaps, so the accept
    // function has to cope with repeats.
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        Collider2D* c = ColliderOf(fixture);
        if (!c || !wanted_(*c)) return true;
        // Broad-phase boxes are fattened and axis-aligned, so a candidate may still be clear of
        // the query shape; the exact test decides. The 0 is the query shape's only child, which
        // holds for the circles and polygons used here.
        if (!physics::TestOverlap(&shape_, 0, fixture->GetShape(), proxy->childIndex, transform_,
                           fixture->GetBody()->GetTransform())) {
            return true;
        }
        return accept_(*c);
    }

private:
    const b2BroadPhase& broadPhase_;
    const b2Shape& shape_;
    const b2Transform& transform_;
    Wanted& wanted_;
    Accept& accept_;
};

// wanted(collider) is asked before the exact test, accept(collider) after it; accept returns
// false to stop.
template <class Wanted, class Accept>
void QueryShape(const b2World& world, const b2Shape& shape, const b2Transform& transform, Wanted wanted,
                Accept accept) {
    b2AABB aabb;
    // Child 0 is the whole of a circle or polygon. A chain passed in here would be bounded and
    // tested by its first edge alone.
    shape.ComputeAABB(&aabb, transform, 0);
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    ShapeQuery<Wanted, Accept> query(broadPhase, shape, transform, wanted, accept);
    broadPhase.Query(&query, aabb);
}

// The projectiles a query shape overlaps, tested exactly as Box2D's broad-phase candidates are.
template <class Wanted, class Accept>
void QueryProjectiles(Physics2DGrid& grid, const b2Shape& shape, const b2Transform& transform, Wanted wanted,
                      Accept accept) {
    b2AABB aabb;
    shape.ComputeAABB(&aabb, transform, 0);
    grid.Query(aabb, [&](const Physics2DGrid::Entry& e) {
        if (!wanted(*e.collider)) return true;
        // The exact test uses the body's transform of this moment, while the entry's box dates
        // from the grid's last build. That is why moving a projectile has to mark the grid dirty
        // before the next query.
        if (!physics::TestOverlap(&shape, 0, e.shape, e.child, transform, e.body->GetTransform())) return true;
        return accept(*e.collider);
    });
}

// Offers the projectiles a segment crosses to a ray collector, as Box2D's world ray cast offers
// fixtures: every hit, at the fraction and point Box2D would report.
void CastProjectiles(Physics2DGrid& grid, const b2Vec2& p1, const b2Vec2& p2, RayCollector& collector) {
    b2AABB box;
    box.lowerBound = b2Min(p1, p2);
    box.upperBound = b2Max(p1, p2);
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    grid.Query(box, [&](const Physics2DGrid::Entry& e) {
        // The layer and trigger filter costs less than a ray test, so it goes first.
        if (!collector.Wanted(*e.collider)) return true;
        b2RayCastOutput output;
        if (!e.shape->RayCast(&output, input, e.body->GetTransform(), e.child)) return true;
        const float fraction = output.fraction;
        const b2Vec2 point = (1.0f - fraction) * p1 + fraction * p2;
        // The clip Report returns is dropped and maxFraction stays 1, so each hit is compared on
        // its own and the order in which the grid offers entries does not matter.
        collector.Report(*e.collider, point, output.normal, fraction);
        return true;
    });
}

// Sorting by id brings repeats of one collider together, which std::unique needs, and makes the
// result independent of the broad phase's internal order. Ids 5, 2, 5 come out as 2, 5 with a
// return value of 2.
int SortUnique(std::vector<Collider2D*>& results) {
    std::sort(results.begin(), results.end(), [](Collider2D* x, Collider2D* y) { return x->id() < y->id(); });
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return static_cast<int>(results.size());
}

// Takes half extents, as SetAsBox does, and raises each to at least kMinimumExtent so that a flat
// box still makes a polygon with area. A caller that wants thin boxes refused has to check before
// calling.
b2PolygonShape MakeBox(Vec2 center, Vec2 half, float angleRadians = 0.0f) {
    b2PolygonShape box;
    box.SetAsBox(std::max(half.x, physics::kMinimumExtent), std::max(half.y, physics::kMinimumExtent), ToB2(center),
                 angleRadians);
    return box;
}

}  // namespace

namespace physics {

// Says whether the points can be handed to b2PolygonShape by checking their number, the spacing of
// every pair and the area they enclose. The points must run round the outline in order, or the
// area sum means nothing.
bool IsSafeConvexPolygon(const b2Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Box2D welds points closer than half a linear slop and then needs three left that span an area.
    const float weld = 4.0f * b2_linearSlop * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Both sides are squared distances. The limit works out at two linear slops, wider
            // than the distance at which Box2D itself welds points, so no vertex that passes is
            // lost later.
            if (b2DistanceSquared(points[i], points[j]) < weld) return false;
        }
    }
    float area = 0.0f;
    // Sums the cross products of neighbouring points, which gives twice the signed area: a unit
    // square gives 2 or -2 by winding, and half the absolute value is 1. Clockwise and
    // anticlockwise outlines therefore both pass.
    for (int i = 0; i < count; ++i) area += b2Cross(points[i], points[(i + 1) % count]);
    return std::abs(area) * 0.5f > 1e-4f;
}

}  // namespace physics

// ---------------------------------------------------------------- Impl

Physics2D::Impl::Impl(Physics2D& physicsOwner, b2Vec2 gravity) : owner(physicsOwner), world(gravity) {
    // The world keeps this raw pointer and asks ShouldCollide in place of its default filter. The
    // world is a member of the same object, so the two go away together.
    world.SetContactFilter(this);
    // Room for a busy fight from the start, so the first big one in play does not grow these.
    pendingExits.reserve(kContactsReady);
    swept.reserve(kContactsReady);
    sweptDelivering.reserve(kContactsReady);
    moverCache.candidates.reserve(kContactsReady);
    contacts.reserve(kContactsReady);
    found.reserve(kContactsReady);
    merged.reserve(kContactsReady);
    events.reserve(kContactsReady);
}

// Box2D asks when a pair of fixtures first comes near and again after Refilter, not on every step.
// A change of layer or of the layer matrix has no effect on existing pairs until the fixtures are
// refiltered.
bool Physics2D::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Triggers never reach Box2D's solver: their overlaps are found after the step.
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b || a->isTrigger() || b->isTrigger()) return false;
    return owner.LayersCollide(a->gameObject().layer(), b->gameObject().layer());
}

// ---------------------------------------------------------------- setup

Physics2D::Physics2D(World& world)
    : world_(world), impl_(std::make_unique<Impl>(*this, b2Vec2(0.0f, -9.81f))),
      alive_(std::make_shared<Physics2D*>(this)) {
    // Layer 0 is the one layer named from the start, and every layer begins by colliding with
    // every layer, itself included.
    layerNames_[0] = "Default";
    layerCollisions_.fill(kAllLayers);
    auto& registry = Registry();
    if (registry.contains(&world)) Log::Error("a second Physics2D was made for one world; the newer one is used");
    registry[&world] = this;
    std::shared_ptr<Physics2D*> alive = alive_;
    // The hook may be run after this object has gone, so it holds a shared cell containing the
    // pointer and not the pointer itself. The destructor nulls the cell, and a later step then
    // does nothing.
    world.AddFixedStepHook([alive] {
        if (Physics2D* physics = *alive) physics->Step(static_cast<float>(GameTime::kStep));
    });
}

Physics2D::~Physics2D() {
    *alive_ = nullptr;
    auto& registry = Registry();
    auto it = registry.find(&world_);
    // Erases the entry only if it is still this object's. When a second Physics2D has taken over
    // the world's slot, the end of the older one must leave the newer one findable.
    if (it != registry.end() && it->second == this) registry.erase(it);
    // Components that outlive the physics must not reach back into it.
    for (PhysicsBody* body : impl_->bodies) {
        if (body->rigidbody) body->rigidbody->ForgetPhysics();
        for (Collider2D* c : body->colliders) c->ForgetPhysics();
    }
}

// Returns null for a world that has no physics, or whose physics has been destroyed.
Physics2D* Physics2D::For(const World& world) {
    auto& registry = Registry();
    auto it = registry.find(&world);
    return it == registry.end() ? nullptr : it->second;
}

void Physics2D::RegisterComponentTypes(ComponentTypes& types) {
    types.Register<Rigidbody2D>();
    types.Register<BoxCollider2D>();
    types.Register<CircleCollider2D>();
    types.Register<PolygonCollider2D>();
    types.Register<EdgeCollider2D>();
    types.Register<CharacterMover>();
}

Vec2 Physics2D::gravity() const { return ToVec2(impl_->world.GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
    // Box2D passes over sleeping bodies, so one at rest would ignore the new gravity until
    // something woke it.
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    // This timer is kept here for bodies that StepSelfSteppedBodies moves; Box2D has a timer of
    // its own for the others.
    for (PhysicsBody* body : impl_->bodies) body->sleepTime = 0.0f;
}

std::uint64_t Physics2D::stepCount() const { return impl_->steps; }
int Physics2D::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int Physics2D::contactCount() const { return static_cast<int>(impl_->contacts.size()); }

// Moves existing triggers between Box2D's fixtures and the projectile grid. An unchanged setting
// returns early, because the switch rebuilds the shapes of each collider that ends up on the other
// path.
void Physics2D::SetProjectilePath(bool enabled) {
    if (impl_->projectilePath == enabled) return;
    impl_->projectilePath = enabled;
    // Rebuilding shapes never adds or removes bodies; walking by index stays right if it ever did.
    for (std::size_t i = 0; i < impl_->bodies.size(); ++i) RefreshPaths(*impl_->bodies[i]);
}

bool Physics2D::projectilePath() const { return impl_->projectilePath; }

// ---------------------------------------------------------------- layers

void Physics2D::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Error("layer " + std::to_string(layer) + " out of range, not named " + name);
        return;
    }
    layerNames_[layer] = std::move(name);
}

// Returns a reference, so an invalid layer needs a string that outlives the call; the static one
// serves for that.
const std::string& Physics2D::LayerToName(int layer) const {
    static const std::string none;
    return ValidLayer(layer) ? layerNames_[layer] : none;
}

// When two layers share a name, the lower number wins. An empty name is refused up front, because
// it would otherwise match the first layer that was never named.
int Physics2D::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames_[i] == name) return i;
    }
    return -1;
}

// Unknown names are warned about and left out, so a list with no known name gives mask 0, which
// matches no collider in the queries.
LayerMask Physics2D::GetMask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("no layer named \"" + std::string(name) + "\"");
            continue;
        }
        mask |= LayerBit(layer);
    }
    return mask;
}

// Writes both rows to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 in row 3 and bit 3
// in row 5. LayersCollide reads only the first layer's row, so a one-sided write would make the
// answer depend on argument order.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("layer collision " + std::to_string(layerA) + "/" + std::to_string(layerB) + " out of range");
        return;
    }
    if (ignore) {
        layerCollisions_[layerA] &= ~LayerBit(layerB);
        layerCollisions_[layerB] &= ~LayerBit(layerA);
    } else {
        layerCollisions_[layerA] |= LayerBit(layerB);
        layerCollisions_[layerB] |= LayerBit(layerA);
    }
    // Solid pairs already known to Box2D were judged by the old matrix and need asking again.
    // Trigger pairs need nothing here, because FindContacts reads the matrix on every step.
    RefilterAll();
}

// A layer out of range counts as ignored, since LayersCollide answers false for it.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool Physics2D::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (layerCollisions_[layerA] & LayerBit(layerB)) != 0;
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) const { return ValidLayer(layer) ? layerCollisions_[layer] : 0; }

// Refilter marks a fixture's existing contacts for a new ShouldCollide call and touches its
// proxies, so pairs that were refused before can form on the next step.
void Physics2D::RefilterAll() {
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

// ---------------------------------------------------------------- queries

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, LayerMask mask, QueryTriggers triggers) const {
    float length = Vec2::Distance(start, end);
    // A segment this short has no usable direction, and Box2D's tree asserts on a ray of zero
    // length.
    if (length <= 1e-6f) return {};
    RayCollector collector(mask, triggers, length, nullptr);
    collector.Cast(impl_->world, ToB2(start), ToB2(end));
    // Projectiles have no fixtures, so the world cast cannot meet them; they are offered to the
    // same collector and compete for the nearest hit on equal terms.
    if (SeesProjectiles(triggers)) CastProjectiles(Projectiles(), ToB2(start), ToB2(end), collector);
    return collector.best;
}

int Physics2D::LinecastAll(Vec2 start, Vec2 end, std::vector<RaycastHit2D>& hits, LayerMask mask,
                           QueryTriggers triggers) const {
    // Cleared before the early return, so a cast that finds nothing does not leave the caller with
    // the hits of an earlier one.
    hits.clear();
    float length = Vec2::Distance(start, end);
    if (length <= 1e-6f) return 0;
    RayCollector collector(mask, triggers, length, &hits);
    collector.Cast(impl_->world, ToB2(start), ToB2(end));
    if (SeesProjectiles(triggers)) CastProjectiles(Projectiles(), ToB2(start), ToB2(end), collector);
    // The order matters beyond presentation: the pass below keeps the first hit of each collider,
    // which is the nearest only because the list is already sorted. Equal fractions are ordered by
    // id.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return x.collider->id() < y.collider->id();
    });
    // A collider cut into several shapes is reported once, where the line first meets it.
    std::size_t kept = 0;
    // Compacts in place, with the kept hits at the front. Hits A at 0.2, B at 0.4 and A at 0.6
    // become A at 0.2 and B at 0.4, and the return value is 2. The search is quadratic in the
    // number of kept hits.
    for (std::size_t i = 0; i < hits.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < kept && !seen; ++j) seen = hits[j].collider == hits[i].collider;
        if (!seen) hits[kept++] = hits[i];
    }
    hits.resize(kept);
    return static_cast<int>(kept);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                QueryTriggers triggers) const {
    Vec2 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir == Vec2{} || !(distance > 0.0f)) return {};
    // An infinite distance is cut to kMaxCastDistance here. The hit's fraction refers to the cut
    // length: a wall 50 units away on an infinite cast reports distance 50 and fraction 0.0005.
    return Linecast(origin, origin + dir * std::min(distance, kMaxCastDistance), mask, triggers);
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& hits,
                          LayerMask mask, QueryTriggers triggers) const {
    // The early return below does not reach LinecastAll, which would otherwise do the clearing.
    hits.clear();
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance > 0.0f)) return 0;
    return LinecastAll(origin, origin + dir * std::min(distance, kMaxCastDistance), hits, mask, triggers);
}

// Of all the colliders the circle overlaps, returns the one with the lowest id, not the closest
// one. The whole query runs even after a match, since a lower id may still come.
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask, QueryTriggers triggers) const {
    if (!(radius > 0.0f)) return nullptr;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    // The centre is already in the circle's own m_p, so the transform has to add nothing.
    identity.SetIdentity();
    Collider2D* first = nullptr;
    auto wanted = [&](const Collider2D& c) { return Accepts(c, mask, triggers); };
    auto accept = [&](Collider2D& c) {
        if (!first || c.id() < first->id()) first = &c;
        return true;
    };
    QueryShape(impl_->world, circle, identity, wanted, accept);
    if (SeesProjectiles(triggers)) QueryProjectiles(Projectiles(), circle, identity, wanted, accept);
    return first;
}

// Gives each overlapped collider once, in id order. The list is cleared even when the radius is
// zero, negative or NaN, and the result is then 0.
int Physics2D::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results, LayerMask mask,
                                QueryTriggers triggers) const {
    results.clear();
    if (!(radius > 0.0f)) return 0;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    auto wanted = [&](const Collider2D& c) { return Accepts(c, mask, triggers); };
    auto accept = [&](Collider2D& c) {
        results.push_back(&c);
        return true;
    };
    QueryShape(impl_->world, circle, identity, wanted, accept);
    if (SeesProjectiles(triggers)) QueryProjectiles(Projectiles(), circle, identity, wanted, accept);
    return SortUnique(results);
}

int Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                             LayerMask mask, QueryTriggers triggers) const {
    results.clear();
    // A negative size counts by its magnitude, so (-2, 4) gives half extents of 1 and 2.
    Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    // Refused here because MakeBox would widen a flat box to the minimum extent and report things
    // the caller's box does not cover.
    if (half.x < physics::kMinimumExtent || half.y < physics::kMinimumExtent) return 0;
    // Built round the origin, with the centre and angle left to the transform, so that the box
    // turns about its own centre.
    b2PolygonShape box = MakeBox({}, half);
    b2Transform transform(ToB2(center), b2Rot(angleDegrees * physics::kDegreesToRadians));
    auto wanted = [&](const Collider2D& c) { return Accepts(c, mask, triggers); };
    auto accept = [&](Collider2D& c) {
        results.push_back(&c);
        return true;
    };
    QueryShape(impl_->world, box, transform, wanted, accept);
    if (SeesProjectiles(triggers)) QueryProjectiles(Projectiles(), box, transform, wanted, accept);
    return SortUnique(results);
}

// Works in two stages: a tiny circle picks candidates from the broad phase, then the collider
// itself is asked about the exact point. The circle alone would also accept colliders whose edge
// merely comes near the point.
Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers) const {
    b2CircleShape dot;
    dot.m_p = ToB2(point);
    dot.m_radius = physics::kMinimumExtent;
    b2Transform identity;
    identity.SetIdentity();
    Collider2D* first = nullptr;
    auto wanted = [&](const Collider2D& c) { return Accepts(c, mask, triggers); };
    auto accept = [&](Collider2D& c) {
        if (c.OverlapPoint(point) && (!first || c.id() < first->id())) first = &c;
        return true;
    };
    QueryShape(impl_->world, dot, identity, wanted, accept);
    if (SeesProjectiles(triggers)) QueryProjectiles(Projectiles(), dot, identity, wanted, accept);
    return first;
}

// ---------------------------------------------------------------- bodies

void Physics2D::ReserveBody(GameObject& object, const Component& asker) {
    // An object that already has its body needs no reservation, as AcquireBody will return that
    // one.
    if (impl_->bodyByObject.contains(object.id())) return;
    const Component* first = nullptr;
    std::size_t colliders = 0;
    for (const auto& c : object.components()) {
        const bool collider = dynamic_cast<const Collider2D*>(c.get()) != nullptr;
        if (!collider && !dynamic_cast<const Rigidbody2D*>(c.get())) continue;
        if (!first) first = c.get();
        colliders += collider ? 1 : 0;
    }
    // Each physics component of an object may ask, but only the first in component order does the
    // work. An object with a rigidbody and two colliders thus reserves one body with room for two
    // colliders, not three bodies.
    if (first != &asker) return;
    decltype(impl_->bodyByObject) maker;
    // A map node can be had only by extracting it from a map, so a throwaway map makes one. The
    // key 0 is a filler that AcquireBody replaces with the object's id.
    auto node = maker.extract(maker.emplace(0, std::make_unique<PhysicsBody>()).first);
    node.mapped()->colliders.reserve(colliders);
    impl_->spareBodies.push_back(std::move(node));
    // Room is made for every spare at once, as if each had as many colliders as this object, so
    // that turning the spares into live bodies does not grow these lists one at a time.
    const std::size_t spare = impl_->spareBodies.size();
    impl_->bodyByObject.reserve(impl_->bodyByObject.size() + spare);
    impl_->bodies.reserve(impl_->bodies.size() + spare);
    impl_->triggers.reserve(impl_->triggers.size() + colliders * spare);
    impl_->projectiles.reserve(impl_->projectiles.size() + colliders * spare);
    impl_->reservedColliders += colliders;
    // The grids cannot be sized yet; these flags make each one reserve its room the next time it
    // is built.
    impl_->stopperRoomDue = true;
    impl_->projectileRoomDue = true;
}

// Returns the object's one body, making it on first use, so that all its colliders and its
// rigidbody share it. A new body is static and is placed where the object stands.
PhysicsBody& Physics2D::AcquireBody(GameObject& object) {
    auto found = impl_->bodyByObject.find(object.id());
    if (found != impl_->bodyByObject.end()) return *found->second;
    PhysicsBody* made = nullptr;
    if (!impl_->spareBodies.empty()) {
        auto node = std::move(impl_->spareBodies.back());
        impl_->spareBodies.pop_back();
        // A node handle allows its key to be changed, which lets the old map node and the
        // PhysicsBody in it be reused without allocating.
        node.key() = object.id();
        // A fresh body, keeping only the room its collider list had.
        std::vector<Collider2D*> colliders = std::move(node.mapped()->colliders);
        colliders.clear();
        *node.mapped() = PhysicsBody{};
        node.mapped()->colliders = std::move(colliders);
        made = impl_->bodyByObject.insert(std::move(node)).position->second.get();
    } else {
        made = impl_->bodyByObject.emplace(object.id(), std::make_unique<PhysicsBody>()).first->second.get();
    }
    PhysicsBody& body = *made;
    body.object = &object;
    body.objectId = object.id();
    const Transform& t = object.transform();
    // Starting the synced values from the transform means the first SyncBody sees no change and
    // does not move the body or rebuild its shapes for nothing.
    body.syncedPosition = t.position();
    body.syncedRotation = t.rotation();
    body.syncedScale = t.lossyScale();
    body.filteredLayer = object.layer();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(body.syncedPosition);
    def.angle = body.syncedRotation * physics::kDegreesToRadians;
    // The way back from a b2Body to its PhysicsBody. The PhysicsBody sits behind a unique_ptr, so
    // its address holds when the map rehashes or the node is moved.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body = impl_->world.CreateBody(&def);
    // Read back from Box2D because PostStep compares these with exact equality to tell whether the
    // body has moved.
    body.bodyPosition = body.body->GetPosition();
    body.bodyAngle = body.body->GetAngle();
    impl_->bodies.push_back(&body);
    // Every live body can go back to the spares without growing them.
    const std::size_t canReturn = impl_->bodies.size() + impl_->spareBodies.size();
    // Grows to double what is needed so that it happens rarely: 10 live bodies and 2 spares need
    // 12 places, and a smaller capacity is raised to 24. The push in ReleaseBody then finds its
    // room ready.
    if (impl_->spareBodies.capacity() < canReturn) impl_->spareBodies.reserve(2 * canReturn);
    return body;
}

void Physics2D::ReleaseBody(PhysicsBody& body) {
    // The body is shared, so it stays until the rigidbody and the last collider have both gone.
    // Each detach calls this, and only the last one gets further.
    if (body.rigidbody || !body.colliders.empty()) return;
    // Box2D destroys the body's remaining fixtures with it and does not allow this during its own
    // step.
    impl_->world.DestroyBody(body.body);
    std::erase(impl_->bodies, &body);
    // Kept for the next object that needs a body, as pooled and level objects come and go.
    impl_->spareBodies.push_back(impl_->bodyByObject.extract(body.objectId));
}

// Links the collider to its object's body but makes no shapes; OnShapesCreated relies on the body_
// set here.
void Physics2D::AttachCollider(Collider2D& collider) {
    PhysicsBody& body = AcquireBody(collider.gameObject());
    collider.physics_ = this;
    collider.body_ = &body;
    body.colliders.push_back(&collider);
}

// The order matters: shapes and contacts are removed while body_ is still set, because the
// bookkeeping for them reads it, and ReleaseBody comes last because it may destroy the b2Body. No
// exits are told for contacts dropped this way. A collider without a body is left alone.
void Physics2D::DetachCollider(Collider2D& collider) {
    PhysicsBody* body = collider.body_;
    if (!body) return;
    collider.DestroyShapes();
    DropContacts(collider, false);
    std::erase(body->colliders, &collider);
    collider.body_ = nullptr;
    collider.physics_ = nullptr;
    ReleaseBody(*body);
}

void Physics2D::AttachRigidbody(Rigidbody2D& rigidbody) {
    PhysicsBody& body = AcquireBody(rigidbody.gameObject());
    // The first rigidbody keeps the body. Attaching that same one again passes through and sets
    // the same links.
    if (body.rigidbody && body.rigidbody != &rigidbody) {
        Log::Error("second Rigidbody2D on " + rigidbody.gameObject().name() + " ignored");
        ReleaseBody(body);
        return;
    }
    rigidbody.physics_ = this;
    rigidbody.body_ = &body;
    body.rigidbody = &rigidbody;
}

// Clears the links on both sides first, so that the path update and ReleaseBody below already see
// a body without a rigidbody. Pending move targets go too, as they belonged to it.
void Physics2D::DetachRigidbody(Rigidbody2D& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    if (!body) return;
    body->rigidbody = nullptr;
    body->hasMoveTarget = false;
    body->hasRotationTarget = false;
    rigidbody.body_ = nullptr;
    rigidbody.physics_ = nullptr;
    // The colliders left behind become static again, where their object stands.
    body->body->SetType(b2_staticBody);
    body->simulated = true;
    body->sleepTime = 0.0f;
    if (body->projectileColliders > 0) impl_->projectileGridDirty = true;
    // A body that was dynamic kept its triggers as fixtures; now that it is static they may belong
    // in the projectile grid, which means rebuilding them.
    RefreshPaths(*body);
    ReleaseBody(*body);
}

// Files the collider under the one list FindContacts will read it from: projectiles go to the
// grid's list, other triggers to the trigger list, and solid colliders to neither, since Box2D
// reports their touches.
void Physics2D::OnShapesCreated(Collider2D& collider) {
    PhysicsBody& body = *collider.body_;
    if (collider.projectile_) {
        impl_->projectiles.push_back(&collider);
        ++body.projectileColliders;
        impl_->projectileGridDirty = true;
    } else if (collider.isTrigger()) {
        impl_->triggers.push_back(&collider);
    }
    UpdateMass(body);
    UpdateBodyPath(body);
    // MoverCast keeps fixture proxies between calls, so any change to the set of shapes has to
    // make that cache stale.
    ++impl_->geometryVersion;
}

void Physics2D::OnShapesDestroyed(Collider2D& collider) {
    // Whatever the trigger flag says now: it may just have changed, which is why this runs.
    std::erase(impl_->triggers, &collider);
    // Relies on projectile_ still holding the value it had when the shapes were made; changing it
    // earlier would leave a stale list entry and a wrong count on the body.
    if (collider.projectile_) {
        std::erase(impl_->projectiles, &collider);
        if (collider.body_) --collider.body_->projectileColliders;
        impl_->projectileGridDirty = true;
    }
    if (collider.body_) {
        UpdateMass(*collider.body_);
        UpdateBodyPath(*collider.body_);
    }
    ++impl_->geometryVersion;
}

// Switching off drops the contacts of every collider on the body and tells their exits at once,
// without waiting for the next step.
void Physics2D::SetBodySimulated(PhysicsBody& body, bool simulated) {
    if (body.simulated == simulated) return;
    body.simulated = simulated;
    if (body.projectileColliders > 0) impl_->projectileGridDirty = true;
    UpdateBodyPath(body);
    if (simulated) {
        // PreStep skips bodies that are switched off, so whatever moved, scaled or changed layer
        // meanwhile is caught up here.
        SyncBody(body);
        return;
    }
    for (Collider2D* c : body.colliders) DropContacts(*c, true);
}

// True for triggers on static or kinematic bodies while the path is switched on. A trigger on a
// dynamic body keeps its Box2D fixtures.
bool Physics2D::TakesProjectilePath(const Collider2D& collider) const {
    return impl_->projectilePath && collider.isTrigger() && collider.body_ &&
           collider.body_->body->GetType() != b2_dynamicBody;
}

void Physics2D::RefreshPaths(PhysicsBody& body) {
    // Rebuilding shapes tells no one and adds no collider, so the list holds still.
    for (std::size_t i = 0; i < body.colliders.size(); ++i) {
        Collider2D* c = body.colliders[i];
        // Rebuilds only colliders whose shapes are on the wrong path, so calling this when nothing
        // has changed costs little.
        if (c->hasShapes() && c->projectile_ != TakesProjectilePath(*c)) c->CreateShapes();
    }
    UpdateBodyPath(body);
    // A change of body type may move Box2D's boxes of its fixtures.
    ++impl_->geometryVersion;
}

void Physics2D::UpdateBodyPath(PhysicsBody& body) {
    b2Body* b = body.body;
    // A kinematic body whose colliders are all projectiles has no fixtures, so Box2D would do
    // nothing for it but add velocity. Such a body is stepped by StepSelfSteppedBodies instead.
    // Giving it one solid collider makes the fixture list non-empty and hands it back to Box2D.
    const bool selfStepped = impl_->projectilePath && body.rigidbody && b->GetType() == b2_kinematicBody &&
                             b->GetFixtureList() == nullptr;
    if (selfStepped != body.selfStepped) {
        body.selfStepped = selfStepped;
        body.sleepTime = 0.0f;
    }
    // A self-stepped body is disabled in Box2D so that the world step does not move it a second
    // time.
    const bool enabled = body.simulated && !body.selfStepped;
    // SetEnabled adds or removes the body's proxies in the broad phase, so it runs only on a real
    // change, and the mover's cache has to be refreshed after it.
    if (b->IsEnabled() != enabled) {
        b->SetEnabled(enabled);
        ++impl_->geometryVersion;
    }
}

void Physics2D::ProjectileMoved(const PhysicsBody& body) {
    if (body.projectileColliders > 0) impl_->projectileGridDirty = true;
}

// Every projectile is a trigger, so a query that leaves triggers out can skip the grid and its
// possible rebuild.
bool Physics2D::SeesProjectiles(QueryTriggers triggers) const {
    return triggers == QueryTriggers::Include && !impl_->projectiles.empty();
}

// Rebuilds the grid when something has marked it dirty, so many moves between two queries cost one
// rebuild. The entries point at shapes and bodies without owning them; destroying either has to go
// with setting the flag.
Physics2DGrid& Physics2D::Projectiles() const {
    Impl& impl = *impl_;
    if (!impl.projectileGridDirty) return impl.projectileGrid;
    impl.projectileGrid.Clear();
    for (Collider2D* p : impl.projectiles) {
        if (!p->isLive()) continue;
        const b2Body* b = p->body_->body;
        const b2Transform& xf = b->GetTransform();
        // Projectiles have no fixtures to read, so the shapes come from the collider itself, with
        // one entry for each child.
        for (const physics::LocalShape& local : p->local_->shapes) {
            const b2Shape& shape = local.shape();
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                Physics2DGrid::Entry e;
                shape.ComputeAABB(&e.box, xf, child);
                e.collider = p;
                e.layer = p->gameObject().layer();
                e.shape = &shape;
                e.child = child;
                e.body = b;
                impl.projectileGrid.Add(e);
            }
        }
    }
    if (impl.projectileRoomDue) {
        impl.projectileRoomDue = false;
        // Uses the list's capacity and not its size, so that room reserved for bodies still to
        // come is matched in the grid.
        impl.projectileGrid.Reserve(impl.projectiles.capacity());
    }
    impl.projectileGrid.Build();
    impl.projectileGridDirty = false;
    return impl.projectileGrid;
}

// Gathers every fixture of the enabled bodies, solid and trigger alike, for projectiles to be
// tested against. There is no dirty flag: FindProjectileContacts calls this on every step that has
// projectiles, so the bounds are those after the move.
void Physics2D::BuildStopperGrid() {
    Physics2DGrid& grid = impl_->stoppers;
    grid.Clear();
    for (PhysicsBody* body : impl_->bodies) {
        b2Body* b = body->body;
        if (!b->IsEnabled()) continue;
        const b2Transform& xf = b->GetTransform();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            if (!c) continue;
            const b2Shape* shape = f->GetShape();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                Physics2DGrid::Entry e;
                shape->ComputeAABB(&e.box, xf, child);
                e.collider = c;
                e.layer = c->gameObject().layer();
                e.shape = shape;
                e.child = child;
                e.body = b;
                grid.Add(e);
            }
        }
    }
    grid.Build();
    // Sorts the built grid by layer for QueryLayers, which FindProjectileContacts uses to pass
    // over layers the matrix rules out.
    grid.GroupByLayer();
    if (impl_->stopperRoomDue) {
        impl_->stopperRoomDue = false;
        grid.Reserve(static_cast<std::size_t>(grid.size()) + impl_->reservedColliders);
    }
}

void Physics2D::UpdateMass(PhysicsBody& body) {
    b2Body* b = body.body;
    if (b->GetType() != b2_dynamicBody || !body.rigidbody) return;
    // Starts again from the shapes' own mass. Without this a second call would scale values that
    // had already been scaled.
    b->ResetMassData();
    float mass = body.rigidbody->mass();
    if (!(mass > 0.0f)) return;  // no set mass: the shapes' own (density 1)
    b2MassData data;
    b->GetMassData(&data);
    // Box2D gives inertia about the body's origin, so it is shifted to the centre of mass, scaled,
    // and shifted back. Take shapes of mass 2 with inertia 5 and the centre 1 unit out: about the
    // centre that is 3. Setting mass 4 gives scale 2 and a new inertia of 3 * 2 + 4 * 1 = 10.
    float centerSquared = b2Dot(data.center, data.center);
    float inertiaAboutCenter = data.I - data.mass * centerSquared;
    // The test keeps a body whose shapes have no mass from dividing by zero.
    float scale = data.mass > 0.0f ? mass / data.mass : 0.0f;
    data.mass = mass;
    data.I = inertiaAboutCenter * scale + mass * centerSquared;
    b->SetMassData(&data);
}

// Carries changes made by game code from the transform to Box2D. It compares with the values last
// synced, which PostStep updates after each physics move, so the body's own motion is not mistaken
// for a teleport.
void Physics2D::SyncBody(PhysicsBody& body) {
    const Transform& t = body.object->transform();
    b2Body* b = body.body;
    Vec2 position = t.position();
    float rotation = t.rotation();
    if (position != body.syncedPosition || rotation != body.syncedRotation) {
        b->SetTransform(ToB2(position), rotation * physics::kDegreesToRadians);
        ++impl_->geometryVersion;
        ProjectileMoved(body);
        body.syncedPosition = position;
        body.syncedRotation = rotation;
        body.bodyPosition = b->GetPosition();
        body.bodyAngle = b->GetAngle();
        if (b->GetType() != b2_dynamicBody) {
            // What rested on a moved platform has to notice it is gone.
            for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        } else {
            b->SetAwake(true);
        }
    }
    Vec2 scale = t.lossyScale();
    if (scale != body.syncedScale) {
        // Stored before the rebuilds, so that a sync set off by a receiver does not rebuild for
        // the same scale again.
        body.syncedScale = scale;
        // By index: a receiver of an exit caused by a rebuild may add colliders to the object.
        for (std::size_t i = 0; i < body.colliders.size(); ++i) {
            Collider2D* c = body.colliders[i];
            if (c->hasShapes()) c->Rebuild();
        }
    }
    int layer = body.object->layer();
    // Box2D remembers how pairs were judged under the old layer, so the fixtures have to be
    // refiltered.
    if (layer != body.filteredLayer) {
        body.filteredLayer = layer;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

// ---------------------------------------------------------------- the step

void Physics2D::Step(float seconds) {
    // The move targets are divided by this value, so zero, negative and NaN steps are refused.
    if (!(seconds > 0.0f)) return;
    PreStep();
    for (PhysicsBody* body : impl_->bodies) {
        if (!body->hasMoveTarget && !body->hasRotationTarget) continue;
        b2Body* b = body->body;
        if (body->hasMoveTarget) {
            // The velocity is borrowed to carry the body to its target; PostStep puts this one
            // back.
            body->velocityBeforeMove = b->GetLinearVelocity();
            // The speed that covers the gap in exactly one step: from x = 2 to x = 2.5 in 0.02
            // seconds is 25 units a second. Contacts may still stop a dynamic body short of it.
            b->SetLinearVelocity(ToB2((body->moveTarget - ToVec2(b->GetPosition())) / seconds));
        }
        if (body->hasRotationTarget) {
            body->angularVelocityBeforeMove = b->GetAngularVelocity();
            float target = body->rotationTarget * physics::kDegreesToRadians;
            // The difference is not wrapped: a body at 350 degrees with a target of 10 is asked to
            // turn by -340 degrees, not by 20.
            b->SetAngularVelocity((target - b->GetAngle()) / seconds);
        }
        // Neither Box2D nor StepSelfSteppedBodies moves a sleeping body, so the target would be
        // ignored without this.
        b->SetAwake(true);
        body->sleepTime = 0.0f;
    }
    impl_->world.Step(seconds, kVelocityIterations, kPositionIterations);
    StepSelfSteppedBodies(seconds);
    // Has to come before FindContacts, because it snaps kinematic bodies to their targets and
    // overlaps must be measured at the final positions.
    PostStep();
    ++impl_->geometryVersion;
    // Bodies Box2D moved may carry projectiles too; the grid is rebuilt once, when next asked.
    if (!impl_->projectiles.empty()) impl_->projectileGridDirty = true;
    FindContacts();
    ++impl_->steps;
    // By now the whole contact list is settled, so receivers see one consistent state. The swept
    // triggers follow because they are checked against that list.
    DeliverContacts();
    DeliverSweptTriggers();
}

void Physics2D::PreStep() {
    // Sync may rebuild shapes but never adds or removes bodies, so the list holds still.
    for (std::size_t i = 0; i < impl_->bodies.size(); ++i) {
        PhysicsBody& body = *impl_->bodies[i];
        if (body.simulated) SyncBody(body);
    }
}

void Physics2D::StepSelfSteppedBodies(float h) {
    // What Box2D's island solver does to a kinematic body alone in its island: no forces, the
    // same limits on one step's travel, the same float operations, the same way to fall asleep.
    const bool allowSleep = impl_->world.GetAllowSleeping();
    constexpr float kLinearTolerance = b2_linearSleepTolerance * b2_linearSleepTolerance;
    constexpr float kAngularTolerance = b2_angularSleepTolerance * b2_angularSleepTolerance;
    for (PhysicsBody* body : impl_->bodies) {
        if (!body->selfStepped || !body->simulated) continue;
        b2Body* b = body->body;
        if (!b->IsAwake()) continue;
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        const b2Vec2 translation = h * v;
        // Scales the velocity so that one step covers the limit and no more. With a limit of 2
        // units and a step of 0.02, a speed of 150 would travel 3 units; the ratio of 2/3 brings
        // it to 100, which travels exactly 2.
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            float ratio = b2_maxTranslation / translation.Length();
            v *= ratio;
        }
        const float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            float ratio = b2_maxRotation / b2Abs(rotation);
            w *= ratio;
        }
        // Box2D puts the centre of mass of a body that is not dynamic at its origin, so this value
        // can go straight into SetTransform, which expects the origin.
        b2Vec2 c = b->GetWorldCenter();
        float a = b->GetAngle();
        c += h * v;
        a += h * w;
        b->SetTransform(c, a);
        // Writes the limited velocity back, so a body that was too fast stays slowed on later
        // steps.
        b->SetLinearVelocity(v);
        b->SetAngularVelocity(w);
        if (!allowSleep) continue;
        if (!b->IsSleepingAllowed() || w * w > kAngularTolerance || b2Dot(v, v) > kLinearTolerance) {
            body->sleepTime = 0.0f;
        } else {
            // Counts time spent below both tolerances without a break; one faster step sets it
            // back to zero.
            body->sleepTime += h;
        }
        if (body->sleepTime >= b2_timeToSleep) {
            // Putting a body to sleep also zeroes its velocities in Box2D, so waking it alone does
            // not make it drift on.
            b->SetAwake(false);
            body->sleepTime = 0.0f;
        }
    }
}

void Physics2D::PostStep() {
    for (PhysicsBody* body : impl_->bodies) {
        b2Body* b = body->body;
        if (!body->simulated || b->GetType() == b2_staticBody) continue;
        if (body->hasMoveTarget) {
            // A kinematic body lands exactly on its target; float steps would drift.
            if (b->GetType() == b2_kinematicBody) b->SetTransform(ToB2(body->moveTarget), b->GetAngle());
            // The speed used to reach the target must not carry on into the next step, so the body
            // gets back the velocity it had before.
            b->SetLinearVelocity(body->velocityBeforeMove);
            body->hasMoveTarget = false;
        }
        if (body->hasRotationTarget) {
            if (b->GetType() == b2_kinematicBody) {
                b->SetTransform(b->GetPosition(), body->rotationTarget * physics::kDegreesToRadians);
            }
            b->SetAngularVelocity(body->angularVelocityBeforeMove);
            body->hasRotationTarget = false;
        }
        b2Vec2 position = b->GetPosition();
        float angle = b->GetAngle();
        // An exact comparison is enough, since a body that did not move returns the same floats.
        // Skipping it leaves the transform untouched.
        if (position == body->bodyPosition && angle == body->bodyAngle) continue;
        body->bodyPosition = position;
        body->bodyAngle = angle;
        Transform& t = body->object->transform();
        t.SetPosition(ToVec2(position));
        t.SetRotation(angle * physics::kRadiansToDegrees);
        // Read back from the transform and not copied from Box2D: the conversion can change the
        // last digits, and SyncBody would then take the difference for a move by game code on
        // every step.
        body->syncedPosition = t.position();
        body->syncedRotation = t.rotation();
    }
}

void Physics2D::FindContacts() {
    Impl& impl = *impl_;
    impl.found.clear();
    const b2BroadPhase& broadPhase = impl.world.GetContactManager().m_broadPhase;
    // Null when either list is empty, which saves rebuilding the grid where this loop would have
    // no use for it.
    Physics2DGrid* projectiles = impl.projectiles.empty() || impl.triggers.empty() ? nullptr : &Projectiles();

    // Trigger overlaps: every trigger looks for what it overlaps, whatever the body types.
    for (Collider2D* trigger : impl.triggers) {
        if (!trigger->body_->simulated) continue;
        b2Body* body = trigger->body_->body;
        const b2Transform& transform = body->GetTransform();
        int layer = trigger->gameObject().layer();
        for (b2Fixture* fixture : trigger->fixtures_) {
            const b2Shape* shape = fixture->GetShape();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                b2AABB aabb;
                shape->ComputeAABB(&aabb, transform, child);
                struct Query {
                    const b2BroadPhase& broadPhase;
                    Physics2D& physics;
                    Collider2D& self;
                    const b2Shape* shape;
                    int child;
                    const b2Transform& transform;
                    int layer;
                    bool QueryCallback(int32 proxyId) {
                        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
                        b2Fixture* other = proxy->fixture;
                        Collider2D* c = ColliderOf(other);
                        // Colliders that share a body do not touch each other, so an object with
                        // several triggers gets no events from itself.
                        if (!c || c == &self || other->GetBody() == self.body_->body) return true;
                        if (!physics.LayersCollide(layer, c->gameObject().layer())) return true;
                        if (!physics::TestOverlap(shape, child, other->GetShape(), proxy->childIndex, transform,
                                           other->GetBody()->GetTransform())) {
                            return true;
                        }
                        // Two triggers find each other from both sides and add the pair twice;
                        // MakeContact gives both the same key, and the duplicate goes after the
                        // sort.
                        physics.impl_->found.push_back(MakeContact(self, *c, true));
                        return true;
                    }
                } query{broadPhase, *this, *trigger, shape, child, transform, layer};
                broadPhase.Query(&query, aabb);
                // Projectiles are not in Box2D's broad phase; this trigger tests them itself, so
                // a pair of triggers is judged from both sides on either path.
                if (projectiles) {
                    projectiles->Query(aabb, [&](const Physics2DGrid::Entry& e) {
                        if (e.body == body || !LayersCollide(layer, e.collider->gameObject().layer())) return true;
                        if (physics::TestOverlap(shape, child, e.shape, e.child, transform, e.body->GetTransform())) {
                            impl.found.push_back(MakeContact(*trigger, *e.collider, true));
                        }
                        return true;
                    });
                }
            }
        }
    }
    if (!impl.projectiles.empty()) FindProjectileContacts();

    // Solid touches, as Box2D found them during the step.
    for (b2Contact* contact = impl.world.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D keeps a contact as soon as the broad-phase boxes overlap; this leaves out pairs
        // whose shapes do not meet.
        if (!contact->IsTouching()) continue;
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a && b) impl.found.push_back(MakeContact(*a, *b, false));
    }

    // Sorted for three uses: removing duplicates, the merge below, and the binary search in
    // FindContact once this becomes the current list.
    std::sort(impl.found.begin(), impl.found.end(), ContactKeyLess);
    impl.found.erase(std::unique(impl.found.begin(), impl.found.end(), ContactKeyEqual), impl.found.end());

    // Old against new: gone ones exit, new ones enter, lasting triggers stay.
    impl.merged.clear();
    impl.events.clear();
    std::size_t i = 0, j = 0;
    while (i < impl.contacts.size() || j < impl.found.size()) {
        // Walks both sorted lists side by side. With old pairs A, B and new pairs B, C it emits
        // exit for A, stay for B if it is a trigger, and enter for C, leaving B, C as the merged
        // list.
        if (j == impl.found.size() || (i < impl.contacts.size() && ContactKeyLess(impl.contacts[i], impl.found[j]))) {
            impl.events.push_back({ContactEventKind::Exit, impl.contacts[i]});
            ++i;
        } else if (i == impl.contacts.size() || ContactKeyLess(impl.found[j], impl.contacts[i])) {
            // The size before the push is the index the contact will have after the swap, which
            // lets delivery find it without a search.
            impl.events.push_back({ContactEventKind::Enter, impl.found[j], impl.merged.size()});
            impl.merged.push_back(impl.found[j]);
            ++j;
        } else {
            if (impl.contacts[i].trigger) {
                impl.events.push_back({ContactEventKind::Stay, impl.contacts[i], impl.merged.size()});
            }
            // Takes the old record, not the newly found one, because it carries heardA and heardB,
            // which say who has been told of the enter.
            impl.merged.push_back(impl.contacts[i]);
            ++i;
            ++j;
        }
    }
    // Swapping keeps the capacity of both vectors for the next step.
    impl.contacts.swap(impl.merged);
}

void Physics2D::FindProjectileContacts() {
    Impl& impl = *impl_;
    // The stoppers include triggers that have fixtures, so such a pair can be found here as well
    // as by the trigger's own search; the duplicate is removed after sorting.
    BuildStopperGrid();
    // Projectiles test each other only where the layer matrix lets some of them meet.
    LayerMask projectileLayers = 0;
    for (Collider2D* p : impl.projectiles) {
        if (p->isLive()) projectileLayers |= LayerBit(p->gameObject().layer());
    }
    bool meetEachOther = false;
    for (int layer = 0; layer < kLayerCount && !meetEachOther; ++layer) {
        // Asks whether a layer that holds a projectile may meet any layer that holds one. With
        // shots on layer 4 and boxes on layer 6, the answer is yes if row 4 has bit 6 or bit 4
        // set.
        meetEachOther = (projectileLayers & LayerBit(layer)) && (layerCollisions_[layer] & projectileLayers);
    }
    Physics2DGrid* others = meetEachOther ? &Projectiles() : nullptr;

    // What one projectile's shape meets. A pair of projectiles is judged by the one on the lower
    // layer (by both on one layer), so a crowd of enemy boxes does not look through every shot
    // near it and back again.
    auto meet = [&](const Physics2DGrid::Entry& self) {
        const int layer = self.layer;
        const b2Body* own = self.body;
        const b2Transform& xf = own->GetTransform();
        // Masks off the lower layers: for layer 3 the bit is 8, minus 1 is 7, and inverted that
        // leaves bit 3 and everything above it.
        const LayerMask thisLayerAndUp = ~(LayerBit(layer) - 1u);
        const bool testOthers = others && (GetLayerCollisionMask(layer) & projectileLayers & thisLayerAndUp) != 0;
        auto test = [&](const Physics2DGrid::Entry& e) {
            if (physics::TestOverlap(self.shape, self.child, e.shape, e.child, xf, e.body->GetTransform())) {
                impl.found.push_back(MakeContact(*self.collider, *e.collider, true));
            }
        };
        // The layer's collision mask goes into the query, so the matrix needs no further check for
        // each candidate, only the test that the two are on different bodies.
        impl.stoppers.QueryLayers(self.box, GetLayerCollisionMask(layer), [&](const Physics2DGrid::Entry& e) {
            if (e.body != own) test(e);
            return true;
        });
        if (testOthers) {
            others->Query(self.box, [&](const Physics2DGrid::Entry& e) {
                // A pair on layers 4 and 6 is tested only from layer 4. Two on layer 4 are tested
                // from both sides and lose the duplicate after the sort.
                if (e.layer >= layer && e.body != own && LayersCollide(layer, e.layer)) test(e);
                return true;
            });
        }
    };
    // The grid, made fresh for this step, holds every live projectile's shapes with their
    // bounds already; without it they are gathered here.
    if (others) {
        for (const Physics2DGrid::Entry& self : others->entries()) meet(self);
        return;
    }
    for (Collider2D* p : impl.projectiles) {
        if (!p->isLive()) continue;
        const b2Body* own = p->body_->body;
        for (const physics::LocalShape& local : p->local_->shapes) {
            const b2Shape& shape = local.shape();
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                Physics2DGrid::Entry self;
                shape.ComputeAABB(&self.box, own->GetTransform(), child);
                self.collider = p;
                self.layer = p->gameObject().layer();
                self.shape = &shape;
                self.child = child;
                self.body = own;
                meet(self);
            }
        }
    }
}

namespace {

// Tells every active component on self's object about other, one direction only, so callers call
// it twice to tell both sides. The size is read on each turn, so a component added by a receiver
// hears the same event if it is active.
void Notify(Collider2D& self, Collider2D& other, ContactEventKind kind, bool trigger) {
    GameObject& object = self.gameObject();
    const auto& components = object.components();
    // Receivers may add components or switch the object off; both are checked on every turn.
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Stops midway when a receiver destroys or switches off the object; the components after
        // it hear nothing.
        if (object.destroyPending() || !object.activeInHierarchy()) return;
        Component& c = *components[i];
        if (!c.isActiveAndEnabled()) continue;
        if (trigger) {
            switch (kind) {
                case ContactEventKind::Enter: c.OnTriggerEnter2D(other); break;
                case ContactEventKind::Stay: c.OnTriggerStay2D(other); break;
                case ContactEventKind::Exit: c.OnTriggerExit2D(other); break;
            }
        } else {
            switch (kind) {
                case ContactEventKind::Enter: c.OnCollisionEnter2D(other); break;
                case ContactEventKind::Exit: c.OnCollisionExit2D(other); break;
                // Lasting solid contacts are silent; FindContacts makes no stay event for them
                // either.
                case ContactEventKind::Stay: break;
            }
        }
    }
}

// Needs the list sorted by key. The pointer it returns is good only until the list next changes,
// so it has to be looked up again after any receiver has run.
PhysicsContact* FindContact(std::vector<PhysicsContact>& contacts, const PhysicsContact& key) {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key, ContactKeyLess);
    return it != contacts.end() && ContactKeyEqual(*it, key) ? &*it : nullptr;
}

// The event's contact where the step left it, or wherever it is now.
PhysicsContact* FindContact(std::vector<PhysicsContact>& contacts, const PhysicsContactEvent& event) {
    // Tries the remembered index first and searches only when that fails. If the event says slot 5
    // and the contact at 2 has been dropped, the pair now sits at 4; the key at 5 no longer
    // matches and the binary search finds it.
    if (event.slot < contacts.size() && ContactKeyEqual(contacts[event.slot], event.contact)) {
        return &contacts[event.slot];
    }
    return FindContact(contacts, event.contact);
}

}  // namespace

void Physics2D::DeliverContacts() {
    Impl& impl = *impl_;
    // Receivers may switch colliders off, which removes contacts from the list, so every event
    // looks its contact up again; one gone means its exit has already been told.
    for (ContactEventKind pass : {ContactEventKind::Exit, ContactEventKind::Enter, ContactEventKind::Stay}) {
        for (std::size_t k = 0; k < impl.events.size(); ++k) {
            if (impl.events[k].kind != pass) continue;
            // Works on a copy, so the event stays as it was whatever the receivers do.
            const PhysicsContactEvent told = impl.events[k];
            const PhysicsContact& event = told.contact;
            // An ended contact is no longer in the list, so the event's own flags decide: a side
            // that never heard the enter does not hear the exit.
            if (pass == ContactEventKind::Exit) {
                if (event.heardA) Notify(*event.a, *event.b, pass, event.trigger);
                if (event.heardB) Notify(*event.b, *event.a, pass, event.trigger);
                continue;
            }
            PhysicsContact* c = FindContact(impl.contacts, told);
            if (!c) continue;
            // Set before the receiver runs. If the receiver switches a collider off, DropContacts
            // copies the contact with this flag, and the side that is just hearing the enter also
            // gets its exit.
            if (pass == ContactEventKind::Enter) c->heardA = true;
            if (c->heardA) Notify(*event.a, *event.b, pass, event.trigger);
            // The first receiver may have removed this contact or shifted the list, so the old
            // pointer cannot be used again. If the contact has gone, the second side hears neither
            // enter nor exit.
            c = FindContact(impl.contacts, told);
            if (!c) continue;
            if (pass == ContactEventKind::Enter) c->heardB = true;
            if (c->heardB) Notify(*event.b, *event.a, pass, event.trigger);
        }
    }
    impl.events.clear();
}

void Physics2D::DeliverSweptTriggers() {
    Impl& impl = *impl_;
    if (impl.swept.empty()) return;
    // Swapped out before delivery, so a receiver that moves a character adds to the other list,
    // which waits for the next step, and not to the one being walked.
    impl.sweptDelivering.swap(impl.swept);
    impl.swept.clear();
    auto& list = impl.sweptDelivering;
    std::sort(list.begin(), list.end(), ContactKeyLess);
    list.erase(std::unique(list.begin(), list.end(), ContactKeyEqual), list.end());
    auto live = [](const PhysicsContact& c) { return c.a->isLive() && c.b->isLive(); };
    for (std::size_t k = 0; k < list.size(); ++k) {
        const PhysicsContact c = list[k];
        // Still touching after the step: the ordinary contact tells it.
        if (FindContact(impl.contacts, c)) continue;
        // Colliders may have been switched off since the pass was recorded, or by an earlier
        // receiver in this loop.
        if (!live(c)) continue;
        Notify(*c.a, *c.b, ContactEventKind::Enter, true);
        // The second side hears its exit only if it heard the enter, and it hears neither if the
        // first receiver switched one of the two off.
        bool heardB = live(c);
        if (heardB) Notify(*c.b, *c.a, ContactEventKind::Enter, true);
        // The pass is already over, so the exits follow at once: enter a, enter b, exit a, exit b,
        // all in one step.
        Notify(*c.a, *c.b, ContactEventKind::Exit, true);
        if (heardB) Notify(*c.b, *c.a, ContactEventKind::Exit, true);
    }
    list.clear();
}

// Forgets every contact of one collider. With notify the contacts are queued first and told after
// removal, so a receiver that looks at the list no longer finds them. Erasing keeps the order,
// which FindContact's binary search needs.
void Physics2D::DropContacts(Collider2D& collider, bool notify) {
    Impl& impl = *impl_;
    const std::uint64_t id = collider.id();
    std::erase_if(impl.contacts, [&](const PhysicsContact& c) {
        if (!Involves(c, id)) return false;
        if (notify) impl.pendingExits.push_back(c);
        return true;
    });
    // Pass-throughs not yet delivered are dropped without any event, as nobody has heard their
    // enter.
    std::erase_if(impl.swept, [id](const PhysicsContact& c) { return Involves(c, id); });
    // Pass-throughs being told right now check liveness themselves.
    if (notify) FlushExits();
}

void Physics2D::FlushExits() {
    Impl& impl = *impl_;
    // Exits told from inside an exit join the queue and go out in order.
    if (impl.flushingExits) return;
    impl.flushingExits = true;
    // The size is read on each turn, so exits queued by a receiver during the loop are delivered
    // before it ends.
    for (std::size_t i = 0; i < impl.pendingExits.size(); ++i) {
        // Copied because a receiver can append to the queue and make it reallocate.
        const PhysicsContact c = impl.pendingExits[i];
        if (c.heardA) Notify(*c.a, *c.b, ContactEventKind::Exit, c.trigger);
        if (c.heardB) Notify(*c.b, *c.a, ContactEventKind::Exit, c.trigger);
    }
    impl.pendingExits.clear();
    impl.flushingExits = false;
}

// ---------------------------------------------------------------- for the mover

RaycastHit2D Physics2D::MoverCast(Vec2 origin, Vec2 direction, float distance, LayerMask solidMask,
                                  LayerMask oneWayMask, const GameObject& self,
                                  std::span<const std::uint64_t> ignored) const {
    // Too short a cast gives an empty hit; the negated comparison refuses NaN as well.
    if (!(distance > 1e-6f)) return {};
    RaycastHit2D best;
    // The solid, one-way and self filters need only the collider; the face a one-way platform
    // shows needs the hit.
    auto wanted = [&](const Collider2D& c) {
        if (c.isTrigger()) return false;
        const LayerMask bit = LayerBit(c.gameObject().layer());
        if ((oneWayMask & bit) == 0 && (solidMask & bit) == 0) return false;
        return !IsSelfOrDescendant(c.gameObject(), self);
    };
    auto report = [&](Collider2D& c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        // One-way takes precedence over solid for a layer in both masks.
        if ((oneWayMask & LayerBit(c.gameObject().layer())) != 0) {
            // Seen from below, a platform shows a normal of (0, -1), and its vertical sides have y
            // = 0; both are passed through, and landing on top with (0, 1) holds.
            if (normal.y <= 0.0f) return -1.0f;  // only the upper face of a one-way platform holds
            // The ignore list works on one-way layers only, so an id in it does not let the mover
            // through a solid collider.
            for (std::uint64_t id : ignored) {
                if (id == c.id()) return -1.0f;
            }
        }
        if (!best || fraction < best.fraction || (fraction == best.fraction && c.id() < best.collider->id())) {
            best = RaycastHit2D{&c, ToVec2(point), ToVec2(normal), fraction * distance, fraction};
        }
        return fraction;
    };
    const b2Vec2 p1 = ToB2(origin);
    // The hit's distance is the fraction times the distance argument, so the direction has to be
    // of unit length for it to come out in world units.
    const b2Vec2 p2 = ToB2(origin + direction * distance);
    b2AABB segment;
    segment.lowerBound = b2Min(p1, p2);
    segment.upperBound = b2Max(p1, p2);
    Impl::MoverCastCache& cache = impl_->moverCache;
    // The cached candidates serve as long as no geometry has changed and the new segment lies
    // wholly inside the region they were gathered for.
    if (cache.version != impl_->geometryVersion || !cache.region.Contains(segment)) {
        // Every fixture the segment could hit has a broad-phase box overlapping the region, so the
        // candidates hold every hit Box2D's own ray cast would find.
        cache.version = impl_->geometryVersion;
        // Pads the segment on all sides: a cast from (0, 0) to (0, -0.1) gathers from (-2, -2.1)
        // to (2, 2), so a further cast from (0.5, 0) to (0.5, -0.1) needs no new query.
        cache.region.lowerBound = segment.lowerBound - b2Vec2(kMoverCastReach, kMoverCastReach);
        cache.region.upperBound = segment.upperBound + b2Vec2(kMoverCastReach, kMoverCastReach);
        // The candidates are stored unfiltered, so casts with other masks, other ignore lists or
        // another mover can share them; the filters run on every cast.
        cache.candidates.clear();
        const b2BroadPhase& broadPhase = impl_->world.GetContactManager().m_broadPhase;
        struct Collect {
            const b2BroadPhase& broadPhase;
            std::vector<b2FixtureProxy*>& out;
            bool QueryCallback(int32 proxyId) {
                out.push_back(static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId)));
                return true;
            }
        } collect{broadPhase, cache.candidates};
        broadPhase.Query(&collect, cache.region);
    }
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    // The nearest hit does not depend on the order the candidates are tried in; the clip only
    // saves work, as in Box2D's tree.
    for (b2FixtureProxy* proxy : cache.candidates) {
        Collider2D* c = ColliderOf(proxy->fixture);
        if (!c || !wanted(*c)) continue;
        b2RayCastOutput output;
        if (!proxy->fixture->RayCast(&output, input, proxy->childIndex)) continue;
        const float fraction = output.fraction;
        const b2Vec2 point = (1.0f - fraction) * p1 + fraction * p2;
        const float clip = report(*c, point, output.normal, fraction);
        // A hit at the very start of the cast cannot be beaten by a nearer one.
        if (clip == 0.0f) break;
        // A negative answer means the hit was ignored, and the ray must keep its length so that it
        // can reach what lies behind.
        if (clip > 0.0f) input.maxFraction = clip;
    }
    return best;
}

// Reads the wrong way round at first: the visitor returns false at the first overlap to stop the
// walk, and the result is then inverted, so an early stop means true.
bool Physics2D::ColliderOverlapsBox(const Collider2D& collider, Vec2 center, Vec2 halfSize) const {
    b2PolygonShape box = MakeBox(center, halfSize);
    b2Transform identity;
    identity.SetIdentity();
    return !physics::ForEachShape(collider, [&](const b2Shape& shape, const b2Transform& xf) {
        for (int child = 0; child < shape.GetChildCount(); ++child) {
            if (physics::TestOverlap(&box, 0, &shape, child, identity, xf)) return false;
        }
        return true;
    });
}

void Physics2D::ReportSweptTriggers(Collider2D& box, Vec2 startCenter, Vec2 endCenter, Vec2 halfSize) {
    if (!box.isLive() || halfSize.x < physics::kMinimumExtent || halfSize.y < physics::kMinimumExtent) return;
    // A box that has hardly moved cannot jump over anything, so the ordinary overlap test is
    // enough.
    if (Vec2::Distance(startCenter, endCenter) < physics::kMinimumExtent) return;
    // Four corners for each of the two boxes, which is also the most vertices a Box2D polygon
    // takes by default.
    b2Vec2 corners[8];
    int n = 0;
    for (Vec2 c : {startCenter, endCenter}) {
        corners[n++] = ToB2(c + Vec2{-halfSize.x, -halfSize.y});
        corners[n++] = ToB2(c + Vec2{halfSize.x, -halfSize.y});
        corners[n++] = ToB2(c + Vec2{halfSize.x, halfSize.y});
        corners[n++] = ToB2(c + Vec2{-halfSize.x, halfSize.y});
    }
    b2PolygonShape hull;
    // Set builds the convex hull and drops the points inside it: movement along one axis leaves 4
    // corners, diagonal movement 6.
    hull.Set(corners, n);  // the hull of two boxes of real size always spans an area
    b2Transform identity;
    identity.SetIdentity();
    b2PolygonShape endBox = MakeBox(endCenter, halfSize);
    int layer = box.gameObject().layer();
    const PhysicsBody* ownBody = box.body_;
    // A trigger still touched after the step hears of it through the ordinary contact.
    auto wanted = [&](const Collider2D& c) {
        // Takes triggers on other bodies whose layer meets the box's, and leaves out those already
        // in the contact list, whose enter is handled by the ordinary events.
        return c.isTrigger() && c.body_ != ownBody && LayersCollide(layer, c.gameObject().layer()) &&
               !FindContact(impl_->contacts, MakeContact(box, const_cast<Collider2D&>(c), true));
    };
    auto accept = [&](Collider2D& c) {
        // The hull also covers the end position, so a trigger the box now stands in is left to the
        // ordinary contact search; only those clear of the end box count as passed through.
        const bool clearAtEnd = physics::ForEachShape(c, [&](const b2Shape& shape, const b2Transform& xf) {
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                if (physics::TestOverlap(&endBox, 0, &shape, child, identity, xf)) return false;
            }
            return true;
        });
        // A trigger with several shapes may be added more than once; delivery sorts the list and
        // removes the repeats.
        if (clearAtEnd) impl_->swept.push_back(MakeContact(box, c, true));
        return true;
    };
    QueryShape(impl_->world, hull, identity, wanted, accept);
    if (!impl_->projectiles.empty()) QueryProjectiles(Projectiles(), hull, identity, wanted, accept);
}

}  // namespace sv
