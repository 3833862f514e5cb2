// What the fuzz targets (fuzz/) found in the loaders, kept as plain tests with the inputs inline:
// texts nested deep enough to overflow the stack, texts too large to hold, and numbers that do
// not fit the field they are read into.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/GunsContainer.h"
#include "core/SaveDataGun.h"
#include "platform/AutomationDriver.h"
#include "platform/ComponentTypes.h"
#include "platform/EngineComponents.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/SaveFiles.h"
#include "platform/TemplateLibrary.h"
#include "platform/TiledMap.h"
#include "platform/World.h"

namespace sv {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

struct Probe {
    int count = 0;
    std::int64_t stamp = 0;
    float speed = 1.0f;
    Vec2 spot{};
    void Reflect(FieldVisitor& v) {
        v.Field("count", count);
        v.Field("stamp", stamp);
        v.Field("speed", speed);
        v.Field("spot", spot);
    }
};

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class FuzzRegressionTest : public ::testing::Test {
protected:
    FuzzRegressionTest() : templates(world, nullptr, types) {
        RegisterEngineComponents(types);
        Log::SetStderrEnabled(false);
        Log::SetCapture([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    ~FuzzRegressionTest() override {
        Log::SetCapture({});
        Log::SetStderrEnabled(true);
    }

    // The error a reader gives, empty when it accepted the text.
    std::string TemplateError(const std::string& text) {
        std::string error;
        return templates.Add("Fuzzed", text, error) ? std::string() : error;
    }
    static std::string ScriptError(const std::string& text) {
        std::string error;
        return AutomationDriver::FromText(text, error) ? std::string() : error;
    }
    static std::string RecordError(const std::string& text, bool strict = false) {
        Probe probe;
        RecordJson::Options options;
        options.strict = strict;
        return RecordJson::Read(text, [&probe](FieldVisitor& v) { probe.Reflect(v); }, options).value_or("");
    }
    static std::string MapError(const std::string& text) {
        std::string error;
        return TiledMap::Parse(text, "Levels/fuzzed.tmj", error) ? std::string() : error;
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    World world;
    ComponentTypes types;
    TemplateLibrary templates;
    std::vector<std::string> logLines;
};

// nlohmann's parser keeps its own stack, but the parsed document is copied and printed by
// recursive code: a script of 60 000 nested lists overflowed the stack when its steps were
// copied, and one hidden in an unknown condition when the error message printed it.
TEST_F(FuzzRegressionTest, DeeplyNestedTextsAreRefusedBeforeAnyRecursiveCodeSeesThem) {
    const std::string deep = Nested(60000);
    struct Case {
        const char* reader;
        std::function<std::string()> error;
    };
    const std::vector<Case> cases = {
        {"script steps", [&] { return ScriptError(R"({"steps": [)" + deep + "]}"); }},
        {"script condition", [&] { return ScriptError(R"({"steps": [{"expect": {"all": [{"x": )" + deep + "}]}}]})"); }},
        {"table member", [&] { return RecordError(R"({"count": 1, "unknown": )" + deep + "}"); }},
        {"template settings",
         [&] { return TemplateError(R"({"components": [{"type": "BoxCollider2D", "settings": {"x": )" + deep + "}}]}"); }},
        {"level map", [&] { return MapError(R"({"width": 1, "height": 1, "layers": [], "x": )" + deep + "}"); }},
    };
    for (const Case& c : cases) {
        const std::string error = c.error();
        EXPECT_NE(error.find("nest"), std::string::npos) << c.reader << ": " << error;
    }

    // Everything the game reads nests a handful of levels; well within the bound still reads.
    EXPECT_EQ(RecordError(R"({"count": 3, "unknown": )" + Nested(100) + "}"), "");
    EXPECT_EQ(ScriptError(R"({"steps": [{"expect": {"all": [{"any": [{"scene": "Home"}]}]}}]})"), "");
    // A bracket inside a string is text, not nesting.
    EXPECT_EQ(RecordError(R"({"count": 3, "note": ")" + std::string(1000, '[') + R"(\"[[["})"), "");
}

TEST_F(FuzzRegressionTest, TextsAboveTheSizeLimitAreRefusedWithAReason) {
    auto padded = [](const std::string& json, std::size_t bytes) { return json + std::string(bytes - json.size(), ' '); };
    const std::string table = padded(R"({"count": 1})", (8u << 20) + 1);
    EXPECT_NE(RecordError(table).find("more than the 8 MiB allowed"), std::string::npos);
    EXPECT_EQ(RecordError(padded(R"({"count": 1})", 8u << 20)), "");

    EXPECT_NE(TemplateError(padded(R"({"name": "Big"})", (4u << 20) + 1)).find("more than the 4 MiB allowed"),
              std::string::npos);
    EXPECT_NE(ScriptError(padded(R"({"steps": []})", (1u << 20) + 1)).find("more than the 1 MiB allowed"),
              std::string::npos);
}

// Save files: a text the folder could not read back is never written over the last good file,
// and a file grown past any save's size is set aside unread, not loaded into memory.
TEST_F(FuzzRegressionTest, SaveFilesNeverWriteOrReadMoreThanTheLimit) {
    TempFolder folder;
    const SaveFiles saves(folder / "data");
    Probe probe{7};
    ASSERT_TRUE(saves.Save("exterminate.txt", probe));
    const std::string huge(SaveFiles::kMaxFileBytes + 1, ' ');
    EXPECT_FALSE(saves.WriteText("exterminate.txt", huge));
    Probe back;
    ASSERT_TRUE(saves.Load("exterminate.txt", back));
    EXPECT_EQ(back.count, 7);

    WriteBytes(folder / "data/achiKillNormal1.txt", R"({"count": 2})" + huge);
    EXPECT_FALSE(saves.ReadText("achiKillNormal1.txt").has_value());
    EXPECT_FALSE(saves.Load("achiKillNormal1.txt", back));
    EXPECT_FALSE(saves.Exists("achiKillNormal1.txt"));
    EXPECT_TRUE(Logged("larger than 8 MiB"));
    bool keptAside = false;
    for (const std::string& name : folder.Entries("data")) keptAside = keptAside || name.rfind("achiKillNormal1.txt.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

// This template (a shipped bullet with its transform mutated) passed the check and stopped the
// program when its collider reached the physics with an infinite position.
TEST_F(FuzzRegressionTest, NumbersBeyondTheFloatRangeNeverReachATransformOrCollider) {
    const std::string infinitePosition = R"({
      "name": "X", "position": [1e300, -1e300],
      "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "settings": {"size": [1, 1]}}]
    })";
    EXPECT_NE(TemplateError(infinitePosition).find("field \"position\" must be [x, y]"), std::string::npos);
    EXPECT_NE(TemplateError(R"({"name": "X", "rotation": -1e39})").find("\"rotation\""), std::string::npos);
    const std::string infiniteSize =
        R"({"name": "X", "components": [{"type": "BoxCollider2D", "settings": {"size": [1e300, 1]}}]})";
    EXPECT_NE(TemplateError(infiniteSize).find("size: is out of range for a 32-bit float"), std::string::npos);
    EXPECT_EQ(TemplateError(R"({"name": "X", "position": [3e38, -3e38], "rotation": 1e6})"), "");

    // Level objects set template fields through the same strict reader.
    EXPECT_NE(RecordError(R"({"speed": 1e39})", true).find("speed: is out of range"), std::string::npos);
    EXPECT_NE(RecordError(R"({"spot": {"x": 0, "y": -1e39}})", true).find("spot"), std::string::npos);

    // A stored table reads leniently: the one record holding the impossible number is dropped
    // by the table's checks, and the player's other guns keep their values.
    GunsContainer guns;
    ASSERT_FALSE(RecordJson::FromJson(R"({"guns": [
        {"GunID": 1, "FireRate": 0.15, "SpeedBullet": 22, "DamageBullet": 30},
        {"GunID": 9, "FireRate": 1e39, "SpeedBullet": 20, "DamageBullet": 8}]})", guns));
    ASSERT_EQ(guns.guns.size(), 2u);
    EXPECT_TRUE(std::isinf(guns.guns[1].FireRate));
    EXPECT_FALSE(SaveDataGun::CheckGun(guns.guns[0]).has_value());
    EXPECT_TRUE(SaveDataGun::CheckGun(guns.guns[1]).has_value());
}

// A saved record with a vector or colour beyond the float range read as infinity and was
// written back as null, which no reader takes: the record loaded once and never again.
TEST_F(FuzzRegressionTest, VectorsAndColoursBeyondTheFloatRangeAreRefusedByEveryReader) {
    struct Tinted {
        Vec2 spot{};
        Color tint{};
        void Reflect(FieldVisitor& v) {
            v.Field("spot", spot);
            v.Field("tint", tint);
        }
    };
    const struct {
        const char* text;
        const char* error;  // empty: reads, and reads back the same after a save
    } cases[] = {
        {R"({"spot": [1.5, -1e39]})", "spot: is out of range for a 32-bit float"},
        {R"({"spot": {"x": 1e39, "y": 0}})", "spot: is out of range"},
        {R"({"tint": [1e39, 0, 0, 1]})", "tint: is out of range for a 32-bit float"},
        {R"({"tint": [0, 0, 0, -1e300]})", "tint: is out of range"},
        {R"({"spot": [3.4e38, -3.4e38], "tint": [3.4e38, 0, 0, 1]})", ""},
    };
    for (const auto& c : cases) {
        Tinted record;
        const auto error = RecordJson::FromJson(c.text, record);
        if (*c.error != '\0') {
            ASSERT_TRUE(error) << c.text;
            EXPECT_NE(error->find(c.error), std::string::npos) << c.text << ": " << *error;
            continue;
        }
        ASSERT_FALSE(error) << c.text << ": " << *error;
        const std::string saved = RecordJson::ToJson(record);
        Tinted back;
        ASSERT_FALSE(RecordJson::FromJson(saved, back)) << saved;
        EXPECT_EQ(RecordJson::ToJson(back), saved);
    }
    // Written from memory, an infinite part goes out as 0 rather than as null.
    Tinted infinite;
    infinite.spot = {std::numeric_limits<float>::infinity(), 1.0f};
    infinite.tint = {1.0f, -std::numeric_limits<float>::infinity(), 0.5f, 1.0f};
    EXPECT_EQ(RecordJson::ToJson(infinite, false), R"({"spot":[0.0,1.0],"tint":[1.0,0.0,0.5,1.0]})");
}

// Integers past the signed 64-bit range used to wrap round: 18446744073709551615 read as -1.
TEST_F(FuzzRegressionTest, IntegersBeyondTheSignedRangeAreRefusedNotWrapped) {
    const struct {
        const char* text;
        const char* error;  // empty: reads
    } cases[] = {
        {R"({"count": 18446744073709551615})", "count: is out of range"},
        {R"({"count": 4294967296})", "count: is out of range"},
        {R"({"stamp": 9223372036854775808})", "stamp: is out of range"},
        {R"({"stamp": 9223372036854775807})", ""},
        {R"({"stamp": -9223372036854775808})", ""},
        {R"({"count": -2147483648})", ""},
    };
    for (const auto& c : cases) {
        const std::string error = RecordError(c.text);
        if (*c.error == '\0') EXPECT_EQ(error, "") << c.text;
        else EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
    // A template's layer is checked as the number written, not as its low 32 bits.
    EXPECT_NE(TemplateError(R"({"name": "X", "layer": 4294967296})").find("an integer 0..31"), std::string::npos);
    EXPECT_EQ(TemplateError(R"({"name": "X", "layer": 31})"), "");
}

}  // namespace
}  // namespace sv
