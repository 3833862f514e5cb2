#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/Vec2.h"

namespace sv {

class BoxCollider2D;

// Which sides touched something during the last move.
struct CharacterCollisionState2D {
    bool right = false;
    bool left = false;
    bool above = false;
    bool below = false;
    bool becameGroundedThisFrame = false;
    bool wasGroundedLastFrame = false;
    bool climbingSlope = false;
    bool movingDownSlope = false;
    float slopeAngle = 0.0f;  // degrees, of the slope walked on

    bool HasCollision() const { return below || right || left || above; }
};

// The kinematic mover of characters (the player, walkers): moves its object by a displacement and
// stops it at solid colliders of `platformMask`, using the BoxCollider2D of the same object as
// its body. Resolution casts rays from the box's edges: sideways first, then up or down. Slopes
// up to `slopeLimit` are climbed at full horizontal speed and followed down without leaving the
// ground. Colliders on `oneWayPlatformMask` only hold a character landing on them from above;
// it passes them from below and sideways, and drops through while
// `ignoreOneWayPlatformsThisFrame` is set for a move (until it is clear of them).
//
// The mover's box is an ordinary collider, so triggers it enters are reported after the next
// step like any contact; a trigger it crosses entirely within one move is still reported (enter,
// then exit) to both sides. Gravity is the caller's: it adds it to the displacement.
// The object is assumed unrotated.
class CharacterMover final : public Component {
public:
    std::string_view TypeName() const override { return "CharacterMover"; }
    void Reflect(FieldVisitor& visitor) override;
    // Room for a move's surfaces (a side and a floor or ceiling, rarely more) from the start, so
    // a walker's first moves in play, pooled or placed, allocate nothing.
    CharacterMover() { hits_.reserve(kHitsReady); }

    // Moves by the displacement over the frame's game time (the time sets velocity()).
    void Move(Vec2 displacement);
    void Move(Vec2 displacement, float deltaTime);

    bool isGrounded() const { return state_.below; }
    const CharacterCollisionState2D& collisionState() const { return state_; }
    // The displacement actually made over the time of the last move; 0 vertically while grounded.
    // A move with no time passing leaves it as it was.
    Vec2 velocity() const { return velocity_; }
    // The surfaces that stopped or carried the last move.
    const std::vector<RaycastHit2D>& hitsThisMove() const { return hits_; }
    // Told of each of those surfaces after a move.
    void SetCollisionListener(std::function<void(const RaycastHit2D&)> listener) { listener_ = std::move(listener); }

    // Drop through one-way platforms on the next move.
    bool ignoreOneWayPlatformsThisFrame = false;

    // Settings.
    float skinWidth = 0.02f;
    float slopeLimit = 45.0f;  // degrees
    LayerMask platformMask = LayerBit(0);
    LayerMask oneWayPlatformMask = 0;
    int horizontalRayCount = 6;
    int verticalRayCount = 4;

private:
    struct Box {
        Vec2 center;
        Vec2 half;
    };

    BoxCollider2D* FindBox();
    Box MeasureBox(const BoxCollider2D& box) const;
    RaycastHit2D Cast(const Physics2D& physics, Vec2 origin, Vec2 direction, float distance, LayerMask solid,
                      LayerMask oneWay) const;
    void StartDropThrough(const Physics2D& physics, const Box& box);
    void MoveHorizontally(const Physics2D& physics, const Box& box, Vec2& delta, bool& climbing);
    void MoveVertically(const Physics2D& physics, const Box& box, Vec2& delta, bool climbing, bool wasGrounded);
    float ClimbLift(const RaycastHit2D& foot, const Box& box, float dx, float angle) const;
    void PruneDropThrough(const Physics2D& physics, const Box& box);
    void Finish(Vec2 delta, float deltaTime);

    CharacterCollisionState2D state_;
    Vec2 velocity_{};
    static constexpr std::size_t kHitsReady = 8;
    std::vector<RaycastHit2D> hits_;
    std::function<void(const RaycastHit2D&)> listener_;
    // One-way platforms being dropped through, by collider id.
    static constexpr int kMaxDropThrough = 8;
    std::array<std::uint64_t, kMaxDropThrough> dropThrough_{};
    int dropThroughCount_ = 0;
};

}  // namespace sv
