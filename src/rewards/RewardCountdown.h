#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sv {

class PreferenceStore;

// A reward's wait that outlives the program: in memory an end instant on the game's clock
// (which never runs backwards inside a run), in the store the seconds left under the feature's
// key and, in the same commit, the instant they were taken under the key + "Time". Reading it
// back takes off the time since that instant, never adds any, and never waits longer than the
// full length, so a clock set back cannot stretch a wait and one set forward ends it once.
class RewardCountdown {
public:
    RewardCountdown(std::string secondsKey, double fullSeconds);

    const std::string& secondsKey() const { return secondsKey_; }
    std::string stampKey() const { return secondsKey_ + "Time"; }
    double fullSeconds() const { return full_; }

    // From the store. Saves older than the stamp key use `fallbackStamp` (the time the home
    // screen or the program was left), as they were written then.
    void Load(const PreferenceStore& store, std::int64_t now, std::optional<std::int64_t> fallbackStamp);
    // Starts a wait of `seconds` (clamped to the full length) at `now`.
    void Start(std::int64_t now, double seconds);
    void Start(std::int64_t now) { Start(now, full_); }
    void Stop() { endTicks_ = 0; }

    double SecondsLeft(std::int64_t now) const;
    bool Waiting(std::int64_t now) const { return SecondsLeft(now) > 0.0; }

    // Seconds and stamp; the caller's transaction (if any) takes both.
    void Save(PreferenceStore& store, std::int64_t now) const;

private:
    std::string secondsKey_;
    double full_;
    std::int64_t endTicks_ = 0;
};

}  // namespace sv
