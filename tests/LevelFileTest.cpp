// Level files: Tiled maps built into the world as tagged colliders, drawn shapes and templated
// objects, with the level's scene, music, camera limits and spawn points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "level/PracticeTarget.h"
#include "core/LevelLayers.h"
#include "platform/BoxCollider2D.h"
#include "platform/CharacterMover.h"
#include "platform/ComponentTypes.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PolygonCollider2D.h"
#include "platform/ShapeRenderer.h"
#include "platform/SpriteShape.h"

namespace sv {
namespace {

// A template component with one setting of each kind; it notes what it saw when it woke.
class LevelProbe : public Component {
public:
    // Templates and dotted map properties such as "LevelProbe.count" refer to the component by
    // this text, so they have to change together.
    std::string_view TypeName() const override { return "LevelProbe"; }
    // The names given here are the ones that map properties and template settings use.
    // speedAtAwake is left out so that no setting can reach it. route is included although it is a
    // list, because a bad-level case needs the loader to find the field and then refuse it.
    void Reflect(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("count", count);
        v.Field("label", label);
        v.Field("armed", armed);
        v.Field("tint", tint);
        v.Field("spot", spot);
        v.Field("route", route);
    }
    // Keeps the speed as it was on waking. A map value applied too late would still end up in
    // speed, but this copy would show the template's 3 or the default 1.
    void Awake() override { speedAtAwake = speed; }

    float speed = 1.0f;
    int count = 0;
    std::string label;
    bool armed = false;
    Color tint{};
    Vec2 spot{};
    std::vector<int> route;
    // A negative start tells a probe that never woke from one that woke with a real speed.
    float speedAtAwake = -1.0f;
};

// The root carries the collider and the probe, while the ShapeRenderer sits only on the child
// "Mark", so a property for ShapeRenderer has to be looked up below the root. Speed 3 differs from
// the default of 1, and the 1 x 1 box differs from the rectangles placed in the tests, so each
// value shows where it came from.
constexpr const char* kProbeTemplate = R"({
  "name": "Probe", "tag": "Enemy",
  "components": [
    {"type": "BoxCollider2D", "settings": {"isTrigger": true, "size": [1, 1]}},
    {"type": "LevelProbe", "settings": {"speed": 3}}
  ],
  "children": [{"name": "Mark", "components": [{"type": "ShapeRenderer", "settings": {"sortingOrder": 2}}]}]
})";

// Maps 40 x 10 tiles of 32 pixels: world y = (320 - pixel y) / 32.
std::string Px(double units) { return std::to_string(units * 32.0); }
// Tiled counts y downwards from the top: world height 2 gives (10 - 2) * 32 = 256 pixels. The 10
// is the map height written by Level, and the two must agree.
std::string PxY(double worldY) { return std::to_string((10.0 - worldY) * 32.0); }

// valueJson is pasted in as it stands, so a string value has to bring its own quotes: "\"left\""
// for text, but "7.5" for a number.
std::string Prop(const std::string& name, const std::string& type, const std::string& valueJson) {
    return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "value": )" + valueJson + "}";
}

// The result begins with a comma because it is appended after an object's last member. With no
// properties it is empty, which leaves no stray comma in the JSON.
std::string Props(const std::vector<std::string>& props) {
    if (props.empty()) return "";
    std::string out = R"(, "properties": [)";
    for (std::size_t i = 0; i < props.size(); ++i) out += (i ? ", " : "") + props[i];
    return out + "]";
}

// A rectangle by its world corners.
std::string Rect(int id, const std::string& cls, double x0, double y0, double x1, double y1,
                 const std::vector<std::string>& props = {}, const std::string& extra = "") {
    // Tiled places a rectangle by its top left corner, so y comes from the upper edge y1. The
    // corners (0, 0) and (10, 2) give x 0, y 256, width 320 and height 64. Text passed as extra
    // must start with a comma.
    return R"({"id": )" + std::to_string(id) + R"(, "type": ")" + cls + R"(", "x": )" + Px(x0) + R"(, "y": )" + PxY(y1) +
           R"(, "width": )" + Px(x1 - x0) + R"(, "height": )" + Px(y1 - y0) + extra + Props(props) + "}";
}

std::string Point(int id, const std::string& cls, double x, double y, const std::vector<std::string>& props = {},
                  const std::string& name = "") {
    // The name comes last in the parameters so that most callers can leave it empty; a test that
    // checks naming passes one.
    return R"({"id": )" + std::to_string(id) + R"(, "type": ")" + cls + R"(", "name": ")" + name + R"(", "point": true, "x": )" +
           Px(x) + R"(, "y": )" + PxY(y) + Props(props) + "}";
}

