/*
 * Sets up a small world for reward tests, in which the clock, preference store and record files
 * belong to the fixture. The constructor makes its clock and store the active ones, so code
 * reaching them through the statics sees the test's values. Coins and gems are read from the same
 * store the wallet was given.
 */
#pragma once
// The rewards' rules on a memory store and memory record files, at whatever instant a test names.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "economy/Wallet.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/RecordJson.h"
#include "platform/SaveFiles.h"
#include "rewards/Achievement.h"
#include "rewards/DailyMission.h"

namespace sv::testing_support {

// A date that does not parse fails the test but yields tick 0, so the caller runs on.
inline std::int64_t At(const char* iso) {
    auto t = Clock::ParseIso(iso);
    EXPECT_TRUE(t.has_value()) << iso;
    return t.value_or(0);
}
constexpr std::int64_t kSecond = Clock::kTicksPerSecond;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = 24 * kHour;

template <class T>
std::vector<T> ShippedRecords(const std::string& file) {
    std::ifstream in(std::string(STORMVALE_RESOURCES) + "/Rewards/" + file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<T> records;
    EXPECT_FALSE(RecordJson::ListFromJson(text, records).has_value()) << file;
    return records;
}

class RewardsFixture : public ::testing::Test {
protected:
    RewardsFixture() : files(""), wallet(&store) {
        Log::SetStderrEnabled(false);
        GameContext::RestoreStartValues();
        Clock::SetActive(&clock);
        PreferenceStore::SetActive(&store);
    }
    // This body runs before the members are destroyed, so neither static is left pointing at a
    // dead clock or store.
    ~RewardsFixture() override {
        PreferenceStore::SetActive(nullptr);
        Clock::SetActive(nullptr);
        GameContext::RestoreStartValues();
        Log::SetStderrEnabled(true);
    }
public:
    int Coins() const { return store.GetInt("TotalCoin"); }
    int Gems() const { return store.GetInt("TotalGem"); }

    Clock clock;
    PreferenceStore store;
    SaveFiles files;
    Wallet wallet;
};

}  // namespace sv::testing_support
