// Records to and from JSON through their Reflect function.
#include <gtest/gtest.h>

#include "platform/RecordJson.h"

namespace sv {
namespace {

// The small record that Weapon nests in a list. It is also read on its own from a top-level array,
// so its Reflect runs both as a list element and as a root item.
struct Step {
    int level = 0;
    float price = 0.0f;
    // One function serves both directions: the visitor takes the members by reference, so it can
    // read them out for writing or fill them from text. The order of the Field calls sets the
    // order of the members in the output.
    void Reflect(FieldVisitor& v) {
        v.Field("level", level);
        v.Field("price", price);
    }
};

struct Weapon {
    std::string name;
    int damage = 0;
    bool plus = false;
    std::vector<Step> steps;
    std::vector<int> ranks;
    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("damage", damage);
        v.Field("plus", plus);
        v.Field("steps", steps);
        v.Field("ranks", ranks);
    }
};

TEST(RecordJsonTest, WritesMembersInDeclaredOrderAndReadsThemBack) {
    Weapon w{"Gun H", 40, true, {{1, 2.5f}, {2, 5.0f}}, {3, 2, 1}};
    std::string text = RecordJson::ToJson(w);
    EXPECT_LT(text.find("\"name\""), text.find("\"damage\""));
    EXPECT_LT(text.find("\"damage\""), text.find("\"steps\""));
    EXPECT_NE(text.find('\n'), std::string::npos) << "pretty output";
    Weapon back;
    // A result that converts to false means success; on failure it holds the message.
    ASSERT_FALSE(RecordJson::FromJson(text, back));
    EXPECT_EQ(back.name, "Gun H");
    EXPECT_EQ(back.damage, 40);
    EXPECT_TRUE(back.plus);
    ASSERT_EQ(back.steps.size(), 2u);
    EXPECT_FLOAT_EQ(back.steps[1].price, 5.0f);
    EXPECT_EQ(back.ranks, (std::vector<int>{3, 2, 1}));
}

TEST(RecordJsonTest, AnyLayoutUnknownMembersIgnoredMissingMembersKept) {
    Weapon w;
    // The text below has no damage member, so this 7 has to survive the read.
    w.damage = 7;
    auto error = RecordJson::FromJson(R"({"ranks":[1],"future":{"x":1},"name":"M"})", w);
    EXPECT_FALSE(error);
    EXPECT_EQ(w.name, "M");
    EXPECT_EQ(w.damage, 7);
    EXPECT_EQ(w.ranks, (std::vector<int>{1}));
}

TEST(RecordJsonTest, WrongTypesAndBadTextAreErrorsThatNameTheField) {
    struct Case {
        const char* text;
        // A part of the expected message. For a list element it is the full path with a zero-based
        // index, so the second step's level is steps[1].level.
        const char* mustMention;
    };
    const Case cases[] = {
        {R"({"damage": "high"})", "damage"},
        {R"({"steps": [{"level": 1}, {"level": "two"}]})", "steps[1].level"},
        {R"({"damage": 1e12})", "out of range"},
        {R"([1, 2])", "expected an object"},
        {R"({"name": )", "invalid JSON"},
    };
    for (const Case& c : cases) {
        Weapon w;
        auto error = RecordJson::FromJson(c.text, w);
        // Stops here when there is no error, because the next line dereferences it.
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(c.mustMention), std::string::npos) << *error;
    }
}

TEST(RecordJsonTest, FloatsTruncateIntoIntsAndListsReadAtTopLevel) {
    std::vector<Step> steps;
    // Fractions are cut toward zero: 2.9 gives 2 and -1.5 gives -1, where rounding down would give
    // -2. The second item also leaves out its price.
    ASSERT_FALSE(RecordJson::ListFromJson(R"([{"level": 2.9, "price": 1}, {"level": -1.5}])", steps));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].level, 2);
    EXPECT_EQ(steps[1].level, -1);
}

}  // namespace
}  // namespace sv