// Points relative to the world origin (x0, y0).
std::string Line(int id, const std::string& cls, const char* kind, double x0, double y0,
                 const std::vector<std::pair<double, double>>& points, const std::vector<std::string>& props = {}) {
    // kind becomes the JSON key that holds the points: "polygon" for a closed outline, "polyline"
    // for an open line.
    std::string list;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The points are offsets, so y is only negated and the map height plays no part: {4, 4} is
        // written as 128, -128.
        list += (i ? ", " : "") + std::string(R"({"x": )") + Px(points[i].first) + R"(, "y": )" + Px(-points[i].second) + "}";
    }
    return R"({"id": )" + std::to_string(id) + R"(, "type": ")" + cls + R"(", "x": )" + Px(x0) + R"(, "y": )" + PxY(y0) +
           R"(, ")" + kind + R"(": [)" + list + "]" + Props(props) + "}";
}

// A complete, valid set. The bad-level cases pick entries by index, for instance 1 for the music
// and 4 for cameraBottom, so the order must be kept. cameraBottom is an int among floats, which
// shows that a whole number is accepted for a limit.
const std::vector<std::string> kMapProperties = {
    Prop("scene", "int", "7"),          Prop("music", "string", "\"musicStage2\""), Prop("cameraLeft", "float", "0"),
    Prop("cameraRight", "float", "40"), Prop("cameraBottom", "int", "0"),           Prop("cameraTop", "float", "10"),
};

// A level: the objects given plus a spawn point (id 900) unless told otherwise.
std::string Level(const std::vector<std::string>& objects, std::vector<std::string> mapProperties = kMapProperties,
                  bool withSpawn = true, const std::string& extraLayers = "") {
    // extraLayers is placed in front of the object group and must end with a comma. The spawn
    // point is appended after the given objects, so a test should not use id 900 itself, and a
    // SpawnPoint among its own objects is read first.
    std::string list;
    std::vector<std::string> all = objects;
    if (withSpawn) all.push_back(Point(900, "SpawnPoint", 2, 3));
    for (std::size_t i = 0; i < all.size(); ++i) list += (i ? ",\n" : "") + all[i];
    std::string props;
    for (std::size_t i = 0; i < mapProperties.size(); ++i) props += (i ? ", " : "") + mapProperties[i];
    return R"({"type": "map", "orientation": "orthogonal", "width": 40, "height": 10, "tilewidth": 32, "tileheight": 32,
               "properties": [)" +
           props + R"(], "layers": [)" + extraLayers +
           R"({"type": "objectgroup", "name": "Objects", "id": 1, "objects": [)" + list + "]}]}";
}

// Turns map text into a world with TiledMap::Parse and LevelFile::Build, or a shipped level with
// LevelFile::Load, then looks at the objects that result. The generated maps keep ids small and
// fixed, so a test can find what it placed through LevelInfo.
class LevelFileTest : public ::testing::Test {
protected:
    // Component types are registered before the template is added, since the template refers to
    // them by name. The registry is global and this runs for each test, so registering a type
    // again has to be harmless.
    LevelFileTest() {
        Log::SetStderrEnabled(false);
        RegisterEngineComponents(ComponentTypes::Global());
        ComponentTypes::Global().Register<LevelProbe>();
        // The shipped templates the sandbox places name the game's own components too.
        ComponentTypes::Global().Register<PracticeTarget>();
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        std::string error;
        EXPECT_TRUE(engine->templates().Add("Probe", kProbeTemplate, error)) << error;
    }
    ~LevelFileTest() override { Log::SetStderrEnabled(true); }

    World& world() { return engine->world(); }

    // Text that does not parse is recorded as a test failure here, so an empty result without that
    // failure means that LevelFile::Build refused the map. The reason is left in error.
    std::optional<LevelInfo> Build(const std::string& text, std::string& error) {
        auto map = TiledMap::Parse(text, "Levels/case.tmj", error);
        EXPECT_TRUE(map.has_value()) << error;
        if (!map) return std::nullopt;
        return LevelFile::Build(*engine, *map, error);
    }
    // For maps that must build. A failure is recorded with its reason and an empty LevelInfo is
    // returned, in which no id can be found.
    LevelInfo BuildOk(const std::string& text) {
        std::string error;
        auto info = Build(text, error);
        EXPECT_TRUE(info.has_value()) << error;
        return info ? *info : LevelInfo{};
    }
    // Looks an object up by its Tiled id. The result is null if that id was not placed, or if its
    // handle no longer leads to an object.
    GameObject* Object(const LevelInfo& info, int id) {
        const LevelInfo::Placed* p = info.Find(id);
        return p ? p->object.Get() : nullptr;
    }

