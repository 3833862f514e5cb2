#pragma once
#include <cstddef>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class Tweens;

// Where a moving stone goes, read from its level object.
struct StoneRoute {
    std::vector<Vec2> points;
    bool loop = false;  // round a closed path; otherwise back and forth
    float speed = 2.0f;
    float wait = 0.0f;
    std::size_t index = 0;
    int step = 1;
};

// A stone riding its route leg after leg, each leg a linear move on game time, so a pause holds
// the stone where it is. The stone keeps its own route, so a leg's completion needs only this
// component's handle, which a tween callback holds without the heap; the chain ends when the
// stone is destroyed.
class MovingStone : public Component {
public:
    explicit MovingStone(StoneRoute route) : route_(std::move(route)) {}
    std::string_view TypeName() const override { return "MovingStone"; }

    // Puts the stone at the route's start and sets off on the first leg.
    void Begin(Tweens& tweens);

    const StoneRoute& route() const { return route_; }

private:
    void NextLeg();

    StoneRoute route_;
    Tweens* tweens_ = nullptr;
};

}  // namespace sv
