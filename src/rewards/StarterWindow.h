#pragma once
#include <cstdint>
#include <string>

namespace sv {

class PreferenceStore;

// A limited-time offer shown in repeating windows (the starter pack for 7 days, the starter
// offer for 30) until it is bought: after a window ends it stays hidden for a day, then the
// next one opens.
class StarterWindow {
public:
    enum class State { Bought, Open, Resting };
    struct Answer {
        State state = State::Resting;
        bool renewed = false;       // a new window began now
        double secondsLeft = 0.0;  // while open; never more than the window
    };

    // The starter pack or the starter offer, with their keys.
    static StarterWindow Pack();
    static StarterWindow Offer();

    Answer SetTime(PreferenceStore& store, std::int64_t now) const;
    int days() const { return days_; }

private:
    StarterWindow(int days, std::string startKey, std::string endKey, std::string boughtKey);

    int days_;
    std::string startKey_, endKey_, boughtKey_;
};

}  // namespace sv