    std::unique_ptr<Engine> engine;
};

// The numbers here mirror the shipped sandbox map, so moving or renaming something in that map
// means changing this test too.
TEST_F(LevelFileTest, TheSandboxBuildsItsTaggedCollidersSpawnPointsAndCameraLimits) {
    std::string error;
    auto info = LevelFile::Load(*engine, "sandbox", error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->file, "Levels/sandbox.tmj");
    EXPECT_EQ(info->sceneName, "Sandbox");
    EXPECT_EQ(info->music, "musicStage1");
    EXPECT_FLOAT_EQ(info->cameraLeft, 0.0f);
    EXPECT_FLOAT_EQ(info->cameraRight, 120.0f);
    EXPECT_FLOAT_EQ(info->cameraBottom, 0.0f);
    EXPECT_FLOAT_EQ(info->cameraTop, 20.0f);
    EXPECT_EQ(info->spawnPoint, (Vec2{3.0f, 5.0f}));
    EXPECT_EQ(info->respawnPoints, (std::vector<Vec2>{{42.0f, 7.5f}, {52.0f, 4.5f}}));
    engine->Step();

    Physics2D& physics = engine->physics();
    // Tag and layer are both needed in a row: ledges share the tag "Ground" with solid floor and
    // differ from it only by their layer.
    struct Expect {
        const char* name;
        const char* tag;
        int layer;
        bool trigger;
    };
    const Expect expected[] = {
        {"GroundStart", "Ground", LevelLayers::Ground, false},  {"Slope30", "Ground", LevelLayers::Ground, false},
        {"Ledge", "Ground", LevelLayers::OneWay, false},        {"HighLedge", "Ground", LevelLayers::OneWay, false},
        {"Stone", "Ground", LevelLayers::Ground, false},        {"Stone/RideZone", "StoneMove", LevelLayers::Trigger, true},
        {"Pit", "Abyss", LevelLayers::Trigger, true},           {"HopCrate", "CanJump", LevelLayers::Trigger, true},
        {"TurnAtWall", "CanotJump", LevelLayers::Trigger, true}, {"Exit", "MissionComplete", LevelLayers::Trigger, true},
        {"BoundaryLeft", "Untagged", LevelLayers::Boundary, false},
        {"BoundaryRight", "Untagged", LevelLayers::Boundary, false},
    };
    for (const Expect& e : expected) {
        // A name may be a path, so "Stone/RideZone" finds the zone as a child of the stone.
        GameObject* o = world().Find(e.name);
        ASSERT_NE(o, nullptr) << e.name;
        EXPECT_EQ(o->tag(), e.tag) << e.name;
        EXPECT_EQ(o->layer(), e.layer) << e.name;
        // Asking for the base class accepts whichever collider shape the map object was given.
        auto* collider = o->GetComponent<Collider2D>();
        ASSERT_NE(collider, nullptr) << e.name;
        EXPECT_EQ(collider->isTrigger(), e.trigger) << e.name;
        EXPECT_TRUE(collider->isLive()) << e.name;
    }
    EXPECT_EQ(physics.LayerToName(LevelLayers::OneWay), "OneWay");

    // The pit is a trigger where the map put it, and the slope rises at 30 degrees.
    Collider2D* pit = physics.OverlapPoint({47.0f, 1.0f}, LayerBit(LevelLayers::Trigger));
    ASSERT_NE(pit, nullptr);
    EXPECT_TRUE(pit->gameObject().CompareTag("Abyss"));
    // The ray falls from y 10 over a length of 10, so it covers the whole height down to 0 at x
    // 33.
    RaycastHit2D slope = physics.Raycast({33.0f, 10.0f}, {0.0f, -1.0f}, 10.0f, LevelLayers::Solid);
    ASSERT_TRUE(slope);
    // The slope leaves the ground at height 4 and x 30, so three units along it stands at 4 + 3 *
    // 0.5774 = 5.732.
    EXPECT_NEAR(slope.point.y, 4.0f + 3.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-3f);
    // A surface rising to the right has a normal leaning left, here about (-0.5, 0.866). Negating
    // x makes the angle come out as +30 degrees.
    EXPECT_NEAR(std::atan2(-slope.normal.x, slope.normal.y) * 180.0f / 3.14159265f, 30.0f, 0.01f);

    // Practice targets come from their template, as triggers tagged "Enemy", at their points.
    auto targets = info->WithClass("PracticeTarget");
    // An assertion that ends the test, because targets[0] is read further down.
    ASSERT_EQ(targets.size(), 3u);
    for (const LevelInfo::Placed* t : targets) {
        GameObject* target = t->object.Get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->tag(), "Enemy");
        EXPECT_EQ(target->parent(), nullptr) << "a target answers messages on its own object";
        ASSERT_NE(target->GetComponent<BoxCollider2D>(), nullptr);
        EXPECT_TRUE(target->GetComponent<BoxCollider2D>()->isTrigger());
    }
    EXPECT_EQ(targets[0]->object.Get()->transform().position(), (Vec2{80.0f, 4.8f}));
    Color gold = world().Find("Target2")->GetComponent<ShapeRenderer>()->color;
    EXPECT_NEAR(gold.r, 224.0f / 255.0f, 1e-6f) << "the map's property set the template's colour";

    // The stone waits half a second at each end, then moves at 2 units a second.
    GameObject* stone = world().Find("Stone");
    // Taken after one frame, while the stone is still in its first wait.
    float startX = stone->transform().position().x;
    for (int i = 0; i < 60; ++i) engine->Step();
    // Half of the 60 frames go into the wait, and the other half second at speed 2 covers one
    // unit.
    EXPECT_NEAR(stone->transform().position().x - startX, 1.0f, 0.1f);
}

