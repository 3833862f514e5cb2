/*
 * Turns the JSON text of a puppet rig into a checked, shared, read-only rig, and supplies the
 * matrix maths and shape drawing a puppet needs. Shared looks in a process-wide cache and on a
 * miss calls Load, which reads the text and hands it to Parse; Parse fills the records through
 * Reflect, then Prepare resolves names to indexes and works out the bone and draw orders. Borrowed
 * pictures send Prepare back into Shared, so loading is recursive. Failures travel upward as text,
 * each level putting its own path or file in front. Drawing relies on Prepare having run first.
 */
#include "platform/PuppetRig.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/PolygonTriangles.h"
#include "platform/RenderCanvas.h"
#include "platform/RecordJson.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

namespace sv {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// Counts from 0. Calls are chained to build the path shown in an error, such as
// "animations[0].bones[2].angle[1]", to which the caller adds the field and the reason.
std::string Index(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// The two overloads let PrepareKeys test k.value with the same line, whether the channel holds
// single angles or x/y pairs.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// "linear", "stepped", or one of the tween eases by name ("InOutQuad", "OutBack", ...).
bool ResolveCurve(const std::string& name, PuppetCurve& kind, Ease& ease) {
    // Linear has to be settled before EaseFromName is asked, because a Linear answer further down
    // is taken as an unknown name. An empty name counts as linear, so a key may leave its curve
    // out.
    if (name.empty() || name == "linear" || name == "Linear") {
        kind = PuppetCurve::Linear;
        ease = Ease::Linear;
        return true;
    }
    if (name == "stepped" || name == "Stepped") {
        kind = PuppetCurve::Stepped;
        return true;
    }
    ease = EaseFromName(name);
    if (ease == Ease::Linear) return false;  // EaseFromName reads unknown names as Linear
    kind = PuppetCurve::Eased;
    return true;
}

// Keys of one channel: times from 0 on, in order, within the clip.
template <class Key>
std::optional<std::string> PrepareKeys(std::vector<Key>& keys, const std::string& path, float& lastTime) {
    // lastTime is only ever raised, never reset, so one variable passed through all channels of a
    // clip ends up as the latest time among them. Two keys at the same time are accepted; only a
    // step backwards is refused. The first bad key ends the check.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Key& k = keys[i];
        std::string at = Index(path, i);
        if (!Finite(k.time) || k.time < 0.0f) return at + ".time: must be a number of seconds from 0 on";
        if (i > 0 && k.time < keys[i - 1].time) return at + ".time: keys must be in time order";
        if (!Finite(k.value)) return at + ".value: must be a finite number";
        if (!ResolveCurve(k.curve, k.kind, k.ease)) {
            return at + ".curve: unknown curve " + Quoted(k.curve) + " (linear, stepped or an ease such as InOutQuad)";
        }
        lastTime = std::max(lastTime, k.time);
    }
    return std::nullopt;
}

// Needs nothing of a key but its time, so slot keys and events go through it as well as bone
// channels. The small allowance lets a key sit a rounding error past the end: with a duration of
// 1, a key at 1.0000005 passes and one at 1.001 is refused.
template <class Key>
std::optional<std::string> CheckWithinDuration(const std::vector<Key>& keys, const std::string& path, float duration) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time > duration + 1e-6f) {
            return Index(path, i) + ".time: " + std::to_string(keys[i].time) + " is past the animation's duration " +
                   std::to_string(duration);
        }
    }
    return std::nullopt;
}

// Pictures borrowed from other rigs are looked up while one rig loads; a rig that borrows from
// itself, directly or round a ring, would otherwise never finish.
std::vector<std::string>& LoadingStack() {
    // Holds the names of the rigs now being loaded, outermost first. It is shared by every Load
    // call, which is how a nested load can see that it was started on behalf of the same rig.
    static std::vector<std::string> stack;
    return stack;
}

// Being a static inside a function, the map is built on first use. It holds a strong reference, so
// a rig stays in memory after its last puppet is gone, until ClearCache.
std::map<std::string, std::shared_ptr<const PuppetRig>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const PuppetRig>, std::less<>> cache;
    return cache;
}

