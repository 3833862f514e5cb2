#include "platform/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsInternal.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr float kTiny = 1e-5f;
constexpr Vec2 kUp{0.0f, 1.0f};
constexpr Vec2 kDown{0.0f, -1.0f};

// Angle between a surface normal and straight up, degrees: 0 floor, 90 wall.
float SurfaceAngle(Vec2 normal) { return std::atan2(std::abs(normal.x), normal.y) * physics::kRadiansToDegrees; }

void ReflectMask(FieldVisitor& visitor, std::string_view name, LayerMask& mask) {
    std::int64_t value = mask;
    visitor.Field(name, value);
    if (visitor.IsReading()) mask = static_cast<LayerMask>(value);
}

}  // namespace

void CharacterMover::Reflect(FieldVisitor& visitor) {
    visitor.Field("skinWidth", skinWidth);
    visitor.Field("slopeLimit", slopeLimit);
    ReflectMask(visitor, "platformMask", platformMask);
    ReflectMask(visitor, "oneWayPlatformMask", oneWayPlatformMask);
    visitor.Field("horizontalRayCount", horizontalRayCount);
    visitor.Field("verticalRayCount", verticalRayCount);
}

BoxCollider2D* CharacterMover::FindBox() { return gameObject().GetComponent<BoxCollider2D>(); }

