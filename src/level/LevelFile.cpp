#include "level/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>

#include "core/CombatNames.h"
#include "enemies/CheckStartElevator.h"
#include "enemies/DirectionWay.h"
#include "enemies/DoorMissionComplete.h"
#include "enemies/Elevator.h"
#include "enemies/MoveElevatorFloor.h"
#include "enemies/NameEnemy.h"
#include "enemies/ProgressCameraLock.h"
#include "enemies/SpawEnemy.h"
#include "enemies/SpawnItemPowerUp.h"
#include "enemies/SubWay.h"
#include "enemies/Turn.h"
#include "core/LevelLayers.h"
#include "platform/BoxCollider2D.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Renderable.h"
#include "platform/Rigidbody2D.h"
#include "platform/ShapeRenderer.h"
#include "platform/SpriteShape.h"
#include "platform/TemplateLibrary.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace sv {
namespace {

using Property = TiledMap::Property;
using PType = TiledMap::Property::Type;
using Shape = TiledMap::Shape;
using Tags = CombatNames::Tags;

// What a level class makes of its shape.
enum class Role {
    Solid,         // terrain the player stands on and bullets stop at
    OneWay,        // a platform held only from above
    Trigger,       // a tagged zone or marker
    Stone,         // a moving platform the player rides
    Boundary,      // the player's left and right stops
    Decoration,    // a drawn shape, nothing else
    SpawnPoint,    // where the player starts
    RespawnPoint,  // where the player comes back after a pit
    Path,          // a route a stone follows
    Note,          // the designer's own remark, ignored
    WayData,       // a way of the level's progress: numbers and links, nothing in the world
    Spawner,       // a wave spawner standing where its enemies appear
    ElevatorCar,   // the controller of an elevator section, where its car stands
};

struct LevelClass {
    std::string_view name;
    std::string_view tag;
    Role role;
};

constexpr LevelClass kClasses[] = {
    {"Ground", Tags::Ground, Role::Solid},
    {"OneWay", Tags::Ground, Role::OneWay},
    {"StoneMove", Tags::StoneMove, Role::Stone},
    {"CanJump", Tags::CanJump, Role::Trigger},
    {"CanotJump", Tags::CanotJump, Role::Trigger},
    {"Rotate", Tags::Rotate, Role::Trigger},
    {"Abyss", Tags::Abyss, Role::Trigger},
    {"ActiveEnemy", Tags::ActiveEnemy, Role::Trigger},
    {"MissionComplete", Tags::MissionComplete, Role::Trigger},
    {"CheckSpawEnemy", Tags::CheckSpawEnemy, Role::Trigger},
    {"LockCamera", Tags::LockCamera, Role::Trigger},
    {"SpawnItemPower", Tags::SpawnItemPower, Role::Trigger},
    {"SubWay", Tags::SubWay, Role::Trigger},
    {"DirectionWay", Tags::DirectionWay, Role::Trigger},
    {"BtnJump", Tags::BtnJump, Role::Trigger},
    {"BtnFire", Tags::BtnFire, Role::Trigger},
    {"BtnGrenade", Tags::BtnGrenade, Role::Trigger},
    {"BtnHeal", Tags::BtnHeal, Role::Trigger},
    {"BtnSkill", Tags::BtnSkill, Role::Trigger},
    {"Boundary", "Untagged", Role::Boundary},
    {"Decoration", "Untagged", Role::Decoration},
    {"SpawnPoint", "Untagged", Role::SpawnPoint},
    {"RespawnPoint", "Untagged", Role::RespawnPoint},
    {"Path", "Untagged", Role::Path},
    {"Note", "Untagged", Role::Note},
    {"Way", "Untagged", Role::WayData},
    {"SpawEnemy", "Untagged", Role::Spawner},
    {"Elevator", "Untagged", Role::ElevatorCar},
    {"ElevatorStart", "Untagged", Role::Trigger},
    {"ElevatorShaft", "Untagged", Role::Decoration},
    {"ElevatorDoor", "Untagged", Role::Decoration},
    {"ElevatorGear", "Untagged", Role::Decoration},
};

const LevelClass* FindClass(std::string_view name) {
    for (const LevelClass& c : kClasses) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// The kinds of value a level-class property takes.
enum class Want { Number, Whole, Flag, Colour, Text, ObjectRef };

struct PropertySpec {
    std::string_view name;
    Want want;
};

constexpr PropertySpec kDrawProperties[] = {
    {"color", Want::Colour}, {"sortingLayer", Want::Text}, {"sortingOrder", Want::Whole}};
constexpr PropertySpec kGroundProperties[] = {{"oneWay", Want::Flag}};
constexpr PropertySpec kStoneProperties[] = {
    {"path", Want::ObjectRef}, {"moveX", Want::Number}, {"moveY", Want::Number}, {"speed", Want::Number}, {"wait", Want::Number}};
constexpr PropertySpec kDirectionProperties[] = {{"wayDirection", Want::Whole}};
constexpr PropertySpec kWayProperties[] = {
    {"number", Want::Whole}, {"lastWay", Want::Flag}, {"wayDirection", Want::Whole}, {"boundary", Want::ObjectRef}};
constexpr PropertySpec kSpawnerProperties[] = {
    {"way", Want::Whole}, {"wave", Want::Whole}, {"subWay", Want::ObjectRef}, {"isLeft", Want::Flag}};
constexpr PropertySpec kLockProperties[] = {
    {"left", Want::Number}, {"right", Want::Number}, {"bottom", Want::Number}, {"top", Want::Number},
    {"walls", Want::Flag},  {"way", Want::Whole}};
constexpr PropertySpec kDecorationProperties[] = {{"decorWay", Want::Whole}};
constexpr PropertySpec kElevatorProperties[] = {
    {"stops", Want::Text},          {"doors", Want::Text},         {"timeActiveWay", Want::Number},
    {"timeMove", Want::Number},     {"speed", Want::Number},       {"boundaryLeft", Want::ObjectRef},
    {"boundaryRight", Want::ObjectRef}, {"endWayCamera", Want::ObjectRef}};
constexpr PropertySpec kShaftProperties[] = {{"next", Want::ObjectRef}, {"elevator", Want::ObjectRef}};
constexpr PropertySpec kElevatorStartProperties[] = {{"elevator", Want::ObjectRef}};
constexpr PropertySpec kDoorProperties[] = {
    {"side", Want::Text}, {"openX", Want::Number}, {"openY", Want::Number}, {"seconds", Want::Number}};
constexpr PropertySpec kGearProperties[] = {{"turnSpeed", Want::Number}};

// Turn properties of a spawner: "turn3" (its entries), "turn3Start", "turn3Delay", "turn3End".
struct TurnProperty {
    int turn = 0;
    std::string_view field;  // "", "Start", "Delay" or "End"
};
std::optional<TurnProperty> ReadTurnProperty(std::string_view name) {
    if (name.substr(0, 4) != "turn") return std::nullopt;
    std::size_t at = 4;
    int turn = 0;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) && turn < 1000) {
        turn = turn * 10 + (name[at] - '0');
        ++at;
    }
    if (at == 4 || turn < 1 || name[4] == '0') return std::nullopt;
    std::string_view field = name.substr(at);
    if (field != "" && field != "Start" && field != "Delay" && field != "End") return std::nullopt;
    return TurnProperty{turn, field};
}
Want TurnPropertyWant(std::string_view field) {
    if (field.empty()) return Want::Text;
    if (field == "Start") return Want::Number;
    return Want::Flag;
}

// Splits "a, b ,c" at commas, trimming spaces; an empty text gives no items.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> out;
    auto trim = [](std::string_view t) {
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
        return t;
    };
    if (trim(text).empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        out.push_back(trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at > start) out.push_back(text.substr(start, at - start));
    }
    return out;
}

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0.0f;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> EnemyKindNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kNameEnemyCount; ++i) names.emplace_back(NameEnemyTemplate(static_cast<NameEnemy>(i)));
    return names;
}

constexpr int kMaxEntryCount = 100;
constexpr float kMaxTurnSeconds = 600.0f;
constexpr float kMaxPercentHP = 100.0f;
// An arena's walls: thick enough that no frame's step carries the player through.
constexpr float kArenaWallThickness = 1.0f;
// Below the car by this much a shaft segment is surely out of sight.
constexpr float kShaftOutOfSight = 8.0f;
constexpr float kGearTweenSeconds = 3600.0f;
constexpr float kShaftMinHeight = 10.0f;

const char* WantText(Want want) {
    switch (want) {
        case Want::Number: return "an int or float";
        case Want::Whole: return "an int";
        case Want::Flag: return "a bool";
        case Want::Colour: return "a color";
        case Want::Text: return "a string";
        case Want::ObjectRef: return "an object";
    }
    return "a value";
}

bool Accepts(Want want, PType type) {
    switch (want) {
        case Want::Number: return type == PType::Int || type == PType::Float;
        case Want::Whole: return type == PType::Int;
        case Want::Flag: return type == PType::Bool;
        case Want::Colour: return type == PType::Color;
        case Want::Text: return type == PType::String;
        case Want::ObjectRef: return type == PType::Object;
    }
    return false;
}

constexpr std::string_view kMapProperties[] = {"scene",       "music",     "cameraLeft",   "cameraRight",
                                               "cameraBottom", "cameraTop", "pixelsPerUnit"};

// Field kinds of a component's settings, as its Reflect shows them.
enum class FieldKind { Whole, Number, Flag, Text, Vector, Colour, Record, List };

struct FieldInfo {
    std::string name;
    FieldKind kind;
};

// Lists a component's settings without changing them: the writing side of Reflect.
class FieldLister final : public FieldVisitor {
public:
    std::vector<FieldInfo> fields;

    bool IsReading() const override { return false; }
    void Field(std::string_view name, int&) override { Add(name, FieldKind::Whole); }
    void Field(std::string_view name, std::int64_t&) override { Add(name, FieldKind::Whole); }
    void Field(std::string_view name, float&) override { Add(name, FieldKind::Number); }
    void Field(std::string_view name, bool&) override { Add(name, FieldKind::Flag); }
    void Field(std::string_view name, std::string&) override { Add(name, FieldKind::Text); }
    void Field(std::string_view name, Vec2&) override { Add(name, FieldKind::Vector); }
    void Field(std::string_view name, Color&) override { Add(name, FieldKind::Colour); }
    void Object(std::string_view name, const std::function<void(FieldVisitor&)>&) override { Add(name, FieldKind::Record); }
    void List(std::string_view name, ListAccess&) override { Add(name, FieldKind::List); }