std::string FileOf(std::string_view name) { return "Rigs/" + std::string(name) + ".json"; }

}  // namespace

// --- Affine2D ---

Affine2D Affine2D::TRS(Vec2 translation, float degrees, Vec2 scale) {
    // Scales first, then rotates counter-clockwise (with y up), then moves. (a, b) is where the x
    // axis lands and (c, d) where the y axis lands: 90 degrees with scale (2, 1) gives about (0,
    // 2) and (-1, 0). An angle of exactly 0 skips the trigonometry.
    float r = degrees * kDegreesToRadians;
    float cs = degrees == 0.0f ? 1.0f : std::cos(r);
    float sn = degrees == 0.0f ? 0.0f : std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Affine2D Affine2D::FromTransform(const Transform& transform) {
    // The result is one rotation and one scale, so its two axes stay at right angles; a skew
    // cannot be expressed this way.
    return TRS(transform.position(), transform.rotation(), transform.lossyScale());
}

Affine2D Affine2D::WorldToCanvas(Vec2 cameraCenter, float pixelsPerUnit, int canvasWidth, int canvasHeight) {
    // Puts the camera's centre in the middle of the canvas and turns y over, since canvas rows
    // grow downward. With the camera at (2, 1), 100 pixels per unit and an 800 by 600 canvas, the
    // offsets are 200 and 400, so world (3, 2) lands at (500, 200): 100 pixels right of the middle
    // and 100 above it.
    return {pixelsPerUnit, 0.0f, 0.0f, -pixelsPerUnit,
            static_cast<float>(canvasWidth) * 0.5f - cameraCenter.x * pixelsPerUnit,
            static_cast<float>(canvasHeight) * 0.5f + cameraCenter.y * pixelsPerUnit};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    // The right-hand map is applied first, so parent * child takes a point from the child's space
    // through the parent's. Swapping the operands gives a different placement.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Reads the direction of the mapped x axis, from -180 to 180. A negative x scale therefore shows
// up as half a turn, while a negative y scale does not change the answer.
float Affine2D::RotationDegrees() const { return std::atan2(b, a) / kDegreesToRadians; }

// --- shapes ---

void PuppetShape::Reflect(FieldVisitor& v) {
    // These names are the keys of the rig file, so renaming one breaks existing files under strict
    // reading. kind and triangles are absent because Prepare derives them.
    v.Field("shape", shape);
    v.Field("position", position);
    v.Field("size", size);
    v.Field("radius", radius);
    v.Field("angle", angle);
    v.Field("points", points);
    v.Field("color", color);
}

std::optional<std::string> PuppetShape::Prepare() {
    // Must run before Draw, which goes by kind and never looks at the shape name again.
    if (shape == "rect") kind = Kind::Rect;
    else if (shape == "circle") kind = Kind::Circle;
    else if (shape == "ellipse") kind = Kind::Ellipse;
    else if (shape == "polygon") kind = Kind::Polygon;
    else return "shape: unknown shape " + Quoted(shape) + " (rect, circle, ellipse or polygon)";
    if (!Finite(position)) return "position: must be finite";
    if (!Finite(size)) return "size: must be finite";
    if (!Finite(angle)) return "angle: must be finite";
    // The radius is checked for circles alone and the points for polygons alone. Position, size
    // and angle are checked for every kind, used or not.
    if (kind == Kind::Circle && (!Finite(radius) || radius < 0.0f)) return "radius: must be 0 or more";
    if (kind == Kind::Polygon) {
        if (points.size() < 3 || points.size() > static_cast<std::size_t>(RenderCanvas::kMaxPolygonPoints)) {
            return "points: a polygon needs 3 to " + std::to_string(RenderCanvas::kMaxPolygonPoints) + " points";
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!Finite(points[i])) return Index("points", i) + ": must be finite";
        }
        // Makes room for one triangle per point, more than the points - 2 a simple polygon needs,
        // then cuts the list to the count returned. Five points get room for 15 indexes, and a
        // simple outline uses 9. The indexes refer to places in points, so the two must not be
        // changed separately.
        triangles.resize(3 * points.size());
        triangles.resize(static_cast<std::size_t>(
            PolygonTriangles(points.data(), static_cast<int>(points.size()), triangles.data())));
    }
    return std::nullopt;
}

void PuppetShape::Draw(RenderCanvas& canvas, const Affine2D& toScreen, Color multiply, float whiten) const {
    Color col{color.r * multiply.r, color.g * multiply.g, color.b * multiply.b, color.a * multiply.a};
    // A fully transparent shape stops here, before any geometry is worked out.
    if (col.a <= 0.0f) return;
    if (whiten > 0.0f) {
        // Moves each channel the given share of the way to 1 after the tint, so even a black tint
        // can flash white: 0.5 with a share of 0.5 becomes 0.75. Alpha is kept, so the flash does
        // not make a faint shape more solid.
        const float w = std::min(whiten, 1.0f);
        col = {col.r + (1.0f - col.r) * w, col.g + (1.0f - col.g) * w, col.b + (1.0f - col.b) * w, col.a};
    }
    Vec2 out[RenderCanvas::kMaxPolygonPoints];
    int n = 0;
    // The shape's own turn and position apply first, about its own origin, and toScreen
    // afterwards. Every point below is given in the shape's space.
    Affine2D local = toScreen * Affine2D::TRS(position, angle, {1.0f, 1.0f});
    switch (kind) {
        case Kind::Rect: {
            Vec2 h = size * 0.5f;
            out[0] = local.Apply({-h.x, -h.y});
            out[1] = local.Apply({h.x, -h.y});
            out[2] = local.Apply({h.x, h.y});
            out[3] = local.Apply({-h.x, h.y});
            n = 4;
            break;
        }
        case Kind::Circle:
        case Kind::Ellipse: {
            Vec2 r = kind == Kind::Circle ? Vec2{radius, radius} : size * 0.5f;
            // Enough sides that the outline looks round at the size it is drawn.
            float screenRadius = std::sqrt(std::fabs(local.Determinant()) * std::fabs(r.x * r.y));
            // The determinant is negative when the map flips or mirrors, hence the absolute values
            // above; an ellipse counts as a circle of equal area. A circle of radius 1 at 50
            // pixels per unit has a screen radius of 50 and gets 30 + 10 = 40 sides. Tiny shapes
            // keep 10 sides and large ones stop at 48.
            n = std::clamp(static_cast<int>(screenRadius * 0.6f) + 10, 10, 48);
            for (int i = 0; i < n; ++i) {
                float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
                out[i] = local.Apply({r.x * std::cos(t), r.y * std::sin(t)});
            }
            break;
        }
        case Kind::Polygon:
            // Prepare already refuses more points than this; the limit keeps the loop inside the
            // fixed array even for a shape that skipped it.
            n = std::min(static_cast<int>(points.size()), RenderCanvas::kMaxPolygonPoints);
            for (int i = 0; i < n; ++i) out[i] = local.Apply(points[static_cast<std::size_t>(i)]);
            // The triangle indexes still fit because the corners were mapped in the order of
            // points. With no triangles the outline goes to FillPolygon below instead.
            if (!triangles.empty()) {
                canvas.FillTriangles(out, n, triangles.data(), static_cast<int>(triangles.size()), col);
                return;
            }
            break;
    }
    canvas.FillPolygon(out, n, col);
}

std::optional<std::string> PreparePuppetShapes(std::vector<PuppetShape>& shapes, const std::string& path) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Stops at the first bad shape and puts its place in front of the reason, as in
        // "bones[2].shapes[0].radius: must be 0 or more". Shapes before it have already been
        // prepared.
        if (auto why = shapes[i].Prepare()) {
            std::string at = Index(path, i);
            at += '.';
            at += *why;
            return at;
        }
    }
    return std::nullopt;
}