CharacterMover::Box CharacterMover::MeasureBox(const BoxCollider2D& box) const {
    const Transform& t = transform();
    Vec2 scale = t.lossyScale();
    Vec2 offset = box.offset();
    Vec2 size = box.size();
    Box b;
    b.center = t.position() + Vec2{offset.x * scale.x, offset.y * scale.y};
    b.half = {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
    // A box thinner than its skin would cast from outside itself.
    b.half.x = std::max(b.half.x, skinWidth + kTiny);
    b.half.y = std::max(b.half.y, skinWidth + kTiny);
    return b;
}

RaycastHit2D CharacterMover::Cast(const Physics2D& physics, Vec2 origin, Vec2 direction, float distance,
                                  LayerMask solid, LayerMask oneWay) const {
    return physics.MoverCast(origin, direction, distance, solid, oneWay, gameObject(),
                             std::span<const std::uint64_t>(dropThrough_.data(),
                                                            static_cast<std::size_t>(dropThroughCount_)));
}

void CharacterMover::Move(Vec2 displacement) { Move(displacement, time().deltaTime); }

void CharacterMover::Move(Vec2 displacement, float deltaTime) {
    const bool wasGrounded = state_.below;
    state_ = {};
    state_.wasGroundedLastFrame = wasGrounded;
    hits_.clear();

    Physics2D* physics = Physics2D::For(world());
    BoxCollider2D* box = FindBox();
    if (!physics || !box) {
        transform().Translate(displacement);
        Finish(displacement, deltaTime);
        return;
    }

    const Box start = MeasureBox(*box);
    if (ignoreOneWayPlatformsThisFrame) StartDropThrough(*physics, start);

    Vec2 delta = displacement;
    bool climbing = false;
    if (delta.x != 0.0f) MoveHorizontally(*physics, start, delta, climbing);
    if (delta.y != 0.0f || wasGrounded) MoveVertically(*physics, start, delta, climbing, wasGrounded);

    transform().Translate(delta);
    // Others casting this frame see the mover where it now is.
    if (box->body_) physics->SyncBody(*box->body_);

    Box end = start;
    end.center += delta;
    if (dropThroughCount_ > 0) PruneDropThrough(*physics, end);
    physics->ReportSweptTriggers(*box, start.center, end.center, start.half);
    Finish(delta, deltaTime);
}

void CharacterMover::Finish(Vec2 delta, float deltaTime) {
    if (deltaTime > 0.0f) {
        velocity_ = delta / deltaTime;
        // Standing carries no vertical speed into the next frame, so the character neither sinks
        // into the ground nor flies off the top of a slope it climbed or a ledge it stepped up.
        if (state_.below) velocity_.y = 0.0f;
    }
    state_.becameGroundedThisFrame = state_.below && !state_.wasGroundedLastFrame;
    ignoreOneWayPlatformsThisFrame = false;
    if (listener_) {
        for (std::size_t i = 0; i < hits_.size(); ++i) listener_(hits_[i]);
    }
}

void CharacterMover::StartDropThrough(const Physics2D& physics, const Box& box) {
    if (oneWayPlatformMask == 0) return;
    const int rays = std::max(2, verticalRayCount);
    const float spacing = 2.0f * (box.half.x - skinWidth) / static_cast<float>(rays - 1);
    const Vec2 first{box.center.x - box.half.x + skinWidth, box.center.y - box.half.y + skinWidth};
    for (int i = 0; i < rays && dropThroughCount_ < kMaxDropThrough; ++i) {
        RaycastHit2D hit = Cast(physics, first + Vec2{spacing * static_cast<float>(i), 0.0f}, kDown,
                                2.0f * skinWidth + 0.01f, 0, oneWayPlatformMask);
        if (hit) dropThrough_[static_cast<std::size_t>(dropThroughCount_++)] = hit.collider->id();
    }
}

void CharacterMover::PruneDropThrough(const Physics2D& physics, const Box& box) {
    // A platform stays ignored until the box is clear of it, however many frames that takes.
    Vec2 reach = box.half + Vec2{skinWidth, skinWidth};
    int kept = 0;
    for (int i = 0; i < dropThroughCount_; ++i) {
        std::uint64_t id = dropThrough_[static_cast<std::size_t>(i)];
        auto* c = dynamic_cast<Collider2D*>(world().ResolveComponent(id));
        if (c && c->isLive() && physics.ColliderOverlapsBox(*c, box.center, reach)) {
            dropThrough_[static_cast<std::size_t>(kept++)] = id;
        }
    }
    dropThroughCount_ = kept;
}

float CharacterMover::ClimbLift(const RaycastHit2D& foot, const Box& box, float dx, float angle) const {
    // The slope is taken as a plane through the hit point; the leading bottom corner ends on it.
    const float sign = dx > 0.0f ? 1.0f : -1.0f;
    const float cornerX = box.center.x + sign * box.half.x + dx;
    const float surfaceY =
        foot.point.y + (cornerX - foot.point.x) * sign * std::tan(angle * physics::kDegreesToRadians);
    return surfaceY - (box.center.y - box.half.y);
}

void CharacterMover::MoveHorizontally(const Physics2D& physics, const Box& box, Vec2& delta, bool& climbing) {
    const float sign = delta.x > 0.0f ? 1.0f : -1.0f;
    const Vec2 direction{sign, 0.0f};
    const LayerMask solid = platformMask & ~oneWayPlatformMask;
    const float originalY = delta.y;
    const float frontX = box.center.x + sign * (box.half.x - skinWidth);
    const float lowestY = box.center.y - box.half.y + skinWidth;
    const int rays = std::max(2, horizontalRayCount);
    const float spacing = 2.0f * (box.half.y - skinWidth) / static_cast<float>(rays - 1);
    float reach = std::abs(delta.x) + skinWidth;

    auto stopAt = [&](const RaycastHit2D& hit) {
        delta.x = (hit.distance - skinWidth) * sign;
        reach = hit.distance;
        if (sign > 0.0f) state_.right = true;
        else state_.left = true;
        hits_.push_back(hit);
    };

    // The lowest ray meets slopes: a walkable one lifts the box instead of stopping it.
    RaycastHit2D foot = Cast(physics, {frontX, lowestY}, direction, reach, solid, 0);
    if (foot) {
        float angle = SurfaceAngle(foot.normal);
        if (angle <= slopeLimit + 1e-3f) {
            float lift = ClimbLift(foot, box, delta.x, angle);
            if (lift > delta.y) {  // not already rising faster than the slope
                delta.y = lift;
                climbing = true;
                state_.climbingSlope = true;
                state_.below = true;
                state_.slopeAngle = angle;
                hits_.push_back(foot);
            }
        } else {
            stopAt(foot);
        }
    }

    for (int i = 1; i < rays && reach > skinWidth + kTiny; ++i) {
        // While climbing the upper rays look where the lifted box will be.
        Vec2 origin{frontX, lowestY + spacing * static_cast<float>(i) + (climbing ? delta.y : 0.0f)};
        RaycastHit2D hit = Cast(physics, origin, direction, reach, solid, 0);
        if (!hit) continue;
        stopAt(hit);
        if (climbing) {
            float lift = ClimbLift(foot, box, delta.x, state_.slopeAngle);
            if (lift > originalY) {
                delta.y = lift;
            } else {
                delta.y = originalY;
                climbing = false;
                state_.climbingSlope = false;
            }
        }
    }
}

void CharacterMover::MoveVertically(const Physics2D& physics, const Box& box, Vec2& delta, bool climbing,
                                    bool wasGrounded) {
    const int rays = std::max(2, verticalRayCount);
    const float spacing = 2.0f * (box.half.x - skinWidth) / static_cast<float>(rays - 1);
    const float firstX = box.center.x - box.half.x + skinWidth + delta.x;  // where the box is going
    const LayerMask solid = platformMask & ~oneWayPlatformMask;

    if (delta.y > 0.0f) {
        float reach = delta.y + skinWidth;
        const float topY = box.center.y + box.half.y - skinWidth;
        for (int i = 0; i < rays; ++i) {
            RaycastHit2D hit =
                Cast(physics, {firstX + spacing * static_cast<float>(i), topY}, kUp, reach, solid, 0);
            if (!hit) continue;
            delta.y = hit.distance - skinWidth;
            reach = hit.distance;
            state_.above = true;
            hits_.push_back(hit);
        }
        // No room to climb under this ceiling: stay where the slope meets it.
        if (state_.above && climbing) delta.x = 0.0f;
        return;
    }

    // Falling, or resting: a character that stood on the ground last move also looks a little
    // further down, far enough to follow the steepest walkable slope it could be walking down.
    const float fall = -delta.y;
    const float follow =
        wasGrounded ? std::abs(delta.x) * std::tan(slopeLimit * physics::kDegreesToRadians) + skinWidth : 0.0f;
    float reach = fall + skinWidth + follow;
    const float bottomY = box.center.y - box.half.y + skinWidth;
    RaycastHit2D best;
    for (int i = 0; i < rays; ++i) {
        RaycastHit2D hit =
            Cast(physics, {firstX + spacing * static_cast<float>(i), bottomY}, kDown, reach, solid, oneWayPlatformMask);
        if (!hit) continue;
        if (!best || hit.distance < best.distance) {
            best = hit;
            reach = hit.distance;
        }
    }
    if (!best) return;
    const float travel = best.distance - skinWidth;
    const float angle = SurfaceAngle(best.normal);
    if (travel > fall + kTiny) {
        // Beyond this frame's fall: only walkable ground is followed down to.
        if (angle > slopeLimit + 1e-3f) return;
        if (angle > 0.5f) {
            state_.movingDownSlope = true;
            state_.slopeAngle = angle;
        }
    }
    delta.y = -travel;
    state_.below = true;
    hits_.push_back(best);
}

}  // namespace sv
