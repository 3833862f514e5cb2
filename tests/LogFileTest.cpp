// The log file in the data folder keeps the last few runs and never grows without bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/Log.h"

namespace sv {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

TEST(LogFileTest, ABigLogMovesAsideAndTheOldestGoes) {
    TempFolder folder;
    const std::string log = folder / "log.txt";
    Log::SetStderrEnabled(false);
    const std::size_t limit = 1u << 20;
    // Just under the limit stays; at the limit, the next run starts a fresh file.
    WriteBytes(log, std::string(limit - 1, 'a'));
    Log::OpenFile(log);
    Log::CloseFile();
    EXPECT_FALSE(std::filesystem::exists(log + ".1"));
    WriteBytes(log, std::string(limit, 'a'));
    for (const char* older : {".1", ".2", ".3"}) WriteBytes(log + older, older);
    Log::OpenFile(log);
    Log::Info("a new run");
    EXPECT_EQ(ReadBytes(log), "a new run\n");
    EXPECT_EQ(ReadBytes(log + ".1").size(), limit);
    EXPECT_EQ(ReadBytes(log + ".2"), ".1");
    EXPECT_EQ(ReadBytes(log + ".3"), ".2");
    EXPECT_FALSE(std::filesystem::exists(log + ".4"));

    // A long run rotates as it goes.
    const std::string line(1023, 'x');
    for (std::size_t i = 0; i < limit / 1024 + 2; ++i) Log::Info(line);
    Log::CloseFile();
    Log::SetStderrEnabled(true);
    EXPECT_LT(std::filesystem::file_size(log), limit);
    EXPECT_EQ(ReadBytes(log + ".2").size(), limit);
}

}  // namespace
}  // namespace sv
