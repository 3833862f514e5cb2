/*
 * Casts straight beams against the physics world, reports what they stop on and draws them. Each
 * fixed step first moves the aim angle, then casts, keeping one state per beam. Comparing the
 * collider held in that state with the one just found yields the exit, enter and hit reports.
 * Listeners may change the listener lists or turn the laser off from inside a report, so list
 * changes wait for the outermost report to end, and the cast checks after each report whether it
 * may go on. Drawing and bounds combine the live transform with the lengths left by the last cast.
 */
#include "platform/LineLaser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 FromAngle(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) / kDegToRad; }

// The signed difference to.. from, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and a
    // single correction is enough. From 170 to -170: -340 becomes 20, the short way across the
    // half turn.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

void LineLaser::Reflect(FieldVisitor& v) {
    v.Field("on", on);
    v.Field("maxLength", maxLength);
    v.Field("width", width);
    v.Field("coreWidth", coreWidth);
    v.Field("color", color);
    v.Field("coreColor", coreColor);
    // A mask of -1 (every layer) reads naturally in JSON; only the low 32 bits count.
    std::int64_t mask = layerMask == kAllLayers ? -1 : static_cast<std::int64_t>(layerMask);
    // The local carries the value both ways: written out as it stands, or replaced by the visitor
    // when reading. A -1 read back has all 64 bits set, and keeping the low 32 gives 0xFFFFFFFF.
    v.Field("layerMask", mask);
    if (v.IsReading()) layerMask = static_cast<LayerMask>(static_cast<std::uint64_t>(mask) & 0xFFFFFFFFu);
    v.Field("layers", layers);
    v.Field("hitTriggers", hitTriggers);
    v.Field("ignoreOwner", ignoreOwner);
    v.Field("ownerLevels", ownerLevels);
    v.Field("beams", beams);
    v.Field("aimAtTargetAngle", aimAtTargetAngle);
    v.Field("targetAngle", targetAngle);
    v.Field("turnSpeed", turnSpeed);
    v.Field("hitMessage", hitMessage);
    ReflectSorting(v);
}

const MessageTable& LineLaser::Messages() const {
    static const MessageTable table{Answer<&LineLaser::TurnOn>("TurnOn"), Answer<&LineLaser::TurnOff>("TurnOff")};
    return table;
}

void LineLaser::Awake() {
    ResolveLayers();
    EnsureBeams();
}

// Enabling again makes a turning laser start from its gun's direction. Switching off and on
// through SetOn leaves aimInitialised_ alone, so there the sweep resumes from the angle it had
// reached.
void LineLaser::OnEnable() {
    aimInitialised_ = false;
    castSinceOn_ = false;
}

void LineLaser::OnDisable() { ClearHits(); }

// Turns the layer names into a mask that replaces layerMask. Without physics it returns with
// layersResolved_ still false, so the next Cast tries again; after one success Cast no longer
// looks the names up. Unknown names add no bit, so a list of only unknown names leaves a mask of
// 0.
void LineLaser::ResolveLayers() {
    if (layers.empty()) return;
    Physics2D* physics = Physics2D::For(world());
    if (!physics) return;
    layersResolved_ = true;
    LayerMask mask = 0;
    for (const std::string& name : layers) {
        int layer = physics->NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LineLaser on " + gameObject().name() + ": unknown layer \"" + name + "\" left out");
            continue;
        }
        mask |= LayerBit(layer);
    }
    layerMask = mask;
}

// Keeps states_ as long as the beam list, with one state for an empty list, so that states_[i] and
// beams[i] can share an index.
void LineLaser::EnsureBeams() {
    std::size_t count = beams.empty() ? 1 : beams.size();
    if (states_.size() == count) return;
    states_.resize(count);
    for (BeamState& s : states_) {
        // An id of 0 means no hit is held, so the beam counts as full length; a beam that holds a
        // hit keeps the length its cast measured.
        if (!s.collider.id()) s.length = std::max(0.0f, maxLength);
    }
}

void LineLaser::TurnOn() { SetOn(true); }

void LineLaser::TurnOff() { SetOn(false); }

// Setting the value it already has does nothing, so no exit is reported twice. `on` changes before
// ClearHits, so exit listeners already see the laser as off, and a Cast that is under way can
// notice it.
void LineLaser::SetOn(bool value) {
    if (on == value) return;
    on = value;
    castSinceOn_ = false;
    if (!on) ClearHits();
}

// Only stores the goal and switches the aiming mode. The angle itself moves in FixedUpdate, so
// CurrentAngle and a Cast made by hand before the next step still use the old one.
void LineLaser::SetTargetAngle(float worldDegrees) {
    targetAngle = worldDegrees;
    aimAtTargetAngle = true;
}