TEST_F(LevelFileTest, ACharacterStandsOnTheSandboxAndWalksUpItsSlope) {
    std::string error;
    auto info = LevelFile::Load(*engine, "sandbox", error);
    ASSERT_TRUE(info.has_value()) << error;
    GameObject& walker = world().CreateObject("Walker");
    // The spawn point at y 5 leaves the 1.6 high box with its bottom at 4.2, just above the ground
    // at 4.
    walker.transform().SetPosition(info->spawnPoint);
    walker.AddComponent<BoxCollider2D>(Vec2{0.8f, 1.6f});
    auto& mover = walker.AddComponent<CharacterMover>();
    mover.platformMask = LevelLayers::Solid;
    // OneWay is a layer number and has to be turned into a bit, while Solid is already a mask.
    mover.oneWayPlatformMask = LayerBit(LevelLayers::OneWay);
    engine->Step();
    // Falling, then walking right at 6 units a second with gravity pulling it onto the ground.
    for (int i = 0; i < 30; ++i) {
        // Move takes the distance for this frame, not a speed: 0.2 down closes the gap at once,
        // and the remaining frames show that the walker stays on top and does not sink.
        mover.Move({0.0f, -0.2f}, 1.0f / 60.0f);
        engine->Step();
    }
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 4.8f, 0.05f) << "standing on the ground's top at 4";
    // At 0.1 a frame the 37 units to x 40 need roughly 370 frames. The limit of 2000 inside the
    // loop ends the test if the walker gets stuck, where the loop alone would run for ever.
    while (walker.transform().position().x < 40.0f) {
        mover.Move({0.1f, -0.2f}, 1.0f / 60.0f);
        engine->Step();
        ASSERT_LT(world().time().frameCount, 2000u) << "stuck at x " << walker.transform().position().x;
    }
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 7.8f, 0.05f) << "up the 30 degree slope onto the plateau at 7";
}

TEST_F(LevelFileTest, EveryTagClassMakesATriggerOrSolidOfItsOwnTag) {
    const char* triggers[] = {"CanJump",  "CanotJump", "Rotate",   "Abyss",        "ActiveEnemy", "MissionComplete",
                              "CheckSpawEnemy", "LockCamera", "SpawnItemPower", "SubWay", "DirectionWay", "BtnJump",
                              "BtnFire", "BtnGrenade", "BtnHeal", "BtnSkill"};
    // The list contains an Abyss, and a level with a pit is refused unless it has a RespawnPoint.
    // Id 800 stays clear of the ids counted up below.
    std::vector<std::string> objects = {Point(800, "RespawnPoint", 1, 3)};
    int id = 1;
    for (const char* cls : triggers) {
        // Each zone is half a unit wide and starts at x = id, which leaves a gap of half a unit to
        // the next. The sixteenth ends at 16.5, well inside the 40 tiles.
        objects.push_back(Rect(id, cls, id, 1, id + 0.5, 2));
        ++id;
    }
    LevelInfo info = BuildOk(Level(objects));
    for (int i = 0; i < static_cast<int>(std::size(triggers)); ++i) {
        // Ids were handed out from 1 in array order, so entry i has id i + 1.
        GameObject* o = Object(info, i + 1);
        ASSERT_NE(o, nullptr) << triggers[i];
        EXPECT_EQ(o->tag(), triggers[i]);
        EXPECT_EQ(o->layer(), LevelLayers::Trigger) << triggers[i];
        EXPECT_TRUE(o->GetComponent<Collider2D>()->isTrigger()) << triggers[i];
        EXPECT_EQ(o->GetComponent<ShapeRenderer>(), nullptr) << "triggers are unseen unless given a colour";
    }
}

