#include "level/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>

#include "core/CombatNames.h"
#include "level/LevelLayers.h"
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

        bool ok = BuildLayers() && BuildObjects(info) && CheckWhole(info);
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
            case Role::Path: break;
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
        if (cls.name == "DirectionWay") {
            allowed.insert(allowed.end(), std::begin(kDirectionProperties), std::end(kDirectionProperties));
        }
        for (const Property& p : o.properties) {
            auto rule = std::find_if(allowed.begin(), allowed.end(), [&](const PropertySpec& s) { return s.name == p.name; });
            if (rule == allowed.end()) {
                std::vector<std::string> names;
                std::string list;
                for (const PropertySpec& s : allowed) {
                    names.emplace_back(s.name);
                    list += (list.empty() ? "" : ", ") + std::string(s.name);
                }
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
            default: {
                GameObject* built = BuildShape(o, cls);
                if (!built) return false;
                placed.name = built->name();
                placed.object = built->handle();
                if (cls.tag == Tags::Abyss && firstPitId_ == 0) firstPitId_ = o.id;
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
