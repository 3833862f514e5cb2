/*
 * Moves a stone along its route as a chain of tweens: each NextLeg picks the next point and starts
 * a move whose completion calls NextLeg again. Begin must come first, as it supplies the tweens.
 */
#include "level/MovingStone.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace sv {

void MovingStone::Begin(Tweens& tweens) {
    if (route_.points.empty()) return;
    tweens_ = &tweens;
    transform().SetPosition(route_.points[0]);
    NextLeg();
}

void MovingStone::NextLeg() {
    if (route_.points.size() < 2) return;
    std::size_t last = route_.points.size() - 1;
    // With three points a loop visits 0, 1, 2, 0; otherwise the step turns at the ends: 0, 1, 2,
    // 1, 0.
    if (route_.loop) {
        route_.index = route_.index == last ? 0 : route_.index + 1;
    } else {
        if (route_.index == last) route_.step = -1;
        else if (route_.index == 0) route_.step = 1;
        route_.index = static_cast<std::size_t>(static_cast<int>(route_.index) + route_.step);
    }
    Vec2 to = route_.points[route_.index];
    // Time follows distance, so the pace is even: 6 units at speed 2 take 3 s.
    float seconds = Vec2::Distance(transform().position(), to) / route_.speed;
    TweenOptions options;
    options.ease = Ease::Linear;
    options.delay = route_.wait;
    // The tween ends without its callback when the stone is gone, so the handle resolves here.
    options.onComplete = [self = Ref<MovingStone>(handle())] {
        if (MovingStone* stone = self.Get()) stone->NextLeg();
    };
    tweens_->Move(gameObject(), to, seconds, std::move(options));
}

}  // namespace sv
