#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sv {

// A stateless façade over the preference store and the game context for the values most
// features touch: currencies, maximum levels, gun unlocks, the quit time, potions, grenades.
class CacheGame {
public:
    CacheGame() = delete;

    static int GetCurrentLevel();
    // The stored maximum level of the current mode, or of the given one; 0 outside modes 1..3.
    static int GetMaxLevel3Difficult();
    static int GetMaxLevel3Difficult(int modeGame);

    // Only guns S, F, C, L and H have an unlock flag; gun M and the Plus guns never read as
    // unlocked here, and setting them does nothing.
    static bool GetStateUnlockGun(int gunID);
    static void SetStateUnlockGun(int gunID);

    // Absolute balances, not deltas. A negative stored balance reads as 0. Screens change
    // balances through the wallet (economy), which also tells the counters.
    static void SaveCoin(int numberCoin);
    static int GetTotalCoins();
    static void SaveGem(int numbeGems);
    static int GetTotalGems();

    // Whether the double-coin reward is on, read from its key each time (and mirrored into
    // GameContext::isX2Coins), so a save cleared or an end reached stops the doubling at once.
    static bool IsX2Coins();

    static void SaveTimeQuitGame();
    // The stored quit time, or the current time when none (or none readable) was stored, so
    // the time since the last quit is then zero.
    static std::string GetTimeQuitGame();

    // Adds to the owned counts and shows "Number HP +n" / "Number Grenade +n".
    static void AddHealPotion(int number);
    static void AddGrenade(int number);

    // Balances and counters are plain 32-bit ints in the store; sums are made in 64 bits and
    // clamped here so a large reward never wraps a balance negative.
    static int ClampBalance(std::int64_t value);

private:
    // The short on-screen message. There is no toast yet, so it goes to the log; the toast
    // service, once registered, shows it instead.
    static void Notify(const std::string& message);
};

}  // namespace sv
