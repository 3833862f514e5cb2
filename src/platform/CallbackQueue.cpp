/*
 * Collects callbacks in one vector under a lock and runs them from another without it, so Post
 * need not wait for running callbacks and they may Post themselves.
 */
#include "platform/CallbackQueue.h"

namespace sv {

void CallbackQueue::Post(std::function<void()> callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(callback));
}

void CallbackQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (posted_.empty()) return;
        running_.swap(posted_);
    }
    for (auto& callback : running_) {
        if (callback) callback();
    }
    running_.clear();
}

bool CallbackQueue::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_.empty();
}

}  // namespace sv
