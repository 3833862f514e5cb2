#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ease.h"
#include "platform/FieldVisitor.h"
#include "platform/Vec2.h"

namespace sv {

class RenderCanvas;
class Resources;
class Transform;

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Bones, objects and the camera all
// compose through it, so a mirrored or rotated parent carries its children along exactly.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Translate, then rotate (degrees, counter-clockwise), then scale: the order a bone uses.
    static Affine2D TRS(Vec2 translation, float degrees, Vec2 scale);
    // An object's place in the world (position, rotation, lossy scale).
    static Affine2D FromTransform(const Transform& transform);
    // World units to canvas pixels through a camera (the canvas's y grows downwards).
    static Affine2D WorldToCanvas(Vec2 cameraCenter, float pixelsPerUnit, int canvasWidth, int canvasHeight);
    // this after other: (A * B)(p) = A(B(p)).
    Affine2D operator*(const Affine2D& other) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Direction of the local x axis, in degrees.
    float RotationDegrees() const;
    float Determinant() const { return a * d - b * c; }
};

// One drawn piece of a picture, in the space of the bone or object that carries it.
//   rect:    centre `position`, `size`, turned by `angle` degrees
//   circle:  centre `position`, `radius`
//   ellipse: centre `position`, `size` (full width and height), turned by `angle`
//   polygon: `points` (3 to 64, any winding, concave allowed), moved by `position`, turned by `angle`
struct PuppetShape {
    enum class Kind : unsigned char { Rect, Circle, Ellipse, Polygon };

    std::string shape = "rect";
    Vec2 position{};
    Vec2 size{0.1f, 0.1f};
    float radius = 0.05f;
    float angle = 0.0f;
    std::vector<Vec2> points;
    Color color{};

    Kind kind = Kind::Rect;  // resolved from `shape` by Prepare
    // A polygon's triangles (index triples into `points`), cut once by Prepare: a mirror or a
    // turn keeps them, so drawing only moves the corners.
    std::vector<std::uint8_t> triangles;

    void Reflect(FieldVisitor& v);
    // Checks the settings and resolves `kind`; the error names the offending field.
    std::optional<std::string> Prepare();
    // Draws through a map from the shape's space to canvas pixels; `multiply` scales every channel,
    // then `whiten` (0..1) takes the colour that far toward pure white, its alpha kept.
    void Draw(RenderCanvas& canvas, const Affine2D& toScreen, Color multiply, float whiten = 0.0f) const;
};

// Checks and resolves every shape of a list; the error names the shape as path[i].field.
std::optional<std::string> PreparePuppetShapes(std::vector<PuppetShape>& shapes, const std::string& path);

// Shapes drawn in order, under one map.
void DrawPuppetShapes(const std::vector<PuppetShape>& shapes, RenderCanvas& canvas, const Affine2D& toScreen,
                      Color multiply, float whiten = 0.0f);

struct PuppetBone {
    std::string name;
    std::string parent;  // empty: a root bone, placed in the skeleton's own space
    float length = 0.0f;
    Vec2 position{};     // rest offset from the parent bone's origin, in the parent's space
    float angle = 0.0f;  // rest rotation relative to the parent, degrees counter-clockwise
    Vec2 scale{1.0f, 1.0f};
    int z = 0;           // draw layer of this bone's shapes; equal layers draw in file order
    std::vector<PuppetShape> shapes;

    int parentIndex = -1;

    void Reflect(FieldVisitor& v);
};

// A named picture that slots can show: shapes of its own, or a picture borrowed from another rig
// file ("rig" + "picture"), so one weapon sheet serves every character.
struct PuppetPicture {
    std::string name;
    std::vector<PuppetShape> shapes;
    std::string rig;
    std::string picture;

    void Reflect(FieldVisitor& v);
};

// A place on a bone that shows one picture at a time; code and animations swap it.
struct PuppetSlot {
    std::string name;
    std::string bone;
    std::string attachment;  // the picture shown at rest; empty shows nothing
    Vec2 position{};
    float angle = 0.0f;
    int z = 0;

    int boneIndex = -1;
    int attachmentIndex = -1;

    void Reflect(FieldVisitor& v);
};

// How a key moves towards the next one.
enum class PuppetCurve : unsigned char { Linear, Stepped, Eased };

struct PuppetAngleKey {
    float time = 0.0f;
    float value = 0.0f;  // degrees added to the bone's rest angle
    std::string curve = "linear";

    PuppetCurve kind = PuppetCurve::Linear;
    Ease ease = Ease::Linear;

    void Reflect(FieldVisitor& v);
};

struct PuppetVectorKey {
    float time = 0.0f;
    Vec2 value{};  // offsets add to the rest position; scales multiply the rest scale
    std::string curve = "linear";

    PuppetCurve kind = PuppetCurve::Linear;
    Ease ease = Ease::Linear;

    void Reflect(FieldVisitor& v);
};

struct PuppetBoneTimeline {
    std::string bone;
    std::vector<PuppetAngleKey> angle;
    std::vector<PuppetVectorKey> offset;
    std::vector<PuppetVectorKey> scale;

    int boneIndex = -1;

    void Reflect(FieldVisitor& v);
};

struct PuppetSlotKey {
    float time = 0.0f;
    std::string attachment;  // empty hides the slot

    int attachmentIndex = -1;

    void Reflect(FieldVisitor& v);
};

struct PuppetSlotTimeline {
    std::string slot;
    std::vector<PuppetSlotKey> keys;

    int slotIndex = -1;

    void Reflect(FieldVisitor& v);
};

struct PuppetEventKey {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    void Reflect(FieldVisitor& v);
};

struct PuppetClip {
    std::string name;
    float duration = -1.0f;  // negative: the time of the last key or event
    std::vector<PuppetBoneTimeline> bones;
    std::vector<PuppetSlotTimeline> slots;
    std::vector<PuppetEventKey> events;  // sorted by time once loaded

    void Reflect(FieldVisitor& v);
};

// A puppet: bones with drawn shapes, slots for swappable pictures, and named animations.
// Files live under Resources/Rigs/ (see the README there); loaded rigs are shared and never
// change, so a hundred pooled enemies cost one copy.
class PuppetRig {
public:
    struct DrawItem {
        int z = 0;
        bool slot = false;
        int index = 0;  // bone or slot index
    };

    std::vector<PuppetBone> bones;
    std::vector<PuppetSlot> slots;
    std::vector<PuppetPicture> pictures;
    std::vector<PuppetClip> animations;

    // Filled by loading: parents before children, and the back-to-front draw list.
    std::vector<int> boneOrder;
    std::vector<DrawItem> drawOrder;

    void Reflect(FieldVisitor& v);

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindPicture(std::string_view name) const;
    const PuppetClip* FindAnimation(std::string_view name) const;

    // Reads and checks a rig. `fileName` heads every error ("Rigs/Demo/hero.json: bones[2].parent:
    // unknown bone \"torsoo\""); `resources` resolves pictures borrowed from other rigs.
    static std::shared_ptr<const PuppetRig> Parse(std::string_view text, std::string_view fileName,
                                                  const Resources* resources, std::string& error);
    // Rigs/<name>.json, read afresh.
    static std::shared_ptr<const PuppetRig> Load(const Resources& resources, std::string_view name,
                                                 std::string& error);
    // Like Load, but each file is read once per resources folder and then shared.
    static std::shared_ptr<const PuppetRig> Shared(const Resources& resources, std::string_view name,
                                                   std::string& error);
    static void ClearCache();

private:
    std::optional<std::string> Prepare(const Resources* resources);
};

}  // namespace sv