    const FieldInfo* Find(std::string_view name) const {
        for (const FieldInfo& f : fields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }

private:
    void Add(std::string_view name, FieldKind kind) {
        if (!name.empty()) fields.push_back({std::string(name), kind});
    }
};

const char* FieldKindText(FieldKind kind) {
    switch (kind) {
        case FieldKind::Whole: return "a whole number (an int property)";
        case FieldKind::Number: return "a number (an int or float property)";
        case FieldKind::Flag: return "true or false (a bool property)";
        case FieldKind::Text: return "text (a string or file property)";
        case FieldKind::Vector: return "a point (a string property \"x, y\")";
        case FieldKind::Colour: return "a colour (a color property)";
        case FieldKind::Record: return "a nested record";
        case FieldKind::List: return "a list";
    }
    return "a value";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string JsonKey(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string NumberText(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// "1.5, -2" or "1.5 -2".
std::optional<Vec2> ParsePoint(std::string_view text) {
    float values[2] = {0.0f, 0.0f};
    std::size_t at = 0;
    for (int i = 0; i < 2; ++i) {
        while (at < text.size() && (text[at] == ' ' || (i == 1 && text[at] == ','))) ++at;
        if (at < text.size() && text[at] == '+') ++at;
        auto result = std::from_chars(text.data() + at, text.data() + text.size(), values[i]);
        if (result.ec != std::errc() || !std::isfinite(values[i])) return std::nullopt;
        at = static_cast<std::size_t>(result.ptr - text.data());
    }
    while (at < text.size() && text[at] == ' ') ++at;
    if (at != text.size()) return std::nullopt;
    return Vec2{values[0], values[1]};
}

// Template names become resource paths, so they are plain names: no folders, no dots.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
    });
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// " (did you mean "x"?)" for a near miss, else nothing.
std::string Suggest(std::string_view wrong, const std::vector<std::string>& candidates) {
    std::string best;
    std::size_t bestDistance = std::max<std::size_t>(2, wrong.size() / 3) + 1;
    for (const std::string& c : candidates) {
        std::size_t d = EditDistance(wrong, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best.empty() ? std::string() : " (did you mean " + Quoted(best) + "?)";
}

PuppetShape MakeShape(std::string_view kind, Color color) {
    PuppetShape s;
    s.shape = std::string(kind);
    s.color = color;
    return s;
}

// Colours a designer does not choose; triggers stay unseen unless given one.
constexpr Color kGroundColor{0.30f, 0.48f, 0.30f, 1.0f};
constexpr Color kOneWayColor{0.72f, 0.58f, 0.34f, 1.0f};
constexpr Color kStoneColor{0.55f, 0.55f, 0.60f, 1.0f};
constexpr Color kDecorationColor{0.22f, 0.26f, 0.34f, 1.0f};
constexpr Color kTileColor{0.36f, 0.30f, 0.26f, 1.0f};
// Terrain draws behind characters and effects, which keep the default order 0.
constexpr int kTerrainOrder = -100;
constexpr int kTriggerOrder = -90;
constexpr float kLineThickness = 0.12f;
// How far above a stone's top the riding zone reaches: a standing player is inside it, one who
// jumps off soon leaves it.
constexpr float kRideDepth = 0.25f;
constexpr int kEllipseSides = 16;
constexpr std::size_t kMaxTilePieces = 20000;
constexpr std::size_t kMaxCellsPerShape = 1024;
constexpr float kDefaultStoneSpeed = 2.0f;
constexpr float kMaxStoneSpeed = 100.0f;
constexpr float kMaxStoneWait = 3600.0f;

struct StoneRoute {
    std::vector<Vec2> points;
    bool loop = false;  // round a closed path; otherwise back and forth
    float speed = kDefaultStoneSpeed;
    float wait = 0.0f;
    std::size_t index = 0;
    int step = 1;
};

// Each leg is a linear move on game time, so a pause holds the stone where it is; the chain ends
// when the stone is destroyed.
void NextStoneLeg(Tweens& tweens, ObjectHandle stone, std::shared_ptr<StoneRoute> route) {
    GameObject* object = stone.Get();
    if (!object || route->points.size() < 2) return;
    std::size_t last = route->points.size() - 1;
    if (route->loop) {
        route->index = route->index == last ? 0 : route->index + 1;
    } else {
        if (route->index == last) route->step = -1;
        else if (route->index == 0) route->step = 1;
        route->index = static_cast<std::size_t>(static_cast<int>(route->index) + route->step);
    }
    Vec2 to = route->points[route->index];
    float seconds = Vec2::Distance(object->transform().position(), to) / route->speed;
    TweenOptions options;
    options.ease = Ease::Linear;
    options.delay = route->wait;
    options.onComplete = [&tweens, stone, route] { NextStoneLeg(tweens, stone, route); };
    tweens.Move(*object, to, seconds, std::move(options));
}

class Builder {
public:
    Builder(Engine& engine, const TiledMap& map) : engine_(engine), world_(engine.world()), map_(map) {}

    bool Run(LevelInfo& info) {
        info.file = map_.fileName;
        LevelLayers::Register(engine_.physics());
        if (!ReadMapProperties(info)) return false;

        // Everything is built under switched-off parents, so nothing wakes, collides or draws
        // until the whole file has been accepted, and a rejected file leaves nothing behind.
        GameObject& root = world_.CreateObject("Level");
        root.SetActive(false);
        GameObject& holder = world_.CreateObject("LevelTemplates");
        holder.SetActive(false);
        root_ = &root;
        holder_ = &holder;
        info.root = root.handle();

        bool ok = BuildLayers() && BuildObjects(info) && LinkProgress(info) && CheckWhole(info);
        if (!ok) {
            world_.Destroy(root);
            world_.Destroy(holder);
            info.root = {};
            return false;
        }
        root.SetActive(true);
        for (GameObject* object : templated_) {
            world_.BeginConstruction(*object);
            object->SetParent(nullptr, true);
            world_.FinishConstruction(*object);
        }
        world_.Destroy(holder);
        for (auto& [stone, route] : stones_) {
            if (GameObject* s = stone.Get()) s->transform().SetPosition(route->points[0]);
            NextStoneLeg(engine_.tweens(), stone, route);
        }
        MakeElevatorTweens();
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // ---- failures

    bool Fail(std::string message) {
        for (char& c : message) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        error_ = map_.fileName + ": " + message;
        return false;
    }
    static std::string At(const TiledMap::Object& o) {
        return "object " + std::to_string(o.id) + (o.className.empty() ? std::string() : " (" + o.className + ")");
    }
    bool FailAt(const TiledMap::Object& o, const std::string& what) { return Fail(At(o) + ": " + what); }
    bool FailProperty(const TiledMap::Object& o, std::string_view property, const std::string& what) {
        return Fail(At(o) + ": property " + Quoted(property) + ": " + what);
    }

    // ---- map properties

    bool ReadMapProperties(LevelInfo& info) {
        for (const Property& p : map_.properties) {
            if (std::find(std::begin(kMapProperties), std::end(kMapProperties), p.name) == std::end(kMapProperties)) {
                std::vector<std::string> known(std::begin(kMapProperties), std::end(kMapProperties));
                return Fail("map property " + Quoted(p.name) + " is not one levels use" + Suggest(p.name, known) +
                            "; levels read scene, music, cameraLeft, cameraRight, cameraBottom, cameraTop and "
                            "pixelsPerUnit");
            }
        }
        auto required = [&](std::string_view name) -> const Property* {
            const Property* p = map_.FindProperty(name);
            if (!p) Fail("map property " + Quoted(name) + " is missing");
            return p;
        };
        const Property* scene = required("scene");
        if (!scene) return false;
        if (scene->type == PType::Int && scene->integer >= 0 && scene->integer <= 100000) {
            info.sceneIndex = static_cast<int>(scene->integer);
        } else if (scene->type == PType::String && !scene->text.empty()) {
            info.sceneName = scene->text;
        } else {
            return Fail("map property \"scene\" must be a build index (an int from 0) or a scene name (a string)");
        }

        const Property* music = required("music");
        if (!music) return false;
        if (music->type != PType::String || !IsPlainName(music->text)) {
            return Fail("map property \"music\" must be a string naming a music clip, such as musicStage1");
        }
        if (!engine_.resources().Exists("Sounds/" + music->text)) {
            return Fail("map property \"music\": there is no clip " + Quoted(music->text) + " (Sounds/" + music->text + ".json)");
        }
        info.music = music->text;

        float* bounds[] = {&info.cameraLeft, &info.cameraRight, &info.cameraBottom, &info.cameraTop};
        const char* names[] = {"cameraLeft", "cameraRight", "cameraBottom", "cameraTop"};
        for (int i = 0; i < 4; ++i) {
            const Property* p = required(names[i]);
            if (!p) return false;
            if (!p->IsNumber() || !std::isfinite(p->number) || std::fabs(p->number) > 1e6) {
                return Fail("map property " + Quoted(names[i]) + " must be a number of world units (int or float)");
            }
            *bounds[i] = static_cast<float>(p->number);
        }
        if (!(info.cameraLeft < info.cameraRight)) return Fail("map property \"cameraLeft\" must be less than \"cameraRight\"");
        if (!(info.cameraBottom < info.cameraTop)) return Fail("map property \"cameraBottom\" must be less than \"cameraTop\"");
        return true;
    }

    // ---- layers

    bool BuildLayers() {
        std::size_t pieces = 0;
        for (const TiledMap::Layer* layer : map_.AllLayers()) {
            using Kind = TiledMap::Layer::Kind;
            std::string where = "layer " + Quoted(layer->name);
            if (layer->kind == Kind::Image) continue;  // a picture for the editor; the game draws shapes
            if (layer->kind != Kind::Tiles) {
                if (!layer->properties.empty()) {
                    return Fail(where + ": property " + Quoted(layer->properties.front().name) +
                                ": object layers and groups take no properties");
                }
                continue;
            }
            Color color = kTileColor;
            int sortingLayer = SortingLayers::kBackground, sortingOrder = 0;
            for (const Property& p : layer->properties) {
                if (!ReadDrawProperty(p, color, sortingLayer, sortingOrder, [&](const std::string& what) {
                        return Fail(where + ": property " + Quoted(p.name) + ": " + what);
                    })) {
                    return false;
                }
            }
            color.a *= layer->opacity;
            if (!LayerShown(*layer)) continue;
            GameObject* holder = nullptr;
            Vec2 tile = map_.TileSize();
            for (int row = 0; row < layer->rows; ++row) {
                int col = 0;
                while (col < layer->columns) {
                    auto filled = [&](int c) {
                        // The top bits of a tile id are flip flags, not part of the id.
                        return (layer->tiles[static_cast<std::size_t>(row) * layer->columns + c] & 0x0FFFFFFFu) != 0;
                    };
                    if (!filled(col)) {
                        ++col;
                        continue;
                    }
                    int start = col;
                    while (col < layer->columns && filled(col)) ++col;
                    if (++pieces > kMaxTilePieces) {
                        return Fail(where + ": the tile layers draw more than " + std::to_string(kMaxTilePieces) +
                                    " pieces; use fewer, longer runs of tiles");
                    }
                    if (!holder) holder = &world_.CreateObject(layer->name, root_);
                    float runs = static_cast<float>(col - start);
                    GameObject& piece = world_.CreateObject("Tiles", holder);
                    piece.transform().SetPosition(layer->origin + Vec2{(static_cast<float>(start) + runs * 0.5f) * tile.x,
                                                                      -(static_cast<float>(row) + 0.5f) * tile.y});
                    auto& shape = piece.AddComponent<ShapeRenderer>();
                    shape.size = {runs * tile.x, tile.y};
                    shape.color = color;
                    shape.sortingLayer = sortingLayer;
                    shape.sortingOrder = sortingOrder;
                }
            }
        }
        return true;
    }

    // A layer shows when it and every group holding it are shown.
    bool LayerShown(const TiledMap::Layer& target) const {
        std::vector<const TiledMap::Layer*> path;
        return FindPath(map_.layers, target, path) &&
               std::all_of(path.begin(), path.end(), [](const TiledMap::Layer* l) { return l->visible; });
    }
    static bool FindPath(const std::vector<TiledMap::Layer>& layers, const TiledMap::Layer& target,
                         std::vector<const TiledMap::Layer*>& path) {
        for (const TiledMap::Layer& layer : layers) {
            path.push_back(&layer);
            if (&layer == &target || FindPath(layer.layers, target, path)) return true;
            path.pop_back();
        }
        return false;
    }

    template <class OnError>
    bool ReadDrawProperty(const Property& p, Color& color, int& sortingLayer, int& sortingOrder, OnError onError) {
        if (p.name == "color") {
            if (p.type != PType::Color) return onError("must be a color property");
            color = p.color;
        } else if (p.name == "sortingLayer") {
            static const std::string_view kLayers[] = {"Background", "Default", "Foreground", "Effects"};
            if (p.type != PType::String || std::find(std::begin(kLayers), std::end(kLayers), p.text) == std::end(kLayers)) {
                return onError("must be a string: Background, Default, Foreground or Effects");
            }
            sortingLayer = SortingLayers::FromName(p.text);
        } else if (p.name == "sortingOrder") {
            if (p.type != PType::Int || p.integer < -100000 || p.integer > 100000) return onError("must be an int");
            sortingOrder = static_cast<int>(p.integer);
        } else {
            return onError("tile layers take only color, sortingLayer and sortingOrder");
        }
        return true;
    }

    // ---- objects

    bool BuildObjects(LevelInfo& info) {
        for (const TiledMap::Object* object : map_.Objects()) {
            const TiledMap::Object& o = *object;
            if (o.className.empty()) {
                return FailAt(o, "has no class; give it a level class (Ground, OneWay, Abyss, ...) or a template name");
            }
            if (const LevelClass* cls = FindClass(o.className)) {
                if (!BuildLevelClass(o, *cls, info)) return false;
            } else if (!BuildTemplated(o, info)) {
                return false;
            }
        }
        return true;
    }

    bool CheckProperties(const TiledMap::Object& o, const LevelClass& cls) {
        std::vector<PropertySpec> allowed;
        switch (cls.role) {
            case Role::Note: return true;
            case Role::SpawnPoint:
            case Role::RespawnPoint:
            case Role::Path:
            case Role::WayData:
            case Role::Spawner:
            case Role::ElevatorCar: break;
            case Role::Solid:
                allowed.insert(allowed.end(), std::begin(kGroundProperties), std::end(kGroundProperties));
                [[fallthrough]];
            case Role::OneWay:
            case Role::Trigger:
            case Role::Boundary:
            case Role::Decoration:
                allowed.insert(allowed.end(), std::begin(kDrawProperties), std::end(kDrawProperties));
                break;
            case Role::Stone:
                allowed.insert(allowed.end(), std::begin(kStoneProperties), std::end(kStoneProperties));
                allowed.insert(allowed.end(), std::begin(kDrawProperties), std::end(kDrawProperties));
                break;
        }
        auto add = [&allowed](const auto& list) { allowed.insert(allowed.end(), std::begin(list), std::end(list)); };
        if (cls.name == "DirectionWay") add(kDirectionProperties);
        else if (cls.name == "Way") add(kWayProperties);
        else if (cls.name == "SpawEnemy") add(kSpawnerProperties);
        else if (cls.name == "LockCamera") add(kLockProperties);
        else if (cls.name == "Decoration") add(kDecorationProperties);
        else if (cls.name == "Elevator") add(kElevatorProperties);
        else if (cls.name == "ElevatorShaft") add(kShaftProperties);
        else if (cls.name == "ElevatorStart") add(kElevatorStartProperties);
        else if (cls.name == "ElevatorDoor") add(kDoorProperties);
        else if (cls.name == "ElevatorGear") add(kGearProperties);
        for (const Property& p : o.properties) {
            auto rule = std::find_if(allowed.begin(), allowed.end(), [&](const PropertySpec& s) { return s.name == p.name; });
            if (rule == allowed.end() && cls.name == "SpawEnemy") {
                if (auto turn = ReadTurnProperty(p.name)) {
                    Want want = TurnPropertyWant(turn->field);
                    if (!Accepts(want, p.type)) {
                        return FailProperty(o, p.name, std::string("must be ") + WantText(want) + " property, not " +
                                                           std::string(Property::TypeName(p.type)));
                    }
                    continue;
                }
            }
            // The rest of a power marker's properties set its power-item spawner, checked there.
            if (rule == allowed.end() && cls.name == "SpawnItemPower") continue;
            if (rule == allowed.end()) {
                std::vector<std::string> names;
                std::string list;
                for (const PropertySpec& s : allowed) {
                    names.emplace_back(s.name);
                    list += (list.empty() ? "" : ", ") + std::string(s.name);
                }
                if (cls.name == "SpawEnemy") list += ", turn1, turn1Start, turn1Delay, turn1End, turn2, ...";
                return FailProperty(o, p.name, "unknown property" + Suggest(p.name, names) + "; " + o.className +
                                                   (list.empty() ? " takes no properties" : " takes " + list));
            }
            if (!Accepts(rule->want, p.type)) {
                return FailProperty(o, p.name, std::string("must be ") + WantText(rule->want) + " property, not " +
                                                   std::string(Property::TypeName(p.type)));
            }
        }
        return true;
    }

    static bool HasArea(Shape shape) {
        return shape == Shape::Rectangle || shape == Shape::Tile || shape == Shape::Ellipse || shape == Shape::Polygon;
    }

    bool BuildLevelClass(const TiledMap::Object& o, const LevelClass& cls, LevelInfo& info) {
        if (!CheckProperties(o, cls)) return false;
        if (o.shape == Shape::Text && cls.role != Role::Note) return FailAt(o, "text objects can only be a Note");
        LevelInfo::Placed placed{o.id, o.className, o.name, PlaceOf(o), {}, o.properties};
        switch (cls.role) {
            case Role::Note: return true;
            case Role::SpawnPoint:
            case Role::RespawnPoint: {
                if (o.shape == Shape::Polygon || o.shape == Shape::Polyline) {
                    return FailAt(o, "a " + o.className + " must be a point (or a rectangle, which marks its centre)");
                }
                if (cls.role == Role::SpawnPoint) {
                    if (spawnId_ != 0) {
                        return FailAt(o, "a second SpawnPoint; object " + std::to_string(spawnId_) + " is one already");
                    }
                    spawnId_ = o.id;
                    info.spawnPoint = placed.position;
                } else {
                    info.respawnPoints.push_back(placed.position);
                }
                break;
            }
            case Role::Path:
                if (o.shape != Shape::Polyline && o.shape != Shape::Polygon) {
                    return FailAt(o, "a Path must be a polyline (travelled back and forth) or a polygon (travelled round)");
                }
                break;
            case Role::WayData:
                if (!ReadWay(o)) return false;
                break;
            case Role::Spawner: {
                GameObject* built = BuildSpawner(o);
                if (!built) return false;
                placed.name = built->name();
                placed.object = built->handle();
                break;
            }
            case Role::ElevatorCar: {
                GameObject* built = BuildElevator(o);
                if (!built) return false;
                placed.name = built->name();
                placed.object = built->handle();
                break;
            }
            default: {
                GameObject* built = BuildShape(o, cls);
                if (!built) return false;
                placed.name = built->name();
                placed.object = built->handle();
                if (cls.tag == Tags::Abyss && firstPitId_ == 0) firstPitId_ = o.id;
                if (!AddProgressParts(o, *built)) return false;
                break;
            }
        }
        info.objects.push_back(std::move(placed));
        return true;
    }

    static Vec2 PlaceOf(const TiledMap::Object& o) {
        return o.shape == Shape::Polygon || o.shape == Shape::Polyline || o.shape == Shape::Point ? o.position : o.Center();
    }

    std::string NameOf(const TiledMap::Object& o) const {
        return o.name.empty() ? o.className + " " + std::to_string(o.id) : o.name;
    }

    GameObject* BuildShape(const TiledMap::Object& o, const LevelClass& cls) {
        Role role = cls.role;
        if (role == Role::Solid) {
            if (const Property* oneWay = o.FindProperty("oneWay"); oneWay && oneWay->boolean) role = Role::OneWay;
        }
        if (o.shape == Shape::Point) {
            FailAt(o, "a " + o.className + " needs an area or a line; draw a rectangle, polygon or polyline");
            return nullptr;
        }
        if (role == Role::Trigger && !HasArea(o.shape)) {
            FailAt(o, "a " + o.className + " zone needs an area: draw a rectangle, ellipse or polygon, not a polyline");
            return nullptr;
        }
        if (role == Role::Stone && o.shape != Shape::Rectangle && o.shape != Shape::Tile) {
            FailAt(o, "a StoneMove must be a rectangle");
            return nullptr;
        }
        if ((o.shape == Shape::Rectangle || o.shape == Shape::Tile || o.shape == Shape::Ellipse) &&
            !(o.size.x > 0.0f && o.size.y > 0.0f)) {
            FailAt(o, "has no size; give it a width and a height");
            return nullptr;
        }
        if (o.shape == Shape::Polygon && PolygonCollider2D::Decompose(o.points).empty()) {
            FailAt(o, "the polygon has no area or its outline crosses itself");
            return nullptr;
        }
        if (o.shape == Shape::Polyline) {
            bool moves = false;
            for (std::size_t i = 1; i < o.points.size(); ++i) moves = moves || Vec2::Distance(o.points[i], o.points[0]) > 1e-3f;
            if (!moves) {
                FailAt(o, "the polyline has no length");
                return nullptr;
            }
        }

        std::shared_ptr<StoneRoute> route;
        if (role == Role::Stone && !(route = StoneRouteOf(o))) return nullptr;

        GameObject& g = world_.CreateObject(NameOf(o), root_);
        g.SetTag(std::string(cls.tag));
        bool trigger = role == Role::Trigger;
        switch (role) {
            case Role::OneWay: g.SetLayer(LevelLayers::OneWay); break;
            case Role::Trigger: g.SetLayer(LevelLayers::Trigger); break;
            case Role::Boundary: g.SetLayer(LevelLayers::Boundary); break;
            case Role::Decoration: g.SetLayer(LevelLayers::Default); break;
            default: g.SetLayer(LevelLayers::Ground); break;
        }
        g.transform().SetPosition(PlaceOf(o));
        g.transform().SetRotation(o.rotation);

        if (role != Role::Decoration) {
            switch (o.shape) {
                case Shape::Rectangle:
                case Shape::Tile: g.AddComponent<BoxCollider2D>(o.size, Vec2{}, trigger); break;
                case Shape::Ellipse: g.AddComponent<PolygonCollider2D>(EllipsePoints(o.size), Vec2{}, trigger); break;
                case Shape::Polygon: g.AddComponent<PolygonCollider2D>(o.points, Vec2{}, trigger); break;
                case Shape::Polyline: g.AddComponent<EdgeCollider2D>(o.points, Vec2{}, trigger); break;
                case Shape::Point:
                case Shape::Text: break;
            }
        }
        if (role == Role::Stone) {
            // The body is ground to bullets and walkers; the thin zone on top is what the player's
            // trigger meets to ride along.
            g.SetTag(std::string(Tags::Ground));
            g.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            GameObject& zone = world_.CreateObject("RideZone", &g);
            zone.SetTag(std::string(Tags::StoneMove));
            zone.SetLayer(LevelLayers::Trigger);
            zone.AddComponent<BoxCollider2D>(Vec2{o.size.x, kRideDepth}, Vec2{0.0f, (o.size.y + kRideDepth) * 0.5f}, true);
            stones_.emplace_back(g.handle(), route);
        }

        // Drawing.
        Color color = kGroundColor;
        bool draw = true;
        int sortingLayer = SortingLayers::kDefault, sortingOrder = kTerrainOrder;
        switch (role) {
            case Role::OneWay: color = kOneWayColor; break;
            case Role::Stone: color = kStoneColor; break;
            case Role::Decoration:
                color = kDecorationColor;
                sortingLayer = SortingLayers::kBackground;
                sortingOrder = 0;
                break;
            case Role::Trigger:
            case Role::Boundary:
                draw = o.FindProperty("color") != nullptr;
                sortingOrder = kTriggerOrder;
                break;
            default: break;
        }
        for (const Property& p : o.properties) {
            if (p.name == "color" || p.name == "sortingLayer" || p.name == "sortingOrder") {
                if (!ReadDrawProperty(p, color, sortingLayer, sortingOrder,
                                      [&](const std::string& what) { return FailProperty(o, p.name, what); })) {
                    return nullptr;
                }
            }
        }
        if (draw && o.visible) Draw(g, o, color, sortingLayer, sortingOrder);
        return &g;
    }

    static std::vector<Vec2> EllipsePoints(Vec2 size) {
        std::vector<Vec2> points;
        for (int i = 0; i < kEllipseSides; ++i) {
            float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipseSides;
            points.push_back({size.x * 0.5f * std::cos(t), size.y * 0.5f * std::sin(t)});
        }
        return points;
    }

    void Draw(GameObject& g, const TiledMap::Object& o, Color color, int sortingLayer, int sortingOrder) {
        std::vector<std::vector<Vec2>> pieces;  // convex, in the object's own frame
        switch (o.shape) {
            case Shape::Rectangle:
            case Shape::Tile:
                if (o.rotation == 0.0f) {
                    auto& r = g.AddComponent<ShapeRenderer>();
                    r.size = o.size;
                    r.color = color;
                    r.sortingLayer = sortingLayer;
                    r.sortingOrder = sortingOrder;
                    return;
                }
                pieces.push_back({{-o.size.x * 0.5f, -o.size.y * 0.5f},
                                  {o.size.x * 0.5f, -o.size.y * 0.5f},
                                  {o.size.x * 0.5f, o.size.y * 0.5f},
                                  {-o.size.x * 0.5f, o.size.y * 0.5f}});
                break;
            case Shape::Ellipse: pieces = PolygonCollider2D::Decompose(EllipsePoints(o.size)); break;
            case Shape::Polygon: pieces = PolygonCollider2D::Decompose(o.points); break;
            case Shape::Polyline:
                for (std::size_t i = 1; i < o.points.size(); ++i) {
                    Vec2 a = o.points[i - 1], b = o.points[i];
                    Vec2 along = (b - a).Normalized() * (kLineThickness * 0.5f);
                    Vec2 across{-along.y, along.x};
                    if (along == Vec2{}) continue;
                    pieces.push_back({a - along - across, b + along - across, b + along + across, a - along + across});
                }
                break;
            case Shape::Point:
            case Shape::Text: return;
        }
        DrawPieces(g, pieces, color, sortingLayer, sortingOrder);
    }

    // The renderer decides what is on screen by a unit box around each shape's object, so a large
    // outline is cut along a grid of unit cells and each cell drawn from a child at its middle.
    void DrawPieces(GameObject& g, const std::vector<std::vector<Vec2>>& pieces, Color color, int sortingLayer,
                    int sortingOrder) {
        if (pieces.empty()) return;
        Vec2 lo = pieces[0][0], hi = pieces[0][0];
        for (const auto& piece : pieces) {
            for (Vec2 p : piece) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        Vec2 extent = hi - lo;
        // Very large outlines get coarser cells rather than thousands of objects.
        float cell = std::max(1.0f, std::sqrt(extent.x * extent.y / static_cast<float>(kMaxCellsPerShape)));
        int columns = std::max(1, static_cast<int>(std::ceil(extent.x / cell)));
        int rows = std::max(1, static_cast<int>(std::ceil(extent.y / cell)));
        while (static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) > 4 * kMaxCellsPerShape) {
            cell *= 2.0f;
            columns = std::max(1, static_cast<int>(std::ceil(extent.x / cell)));
            rows = std::max(1, static_cast<int>(std::ceil(extent.y / cell)));
        }
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < columns; ++col) {
                Vec2 c0 = lo + Vec2{static_cast<float>(col) * cell, static_cast<float>(row) * cell};
                Vec2 c1 = c0 + Vec2{cell, cell};
                Vec2 middle = (c0 + c1) * 0.5f;
                std::vector<PuppetShape> shapes;
                for (const auto& piece : pieces) {
                    std::vector<Vec2> part = ClipToBox(piece, c0, c1);
                    if (part.size() < 3) continue;
                    PuppetShape s = MakeShape("polygon", color);
                    for (Vec2 p : part) s.points.push_back(p - middle);
                    shapes.push_back(std::move(s));
                }
                if (shapes.empty()) continue;
                GameObject& art = world_.CreateObject("Shape", &g);
                art.transform().SetLocalPosition(middle);
                auto& sprite = art.AddComponent<SpriteShape>();
                sprite.shapes = std::move(shapes);
                sprite.sortingLayer = sortingLayer;
                sprite.sortingOrder = sortingOrder;
            }
        }
    }

    // A convex outline cut to an axis-aligned box, one side at a time.
    static std::vector<Vec2> ClipToBox(const std::vector<Vec2>& outline, Vec2 lo, Vec2 hi) {
        std::vector<Vec2> current = outline, next;
        auto clip = [&](auto inside, auto cross) {
            next.clear();
            for (std::size_t i = 0; i < current.size(); ++i) {
                Vec2 a = current[i], b = current[(i + 1) % current.size()];
                bool ina = inside(a), inb = inside(b);
                if (ina) next.push_back(a);
                if (ina != inb) next.push_back(cross(a, b));
            }
            current.swap(next);
        };
        auto atX = [](Vec2 a, Vec2 b, float x) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
        auto atY = [](Vec2 a, Vec2 b, float y) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
        clip([&](Vec2 p) { return p.x >= lo.x; }, [&](Vec2 a, Vec2 b) { return atX(a, b, lo.x); });
        clip([&](Vec2 p) { return p.x <= hi.x; }, [&](Vec2 a, Vec2 b) { return atX(a, b, hi.x); });
        clip([&](Vec2 p) { return p.y >= lo.y; }, [&](Vec2 a, Vec2 b) { return atY(a, b, lo.y); });
        clip([&](Vec2 p) { return p.y <= hi.y; }, [&](Vec2 a, Vec2 b) { return atY(a, b, hi.y); });
        float area = 0.0f;
        for (std::size_t i = 0; i < current.size(); ++i) {
            Vec2 a = current[i], b = current[(i + 1) % current.size()];
            area += a.x * b.y - a.y * b.x;
        }
        if (std::fabs(area) < 1e-6f) current.clear();
        return current;
    }

    std::shared_ptr<StoneRoute> StoneRouteOf(const TiledMap::Object& o) {
        auto route = std::make_shared<StoneRoute>();
        auto number = [&](std::string_view name, float fallback) {
            const Property* p = o.FindProperty(name);
            return p ? static_cast<float>(p->number) : fallback;
        };
        route->speed = number("speed", kDefaultStoneSpeed);
        route->wait = number("wait", 0.0f);
        if (!(route->speed > 0.0f && route->speed <= kMaxStoneSpeed)) {
            FailProperty(o, "speed", "must be above 0 and at most " + NumberText(kMaxStoneSpeed) + " units per second");
            return nullptr;
        }
        if (!(route->wait >= 0.0f && route->wait <= kMaxStoneWait)) {
            FailProperty(o, "wait", "must be 0 to " + NumberText(kMaxStoneWait) + " seconds");
            return nullptr;
        }
        const Property* path = o.FindProperty("path");
        bool moves = o.FindProperty("moveX") || o.FindProperty("moveY");
        Vec2 center = o.Center();
        if (path && path->integer != 0) {
            if (moves) {
                FailProperty(o, "path", "give a stone either a path or moveX/moveY, not both");
                return nullptr;
            }
            const TiledMap::Object* line = map_.FindObject(static_cast<int>(path->integer));
            if (!line || line->className != "Path") {
                FailProperty(o, "path", "must refer to an object of class Path (object " + std::to_string(path->integer) + " is not one)");
                return nullptr;
            }
            if (line->shape != Shape::Polyline && line->shape != Shape::Polygon) {
                FailProperty(o, "path", "object " + std::to_string(line->id) + " must be a polyline or a polygon");
                return nullptr;
            }
            route->points = line->WorldPoints();
            route->loop = line->shape == Shape::Polygon;
        } else {
            Vec2 move{number("moveX", 0.0f), number("moveY", 0.0f)};
            if (std::fabs(move.x) > 1e5f || std::fabs(move.y) > 1e5f) {
                FailProperty(o, "moveX", "the move is out of range");
                return nullptr;
            }
            route->points = {center, center + move};
        }
        bool goesSomewhere = false;
        for (Vec2 p : route->points) goesSomewhere = goesSomewhere || Vec2::Distance(p, route->points[0]) > 1e-3f;
        if (!goesSomewhere) {
            FailAt(o, "a StoneMove must move: give it moveX and/or moveY, or a path");
            return nullptr;
        }
        return route;
    }

    // ---- templates

    bool BuildTemplated(const TiledMap::Object& o, LevelInfo& info) {
        std::vector<std::string> classes;
        for (const LevelClass& c : kClasses) classes.emplace_back(c.name);
        if (!IsPlainName(o.className)) {
            return FailAt(o, "class " + Quoted(o.className) + " is neither a level class nor a template name");
        }
        TemplateLibrary& templates = engine_.templates();
        std::string templatePath = "Templates/" + o.className;
        if (!templates.Has(o.className)) {
            if (engine_.resources().Exists(templatePath)) {
                std::string why;
                templates.TryInstantiate(o.className, {}, 0.0f, holder_, true, why);
                return FailAt(o, "its template is broken: " + why);
            }
            return FailAt(o, "unknown class " + Quoted(o.className) + Suggest(o.className, classes) +
                                 ": not a level class and there is no " + templatePath + ".json");
        }
        if (o.shape != Shape::Point && o.shape != Shape::Rectangle && o.shape != Shape::Tile && o.shape != Shape::Ellipse) {
            return FailAt(o, "an object made from a template must be a point or a rectangle");
        }
        std::string why;
        Vec2 at = PlaceOf(o);
        GameObject* made = templates.TryInstantiate(o.className, at, o.rotation, holder_, true, why);
        if (!made) return FailAt(o, why);
        templated_.push_back(made);
        if (!o.name.empty()) made->SetName(o.name);
        // A rectangle drawn for a template sizes its box: trigger zones are drawn, not typed in.
        if ((o.shape == Shape::Rectangle || o.shape == Shape::Tile) && o.size.x > 0.0f && o.size.y > 0.0f) {
            if (auto* box = made->GetComponent<BoxCollider2D>()) box->SetSize(o.size);
        }
        std::vector<Component*> components;
        CollectComponents(*made, components);
        for (const Property& p : o.properties) {
            if (!ApplyProperty(o, p, components)) return false;
        }
        info.objects.push_back({o.id, o.className, made->name(), at, made->handle(), o.properties});
        return true;
    }

    static void CollectComponents(GameObject& object, std::vector<Component*>& out) {
        for (const auto& c : object.components()) out.push_back(c.get());
        for (GameObject* child : object.children()) CollectComponents(*child, out);
    }

    static FieldLister FieldsOf(Component& component) {
        FieldLister lister;
        component.Reflect(lister);
        return lister;
    }

    bool ApplyProperty(const TiledMap::Object& o, const Property& p, const std::vector<Component*>& components) {
        std::string_view name = p.name;
        std::size_t dot = name.find('.');
        Component* target = nullptr;
        std::optional<FieldInfo> field;
        std::vector<std::string> candidates;  // for a near-miss suggestion
        for (Component* c : components) {
            for (const FieldInfo& f : FieldsOf(*c).fields) {
                candidates.push_back(f.name);
                candidates.push_back(std::string(c->TypeName()) + "." + f.name);
            }
        }
        if (dot != std::string_view::npos) {
            std::string_view type = name.substr(0, dot), fieldName = name.substr(dot + 1);
            for (Component* c : components) {
                if (c->TypeName() == type) {
                    target = c;
                    break;
                }
            }
            if (!target) {
                return FailProperty(o, name, "template " + Quoted(o.className) + " has no component " + Quoted(type) +
                                                 Suggest(name, candidates));
            }
            FieldLister fields = FieldsOf(*target);
            if (const FieldInfo* f = fields.Find(fieldName)) field = *f;
            if (!field) {
                return FailProperty(o, name, std::string(type) + " has no field " + Quoted(fieldName) + Suggest(name, candidates));
            }
        } else {
            for (Component* c : components) {
                FieldLister fields = FieldsOf(*c);
                if (const FieldInfo* f = fields.Find(name)) {
                    target = c;
                    field = *f;
                    break;
                }
            }
            if (!target) {
                return FailProperty(o, name, "no component of template " + Quoted(o.className) + " has this field" +
                                                 Suggest(name, candidates));
            }
        }

        std::string owner = std::string(target->TypeName()) + "." + field->name;
        auto mismatch = [&] {
            std::string_view type = Property::TypeName(p.type);
            std::string article = type == "int" || type == "object" ? "an " : "a ";
            return FailProperty(o, name, "is " + article + std::string(type) + " property, but " + owner +
                                             " takes " + FieldKindText(field->kind));
        };
        std::string value;
        switch (field->kind) {
            case FieldKind::Whole:
                if (p.type != PType::Int && p.type != PType::Object) return mismatch();
                value = std::to_string(p.integer);
                break;
            case FieldKind::Number:
                if (!p.IsNumber()) return mismatch();
                value = p.ValueJson();
                break;
            case FieldKind::Flag:
                if (p.type != PType::Bool) return mismatch();
                value = p.ValueJson();
                break;
            case FieldKind::Text:
                if (p.type != PType::String && p.type != PType::File) return mismatch();
                value = p.ValueJson();
                break;
            case FieldKind::Colour:
                if (p.type != PType::Color) return mismatch();
                value = p.ValueJson();
                break;
            case FieldKind::Vector: {
                if (p.type != PType::String) return mismatch();
                auto point = ParsePoint(p.text);
                if (!point) return FailProperty(o, name, owner + " takes a point written \"x, y\", not " + Quoted(p.text));
                value = "[" + NumberText(point->x) + ", " + NumberText(point->y) + "]";
                break;
            }
            case FieldKind::Record:
            case FieldKind::List:
                return FailProperty(o, name, owner + " is " + FieldKindText(field->kind) +
                                                 ", which a level cannot set; make a template that differs instead");
        }
        if (auto problem = TemplateLibrary::ApplySettings(*target, "{" + JsonKey(field->name) + ": " + value + "}")) {
            return FailProperty(o, name, *problem);
        }
        return true;
    }

    // ---- level progress: ways, spawners, markers, the elevator

    struct WayRecord {
        const TiledMap::Object* object = nullptr;
        int number = 0;
        bool last = false;
        int direction = 0;
        int boundary = 0;  // object id, 0 for none
    };
    struct SpawnerRecord {
        const TiledMap::Object* object = nullptr;
        Ref<SpawEnemy> spawner;
        int way = 0;
        int wave = 1;
        int subWay = 0;  // object id of its side-wave marker
    };
    struct ElevatorPart {
        const TiledMap::Object* object = nullptr;
        ObjectHandle built;
    };
    struct DoorTween {
        ObjectHandle door;
        std::string group;
        Vec2 open;
        float seconds = 0.6f;
    };
    struct GearTween {
        ObjectHandle gear;
        float degreesPerSecond = 180.0f;
    };

    const Property* Prop(const TiledMap::Object& o, std::string_view name) const { return o.FindProperty(name); }
    float NumberProp(const TiledMap::Object& o, std::string_view name, float fallback) const {
        const Property* p = o.FindProperty(name);
        return p ? static_cast<float>(p->number) : fallback;
    }
    bool FlagProp(const TiledMap::Object& o, std::string_view name, bool fallback) const {
        const Property* p = o.FindProperty(name);
        return p ? p->boolean : fallback;
    }
    int RefProp(const TiledMap::Object& o, std::string_view name) const {
        const Property* p = o.FindProperty(name);
        return p ? static_cast<int>(p->integer) : 0;
    }
    // The object a reference property picks, which must be of one of the classes (any class
    // when none is given); null after failing.
    const TiledMap::Object* Referred(const TiledMap::Object& o, std::string_view property,
                                     std::initializer_list<std::string_view> classes) {
        int id = RefProp(o, property);
        const TiledMap::Object* target = map_.FindObject(id);
        std::string wanted;
        for (std::string_view c : classes) wanted += (wanted.empty() ? "" : " or ") + std::string(c);
        if (!target) {
            FailProperty(o, property, "refers to object " + std::to_string(id) + ", which is not in the map");
            return nullptr;
        }
        if (classes.size() != 0 && std::find(classes.begin(), classes.end(), target->className) == classes.end()) {
            FailProperty(o, property, "must refer to an object of class " + wanted + " (object " + std::to_string(id) +
                                          " is " + (target->className.empty() ? "without class" : target->className) + ")");
            return nullptr;
        }
        return target;
    }

    bool ReadWay(const TiledMap::Object& o) {
        WayRecord w;
        w.object = &o;
        const Property* number = Prop(o, "number");
        if (!number) return FailAt(o, "a Way needs its number: an int property \"number\", 1 for the first way");
        if (number->integer < 1 || number->integer > 1000) return FailProperty(o, "number", "must be 1 to 1000");
        w.number = static_cast<int>(number->integer);
        w.last = FlagProp(o, "lastWay", false);
        if (const Property* d = Prop(o, "wayDirection")) {
            if (d->integer < 0 || d->integer > 5) {
                return FailProperty(o, "wayDirection", "must be 0 right, 1 right-up, 2 right-down, 3 left, 4 left-up or 5 left-down");
            }
            w.direction = static_cast<int>(d->integer);
        }
        w.boundary = RefProp(o, "boundary");
        if (w.boundary != 0 && !Referred(o, "boundary", {})) return false;
        ways_.push_back(w);
        return true;
    }

    // "3 EnemySpider after 1.5 still hp 2": count (default 1), kind, then any of "after
    // <seconds>", "still", "hp <multiplier>".
    bool ParseEntry(const TiledMap::Object& o, std::string_view property, std::size_t index, std::string_view text,
                    EnemySpaw& entry) {
        std::string where = "entry " + std::to_string(index + 1) + " " + Quoted(text) + ": ";
        std::vector<std::string_view> words = SplitWords(text);
        if (words.empty()) return FailProperty(o, property, where + "is empty; write entries like \"3 EnemySpider, 2 EnemyShooter1 after 1.5\"");
        std::size_t at = 0;
        if (auto count = ParseWhole(words[0])) {
            if (*count < 1 || *count > kMaxEntryCount) {
                return FailProperty(o, property, where + "the count must be 1 to " + std::to_string(kMaxEntryCount));
            }
            entry.number = *count;
            ++at;
        }
        if (at >= words.size()) return FailProperty(o, property, where + "names no enemy kind");
        auto kind = NameEnemyFromTemplate(words[at]);
        if (!kind) {
            return FailProperty(o, property, where + "unknown enemy kind " + Quoted(words[at]) +
                                                 Suggest(words[at], EnemyKindNames()));
        }
        entry.selectEnemy = *kind;
        for (++at; at < words.size(); ++at) {
            std::string_view word = words[at];
            if (word == "still") {
                entry.canMove = false;
            } else if (word == "after" || word == "hp") {
                std::optional<float> value = at + 1 < words.size() ? ParseNumber(words[at + 1]) : std::nullopt;
                if (word == "after") {
                    if (!value || *value < 0.0f || *value > kMaxTurnSeconds) {
                        return FailProperty(o, property, where + "\"after\" takes the seconds to wait, 0 to " + NumberText(kMaxTurnSeconds));
                    }
                    entry.timeSpaw = *value;
                } else {
                    if (!value || *value <= 0.0f || *value > kMaxPercentHP) {
                        return FailProperty(o, property, where + "\"hp\" takes a health multiplier above 0, such as 1.5");
                    }
                    entry.percentHP = *value;
                }
                ++at;
            } else {
                return FailProperty(o, property, where + "unknown word " + Quoted(word) +
                                                     "; after the kind come \"after <seconds>\", \"still\" or \"hp <multiplier>\"");
            }
        }
        return true;
    }

    bool ParseTurns(const TiledMap::Object& o, std::vector<Turn>& turns) {
        int highest = 0;
        for (const Property& p : o.properties) {
            if (auto t = ReadTurnProperty(p.name)) highest = std::max(highest, t->turn);
        }
        turns.assign(static_cast<std::size_t>(highest), Turn{});
        std::vector<bool> given(static_cast<std::size_t>(highest), false);
        for (const Property& p : o.properties) {
            auto t = ReadTurnProperty(p.name);
            if (!t || !t->field.empty()) continue;
            Turn& turn = turns[static_cast<std::size_t>(t->turn - 1)];
            given[static_cast<std::size_t>(t->turn - 1)] = true;
            std::vector<std::string_view> entries = SplitList(p.text);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                EnemySpaw entry;
                if (!ParseEntry(o, p.name, i, entries[i], entry)) return false;
                turn.Enemy.push_back(entry);
            }
        }
        for (int i = 1; i <= highest; ++i) {
            if (!given[static_cast<std::size_t>(i - 1)]) {
                std::string name = "turn" + std::to_string(i);
                return FailAt(o, "has settings for turn " + std::to_string(highest) + " but no property " + Quoted(name) +
                                     "; number the turns 1, 2, 3, ... and give each its entries (an empty text for none)");
            }
        }
        for (const Property& p : o.properties) {
            auto t = ReadTurnProperty(p.name);
            if (!t || t->field.empty()) continue;
            Turn& turn = turns[static_cast<std::size_t>(t->turn - 1)];
            if (t->field == "Start") {
                if (!(p.number >= 0.0 && p.number <= kMaxTurnSeconds)) {
                    return FailProperty(o, p.name, "must be 0 to " + NumberText(kMaxTurnSeconds) + " seconds");
                }
                turn.timeStartTurn = static_cast<float>(p.number);
            } else if (t->field == "Delay") {
                turn.delay = p.boolean;
            } else {
                turn.isEndTurn = p.boolean;
            }
        }
        return true;
    }

    GameObject* BuildSpawner(const TiledMap::Object& o) {
        if (o.shape != Shape::Point && o.shape != Shape::Rectangle) {
            FailAt(o, "a SpawEnemy must be a point (or a rectangle, which marks its centre): where its enemies appear");
            return nullptr;
        }
        SpawnerRecord r;
        r.object = &o;
        std::vector<Turn> turns;
        if (!ParseTurns(o, turns)) return nullptr;
        const Property* way = Prop(o, "way");
        const Property* wave = Prop(o, "wave");
        const Property* subWay = Prop(o, "subWay");
        if (way && subWay) {
            FailProperty(o, "subWay", "a spawner belongs to a way (\"way\") or to a side-wave marker (\"subWay\"), not both");
            return nullptr;
        }
        if (!way && !subWay) {
            FailAt(o, "belongs to nothing, so it would never start: give it \"way\" (and \"wave\") or \"subWay\"");
            return nullptr;
        }
        if (wave && !way) {
            FailProperty(o, "wave", "only a spawner of a way (\"way\") has a wave");
            return nullptr;
        }
        if (way) {
            if (way->integer < 1) {
                FailProperty(o, "way", "must be a way number, 1 or more");
                return nullptr;
            }
            r.way = static_cast<int>(way->integer);
        }
        if (wave) {
            if (wave->integer != 1 && wave->integer != 2) {
                FailProperty(o, "wave", "must be 1 (starts at the way marker) or 2 (starts at the camera lock)");
                return nullptr;
            }
            r.wave = static_cast<int>(wave->integer);
        }
        if (subWay) {
            if (!Referred(o, "subWay", {"SubWay"})) return nullptr;
            r.subWay = static_cast<int>(subWay->integer);
        }
        GameObject& g = world_.CreateObject(NameOf(o), root_);
        g.transform().SetPosition(PlaceOf(o));
        auto& spawner = g.AddComponent<SpawEnemy>();
        spawner.isLeft = FlagProp(o, "isLeft", false);
        spawner.Turns = std::move(turns);
        r.spawner = Ref<SpawEnemy>(spawner.handle());
        spawners_.push_back(r);
        return &g;
    }

    GameObject* BuildElevator(const TiledMap::Object& o) {
        if (o.shape != Shape::Point && o.shape != Shape::Rectangle) {
            FailAt(o, "an Elevator must be a point (or a rectangle, which marks its centre) where its car stands");
            return nullptr;
        }
        GameObject& g = world_.CreateObject(NameOf(o), root_);
        g.transform().SetPosition(PlaceOf(o));
        auto& car = g.AddComponent<Elevator>();
        const Property* stops = Prop(o, "stops");
        if (!stops) {
            FailAt(o, "an Elevator needs \"stops\": the floors to travel to each stop, such as \"2, 3\"");
            return nullptr;
        }
        for (std::string_view item : SplitList(stops->text)) {
            auto floors = ParseWhole(item);
            if (!floors || *floors < 1 || *floors > 1000) {
                FailProperty(o, "stops", "each stop is a whole number of floors, 1 or more, not " + Quoted(item));
                return nullptr;
            }
            car.numberFloorMove.push_back(*floors);
        }
        if (car.numberFloorMove.empty()) {
            FailProperty(o, "stops", "needs at least one stop");
            return nullptr;
        }
        car.numberFloor = static_cast<int>(car.numberFloorMove.size());
        if (const Property* doors = Prop(o, "doors")) {
            for (std::string_view item : SplitList(doors->text)) {
                auto side = ParseWhole(item);
                if (!side || *side < 0 || *side > 3) {
                    FailProperty(o, "doors", "each stop's door is 0 none, 1 left, 2 right or 3 both, not " + Quoted(item));
                    return nullptr;
                }
                car.stDirectionEnemy.push_back(*side);
            }
            if (car.stDirectionEnemy.size() != car.numberFloorMove.size()) {
                FailProperty(o, "doors", "gives " + std::to_string(car.stDirectionEnemy.size()) + " doors for " +
                                             std::to_string(car.numberFloorMove.size()) + " stops; give one per stop");
                return nullptr;
            }
        }
        car.stDirectionEnemy.resize(car.numberFloorMove.size(), 0);
        car.timeActiveWay = NumberProp(o, "timeActiveWay", car.timeActiveWay);
        car.timeMove = NumberProp(o, "timeMove", car.timeMove);
        for (const char* name : {"timeActiveWay", "timeMove"}) {
            float v = NumberProp(o, name, 0.0f);
            if (!(v >= 0.0f && v <= kMaxTurnSeconds)) {
                FailProperty(o, name, "must be 0 to " + NumberText(kMaxTurnSeconds) + " seconds");
                return nullptr;
            }
        }
        float speed = NumberProp(o, "speed", 2.0f);
        if (!(speed > 0.0f && speed <= kMaxStoneSpeed)) {
            FailProperty(o, "speed", "must be above 0 and at most " + NumberText(kMaxStoneSpeed) + " units per second");
            return nullptr;
        }
        elevators_.push_back({&o, g.handle()});
        return &g;
    }

    // What a progress class adds to the shape built for it.
    bool AddProgressParts(const TiledMap::Object& o, GameObject& g) {
        const std::string& cls = o.className;
        if (cls == "MissionComplete") {
            g.AddComponent<DoorMissionComplete>();
            doors_.push_back(g.handle());
        } else if (cls == "SubWay") {
            g.AddComponent<SubWay>();
        } else if (cls == "DirectionWay") {
            auto& arrow = g.AddComponent<DirectionWay>();
            int direction = static_cast<int>(NumberProp(o, "wayDirection", 0.0f));
            if (direction < 0 || direction > 5) {
                return FailProperty(o, "wayDirection", "must be 0 right, 1 right-up, 2 right-down, 3 left, 4 left-up or 5 left-down");
            }
            arrow.wayDirection = static_cast<Way::Direction>(direction);
        } else if (cls == "LockCamera") {
            g.AddComponent<ProgressCameraLock>();
            locks_.push_back({&o, g.handle()});
        } else if (cls == "SpawnItemPower") {
            return AddPowerItemSpawner(o, g);
        } else if (cls == "Decoration") {
            if (const Property* n = Prop(o, "decorWay")) {
                if (n->integer < 0 || n->integer > 1000) return FailProperty(o, "decorWay", "must be a way number, 0 to 1000");
                decorations_.push_back({&o, g.handle()});
            }
        } else if (cls == "ElevatorShaft") {
            if (!(o.shape == Shape::Rectangle || o.shape == Shape::Tile) || o.rotation != 0.0f) {
                return FailAt(o, "an ElevatorShaft segment must be an unturned rectangle");
            }
            // Segments take turns on top, and one is lifted as the one above it comes into view:
            // only segments as tall as the view are surely out of sight when that happens.
            if (o.size.y < kShaftMinHeight) {
                return FailAt(o, "an ElevatorShaft segment must be at least " + NumberText(kShaftMinHeight) +
                                     " units tall, the height the camera shows");
            }
            auto& segment = g.AddComponent<MoveElevatorFloor>();
            segment.floorHeight = o.size.y;
            segment.width = o.size.x;
            shafts_.push_back({&o, g.handle()});
        } else if (cls == "ElevatorStart") {
            g.AddComponent<CheckStartElevator>();
            elevatorStarts_.push_back({&o, g.handle()});
        } else if (cls == "ElevatorDoor") {
            const Property* side = Prop(o, "side");
            if (!side || (side->text != "left" && side->text != "right")) {
                return FailProperty(o, "side", "an ElevatorDoor needs \"side\": left or right");
            }
            float seconds = NumberProp(o, "seconds", 0.6f);
            if (!(seconds > 0.0f && seconds <= 60.0f)) return FailProperty(o, "seconds", "must be above 0 and at most 60");
            Vec2 open{NumberProp(o, "openX", 0.0f), NumberProp(o, "openY", 0.0f)};
            if (std::fabs(open.x) > 1e4f || std::fabs(open.y) > 1e4f) return FailProperty(o, "openX", "the move is out of range");
            doorTweens_.push_back({g.handle(),
                                   std::string(side->text == "left" ? Elevator::TWEEN_DOOR_LEFT : Elevator::TWEEN_DOOR_RIGHT),
                                   open, seconds});
        } else if (cls == "ElevatorGear") {
            float speed = NumberProp(o, "turnSpeed", 180.0f);
            if (!(std::fabs(speed) <= 3600.0f)) return FailProperty(o, "turnSpeed", "must be -3600 to 3600 degrees per second");
            gearTweens_.push_back({g.handle(), speed});
        }
        return true;
    }

    bool AddPowerItemSpawner(const TiledMap::Object& o, GameObject& g) {
        auto& spawner = g.AddComponent<SpawnItemPowerUp>();
        powerItemSpawners_.push_back(Ref<SpawnItemPowerUp>(spawner.handle()));
        std::vector<Component*> target{&spawner};
        for (const Property& p : o.properties) {
            if (p.name == "color" || p.name == "sortingLayer" || p.name == "sortingOrder") continue;
            if (!ApplyProperty(o, p, target)) return false;
        }
        return true;
    }

    // After every object is built: references resolved, ways assembled and checked whole.
    bool LinkProgress(LevelInfo& info) {
        auto builtOf = [&info](int id) -> ObjectHandle {
            const LevelInfo::Placed* p = info.Find(id);
            return p ? p->object : ObjectHandle{};
        };

        // Ways: numbered 1, 2, 3, ... without gaps or twins.
        std::sort(ways_.begin(), ways_.end(), [](const WayRecord& a, const WayRecord& b) { return a.number < b.number; });
        for (std::size_t i = 0; i < ways_.size(); ++i) {
            const WayRecord& w = ways_[i];
            if (i > 0 && ways_[i - 1].number == w.number) {
                return FailProperty(*w.object, "number", "way " + std::to_string(w.number) + " is numbered twice (object " +
                                                             std::to_string(ways_[i - 1].object->id) + " has it too)");
            }
            if (w.number != static_cast<int>(i) + 1) {
                return FailProperty(*w.object, "number", "ways are numbered 1, 2, 3, ... in the order they are met; there is no way " +
                                                             std::to_string(i + 1));
            }
        }
        int lastWays = 0;
        for (const WayRecord& w : ways_) {
            if (w.last && ++lastWays > 1) return FailProperty(*w.object, "lastWay", "only one way can be the last one");
        }
        info.ways.assign(ways_.size(), Way{});
        for (std::size_t i = 0; i < ways_.size(); ++i) {
            Way& way = info.ways[i];
            way.LastWay = ways_[i].last;
            way.wayDirection = static_cast<Way::Direction>(ways_[i].direction);
            if (ways_[i].boundary != 0) {
                way.TriggerBoundary = builtOf(ways_[i].boundary);
                if (!way.TriggerBoundary) {
                    return FailProperty(*ways_[i].object, "boundary", "object " + std::to_string(ways_[i].boundary) +
                                                                          " makes nothing in the level that could be shown");
                }
            }
        }

        // Spawners join their way or side wave; every end turn must hold up its way.
        std::vector<bool> wayEnds(ways_.size(), false);
        for (const SpawnerRecord& r : spawners_) {
            const TiledMap::Object& o = *r.object;
            SpawEnemy* spawner = r.spawner.Get();
            if (r.way != 0) {
                if (r.way > static_cast<int>(ways_.size())) {
                    return FailProperty(o, "way", "there is no way " + std::to_string(r.way) + " (the map has " +
                                                      std::to_string(ways_.size()) + " objects of class Way)");
                }
                Way& way = info.ways[static_cast<std::size_t>(r.way - 1)];
                (r.wave == 1 ? way.ArrFirstEnemy : way.ArrTurnEnemy).push_back(r.spawner);
            } else if (GameObject* marker = builtOf(r.subWay).Get()) {
                if (auto* side = marker->GetComponent<SubWay>()) side->arrEnemys.push_back(r.spawner);
            }
            if (!spawner) continue;
            for (std::size_t t = 0; t < spawner->Turns.size(); ++t) {
                const Turn& turn = spawner->Turns[t];
                if (!turn.isEndTurn) continue;
                if (r.way != 0) wayEnds[static_cast<std::size_t>(r.way - 1)] = true;
                bool counted = std::any_of(turn.Enemy.begin(), turn.Enemy.end(),
                                           [](const EnemySpaw& e) { return NameEnemyCounted(e.selectEnemy); });
                if (!counted) {
                    return FailProperty(o, "turn" + std::to_string(t + 1) + "End",
                                        "this end turn spawns no kind that counts for its way (FeralGirl, FlyBomber, SmallWorm "
                                        "and SmallWorm2 do not), so the way could wait for ever; add a counted kind such as "
                                        "EnemySpider to the turn, or end the way on another turn");
                }
            }
        }
        for (std::size_t i = 0; i < ways_.size(); ++i) {
            if (!wayEnds[i]) {
                return FailAt(*ways_[i].object, "way " + std::to_string(i + 1) +
                                                    " never ends: none of its spawners has an end turn (set turnNEnd on one)");
            }
            if (ways_[i].last && info.ways[i].ArrFirstEnemy.empty()) {
                return FailProperty(*ways_[i].object, "lastWay",
                                    "the last way needs at least one spawner of its first wave (wave 1), which is what marks "
                                    "it as the last when it starts");
            }
        }

        // Decorations shown as their way ends.
        for (const ElevatorPart& d : decorations_) {
            auto index = static_cast<std::size_t>(d.object->FindProperty("decorWay")->integer);
            if (index >= info.decorWays.size()) info.decorWays.resize(index + 1);
            if (info.decorWays[index]) {
                return FailProperty(*d.object, "decorWay", "another Decoration already belongs to way " + std::to_string(index));
            }
            info.decorWays[index] = d.built;
        }
        info.doors = doors_;
        info.powerItemSpawners = powerItemSpawners_;

        // Camera locks: the arena and the walls that hold the player in it.
        for (const ElevatorPart& l : locks_) {
            const TiledMap::Object& o = *l.object;
            GameObject* marker = l.built.Get();
            auto* lock = marker ? marker->GetComponent<ProgressCameraLock>() : nullptr;
            if (!lock) continue;
            Vec2 lo = PlaceOf(o), hi = lo;
            if (o.shape == Shape::Polygon) {
                for (Vec2 p : o.WorldPoints()) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
            } else {
                lo = lo - o.size * 0.5f;
                hi = hi + o.size * 0.5f;
            }
            lock->left = NumberProp(o, "left", lo.x);
            lock->right = NumberProp(o, "right", hi.x);
            lock->bottom = NumberProp(o, "bottom", info.cameraBottom);
            lock->top = NumberProp(o, "top", info.cameraTop);
            if (!(lock->left < lock->right)) return FailProperty(o, "left", "the arena's left must be less than its right");
            if (!(lock->bottom < lock->top)) return FailProperty(o, "bottom", "the arena's bottom must be less than its top");
            if (const Property* way = Prop(o, "way")) {
                if (way->integer < 1 || way->integer > static_cast<std::int64_t>(ways_.size())) {
                    return FailProperty(o, "way", "there is no way " + std::to_string(way->integer) + " (the map has " +
                                                      std::to_string(ways_.size()) + " objects of class Way)");
                }
                lock->way = static_cast<int>(way->integer);
            }
            if (!FlagProp(o, "walls", true)) continue;
            float height = lock->top - lock->bottom;
            float middle = (lock->top + lock->bottom) * 0.5f;
            for (bool left : {true, false}) {
                // The player stops at walls by these names.
                GameObject& wall = world_.CreateObject(left ? "BoundaryLeft" : "BoundaryRight", root_);
                wall.SetLayer(LevelLayers::Boundary);
                float x = left ? lock->left - kArenaWallThickness * 0.5f : lock->right + kArenaWallThickness * 0.5f;
                wall.transform().SetPosition({x, middle});
                wall.AddComponent<BoxCollider2D>(Vec2{kArenaWallThickness, height}, Vec2{}, true);
                wall.SetActive(false);
                lock->walls.push_back(wall.handle());
            }
        }
        return LinkElevators(info);
    }

    bool LinkElevators(LevelInfo& info) {
        auto builtOf = [&info](int id) -> ObjectHandle {
            const LevelInfo::Placed* p = info.Find(id);
            return p ? p->object : ObjectHandle{};
        };
        for (const ElevatorPart& e : elevators_) {
            const TiledMap::Object& o = *e.object;
            auto* car = e.built.Get() ? e.built.Get()->GetComponent<Elevator>() : nullptr;
            if (!car) continue;
            for (const char* name : {"boundaryLeft", "boundaryRight", "endWayCamera"}) {
                if (!Prop(o, name)) continue;
                const TiledMap::Object* target =
                    std::string_view(name) == "endWayCamera" ? Referred(o, name, {}) : Referred(o, name, {"Boundary"});
                if (!target) return false;
                ObjectHandle built = builtOf(target->id);
                if (!built) return FailProperty(o, name, "object " + std::to_string(target->id) + " makes nothing that could be shown");
                if (std::string_view(name) == "boundaryLeft") car->boundaryLeft = built;
                else if (std::string_view(name) == "boundaryRight") car->boundaryRight = built;
                else car->endWayCamera = built;
            }
        }
        auto elevatorOf = [&](const TiledMap::Object& o) -> Elevator* {
            const TiledMap::Object* target = Referred(o, "elevator", {"Elevator"});
            if (!target) return nullptr;
            GameObject* built = builtOf(target->id).Get();
            return built ? built->GetComponent<Elevator>() : nullptr;
        };
        for (const ElevatorPart& s : shafts_) {
            const TiledMap::Object& o = *s.object;
            if (!Prop(o, "elevator")) return FailAt(o, "an ElevatorShaft needs \"elevator\": the Elevator it belongs to");
            if (!Prop(o, "next")) return FailAt(o, "an ElevatorShaft needs \"next\": the segment that goes on top of it");
            Elevator* car = elevatorOf(o);
            if (!car) return false;
            const TiledMap::Object* next = Referred(o, "next", {"ElevatorShaft"});
            if (!next) return false;
            auto* segment = s.built.Get()->GetComponent<MoveElevatorFloor>();
            segment->elevator = Ref<Elevator>(car->handle());
            segment->floor2Active = builtOf(next->id);
            segment->speed = NumberProp(*ElevatorObjectOf(*car), "speed", 2.0f);
            float carY = car->transform().position().y;
            segment->posMain = carY - o.size.y * 0.5f;
            segment->posOff = std::min(segment->posMain - o.size.y, carY - kShaftOutOfSight - o.size.y * 0.5f);
        }
        // The segments of a shaft take turns on top, so they must form one ring of at least
        // three: one in sight below, one in sight above, one waiting.
        for (const ElevatorPart& s : shafts_) {
            const TiledMap::Object* at = s.object;
            std::size_t steps = 0;
            do {
                at = map_.FindObject(static_cast<int>(at->FindProperty("next")->integer));
                ++steps;
            } while (at != s.object && steps <= shafts_.size());
            if (at != s.object) {
                return FailProperty(*s.object, "next", "following \"next\" from here never comes back; the segments of a "
                                                       "shaft must form a ring (the last one's next is the first)");
            }
            if (steps < 3) {
                return FailProperty(*s.object, "next", "a shaft needs a ring of at least three segments, this one has " +
                                                           std::to_string(steps));
            }
        }
        for (const ElevatorPart& s : elevatorStarts_) {
            const TiledMap::Object& o = *s.object;
            if (!Prop(o, "elevator")) return FailAt(o, "an ElevatorStart needs \"elevator\": the Elevator it starts");
            Elevator* car = elevatorOf(o);
            if (!car) return false;
            auto* start = s.built.Get()->GetComponent<CheckStartElevator>();
            start->elevator = Ref<Elevator>(car->handle());
            start->boundaryLeft = car->boundaryLeft;
            start->boundaryRight = car->boundaryRight;
        }
        return true;
    }

    const TiledMap::Object* ElevatorObjectOf(const Elevator& car) const {
        for (const ElevatorPart& e : elevators_) {
            if (e.built.Get() == &car.gameObject()) return e.object;
        }
        return nullptr;
    }

    // Door and gear tweens are named groups the elevator plays; they wait, paused, until then.
    void MakeElevatorTweens() {
        Tweens& tweens = engine_.tweens();
        for (const DoorTween& d : doorTweens_) {
            GameObject* door = d.door.Get();
            if (!door) continue;
            TweenOptions options;
            options.ease = Ease::InOutQuad;
            options.group = d.group;
            tweens.Move(*door, door->transform().position() + d.open, d.seconds, std::move(options));
        }
        for (const GearTween& g : gearTweens_) {
            GameObject* gear = g.gear.Get();
            if (!gear) continue;
            TweenOptions options;
            options.ease = Ease::Linear;
            options.group = std::string(Elevator::TWEEN_GEAR);
            ObjectHandle handle = g.gear;
            float start = gear->transform().rotation();
            tweens.Value(start, start + g.degreesPerSecond * kGearTweenSeconds, kGearTweenSeconds,
                         [handle](float degrees) {
                             if (GameObject* o = handle.Get()) o->transform().SetRotation(degrees);
                         },
                         std::move(options), gear);
        }
        for (std::string_view group : {Elevator::TWEEN_DOOR_LEFT, Elevator::TWEEN_DOOR_RIGHT, Elevator::TWEEN_GEAR}) {
            tweens.Pause(group);
        }
    }

    // ---- the level as a whole

    bool CheckWhole(const LevelInfo& info) {
        if (spawnId_ == 0) return Fail("the map has no SpawnPoint; place a point of class SpawnPoint where the player starts");
        if (firstPitId_ != 0 && info.respawnPoints.empty()) {
            return Fail("object " + std::to_string(firstPitId_) +
                        " (Abyss): a level with a pit needs at least one RespawnPoint for the player to come back to");
        }
        return true;
    }

    Engine& engine_;
    World& world_;
    const TiledMap& map_;
    std::string error_;
    GameObject* root_ = nullptr;
    GameObject* holder_ = nullptr;
    std::vector<GameObject*> templated_;
    std::vector<std::pair<ObjectHandle, std::shared_ptr<StoneRoute>>> stones_;
    int spawnId_ = 0;
    int firstPitId_ = 0;
    std::vector<WayRecord> ways_;
    std::vector<SpawnerRecord> spawners_;
    std::vector<ElevatorPart> elevators_;
    std::vector<ElevatorPart> shafts_;
    std::vector<ElevatorPart> elevatorStarts_;
    std::vector<ElevatorPart> locks_;
    std::vector<ElevatorPart> decorations_;
    std::vector<ObjectHandle> doors_;
    std::vector<Ref<SpawnItemPowerUp>> powerItemSpawners_;
    std::vector<DoorTween> doorTweens_;
    std::vector<GearTween> gearTweens_;
};

}  // namespace

std::string LevelFile::PathFor(std::string_view nameOrPath) {
    bool asIs = nameOrPath.find('/') != std::string_view::npos ||
                (nameOrPath.size() >= 4 && nameOrPath.substr(nameOrPath.size() - 4) == ".tmj");
    return asIs ? std::string(nameOrPath) : "Levels/" + std::string(nameOrPath) + ".tmj";
}

std::optional<LevelInfo> LevelFile::Load(Engine& engine, std::string_view nameOrPath, std::string& error) {
    auto map = TiledMap::Load(engine.resources(), PathFor(nameOrPath), error);
    if (!map) return std::nullopt;
    return Build(engine, *map, error);
}

std::optional<LevelInfo> LevelFile::Build(Engine& engine, const TiledMap& map, std::string& error) {
    LevelInfo info;
    Builder builder(engine, map);
    if (!builder.Run(info)) {
        error = builder.error();
        return std::nullopt;
    }
    return info;
}

}  // namespace sv
