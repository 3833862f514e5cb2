/*
 * Converts between an object's local placement and world space by walking up the parent chain on
 * each call. World values are computed, not stored, so a change to a parent shows at once in its
 * children; the world setters store the local value that gives the wanted result under the present
 * parent.
 */
#include "platform/Transform.h"

#include <numbers>

#include "platform/GameObject.h"

namespace sv {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec2 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec2 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vec2 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y};
}

// Scales first, then rotates, then moves. With position (10, 0), rotation 90 and scale (2, 1),
// local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 scale = lossyScale();
    return position() + Rotate({local.x * scale.x, local.y * scale.y}, rotation());
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 scale = lossyScale();
    Vec2 v = Rotate(world - position(), -rotation());
    // An axis scaled to zero has no inverse, so it yields 0 instead of a division by zero.
    return {scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f};
}

Vec2 Transform::right() const {
    Vec2 r = Rotate({1.0f, 0.0f}, rotation());
    return lossyScale().x < 0.0f ? -r : r;
}

}  // namespace sv