float LineLaser::CurrentAngle() const { return aimAtTargetAngle ? aimAngle_ : AngleOf(transform().right()); }

Vec2 LineLaser::BeamDirection(const Beam& b) const {
    if (aimAtTargetAngle) return FromAngle(aimAngle_ + b.angle);
    // The beam's angle lives in the object's frame, so a mirrored gun sweeps the mirrored way.
    Vec2 local = FromAngle(b.angle);
    // Mirroring comes before rotation, since it acts in the object's frame. With scale x negative,
    // a beam at 30 degrees becomes one at 150 before the object's rotation is added.
    Vec2 scale = transform().lossyScale();
    if (scale.x < 0.0f) local.x = -local.x;
    if (scale.y < 0.0f) local.y = -local.y;
    Vec2 r = FromAngle(transform().rotation());
    // Rotates local by r, the sum of their angles. Both have length 1 and so does the result,
    // which lets Cast and Draw multiply it by a length in world units.
    return {local.x * r.x - local.y * r.y, local.x * r.y + local.y * r.x};
}

// Climbs ownerLevels parents, stopping early at the root, then looks for that object among the
// collider's own object and its ancestors. With ownerLevels 1 and a gun directly under a boss, a
// hit box at any depth under the boss matches; with 0 only the laser's object and its children do.
bool LineLaser::IsOwn(const Collider2D& collider) const {
    const GameObject* owner = &gameObject();
    for (int level = 0; level < ownerLevels && owner->parent(); ++level) owner = owner->parent();
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        if (o == owner) return true;
    }
    return false;
}

void LineLaser::FixedUpdate() {
    if (!on) return;
    if (aimAtTargetAngle) {
        // A turning laser sweeps from where its gun points; an instant one snaps to the target.
        if (!aimInitialised_) aimAngle_ = turnSpeed > 0.0f ? AngleOf(transform().right()) : targetAngle;
        aimInitialised_ = true;
        if (turnSpeed <= 0.0f) {
            aimAngle_ = targetAngle;
        } else {
            // The most it may turn in this step: at 90 degrees per second and a step of 0.02 s,
            // 1.8 degrees. Clamping lands exactly on the target when less is left. aimAngle_ may
            // run past 180, which DeltaAngle and the sine and cosine both absorb.
            float step = turnSpeed * time().fixedDeltaTime;
            aimAngle_ += std::clamp(DeltaAngle(aimAngle_, targetAngle), -step, step);
        }
    }
    Cast();
}

void LineLaser::Cast() {
    if (!on) return;
    if (!layersResolved_) ResolveLayers();
    EnsureBeams();
    Physics2D* physics = Physics2D::For(world());
    if (!physics && !warnedNoPhysics_) {
        Log::Warning("LineLaser on " + gameObject().name() + ": the world has no physics, the beam hits nothing");
        warnedNoPhysics_ = true;
    }
    const QueryTriggers triggers = hitTriggers ? QueryTriggers::Include : QueryTriggers::Ignore;
    // An infinite or NaN maxLength counts as 0, which skips the query and leaves the beam without
    // a hit.
    const float length = std::isfinite(maxLength) ? std::max(0.0f, maxLength) : 0.0f;
    static const Beam straight{};
    // Set ahead of the reports, so a listener that turns the laser off has the last word and the
    // flag stays false.
    castSinceOn_ = true;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const Beam& b = beams.empty() ? straight : beams[i];
        BeamState& s = states_[i];
        s.start = transform().TransformPoint(b.offset);
        s.direction = BeamDirection(b);
        const RaycastHit2D* found = nullptr;
        if (physics && length > 0.0f) {
            int n = physics->LinecastAll(s.start, s.start + s.direction * length, hits_, layerMask, triggers);
            for (int h = 0; h < n; ++h) {
                const RaycastHit2D& hit = hits_[static_cast<std::size_t>(h)];
                // The first hit that is not the owner's ends the beam, which relies on the hits
                // coming in order from the start point outward.
                if (!hit.collider || (ignoreOwner && IsOwn(*hit.collider))) continue;
                found = &hit;
                break;
            }
        }
        s.length = found ? found->distance : length;
        s.point = found ? found->point : s.start + s.direction * length;
        s.normal = found ? found->normal : Vec2{};
        Collider2D* now = found ? found->collider : nullptr;
        Vec2 point = s.point;
        const int beamIndex = static_cast<int>(i);
        std::uint64_t nowId = now ? now->id() : 0;
        // Ids are compared, not pointers, with 0 for no collider. Going from A to B reports exit
        // A, enter B, hit B in one step; staying on B reports only the hit; losing B reports only
        // the exit.
        if (s.collider.id() != nowId) {
            if (s.collider.id()) {
                auto* previous = static_cast<Collider2D*>(s.collider.Get());
                // Emptied before the report: if an exit listener turns the laser off, ClearHits
                // finds nothing here and does not report the same exit again.
                s.collider = {};
                NotifyExit(beamIndex, previous);
                // The listener may have switched the laser off or disabled it, and ClearHits has
                // then ended the other hits. Going on would store new hits on a laser that is off.
                if (!on || !isActiveAndEnabled()) return;
            }
            if (now) {
                // Stored before the report, so that an enter listener that turns the laser off
                // gets the matching exit.
                s.collider = now->handle();
                NotifyEnter(beamIndex, *now, point);
                if (!on || !isActiveAndEnabled()) return;
            }
        }
        if (now) {
            NotifyHit(beamIndex, *now, point);
            if (!on || !isActiveAndEnabled()) return;
        }
    }
}

