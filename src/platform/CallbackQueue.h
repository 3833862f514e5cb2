#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace sv {

// Work handed to the game thread from any thread (an outside service's callback). Post is
// safe from anywhere; Drain runs on the game thread, once a frame, in the order posted.
class CallbackQueue {
public:
    void Post(std::function<void()> callback);
    // Runs what was posted before the call; callbacks posted while draining wait for the next.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
};

}  // namespace sv