void DrawPuppetShapes(const std::vector<PuppetShape>& shapes, RenderCanvas& canvas, const Affine2D& toScreen,
                      Color multiply, float whiten) {
    // List order is paint order, so a later shape covers an earlier one where they overlap.
    for (const PuppetShape& s : shapes) s.Draw(canvas, toScreen, multiply, whiten);
}

// --- records ---

void PuppetBone::Reflect(FieldVisitor& v) {
    // parentIndex is not read from the file; Prepare finds it from the parent's name.
    v.Field("name", name);
    v.Field("parent", parent);
    v.Field("length", length);
    v.Field("position", position);
    v.Field("angle", angle);
    v.Field("scale", scale);
    v.Field("z", z);
    v.Field("shapes", shapes);
}

void PuppetPicture::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("shapes", shapes);
    v.Field("rig", rig);
    v.Field("picture", picture);
}

void PuppetSlot::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("bone", bone);
    v.Field("attachment", attachment);
    v.Field("position", position);
    v.Field("angle", angle);
    v.Field("z", z);
}

void PuppetAngleKey::Reflect(FieldVisitor& v) {
    // Only the curve's name is stored. Prepare turns it into kind and ease, so playback need not
    // compare strings.
    v.Field("time", time);
    v.Field("value", value);
    v.Field("curve", curve);
}