// Gives null for an index out of range, for a beam that hit nothing and for a collider destroyed
// since the cast.
Collider2D* LineLaser::HitCollider(int beamIndex) const {
    if (beamIndex < 0 || beamIndex >= beamCount()) return nullptr;
    return static_cast<Collider2D*>(states_[static_cast<std::size_t>(beamIndex)].collider.Get());
}

void LineLaser::ClearHits() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        BeamState& s = states_[i];
        s.length = std::max(0.0f, maxLength);
        if (!s.collider.id()) continue;
        auto* previous = static_cast<Collider2D*>(s.collider.Get());
        s.collider = {};
        NotifyExit(static_cast<int>(i), previous);
    }
}

// ---------------------------------------------------------------- listeners

LineLaser::ListenerId LineLaser::AddListener(Listener listener) {
    // Ids count up from 1, which leaves 0 free to mark a removed entry.
    listener.id = nextListenerId_++;
    ListenerId id = listener.id;
    // While a report runs the list must not move: listeners are called in place.
    (notifying_ > 0 ? incomingListeners_ : listeners_).push_back(std::move(listener));
    return id;
}

LineLaser::ListenerId LineLaser::AddHitListener(HitListener listener) {
    Listener l;
    l.hit = std::move(listener);
    return AddListener(std::move(l));
}

LineLaser::ListenerId LineLaser::AddEnterListener(HitListener listener) {
    Listener l;
    l.enter = std::move(listener);
    return AddListener(std::move(l));
}

LineLaser::ListenerId LineLaser::AddExitListener(ExitListener listener) {
    Listener l;
    l.exit = std::move(listener);
    return AddListener(std::move(l));
}

// Clearing the id silences the listener at once, even later in a report that is already running,
// because the report loops skip id 0. That is also why 0 is refused as an argument; an unknown id
// changes nothing.
void LineLaser::RemoveListener(ListenerId id) {
    if (id == 0) return;
    // A listener may remove itself while it runs, so it is only marked here and dropped after.
    for (auto* list : {&listeners_, &incomingListeners_}) {
        for (Listener& l : *list) {
            if (l.id == id) {
                l.id = 0;
                listenersDirty_ = true;
            }
        }
    }
    CompactListeners();
}

// Reports can nest, so only the call that finds the count back at 0 touches the lists. A listener
// added during an exit report therefore misses that report but hears the enter that follows it,
// unless an outer report is still running.
void LineLaser::CompactListeners() {
    if (notifying_ > 0) return;
    if (listenersDirty_) {
        std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
        std::erase_if(incomingListeners_, [](const Listener& l) { return l.id == 0; });
        listenersDirty_ = false;
    }
    if (!incomingListeners_.empty()) {
        for (Listener& l : incomingListeners_) listeners_.push_back(std::move(l));
        incomingListeners_.clear();
    }
}

void LineLaser::NotifyEnter(int beamIndex, Collider2D& collider, Vec2 point) {
    ++notifying_;
    for (Listener& l : listeners_) {
        if (l.id && l.enter) l.enter(beamIndex, collider, point);
    }
    --notifying_;
    CompactListeners();
}

