#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rewards/DailyMission.h"

namespace sv {

class PreferenceStore;
class Random;
class SaveFiles;
class Wallet;

// The day's three missions: which kinds and rows are drawn, what play counts toward them, the
// claims and the bonus for all three. Works on a store and a folder of record files, with the
// time and the dice given, so every rule can be run at any instant.
class DailyMissions {
public:
    static constexpr int kSlots = 3;
    static constexpr int kBonusGems = 5;
    // A new set is never drawn before this hour.
    static constexpr int kNewSetHour = 2;

    enum class RowState { NoMission, Open, Claimable, Claimed };
    struct Slot {
        int kind = 0;
        int row = 0;
    };

    DailyMissions(PreferenceStore& store, const SaveFiles& files, std::vector<DailyMission::DataDailyMission> designed);

    // The designed records to the defaults files (the manager's first frame), then the day's set.
    void FirstFrame(std::int64_t now, Random& random);
    // Keeps the current set or draws today's.
    void DailyMissionStart(std::int64_t now, Random& random);
    // Whether the set drawn at `drawn` is still the set at `now`.
    static bool SetIsCurrent(std::optional<std::int64_t> drawn, std::int64_t now);
    void ResetDataDefault();

    // What play reports. Mode 1..3 (Normal, Hard, Hell).
    void CheckDailyMissionOnScene(int mode, int enemiesKilled, float percentHealthLost);
    void SetKillBossMission(int mode);
    // Upgrades bought since the set was drawn complete the weapon-mastery row.
    void SetMissionWeapon();

    bool Unlocked() const;
    // Unlocks once: the flag and every kind back to its defaults.
    void Unlock();

    Slot slot(int index) const;  // index 0..2
    RowState State(int index) const;
    const DailyMission::DataDailyMission* Record(int index) const;
    int numberFinish() const;
    // Pays a claimable slot with its claim recorded in the same commit; false otherwise.
    bool Claim(int index, Wallet& wallet);
    // The bonus for all three, once per set; false when not due or already paid.
    bool PayBonus(Wallet& wallet);

    DailyMission& kind(int k) { return kinds_[static_cast<std::size_t>(k)]; }

private:
    void LoadSlots();
    void Renew(std::int64_t now, Random& random);
    void SetDataOpen(Random& random);

    PreferenceStore& store_;
    const SaveFiles& files_;
    std::array<DailyMission, DailyMission::kKinds> kinds_;
};

}  // namespace sv
