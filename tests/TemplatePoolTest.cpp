// Object templates and named pools.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Pools.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

namespace sv {
namespace {

// A bullet-like component: counts how often it is switched on and reads its settings in Awake.
class Spark : public Component {
public:
    std::string_view TypeName() const override { return "Spark"; }
    // The names listed here are the ones a template's settings may use; a misspelt one such as
    // "sped" is refused. The two observation fields are left out, so templates can't set them.
    void Reflect(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("damage", damage);
        v.Field("kind", kind);
        v.Field("piercing", piercing);
    }
    // Keeps the speed as it stood at this moment, so a test can tell settings applied before Awake
    // from ones applied after.
    void Awake() override { speedSeenInAwake = speed; }
    void OnEnable() override { ++enables; }

    float speed = 1.0f;
    int damage = 5;
    std::string kind = "plain";
    bool piercing = false;
    float speedSeenInAwake = 0.0f;
    int enables = 0;
};

// Something a pool gets ready ahead of play: what it prepares, and whether play code ran.
class Ember : public Component {
public:
    std::string_view TypeName() const override { return "Ember"; }
    // The count shows whether an instance was got ready more than once, and the reserved capacity
    // is a trace of the work that can be checked later.
    void Preload() override {
        ++preloads;
        glow.reserve(8);
    }
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }

    std::vector<float> glow;
    int preloads = 0;
    int awakes = 0;
    int enables = 0;
};

class TemplatePoolTest : public ::testing::Test {
protected:
    // The library and the pools are built on world and types, so those members must stay declared
    // above them. The component types are registered before a test adds a template, because adding
    // one with an unregistered type fails.
    TemplatePoolTest() : templates(world, nullptr, types), pools(world, templates) {
        types.Register<Spark>();
        types.Register<Ember>();
        Log::SetStderrEnabled(false);
    }
    ~TemplatePoolTest() override { Log::SetStderrEnabled(true); }

    World world;
    ComponentTypes types;
    TemplateLibrary templates;
    Pools pools;
};

// Speed, damage and kind all differ from Spark's defaults of 1, 5 and "plain", so finding them on
// an instance proves the settings were applied.
constexpr const char* kBullet = R"({
  "name": "Bullet M", "tag": "PlayerBullet", "layer": 8,
  "components": [{"type": "Spark", "settings": {"speed": 20, "damage": 12, "kind": "M"}}],
  "children": [{"name": "Trail", "position": [-0.5, 0], "active": false}]
})";

TEST_F(TemplatePoolTest, TemplateBuildsTheTreeWithSettingsAppliedBeforeAwake) {
    std::string error;
    ASSERT_TRUE(templates.Add("Bullet M", kBullet, error)) << error;
    GameObject* b = templates.Instantiate("Bullet M", {3.0f, 1.0f});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tag(), "PlayerBullet");
    EXPECT_EQ(b->layer(), 8);
    Spark* s = b->GetComponent<Spark>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speedSeenInAwake, 20.0f);
    EXPECT_EQ(s->damage, 12);
    EXPECT_EQ(s->kind, "M");
    GameObject* trail = b->FindChild("Trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->activeSelf());
    // The child's position is relative to its parent: 3.0 - 0.5 = 2.5. It holds although the child
    // is inactive.
    EXPECT_FLOAT_EQ(trail->transform().position().x, 2.5f);
}