// Each kind of Tiled shape is placed once under a class that makes it solid, with a decoration and
// an invisible rectangle beside them, to show that collision and drawing are decided separately.
TEST_F(LevelFileTest, ShapesBecomeTheMatchingCollidersAndAreDrawn) {
    LevelInfo info = BuildOk(Level({
        Rect(1, "Ground", 0, 0, 10, 2),
        Line(2, "Ground", "polygon", 10, 0, {{0, 0}, {0, 2}, {4, 4}, {4, 0}}),
        Line(3, "OneWay", "polyline", 15, 5, {{0, 0}, {3, 0}}),
        Rect(4, "Ground", 20, 0, 22, 1, {Prop("oneWay", "bool", "true")}),
        Rect(5, "Ground", 24, 0, 26, 2, {}, R"(, "ellipse": true)"),
        Rect(6, "Decoration", 0, 4, 3, 8, {Prop("color", "color", "\"#ff102030\"")}),
        Rect(7, "Ground", 30, 0, 32, 1, {}, R"(, "visible": false)"),
    }));
    GameObject* ground = Object(info, 1);
    // An object built from a rectangle sits at its centre: (0 + 10) / 2 = 5 and (0 + 2) / 2 = 1.
    // Its collider and its drawn shape then share the full size of 10 x 2.
    EXPECT_EQ(ground->transform().position(), (Vec2{5.0f, 1.0f}));
    EXPECT_EQ(ground->GetComponent<BoxCollider2D>()->size(), (Vec2{10.0f, 2.0f}));
    ASSERT_NE(ground->GetComponent<ShapeRenderer>(), nullptr);
    EXPECT_EQ(ground->GetComponent<ShapeRenderer>()->size, (Vec2{10.0f, 2.0f}));

    GameObject* polygon = Object(info, 2);
    ASSERT_NE(polygon->GetComponent<PolygonCollider2D>(), nullptr);
    // Collider points are relative to the object, so the third corner is still (4, 4) although the
    // polygon starts at x 10. It also shows that the y flip into pixels was undone.
    EXPECT_EQ(polygon->GetComponent<PolygonCollider2D>()->points()[2], (Vec2{4.0f, 4.0f}));
    // Outlines are drawn in unit cells so none of them is culled while part of it shows.
    int cells = 0;
    for (GameObject* child : polygon->children()) {
        ASSERT_NE(child->GetComponent<SpriteShape>(), nullptr);
        // Local x has to lie between 0 and 4, the width of the outline.
        EXPECT_LE(std::fabs(child->transform().localPosition().x - 2.0f), 2.0f);
        ++cells;
    }
    // The top edge climbs from 2 to 4 over four columns. It reaches 2.5 and 3 in the first two,
    // which need three cells each, and 3.5 and 4 in the last two, which need four each: 3 + 3 + 4
    // + 4 = 14.
    EXPECT_EQ(cells, 14) << "the cells of a 4 x 4 box that the outline covers";

    EXPECT_EQ(Object(info, 3)->layer(), LevelLayers::OneWay);
    EXPECT_NE(Object(info, 3)->GetComponent<EdgeCollider2D>(), nullptr);
    EXPECT_EQ(Object(info, 4)->layer(), LevelLayers::OneWay) << "Ground with oneWay";
    EXPECT_NE(Object(info, 5)->GetComponent<PolygonCollider2D>(), nullptr) << "an ellipse is an outline";

    GameObject* decoration = Object(info, 6);
    EXPECT_EQ(decoration->GetComponent<Collider2D>(), nullptr);
    // Tiled writes colours with alpha first, so in #ff102030 the blue part is the last pair, hex
    // 30, which is 48.
    EXPECT_FLOAT_EQ(decoration->GetComponent<ShapeRenderer>()->color.b, 48.0f / 255.0f);

    GameObject* hidden = Object(info, 7);
    EXPECT_NE(hidden->GetComponent<BoxCollider2D>(), nullptr) << "hidden in the editor, still solid";
    EXPECT_EQ(hidden->GetComponent<ShapeRenderer>(), nullptr) << "but not drawn";
}