void PuppetVectorKey::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
    v.Field("curve", curve);
}

void PuppetBoneTimeline::Reflect(FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("angle", angle);
    v.Field("offset", offset);
    v.Field("scale", scale);
}

void PuppetSlotKey::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("attachment", attachment);
}

void PuppetSlotTimeline::Reflect(FieldVisitor& v) {
    v.Field("slot", slot);
    v.Field("keys", keys);
}

void PuppetEventKey::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("time", time);
    // The file keys are plain type names, which C++ reserves, so the members carry longer ones.
    v.Field("int", intValue);
    v.Field("float", floatValue);
    v.Field("string", stringValue);
}

void PuppetClip::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("duration", duration);
    v.Field("bones", bones);
    v.Field("slots", slots);
    v.Field("events", events);
}

void PuppetRig::Reflect(FieldVisitor& v) {
    v.Field("bones", bones);
    v.Field("slots", slots);
    v.Field("pictures", pictures);
    v.Field("animations", animations);
}

// --- lookups ---

int PuppetRig::FindBone(std::string_view name) const {
    // A plain scan that returns the first exact match, which is why Prepare refuses duplicate
    // names. The index stays good as long as the list is not reordered. -1 is also the value
    // Prepare stores for a bone with no parent.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int PuppetRig::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int PuppetRig::FindPicture(std::string_view name) const {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const PuppetClip* PuppetRig::FindAnimation(std::string_view name) const {
    // The pointer leads into the rig's own list, so whoever keeps it must also keep the rig alive.
    for (const PuppetClip& clip : animations) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

// --- loading ---

std::optional<std::string> PuppetRig::Prepare(const Resources* resources) {
    // Bones: unique names, known parents, no rings.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        PuppetBone& b = bones[i];
        std::string at = Index("bones", i);
        if (b.name.empty()) return at + ".name: a bone needs a name";
        // Comparing with earlier bones only is enough: of two equal names, the later one is
        // reported.
        for (std::size_t j = 0; j < i; ++j) {
            if (bones[j].name == b.name) return at + ".name: bone " + Quoted(b.name) + " is defined twice";
        }
        if (!Finite(b.position)) return at + ".position: must be finite";
        if (!Finite(b.angle)) return at + ".angle: must be finite";
        if (!Finite(b.scale)) return at + ".scale: must be finite";
        if (!Finite(b.length) || b.length < 0.0f) return at + ".length: must be 0 or more";
        if (auto why = PreparePuppetShapes(b.shapes, at + ".shapes")) return why;
    }
    // Parents are looked up in a second pass, once every name is known to be unique, so a bone may
    // name a parent listed after it.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        PuppetBone& b = bones[i];
        b.parentIndex = -1;
        if (b.parent.empty()) continue;
        b.parentIndex = FindBone(b.parent);
        if (b.parentIndex < 0) return Index("bones", i) + ".parent: unknown bone " + Quoted(b.parent);
        if (b.parentIndex == static_cast<int>(i)) return Index("bones", i) + ".parent: a bone cannot be its own parent";
    }
    // Parents first, whatever order the file lists them in.
    boneOrder.clear();
    std::vector<int> state(bones.size(), 0);  // 0 unvisited, 1 on the path, 2 placed
    // Climbs from each bone until it meets the root's end or a bone already placed, then adds the
    // climbed bones in reverse. For hand, arm, body, each the child of the next, the first climb
    // collects 0, 1, 2 and boneOrder becomes 2, 1, 0; the other two starts find nothing left to
    // do.
    for (std::size_t start = 0; start < bones.size(); ++start) {
        std::vector<int> path;
        int at = static_cast<int>(start);
        while (at >= 0 && state[static_cast<std::size_t>(at)] == 0) {
            state[static_cast<std::size_t>(at)] = 1;
            path.push_back(at);
            at = bones[static_cast<std::size_t>(at)].parentIndex;
        }
        // Finished climbs leave their bones at 2, so meeting a 1 can only mean this climb has come
        // back onto its own path.
        if (at >= 0 && state[static_cast<std::size_t>(at)] == 1) {
            return Index("bones", static_cast<std::size_t>(at)) + ".parent: bone " +
                   Quoted(bones[static_cast<std::size_t>(at)].name) + " is its own ancestor";
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            state[static_cast<std::size_t>(*it)] = 2;
            boneOrder.push_back(*it);
        }
    }

    // Pictures, borrowing from other rigs where asked.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        PuppetPicture& p = pictures[i];
        std::string at = Index("pictures", i);
        if (p.name.empty()) return at + ".name: a picture needs a name";
        for (std::size_t j = 0; j < i; ++j) {
            if (pictures[j].name == p.name) return at + ".name: picture " + Quoted(p.name) + " is defined twice";
        }
        if (!p.rig.empty()) {
            if (!p.shapes.empty()) return at + ".rig: a picture has either its own shapes or a rig to borrow from";
            // Without a picture name, the other rig is searched for one with this picture's own
            // name.
            if (p.picture.empty()) p.picture = p.name;
            if (!resources) return at + ".rig: no resources to read rig " + Quoted(p.rig) + " from";
            std::string why;
            auto other = Shared(*resources, p.rig, why);
            if (!other) return at + ".rig: " + why;
            int found = other->FindPicture(p.picture);
            if (found < 0) return at + ".picture: rig " + Quoted(p.rig) + " has no picture " + Quoted(p.picture);
            // The shapes are copied, so the other rig need not outlive this one. They need no
            // preparing, as the other rig has been through its own Prepare, borrowed pictures
            // included. Having shapes and a rig name together is refused above, so a rig that
            // borrowed any cannot go through Prepare a second time.
            p.shapes = other->pictures[static_cast<std::size_t>(found)].shapes;
        } else if (auto why = PreparePuppetShapes(p.shapes, at + ".shapes")) {
            return why;
        }
    }

    for (std::size_t i = 0; i < slots.size(); ++i) {
        PuppetSlot& s = slots[i];
        std::string at = Index("slots", i);
        if (s.name.empty()) return at + ".name: a slot needs a name";
        for (std::size_t j = 0; j < i; ++j) {
            if (slots[j].name == s.name) return at + ".name: slot " + Quoted(s.name) + " is defined twice";
        }
        s.boneIndex = FindBone(s.bone);
        if (s.boneIndex < 0) return at + ".bone: unknown bone " + Quoted(s.bone);
        // -1 stands for no picture, and stays when the name is empty. A name that is given but not
        // found is an error, not an empty slot.
        s.attachmentIndex = -1;
        if (!s.attachment.empty()) {
            s.attachmentIndex = FindPicture(s.attachment);
            if (s.attachmentIndex < 0) return at + ".attachment: unknown picture " + Quoted(s.attachment);
        }
        if (!Finite(s.position) || !Finite(s.angle)) return at + ".position: must be finite";
    }

    for (std::size_t i = 0; i < animations.size(); ++i) {
        PuppetClip& clip = animations[i];
        std::string at = Index("animations", i);
        if (clip.name.empty()) return at + ".name: an animation needs a name";
        for (std::size_t j = 0; j < i; ++j) {
            if (animations[j].name == clip.name) return at + ".name: animation " + Quoted(clip.name) + " is defined twice";
        }
        std::string named = " (animation " + Quoted(clip.name) + ")";
        // Collects the latest time over every bone key, slot key and event of this clip. It starts
        // again at 0 for each clip.
        float last = 0.0f;
        for (std::size_t t = 0; t < clip.bones.size(); ++t) {
            PuppetBoneTimeline& line = clip.bones[t];
            std::string lineAt = at + "." + Index("bones", t);
            line.boneIndex = FindBone(line.bone);
            if (line.boneIndex < 0) return lineAt + ".bone: unknown bone " + Quoted(line.bone) + named;
            if (auto why = PrepareKeys(line.angle, lineAt + ".angle", last)) return *why + named;
            if (auto why = PrepareKeys(line.offset, lineAt + ".offset", last)) return *why + named;
            if (auto why = PrepareKeys(line.scale, lineAt + ".scale", last)) return *why + named;
        }
        for (std::size_t t = 0; t < clip.slots.size(); ++t) {
            PuppetSlotTimeline& line = clip.slots[t];
            std::string lineAt = at + "." + Index("slots", t);
            line.slotIndex = FindSlot(line.slot);
            if (line.slotIndex < 0) return lineAt + ".slot: unknown slot " + Quoted(line.slot) + named;
            for (std::size_t k = 0; k < line.keys.size(); ++k) {
                PuppetSlotKey& key = line.keys[k];
                std::string keyAt = lineAt + "." + Index("keys", k);
                if (!Finite(key.time) || key.time < 0.0f) return keyAt + ".time: must be a number of seconds from 0 on" + named;
                if (k > 0 && key.time < line.keys[k - 1].time) return keyAt + ".time: keys must be in time order" + named;
                key.attachmentIndex = -1;
                if (!key.attachment.empty()) {
                    key.attachmentIndex = FindPicture(key.attachment);
                    if (key.attachmentIndex < 0) return keyAt + ".attachment: unknown picture " + Quoted(key.attachment) + named;
                }
                last = std::max(last, key.time);
            }
        }
        for (std::size_t e = 0; e < clip.events.size(); ++e) {
            const PuppetEventKey& ev = clip.events[e];
            std::string evAt = at + "." + Index("events", e);
            if (ev.name.empty()) return evAt + ".name: an event needs a name" + named;
            if (!Finite(ev.time) || ev.time < 0.0f) return evAt + ".time: must be a number of seconds from 0 on" + named;
            last = std::max(last, ev.time);
        }
        // A negative duration means the clip lasts until its latest key or event: with an angle
        // key at 0.8, a slot key at 1.2 and an event at 1, that is 1.2. A clip with none of these
        // lasts 0 seconds. A duration that is given may be longer than the last key but not
        // shorter.
        if (clip.duration < 0.0f) {
            clip.duration = last;
        } else {
            if (!Finite(clip.duration)) return at + ".duration: must be finite" + named;
            for (std::size_t t = 0; t < clip.bones.size(); ++t) {
                std::string lineAt = at + "." + Index("bones", t);
                if (auto why = CheckWithinDuration(clip.bones[t].angle, lineAt + ".angle", clip.duration)) return *why + named;
                if (auto why = CheckWithinDuration(clip.bones[t].offset, lineAt + ".offset", clip.duration)) return *why + named;
                if (auto why = CheckWithinDuration(clip.bones[t].scale, lineAt + ".scale", clip.duration)) return *why + named;
            }
            for (std::size_t t = 0; t < clip.slots.size(); ++t) {
                if (auto why = CheckWithinDuration(clip.slots[t].keys, at + "." + Index("slots", t) + ".keys", clip.duration)) {
                    return *why + named;
                }
            }
            if (auto why = CheckWithinDuration(clip.events, at + ".events", clip.duration)) return *why + named;
        }
        // Events may be listed in any order, unlike keys. Sorting waits until the checks are over
        // so that the indexes in error messages match the file, and it is stable so that events at
        // the same time keep their file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const PuppetEventKey& x, const PuppetEventKey& y) { return x.time < y.time; });
    }

    drawOrder.clear();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // A bone without shapes has nothing to paint and is left out. Slots are all listed, even
        // empty ones, because code or an animation can put a picture in them later.
        if (!bones[i].shapes.empty()) drawOrder.push_back({bones[i].z, false, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < slots.size(); ++i) drawOrder.push_back({slots[i].z, true, static_cast<int>(i)});
    // Bones were added before slots and the sort is stable, so at equal z a bone comes before a
    // slot, and otherwise file order decides. Slots at z 0 and -1 with a bone at 0 give: slot -1,
    // bone, slot 0.
    std::stable_sort(drawOrder.begin(), drawOrder.end(), [](const DrawItem& x, const DrawItem& y) { return x.z < y.z; });
    return std::nullopt;
}