TEST_F(TemplatePoolTest, BadTemplatesNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* text;
        const char* mustMention;
    };
    // Each case has a single mistake, paired with the part of the message that locates it. A fault
    // in a child is reported by its path, as in Shot/Tip.
    const Case cases[] = {
        {R"({"name": "Shot", "components": [{"type": "Spark", "settings": {"sped": 3}}]})", "Spark): field sped: unknown field"},
        {R"({"name": "Shot", "components": [{"type": "Spark", "settings": {"damage": "lots"}}]})", "field damage: expected an integer"},
        {R"({"name": "Shot", "components": [{"type": "Sparkle"}]})", "unknown component type \"Sparkle\""},
        {R"({"name": "Shot", "children": [{"name": "Tip", "layer": 40}]})", "Shot/Tip: field \"layer\""},
        {R"({"name": "Shot", "colour": "red"})", "Shot: unknown field \"colour\""},
        {R"({"name": "Shot", )", "invalid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The last argument is the source name, which has to appear in the message even when the
        // text isn't valid JSON.
        EXPECT_FALSE(templates.Add("Shot", c.text, error, "Templates/Shot.json")) << c.text;
        EXPECT_NE(error.find("Templates/Shot.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
    }
    std::string error;
    // None of the refused texts may leave a partial template behind under the name.
    EXPECT_EQ(templates.TryInstantiate("Shot", {}, 0.0f, nullptr, true, error), nullptr);
}

TEST_F(TemplatePoolTest, PoolReusesInstancesAndRerunsTheirEnable) {
    std::string error;
    ASSERT_TRUE(templates.Add("Bullet M", kBullet, error)) << error;
    // Two instances are made up front, and the pool may hold three at most.
    pools.Configure({{"ObjectPool", "Bullet M", 2, 1, 3}});
    EXPECT_EQ(pools.CountFree("ObjectPool", "Bullet M"), 2);

    GameObject* first = pools.Spawn("ObjectPool", "Bullet M", {1.0f, 2.0f}, 45.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FLOAT_EQ(first->transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(first->transform().rotation(), 45.0f);
    // A count of one also shows that preloading the instance did not run its OnEnable.
    EXPECT_EQ(first->GetComponent<Spark>()->enables, 1);

    pools.Despawn(*first);
    EXPECT_FALSE(first->activeSelf());
    GameObject* again = pools.Spawn("ObjectPool", "Bullet M", {5.0f, 0.0f});
    EXPECT_EQ(again, first) << "a returned instance is used again";
    EXPECT_EQ(again->GetComponent<Spark>()->enables, 2) << "OnEnable runs again on each reuse";

    // Grows past the preload up to its limit, then refuses.
    EXPECT_NE(pools.Spawn("ObjectPool", "Bullet M", {}), nullptr);
    EXPECT_NE(pools.Spawn("ObjectPool", "Bullet M", {}), nullptr);
    EXPECT_EQ(pools.Spawn("ObjectPool", "Bullet M", {}), nullptr);
    // The reused instance, the second preloaded one and one newly made reach the limit of three.
    // The refused fourth spawn returns null and leaves the count alone.
    EXPECT_EQ(pools.CountSpawned("ObjectPool", "Bullet M"), 3);
}

TEST_F(TemplatePoolTest, ReserveMakesReadiedInstancesAheadOfNeedWithoutRunningThem) {
    std::string error;
    ASSERT_TRUE(templates.Add("Ember", R"({"name": "Ember", "components": [{"type": "Ember"}]})", error)) << error;
    // Nothing is preloaded and the maximum is four, so the instances counted below come from
    // Reserve alone.
    pools.Configure({{"ObjectPool", "Ember", 0, 1, 4}});
    ASSERT_EQ(pools.CountFree("ObjectPool", "Ember"), 0);

    // Up to the count asked for, never fewer than it holds, never past its maximum.
    const struct {
        int ask, holds;
    } reserves[] = {{3, 3}, {2, 3}, {4, 4}, {10, 4}};
    // The requests build on one another: 3 makes three, 2 removes none, 4 adds one, and 10 stops
    // at the maximum of four.
    for (const auto& r : reserves) {
        pools.Reserve("ObjectPool", "Ember", r.ask);
        EXPECT_EQ(pools.CountFree("ObjectPool", "Ember"), r.holds) << "after asking for " << r.ask;
    }
    std::vector<Ember*> made;
    // The pools give out instances only by spawning, so the waiting ones are found by searching
    // the world's objects, inactive ones included.
    for (const auto& o : world.objects()) {
        if (auto* e = o->GetComponent<Ember>()) made.push_back(e);
    }
    ASSERT_EQ(made.size(), 4u);
    for (const Ember* e : made) {
        EXPECT_FALSE(e->gameObject().activeSelf());
        EXPECT_EQ(e->preloads, 1) << "each instance is got ready once";
        // Both counters only go up, so a sum of zero means neither callback has run.
        EXPECT_EQ(e->awakes + e->enables, 0) << "no play code runs before it is taken";
        EXPECT_GE(e->glow.capacity(), 8u);
    }

    // A frame passes while the instances wait, so the counts of one below also cover a world that
    // has stepped with them in it.
    world.Step();
    GameObject* taken = pools.Spawn("ObjectPool", "Ember", {1.0f, 0.0f});
    ASSERT_NE(taken, nullptr);
    const Ember& e = *taken->GetComponent<Ember>();
    EXPECT_EQ(e.awakes, 1) << "its first switch-on starts it as a fresh one";
    EXPECT_EQ(e.enables, 1);
    EXPECT_EQ(e.preloads, 1) << "and does not get it ready again";
    // Four were held and one was taken, so three are left.
    EXPECT_EQ(pools.CountFree("ObjectPool", "Ember"), 3);
    EXPECT_EQ(pools.CountSpawned("ObjectPool", "Ember"), 1) << "a reserve only fills the pool, it spawns nothing";
}

TEST_F(TemplatePoolTest, DespawningAnObjectFromNoPoolDestroysIt) {
    GameObject& loose = world.CreateObject("Loose");
    pools.Despawn(loose);
    // The removal is checked after a step, and the search includes inactive objects so that one
    // merely switched off would still be found and fail the test.
    world.Step();
    EXPECT_EQ(world.FindIncludingInactive("Loose"), nullptr);
}

}  // namespace
}  // namespace sv