TEST_F(LevelFileTest, TileLayersDrawRunsOfTilesInTheLayerColour) {
    // The text ends with a comma because Level puts it in front of the object group.
    std::string tiles = R"({"type": "tilelayer", "name": "Back", "width": 40, "height": 10, "data": [)";
    // Tile data runs row by row from the top, 40 to a row. Indices 362 to 364 are therefore row 9,
    // columns 2 to 4, and 0 marks an empty cell. The map has no tileset, so the 5 only has to
    // count as a filled tile.
    for (int i = 0; i < 400; ++i) tiles += (i ? "," : "") + std::string(i >= 362 && i < 365 ? "5" : "0");
    tiles += R"(], "properties": [{"name": "color", "type": "color", "value": "#ff00ff00"}]}, )";
    LevelInfo info = BuildOk(Level({}, kMapProperties, true, tiles));
    GameObject* layer = world().Find("Level/Back");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->children().size(), 1u) << "three neighbouring tiles are one piece";
    GameObject* piece = layer->children()[0];
    // Columns 2 to 4 cover x from 2 to 5, with the centre at 3.5. Row 9 is the lowest one and
    // covers y from 0 to 1.
    EXPECT_EQ(piece->transform().position(), (Vec2{3.5f, 0.5f})) << "row 9 of 10 from the top, columns 2 to 4";
    EXPECT_EQ(piece->GetComponent<ShapeRenderer>()->size, (Vec2{3.0f, 1.0f}));
    EXPECT_FLOAT_EQ(piece->GetComponent<ShapeRenderer>()->color.g, 1.0f);
}