void LineLaser::NotifyHit(int beamIndex, Collider2D& collider, Vec2 point) {
    ++notifying_;
    for (Listener& l : listeners_) {
        if (l.id && l.hit) l.hit(beamIndex, collider, point);
    }
    --notifying_;
    CompactListeners();
    // The message goes out after the hit listeners, even if one of them has just turned the laser
    // off. A name no component answers is warned about once per laser and not sent.
    if (hitMessage.empty()) return;
    if (!world().IsKnownMessage(hitMessage)) {
        if (!warnedMessage_) {
            Log::Warning("LineLaser on " + gameObject().name() + ": no component answers \"" + hitMessage + "\"");
            warnedMessage_ = true;
        }
        return;
    }
    world().SendMessage(collider.gameObject(), hitMessage, {}, false);
}

void LineLaser::NotifyExit(int beamIndex, Collider2D* previous) {
    ++notifying_;
    for (Listener& l : listeners_) {
        if (l.id && l.exit) l.exit(beamIndex, previous);
    }
    --notifying_;
    CompactListeners();
}

// ---------------------------------------------------------------- drawing

void LineLaser::WorldBounds(Vec2& min, Vec2& max) const {
    Vec2 p = transform().position();
    min = max = p;
    // Matches the early return in Draw: with no beam to show, the bounds shrink to the object's
    // position.
    if (!on || !castSinceOn_) return;
    static const Beam straight{};
    std::size_t count = beams.empty() ? 1 : beams.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Beam& b = beams.empty() ? straight : beams[i];
        // This method is const and cannot call EnsureBeams, so a beam added since the last cast
        // has no state yet and is taken at full length.
        float length = i < states_.size() ? states_[i].length : std::max(0.0f, maxLength);
        Vec2 start = transform().TransformPoint(b.offset);
        Vec2 end = start + BeamDirection(b) * length;
        min = {std::min({min.x, start.x, end.x}), std::min({min.y, start.y, end.y})};
        max = {std::max({max.x, start.x, end.x}), std::max({max.y, start.y, end.y})};
    }
    float pad = std::max(width, coreWidth);
    min -= Vec2{pad, pad};
    max += Vec2{pad, pad};
}

void LineLaser::Draw(DrawContext& context) {
    if (!on || !castSinceOn_) return;
    // The floor keeps the division for onePixel away from zero.
    const float ppu = std::max(0.001f, context.pixelsPerUnit);
    // A slow shimmer on game time, so a paused beam holds still and a replay draws the same.
    const float pulse = 1.0f + 0.12f * std::sin(static_cast<float>(world().time().time) * 37.0f);
    const float onePixel = 1.0f / ppu;
    // Draws the line as a rectangle: n is the perpendicular at half the width. For a line along +x
    // and w 0.2, d is (1, 0) and n is (0, 0.1). The one pixel minimum keeps thin beams visible
    // when zoomed out.
    auto quad = [&](Vec2 a, Vec2 b, float w, Color c) {
        w = std::max(w, onePixel);
        Vec2 d = (b - a).Normalized();
        Vec2 n{-d.y * w * 0.5f, d.x * w * 0.5f};
        Vec2 pts[4] = {context.WorldToScreen(a + n), context.WorldToScreen(b + n), context.WorldToScreen(b - n),
                       context.WorldToScreen(a - n)};
        context.canvas.FillPolygon(pts, 4, c);
    };
    auto dot = [&](Vec2 at, float radius, Color c) {
        Vec2 s = context.WorldToScreen(at);
        context.canvas.FillCircle(s.x, s.y, std::max(1.0f, radius * ppu), c);
    };
    static const Beam straight{};
    // The beam list may have changed since the last cast. Without this, a list cut from 3 beams to
    // 1 would leave 3 states and read beams[2] past its end.
    EnsureBeams();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const Beam& b = beams.empty() ? straight : beams[i];
        const BeamState& s = states_[i];
        // Drawn from where the gun is now, so the beam stays on a muzzle that moved this frame.
        Vec2 start = transform().TransformPoint(b.offset);
        Vec2 end = start + BeamDirection(b) * s.length;
        if (s.length <= 0.0f) continue;
        float halo = width * pulse;
        // Painted from wide and faint to narrow and bright, so the core ends up on top. With the
        // default widths and pulse at 1, the layers are 0.425, 0.25 and 0.08 units wide.
        quad(start, end, halo * 1.7f, Faded(color, 0.22f));
        quad(start, end, halo, Faded(color, 0.6f));
        quad(start, end, coreWidth, coreColor);
        dot(start, halo * 0.7f, Faded(color, 0.6f));
        dot(start, coreWidth, coreColor);
        // Only a beam that is stopped by a collider gets a glow at its end; one that ran its full
        // length just ends.
        if (s.collider.id()) {
            dot(end, halo * 0.9f, Faded(color, 0.5f));
            dot(end, std::max(coreWidth, halo * 0.35f), coreColor);
        }
    }
}

}  // namespace sv