std::shared_ptr<const PuppetRig> PuppetRig::Parse(std::string_view text, std::string_view fileName,
                                                  const Resources* resources, std::string& error) {
    // The rig can be changed only in here; callers receive it as const once it is complete. On
    // failure they get null and the reason in error, which is not touched on success.
    auto rig = std::make_shared<PuppetRig>();
    RecordJson::Options strict;
    strict.strict = true;  // a misspelt field in an artist's file should say so, not vanish
    if (auto why = RecordJson::Read(text, [&rig](FieldVisitor& v) { rig->Reflect(v); }, strict)) {
        error = std::string(fileName) + ": " + *why;
        return nullptr;
    }
    if (auto why = rig->Prepare(resources)) {
        error = std::string(fileName) + ": " + *why;
        return nullptr;
    }
    return rig;
}

std::shared_ptr<const PuppetRig> PuppetRig::Load(const Resources& resources, std::string_view name, std::string& error) {
    std::string file = FileOf(name);
    auto& stack = LoadingStack();
    // Checked before the file is read. If hero borrows from props and props from hero, the stack
    // holds hero and props when hero is asked for again, and the message names props, the last
    // entry, as the rig that asked.
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        error = file + ": borrows pictures from itself (through " + stack.back() + ")";
        return nullptr;
    }
    std::optional<std::string> text = resources.ReadText("Rigs/" + std::string(name));
    if (!text) {
        error = file + ": no such rig";
        return nullptr;
    }
    // The name must be on the stack before Parse, since that is where borrowed rigs are loaded. It
    // comes off whether or not parsing worked, so a failed rig can be tried again without looking
    // like a ring.
    stack.emplace_back(name);
    auto rig = Parse(*text, file, &resources, error);
    stack.pop_back();
    return rig;
}

std::shared_ptr<const PuppetRig> PuppetRig::Shared(const Resources& resources, std::string_view name,
                                                   std::string& error) {
    // The root is part of the key, so rigs of the same name under two resource roots stay apart.
    std::string key = resources.root() + "|" + std::string(name);
    auto& cache = Cache();
    // A hit returns the rig as first read; later edits to its file are not seen until ClearCache.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto rig = Load(resources, name, error);
    // Only finished rigs are stored. A failure is not remembered, so the next request reads the
    // file again, and a rig still loading is not found here, which leaves rings to the stack in
    // Load.
    if (rig) cache.emplace(std::move(key), rig);
    return rig;
}

// Puppets that hold a rig keep it, because ownership is shared. The next Shared call for that name
// reads the file again and yields a separate rig.
void PuppetRig::ClearCache() { Cache().clear(); }

}  // namespace sv
