/*
 * Holds answers until they fall due on the injected clock, then posts them to the game thread's
 * queue. Take picks an outcome, Answer stores a callback with its due tick, and Tick moves what is
 * due out of waiting_. Without further Tick calls nothing is delivered.
 */
#include "services/StandIn.h"

#include <algorithm>
#include <thread>

#include "platform/CallbackQueue.h"
#include "platform/Clock.h"

namespace sv {

StandIn::StandIn(std::string name, StandInScript script, Clock& clock, CallbackQueue& gameThread, float usualDelay)
    : script_(std::move(script)), clock_(clock), name_(std::move(name)), gameThread_(gameThread), usualDelay_(usualDelay) {}

StandIn::~StandIn() = default;

void StandIn::Note(std::string call) { calls_.push_back(std::move(call)); }

std::string StandIn::Take(std::vector<std::string>& list, std::string_view usual) {
    if (list.empty()) return std::string(usual);
    std::string front = std::move(list.front());
    list.erase(list.begin());
    return front;
}

double StandIn::Delay(double seconds) const {
    // A scripted delay of 0 or more beats the request's own. With the script at -1, a request for
    // 2 seconds waits 2, and one with -1 waits usualDelay_.
    if (script_.delay >= 0.0f) return script_.delay;
    return seconds >= 0.0 ? seconds : usualDelay_;
}

void StandIn::Answer(std::function<void()> answer, double seconds) {
    const auto ticks = static_cast<std::int64_t>(Delay(seconds) * Clock::kTicksPerSecond);
    waiting_.push_back({clock_.NowUtcTicks() + ticks, nextOrder_++, std::move(answer)});
}

void StandIn::Tick() {
    const std::int64_t now = clock_.NowUtcTicks();
    std::vector<Waiting> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->dueTicks <= now) {
            due.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // Delays differ, so request order is not due order. Answers due on the same tick keep the
    // order they were asked in.
    std::sort(due.begin(), due.end(), [](const Waiting& a, const Waiting& b) {
        return a.dueTicks != b.dueTicks ? a.dueTicks < b.dueTicks : a.order < b.order;
    });
    for (Waiting& w : due) {
        w.answer = [alive = std::weak_ptr<bool>(alive_), answer = std::move(w.answer)] {
            if (alive.lock()) answer();
        };
        if (script_.threaded) {
            // The service's own thread posts the callback; it is joined at once so the answer
            // reaches the queue in the same frame every run, and a replay stays the same.
            std::thread from([this, &w] { gameThread_.Post(std::move(w.answer)); });
            // The lambda refers to w, so the thread has to end before the loop moves on.
            from.join();
        } else {
            gameThread_.Post(std::move(w.answer));
        }
    }
}

}  // namespace sv