// A property may give just the field, as "speed" does, or the component and the field, as
// "LevelProbe.count" does. Both forms must reach the same component, and in time for Awake.
TEST_F(LevelFileTest, TemplatePropertiesSetFieldsBeforeTheObjectWakes) {
    LevelInfo info = BuildOk(Level({
        Point(1, "Probe", 5, 2,
              {Prop("speed", "float", "7.5"), Prop("LevelProbe.count", "int", "4"), Prop("label", "string", "\"left\""),
               Prop("armed", "bool", "true"), Prop("tint", "color", "\"#ff0000ff\""), Prop("spot", "string", "\"1.5, -2\""),
               Prop("ShapeRenderer.sortingOrder", "int", "9")},
              "Probe A"),
        Rect(2, "Probe", 8, 1, 12, 3, {Prop("size", "string", "\"2, 2\"")}),
        Rect(3, "Probe", 14, 1, 18, 3),
    }));
    GameObject* a = Object(info, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Probe A") << "the Tiled name names the object";
    EXPECT_EQ(a->transform().position(), (Vec2{5.0f, 2.0f}));
    auto* probe = a->GetComponent<LevelProbe>();
    EXPECT_FLOAT_EQ(probe->speed, 7.5f);
    // A value applied after waking would leave the template's 3 here.
    EXPECT_FLOAT_EQ(probe->speedAtAwake, 7.5f) << "settings from the map arrive before Awake";
    EXPECT_EQ(probe->count, 4);
    EXPECT_EQ(probe->label, "left");
    EXPECT_TRUE(probe->armed);
    // With alpha read first, #ff0000ff is opaque blue. Read as red, green, blue, alpha it would be
    // opaque red, so a mixed-up order cannot pass.
    EXPECT_EQ(probe->tint, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    // A point given as text is taken as it is; its y is not flipped like a map coordinate.
    EXPECT_EQ(probe->spot, (Vec2{1.5f, -2.0f}));
    EXPECT_EQ(a->FindChild("Mark")->GetComponent<ShapeRenderer>()->sortingOrder, 9) << "a child's component by type";

    // A rectangle sizes the template's box, and a "size" property on it wins.
    EXPECT_EQ(Object(info, 2)->GetComponent<BoxCollider2D>()->size(), (Vec2{2.0f, 2.0f}));
    // The centre still comes from the rectangle, (8 + 12) / 2 = 10 and (1 + 3) / 2 = 2, although
    // the "size" property replaced its extent.
    EXPECT_EQ(Object(info, 2)->transform().position(), (Vec2{10.0f, 2.0f}));
    // Without that property the rectangle's 4 x 2 replaces the template's 1 x 1.
    EXPECT_EQ(Object(info, 3)->GetComponent<BoxCollider2D>()->size(), (Vec2{4.0f, 2.0f}));
    // The search includes inactive objects because a plain Find could miss a hidden leftover.
    EXPECT_EQ(world().FindIncludingInactive("LevelTemplates"), nullptr) << "the hidden workshop is gone";
}

TEST_F(LevelFileTest, AStoneFollowsItsPathBackAndForth) {
    // The "path" property holds the id of another object, and that object comes later in the list,
    // so the reference cannot depend on file order. The rectangle supplies the stone's size, while
    // the path decides where it starts.
    LevelInfo info = BuildOk(Level({
        Rect(1, "StoneMove", 0, 0, 2, 0.5, {Prop("path", "object", "2"), Prop("speed", "int", "3")}),
        Line(2, "Path", "polyline", 10, 5, {{0, 0}, {3, 0}}),
    }));
    GameObject* stone = Object(info, 1);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->transform().position(), (Vec2{10.0f, 5.0f})) << "the stone starts on the path's first point";
    for (int i = 0; i < 60; ++i) engine->Step();
    // Sixty frames at speed 3 cover the three units from x 10 to the end at 13. The tolerance is
    // just over one frame of travel, 0.05.
    EXPECT_NEAR(stone->transform().position().x, 13.0f, 0.06f);
    for (int i = 0; i < 30; ++i) engine->Step();
    // Half a second back from 13 is 1.5 units. There is no allowance for a wait at the end, since
    // this stone sets none.
    EXPECT_NEAR(stone->transform().position().x, 11.5f, 0.11f) << "and comes back";
    GameObject* zone = stone->FindChild("RideZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag(), "StoneMove");
    // The zone is a child of the stone, so equal world x means that it is carried along without an
    // offset.
    EXPECT_FLOAT_EQ(zone->transform().position().x, stone->transform().position().x) << "the riding zone goes along";
}

// One refused map: a label for failure output, the map text, and fragments that the error has to
// contain. Fragments leave the wording around them free to change.
struct BadLevel {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;  // besides the file name
};

// The quotes belong to the search, so only a whole quoted word matches. A name that does not occur
// removes nothing and gives the full valid set back, which would make a missing-property case
// pointless.
std::vector<std::string> Without(const std::string& name) {
    std::vector<std::string> props;
    for (const std::string& p : kMapProperties) {
        if (p.find("\"" + name + "\"") == std::string::npos) props.push_back(p);
    }
    return props;
}

// Adds to the complete valid set, so the extra property is all that can be wrong with the map
// properties.
std::vector<std::string> With(const std::string& extra) {
    std::vector<std::string> props = kMapProperties;
    props.push_back(extra);
    return props;
}

// The cases take a level that would build and break one thing in it, so the error has to be about
// that thing. They all share one engine, which also shows that a refused map does not disturb the
// next one.
TEST_F(LevelFileTest, BadLevelsFailWithOneLineNamingFileObjectAndPropertyAndBuildNothing) {
    // Two cases rest on how Level works. With two spawn points, object 5 is read before the
    // appended 900, so 900 is reported as the second. The upside-down camera has its bottom at 20
    // above a top of 10, with both values of an accepted type.
    const BadLevel cases[] = {
        {"missing music", Level({}, Without("music")), {"map property \"music\"", "missing"}},
        {"missing camera", Level({}, Without("cameraTop")), {"map property \"cameraTop\"", "missing"}},
        {"misspelled map property", Level({}, With(Prop("camaraLeft", "float", "0"))),
         {"\"camaraLeft\"", "did you mean \"cameraLeft\""}},
        {"scene of the wrong type", Level({}, {Prop("scene", "bool", "true"), kMapProperties[1], kMapProperties[2],
                                               kMapProperties[3], kMapProperties[4], kMapProperties[5]}),
         {"map property \"scene\""}},
        {"camera upside down", Level({}, {kMapProperties[0], kMapProperties[1], kMapProperties[2], kMapProperties[3],
                                          Prop("cameraBottom", "int", "20"), kMapProperties[5]}),
         {"\"cameraBottom\"", "less than"}},
        {"misspelled template property", Level({Point(5, "Probe", 1, 1, {Prop("LevelProbe.sped", "float", "2")})}),
         {"object 5", "property \"LevelProbe.sped\"", "did you mean \"LevelProbe.speed\""}},
        {"unknown plain property", Level({Point(5, "Probe", 1, 1, {Prop("helth", "int", "2")})}),
         {"object 5 (Probe)", "property \"helth\"", "no component"}},
        {"unknown component", Level({Point(5, "Probe", 1, 1, {Prop("Health.value", "int", "2")})}),
         {"object 5", "property \"Health.value\"", "no component \"Health\""}},
        {"wrong template type", Level({Point(5, "Probe", 1, 1, {Prop("count", "float", "2.5")})}),
         {"object 5", "property \"count\"", "is a float property, but LevelProbe.count takes a whole number"}},
        {"bad point text", Level({Point(5, "Probe", 1, 1, {Prop("spot", "string", "\"here\"")})}),
         {"object 5", "property \"spot\"", "\"x, y\""}},
        {"list field", Level({Point(5, "Probe", 1, 1, {Prop("route", "string", "\"[1, 2]\"")})}),
         {"object 5", "property \"route\"", "a list"}},
        {"unknown class", Level({Rect(5, "Graund", 0, 0, 4, 1)}),
         {"object 5", "unknown class \"Graund\"", "did you mean \"Ground\""}},
        {"no class", Level({Rect(5, "", 0, 0, 4, 1)}), {"object 5", "no class"}},
        {"path-like class", Level({Rect(5, "../Data/guns", 0, 0, 4, 1)}), {"object 5", "neither"}},
        {"unknown level-class property", Level({Rect(5, "Ground", 0, 0, 4, 1, {Prop("onWay", "bool", "true")})}),
         {"object 5 (Ground)", "property \"onWay\"", "did you mean \"oneWay\""}},
        {"wrong level-class type", Level({Rect(5, "StoneMove", 0, 0, 2, 1, {Prop("speed", "string", "\"fast\"")})}),
         {"object 5", "property \"speed\"", "int or float"}},
        {"still stone", Level({Rect(5, "StoneMove", 0, 0, 2, 1)}), {"object 5", "must move"}},
        {"stone on a non-path", Level({Rect(5, "StoneMove", 0, 0, 2, 1, {Prop("path", "object", "6")}), Rect(6, "Ground", 0, 0, 1, 1)}),
         {"object 5", "property \"path\"", "Path"}},
        {"no spawn point", Level({}, kMapProperties, false), {"SpawnPoint"}},
        {"two spawn points", Level({Point(5, "SpawnPoint", 1, 1)}), {"object 900", "second SpawnPoint", "object 5"}},
        {"pit without respawn", Level({Rect(5, "Abyss", 0, 0, 4, 1)}), {"object 5 (Abyss)", "RespawnPoint"}},
        {"zone as a line", Level({Line(5, "Abyss", "polyline", 0, 0, {{0, 0}, {2, 0}})}), {"object 5", "area"}},
        {"ground as a point", Level({Point(5, "Ground", 1, 1)}), {"object 5", "area or a line"}},
        {"flat rectangle", Level({Rect(5, "Ground", 0, 0, 4, 0)}), {"object 5", "no size"}},
        {"crossed polygon", Level({Line(5, "Ground", "polygon", 0, 0, {{0, 0}, {2, 2}, {2, 0}, {0, 2}})}), {"object 5", "crosses"}},
        {"text that is not a note", Level({Rect(5, "Ground", 0, 0, 4, 1, {}, R"(, "text": {"text": "hi"})")}),
         {"object 5", "Note"}},
        {"template as a polygon", Level({Line(5, "Probe", "polygon", 0, 0, {{0, 0}, {1, 1}, {1, 0}})}),
         {"object 5", "point or a rectangle"}},
    };
    for (const BadLevel& c : cases) {
        std::string error;
        auto map = TiledMap::Parse(c.text, "Levels/case.tmj", error);
        if (!map) {
            // A case the map reader itself refuses still has to say why in one line.
            for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
            continue;
        }
        auto info = LevelFile::Build(*engine, *map, error);
        EXPECT_FALSE(info.has_value()) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error begins with the file name.
        EXPECT_EQ(error.rfind("Levels/case.tmj: ", 0), 0u) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
        // Checked before the destroys are flushed, so the remains of a refused level must already
        // be out of reach by name, inactive ones included.
        EXPECT_EQ(world().FindIncludingInactive("Level"), nullptr) << c.what << ": a rejected file leaves nothing";
        EXPECT_EQ(world().FindIncludingInactive("Probe"), nullptr) << c.what;
        // Carries out pending destroys so that the next case starts without objects from this one.
        world().FlushDestroys();
    }
}

TEST_F(LevelFileTest, AMissingClipAndAMissingFileAreNamed) {
    std::string error;
    // The list is written out entry by entry to replace the music. With would have added a second
    // "music" property beside the valid one.
    auto map = TiledMap::Parse(Level({}, {kMapProperties[0], Prop("music", "string", "\"musicNowhere\""), kMapProperties[2],
                                         kMapProperties[3], kMapProperties[4], kMapProperties[5]}),
                               "Levels/case.tmj", error);
    // The map itself is well formed. Whether a clip exists is found out only in Build, which has
    // the engine to ask.
    ASSERT_TRUE(map.has_value()) << error;
    EXPECT_FALSE(LevelFile::Build(*engine, *map, error).has_value());
    EXPECT_NE(error.find("map property \"music\": there is no clip \"musicNowhere\""), std::string::npos) << error;

    // The same error string is used again, so Load has to put its own message there. The bare name
    // is expected to be expanded to a path, as it is for "sandbox".
    EXPECT_FALSE(LevelFile::Load(*engine, "nowhere", error).has_value());
    EXPECT_NE(error.find("Levels/nowhere.tmj"), std::string::npos) << error;
}

}  // namespace
}  // namespace sv
