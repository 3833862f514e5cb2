// Save files: record objects kept as JSON files in the data folder. A file that reads must
// save and read back as it was; one that does not must be moved aside, never left to be
// overwritten. The same bytes are also tried as a file name.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/FieldVisitor.h"
#include "platform/SaveFiles.h"

namespace sv {
namespace {

// A record with every kind of field a save may hold, nested the way mission and achievement
// records nest their progress lists.
struct Progress {
    std::string id;
    int count = 0;
    bool claimed = false;
    std::vector<int> marks;
    void Reflect(FieldVisitor& v) {
        v.Field("id", id);
        v.Field("count", count);
        v.Field("claimed", claimed);
        v.Field("marks", marks);
    }
};

struct SaveProbe {
    int version = 1;
    std::int64_t stamp = 0;
    float share = 0.0f;
    bool done = false;
    std::string name;
    Vec2 spot{};
    Color tint{};
    Progress current;
    std::vector<Progress> missions;
    std::vector<std::string> names;
    std::vector<bool> flags;
    std::vector<std::vector<float>> grid;
    void Reflect(FieldVisitor& v) {
        v.Field("version", version);
        v.Field("stamp", stamp);
        v.Field("share", share);
        v.Field("done", done);
        v.Field("name", name);
        v.Field("spot", spot);
        v.Field("tint", tint);
        v.Field("current", current);
        v.Field("missions", missions);
        v.Field("names", names);
        v.Field("flags", flags);
        v.Field("grid", grid);
    }
};

constexpr std::string_view kFile = "fuzzed.txt";

}  // namespace
}  // namespace sv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    const std::string_view text = fuzz::AsText(data, size);
    const SaveFiles saves{std::string()};
    if (!saves.WriteText(kFile, text)) fuzz::Broken("a memory folder refused a write");
    SaveProbe record;
    if (saves.Load(kFile, record)) {
        const std::string written = RecordJson::ToJson(record);
        if (!saves.Save(kFile, record)) fuzz::Broken("a memory folder refused a save");
        SaveProbe back;
        if (!saves.Load(kFile, back)) fuzz::Broken("a saved record does not load back");
        if (RecordJson::ToJson(back) != written) fuzz::Broken("a saved record loads back changed");
    } else if (saves.Exists(kFile)) {
        fuzz::Broken("an unreadable save file was left in place");
    }

    // A name the folder accepts stays inside it.
    if (size <= 255 && SaveFiles::IsValidName(text)) {
        const SaveFiles folder{"/stormvale-fuzz-data"};
        const std::filesystem::path path = folder.PathOf(text);
        if (path.parent_path() != "/stormvale-fuzz-data" || path.filename() == "..") {
            fuzz::Broken("an accepted save file name leaves the data folder: " + path.string());
        }
    }
    return 0;
}
