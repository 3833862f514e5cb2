// Save files: records written atomically, missing and damaged files read as absent, damaged
// ones kept aside, and names that would leave the data folder refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/SaveFiles.h"

namespace sv {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Reflect hands every field to the visitor by reference under its saved name. A new field must be
// added there too, or it keeps its default after a load.
struct KillRecord {
    int id = 0;
    std::string name;
    std::vector<int> steps;
    bool received = false;
    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("steps", steps);
        v.Field("received", received);
    }
    // Compares all four fields, so a round trip that loses any one of them fails the test.
    bool operator==(const KillRecord&) const = default;
};

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The capture holds this fixture's pointer, so TearDown has to clear it before logLines is
        // destroyed.
        Log::SetCapture([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder;
    // Members are built in declaration order: data needs folder, and saves needs data, so these
    // three must stay in this sequence.
    std::string data = folder / "data";  // created by the first save
    SaveFiles saves{data};
    std::vector<std::string> logLines;
};

TEST_F(SaveFilesTest, ARecordReadsBackAfterSavingAndNoTemporaryIsLeft) {
    KillRecord record{3, "Kill 100 enemies", {10, 50, 100}, true};
    ASSERT_TRUE(saves.Save("exterminate.txt", record));
    record.steps.push_back(200);  // the second save replaces the first whole
    ASSERT_TRUE(saves.Save("exterminate.txt", record));

    KillRecord back;
    ASSERT_TRUE(saves.Load("exterminate.txt", back));
    EXPECT_EQ(back, record);
    // A leftover temporary would show up here as a second entry.
    EXPECT_EQ(folder.Entries("data"), std::vector<std::string>{"exterminate.txt"});
}

TEST_F(SaveFilesTest, AMissingFileIsAbsentAndLeavesTheRecordAlone) {
    KillRecord record{7, "default", {}, false};
    // The prefilled id of 7 survives the failed load, so a caller can put defaults in a record
    // before reading. The empty log shows that a missing file is treated as normal, not as damage.
    EXPECT_FALSE(saves.Load("achiKillNormal1.txt", record));
    EXPECT_EQ(record.id, 7);
    EXPECT_FALSE(saves.Exists("achiKillNormal1.txt"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SaveFilesTest, ADamagedFileIsAbsentAndKeptAsideUntouched) {
    // Four kinds of damage: an object cut short, an empty file, valid JSON that is a list instead
    // of an object, and bytes that are not JSON at all.
    for (const std::string bytes : {"{\"id\": 4, \"name\": ", "", "[1, 2, 3]", "\x89PNG\r\n"}) {
        SCOPED_TRACE(bytes);
        // Each round starts without the folder, so copies set aside in the previous round cannot
        // upset the entry counts.
        std::filesystem::remove_all(data);
        WriteBytes(data + "/exterminate.txt", bytes);
        logLines.clear();

        KillRecord record{9, "kept", {}, false};
        EXPECT_FALSE(saves.Load("exterminate.txt", record));
        EXPECT_EQ(record.id, 9) << "a failed read changes nothing";
        EXPECT_FALSE(saves.Exists("exterminate.txt"));

        const std::vector<std::string> entries = folder.Entries("data");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(entries[0].starts_with("exterminate.txt.corrupt-")) << entries[0];
        EXPECT_EQ(ReadBytes(data + "/" + entries[0]), bytes);
        // The log line must name the copy, so that someone reading it can find the file.
        EXPECT_TRUE(Logged(entries[0]));

        // A fresh save goes on working, and a second damaged file keeps the first copy.
        ASSERT_TRUE(saves.Save("exterminate.txt", record));
        WriteBytes(data + "/exterminate.txt", "{");
        EXPECT_FALSE(saves.Load("exterminate.txt", record));
        // One copy per damaged load: the file saved in between was overwritten with the lone
        // brace, which was then set aside under a name of its own.
        EXPECT_EQ(folder.Entries("data").size(), 2u);
        EXPECT_EQ(ReadBytes(data + "/" + entries[0]), bytes);
    }
}

// Refusal covers saving, loading and PathOf alike. The name x..txt has no separator, yet its
// double dot is enough to have it refused.
TEST_F(SaveFilesTest, ANameThatIsNotAPlainFileNameIsRefused) {
    // This is where ../outside.txt would lead from the data folder. If the name got through, the
    // load would change the id from 2 to 1 or the save would overwrite these bytes.
    WriteBytes(folder / "outside.txt", "{\"id\": 1}");
    KillRecord record{2, "mine", {}, false};
    for (const char* name : {"../outside.txt", "sub/exterminate.txt", "..", ".", "", "a\\b.txt", "x..txt"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        EXPECT_FALSE(saves.Save(name, record));
        EXPECT_FALSE(saves.Load(name, record));
        EXPECT_TRUE(Logged("refused"));
        EXPECT_EQ(saves.PathOf(name), "");
    }
    EXPECT_EQ(record.id, 2);
    EXPECT_EQ(ReadBytes(folder / "outside.txt"), "{\"id\": 1}");
    // The data folder is missing from the list too, so a refused save does not even create it.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"outside.txt"}));
}

TEST_F(SaveFilesTest, AFolderThatRefusesTheWriteReportsFailureAndKeepsTheOldFile) {
    KillRecord record{1, "old", {}, false};
    ASSERT_TRUE(saves.Save("exterminate.txt", record));
    // A folder where the temporary file would go makes the write fail after the old file exists.
    std::filesystem::create_directories(data + "/exterminate.txt.tmp");
    record.name = "new";
    EXPECT_FALSE(saves.Save("exterminate.txt", record));
    EXPECT_TRUE(Logged("could not save"));

    KillRecord back;
    // The old record is still whole because the new one goes to the temporary name first, and the
    // failure comes before the real file is touched.
    ASSERT_TRUE(saves.Load("exterminate.txt", back));
    EXPECT_EQ(back.name, "old");
}

TEST_F(SaveFilesTest, WithoutADataFolderFilesLiveInMemory) {
    SaveFiles memory("");
    KillRecord record{5, "in memory", {1}, true};
    ASSERT_TRUE(memory.Save("exterminate.txt", record));
    KillRecord back;
    ASSERT_TRUE(memory.Load("exterminate.txt", back));
    EXPECT_EQ(back, record);
    // A relative path is checked because an empty folder joined to the name could otherwise end up
    // in the working directory.
    EXPECT_FALSE(std::filesystem::exists("exterminate.txt"));
}

}  // namespace
}  // namespace sv
