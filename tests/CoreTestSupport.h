// Shared set-up for the game core's tests: a memory preference store, a fixed clock, a log
// capture and a scratch resource folder, with every static holder back at its start values.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/CacheGame.h"
#include "core/DataResources.h"
#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataEnemy.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataGunUpgrade.h"
#include "core/SaveDataPlayer.h"
#include "core/WebTextSource.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

namespace sv::coretest {

// Gives each test its own store, clock, log and resource folder, although the game reaches them
// through process-wide static pointers. GoogleTest builds a new object per test, SetUp points the
// statics at its members, and TearDown unhooks them before those members are destroyed. A new
// static holder needs its reset added to SetUp, or values leak between tests.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::SetActive(&store);
        clock.StartAt(Clock::FromCalendar(2027, 1, 5, 10, 0, 0));
        clock.SetUtcOffsetSeconds(0);
        Clock::SetActive(&clock);
        GameContext::RestoreStartValues();
        GunConfig::RestoreStartValues();
        SaveDataGun::ClearGunsList();
        SaveDataAmmo::ClearAmmoList();
        SaveDataPlayer::ClearGunsList();
        SaveDataEnemy::ClearEnemysList();
        SaveDataGunUpgrade::ClearGunsList();
        SaveDataGun::gunsDataPath = "Data/guns";
        WebTextSource::SetFetcher({});
        Log::SetStderrEnabled(false);
        // The lambda holds this object, so TearDown has to remove it. Each line is copied because
        // a string_view does not own its text.
        Log::SetCapture([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
        // The process id separates test programs running side by side and the counter separates
        // tests within one, as in core-4321-0 and core-4321-1.
        static std::atomic<int> counter{0};
        scratch = std::filesystem::path(::testing::TempDir()) /
                  ("core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(scratch / "Data");
        resources = std::make_unique<Resources>(scratch.string());
        DataResources::Use(resources.get());
        // Done last, so anything the steps above stored or logged is gone when the test body
        // starts.
        store.DeleteAll();
        logLines.clear();
    }

    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
        DataResources::Use(nullptr);
        PreferenceStore::SetActive(nullptr);
        Clock::SetActive(nullptr);
        WebTextSource::SetFetcher({});
        // With an error code, a folder that can't be removed does not throw and fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    // Writes Resources/<relative>.json in the scratch folder.
    void WriteResource(const std::string& relative, const std::string& text) {
        const auto path = scratch / (relative + ".json");
        // The name may include subfolders: "Data/guns" becomes Data/guns.json. The temporary
        // stream closes at the end of its statement, so the text can be read straight away.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    PreferenceStore store;
    Clock clock;
    std::filesystem::path scratch;
    std::unique_ptr<Resources> resources;
    std::vector<std::string> logLines;
};

}  // namespace sv::coretest
