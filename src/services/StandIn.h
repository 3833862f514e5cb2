#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/StandInScript.h"

namespace sv {

class CallbackQueue;
class Clock;

// What every local stand-in for an outside service shares: its script's outcome lists, answers
// that come a while after the request (on the injected clock), optionally from a thread of its
// own, and a log of every call for tests to read. Answers are posted to the game thread's queue,
// as a real client library's callbacks must be before they touch the game.
class StandIn {
public:
    StandIn(std::string name, StandInScript script, Clock& clock, CallbackQueue& gameThread, float usualDelay);
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    virtual ~StandIn();

    // Hands every answer that is due to the game thread's queue (once a frame).
    void Tick();
    // Every call the game made, in order ("Purchase Bag_of_Gems"); never a key or a token.
    const std::vector<std::string>& calls() const { return calls_; }
    bool HasAnswersWaiting() const { return !waiting_.empty(); }
    const std::string& name() const { return name_; }

protected:
    void Note(std::string call);
    // The front of a scripted list (removed), or `usual` once the list is empty.
    static std::string Take(std::vector<std::string>& list, std::string_view usual);
    // Answers after the script's delay, or `seconds` (below 0: the service's usual delay).
    void Answer(std::function<void()> answer, double seconds = -1.0);
    double Delay(double seconds) const;

    StandInScript script_;
    Clock& clock_;

private:
    struct Waiting {
        std::int64_t dueTicks;
        std::uint64_t order;
        std::function<void()> answer;
    };

    std::string name_;
    CallbackQueue& gameThread_;
    float usualDelay_;
    std::vector<Waiting> waiting_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::string> calls_;
    // Answers already in the game thread's queue do nothing once the stand-in is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sv
