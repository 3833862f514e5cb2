#pragma once

namespace sv {

// The whole-save operations: the first-run seeding the home screen performs on every start,
// clearing all data, and raising the maximum level of the current mode after a victory.
class StoreLifecycle {
public:
    StoreLifecycle() = delete;

    // Seeds a fresh save (coins, gems, grenades, potions, maximum levels, audio) when
    // "FirstGame" is still empty, then on every start repairs a 0 equipped character or gun.
    // Returns whether the seeding ran.
    static bool SeedFirstRun();

    // Deletes every key, marks the achievement records for rebuilding from their defaults and
    // forgets the in-memory achievement and retention state. The home screen then goes on to
    // reset the saved design tables and leave through its exit transition.
    static void ClearAllData();

    // Writes newLevel as the current mode's maximum level unless that would lower it.
    static void AdvanceMaxLevel(int newLevel);
};

}  // namespace sv
