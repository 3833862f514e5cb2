#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sv {

class PreferenceStore;

// The countdowns that keep running while the player is away from home (the wheel's next free
// spin, the next video gift, the next share reward). When the player leaves, every countdown's
// seconds and one time stamp ("LastTimeInSceneHome") are written together, so the time away is
// measured from the moment the seconds were taken; the next visit takes that time off.
class HomeCountdowns {
public:
    static constexpr std::string_view kServiceName = "home countdowns";

    // What one feature's countdown tells the home screen.
    class Countdown {
    public:
        virtual ~Countdown() = default;
        virtual std::string_view SecondsKey() const = 0;  // e.g. "SaveCurrentSecondToFreeSpin"
        virtual float SecondsLeft() const = 0;
    };

    void Add(Countdown* countdown);
    void Remove(Countdown* countdown);
    std::size_t size() const { return countdowns_.size(); }

    // Writes every countdown's seconds and the leaving time in one store transaction.
    void SaveAll(PreferenceStore& store, std::int64_t nowLocalTicks) const;

    // The seconds still to wait after the time away: the saved seconds less the time since
    // `leftAtTicks`. A clock set back (now before the stamp) counts as no time away, and the
    // result never exceeds `fullSeconds`, so changing the clock can only shorten a wait the
    // ordinary way. No stamp means no time away is known.
    static float Remaining(float savedSeconds, float fullSeconds, std::optional<std::int64_t> leftAtTicks,
                           std::int64_t nowLocalTicks);

private:
    std::vector<Countdown*> countdowns_;
};

}  // namespace sv
