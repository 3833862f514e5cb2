#pragma once
#include <string_view>

namespace sv {

// A hit-stop: the window's play stands still for a few hundredths of a real second on a heavy
// hit, and then goes on exactly where it was. It holds back real time from the fixed-step loop,
// so the game takes the same steps with the same inputs and a seeded run ends the same; headless
// runs, which take their steps back to back, never register one and so skip every hold alike.
class FrameHold {
public:
    static constexpr std::string_view kServiceName = "frame hold";
    // Longer holds stop reading as impact and start reading as a stutter.
    static constexpr double kLongest = 0.12;

    // The longest hold asked for while one is under way wins; they do not add up.
    void Request(double seconds);
    // The real seconds of a frame that the game may play after the hold has taken its share.
    double Absorb(double realSeconds);
    bool holding() const { return remaining_ > 0.0; }

private:
    double remaining_ = 0.0;
};

}  // namespace sv
