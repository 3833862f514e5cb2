/*
 * Turns each object of a tile map into part of the level and stops at the first one that is wrong.
 * BuildObjects looks the object's class up in kClasses: a hit goes to BuildLevelClass, whose work
 * depends on the class's role, and a miss is taken as a template name by BuildTemplated. Both
 * routes end by adding a record to info.objects, except for a Note. Properties of level classes
 * are checked against fixed tables before anything is built. Those of templates are matched to
 * component fields once the object is made, then applied as JSON.
 */
#include "level/LevelBuilder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "core/CombatNames.h"
#include "core/MapText.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/GameObject.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

// The level's placed objects: their classes and the properties each takes, the points and
// markers they leave in the LevelInfo, and the objects made from templates with their fields set
// from the map.
namespace sv {
namespace {

using Property = TiledMap::Property;
using PType = TiledMap::Property::Type;
using Shape = TiledMap::Shape;
using Tags = CombatNames::Tags;

// Each row gives a class name, the tag it stands for and its role. The role picks the base set of
// properties in CheckProperties and the building step in BuildLevelClass, so a new class needs a
// role that both handle. Classes that share a role, such as ElevatorShaft and Decoration, are told
// apart later by name.
constexpr LevelClass kClasses[] = {
    {"Ground", Tags::Ground, LevelRole::Solid},
    {"OneWay", Tags::Ground, LevelRole::OneWay},
    {"StoneMove", Tags::StoneMove, LevelRole::Stone},
    {"CanJump", Tags::CanJump, LevelRole::Trigger},
    {"CanotJump", Tags::CanotJump, LevelRole::Trigger},
    {"Rotate", Tags::Rotate, LevelRole::Trigger},
    {"Abyss", Tags::Abyss, LevelRole::Trigger},
    {"ActiveEnemy", Tags::ActiveEnemy, LevelRole::Trigger},
    {"MissionComplete", Tags::MissionComplete, LevelRole::Trigger},
    {"CheckSpawEnemy", Tags::CheckSpawEnemy, LevelRole::Trigger},
    {"LockCamera", Tags::LockCamera, LevelRole::Trigger},
    {"SpawnItemPower", Tags::SpawnItemPower, LevelRole::Trigger},
    {"SubWay", Tags::SubWay, LevelRole::Trigger},
    {"DirectionWay", Tags::DirectionWay, LevelRole::Trigger},
    {"BtnJump", Tags::BtnJump, LevelRole::Trigger},
    {"BtnFire", Tags::BtnFire, LevelRole::Trigger},
    {"BtnGrenade", Tags::BtnGrenade, LevelRole::Trigger},
    {"BtnHeal", Tags::BtnHeal, LevelRole::Trigger},
    {"BtnSkill", Tags::BtnSkill, LevelRole::Trigger},
    {"Boundary", "Untagged", LevelRole::Boundary},
    {"Decoration", "Untagged", LevelRole::Decoration},
    {"Prop", "Untagged", LevelRole::Prop},
    {"SpawnPoint", "Untagged", LevelRole::SpawnPoint},
    {"RespawnPoint", "Untagged", LevelRole::RespawnPoint},
    {"Path", "Untagged", LevelRole::Path},
    {"Note", "Untagged", LevelRole::Note},
    {"Way", "Untagged", LevelRole::WayData},
    {"SpawEnemy", "Untagged", LevelRole::Spawner},
    {"Elevator", "Untagged", LevelRole::ElevatorCar},
    {"ElevatorStart", "Untagged", LevelRole::Trigger},
    {"ElevatorShaft", "Untagged", LevelRole::Decoration},
    {"ElevatorDoor", "Untagged", LevelRole::Decoration},
    {"ElevatorGear", "Untagged", LevelRole::Decoration},
};

// The match is exact, including case. Null is no error here: it sends the object on to the
// template route, so a template that shares its name with a row of the table can't be placed from
// a map.
const LevelClass* FindClass(std::string_view name) {
    for (const LevelClass& c : kClasses) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// The kinds of value a level-class property takes.
enum class Want { Number, Whole, Flag, Colour, Text, ObjectRef };

// One row of the property tables: the name as written in the map and the kind of value it takes.
// CheckProperties walks the properties an object has, so a row permits a property but doesn't
// require it.
struct PropertySpec {
    std::string_view name;
    Want want;
};

constexpr PropertySpec kDrawProperties[] = {
    {"color", Want::Colour}, {"sortingLayer", Want::Text}, {"sortingOrder", Want::Whole}};
// Added for the Solid role, which only Ground has; a OneWay object that carries this flag is
// refused as having an unknown property.
constexpr PropertySpec kGroundProperties[] = {{"oneWay", Want::Flag}};
// A picture drawn over the shape in place of the chapter's tiles (a crate, a wall of them).
constexpr PropertySpec kArtProperties[] = {{"art", Want::Text}};
constexpr PropertySpec kPropProperties[] = {
    {"art", Want::Text}, {"flipX", Want::Flag}, {"sortingLayer", Want::Text}, {"sortingOrder", Want::Whole}};
constexpr PropertySpec kStoneProperties[] = {
    {"path", Want::ObjectRef}, {"moveX", Want::Number}, {"moveY", Want::Number}, {"speed", Want::Number}, {"wait", Want::Number}};
constexpr PropertySpec kDirectionProperties[] = {{"wayDirection", Want::Whole}};
constexpr PropertySpec kWayProperties[] = {
    {"number", Want::Whole}, {"lastWay", Want::Flag}, {"wayDirection", Want::Whole}, {"boundary", Want::ObjectRef}};
// The numbered turn properties are not listed, since their number is open; CheckProperties
// recognises them through ProgressBuilder::ReadTurnProperty.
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

// Picks the kind from the part of a turn property's name that ReadTurnProperty returns as its
// field: none means text, "Start" a number, and whatever else it returns a flag.
Want TurnPropertyWant(std::string_view field) {
    if (field.empty()) return Want::Text;
    if (field == "Start") return Want::Number;
    return Want::Flag;
}

// Each phrase brings its own article so that it fits between "must be" and "property", as in "must
// be an int property, not float".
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

// Int is accepted for Number, but Float is not accepted for Whole, so a sorting order typed as the
// float 2.0 is refused although its value is whole. The other kinds take exactly one map type.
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

// Field kinds of a component's settings, as its Reflect shows them.
enum class FieldKind { Whole, Number, Flag, Text, Vector, Colour, Record, List };

// The name is an owned copy, because the view passed to Field need not outlive that call.
struct FieldInfo {
    std::string name;
    FieldKind kind;
};

// Lists a component's settings without changing them: the writing side of Reflect.
class FieldLister final : public FieldVisitor {
public:
    std::vector<FieldInfo> fields;

    // Tells Reflect that values are flowing out of the component. The overrides below receive
    // references to the live settings and must leave them alone, since listing happens before it
    // is known which component a property is for.
    bool IsReading() const override { return false; }
    void Field(std::string_view name, int&) override { Add(name, FieldKind::Whole); }
    void Field(std::string_view name, std::int64_t&) override { Add(name, FieldKind::Whole); }
    void Field(std::string_view name, float&) override { Add(name, FieldKind::Number); }
    void Field(std::string_view name, bool&) override { Add(name, FieldKind::Flag); }
    void Field(std::string_view name, std::string&) override { Add(name, FieldKind::Text); }
    void Field(std::string_view name, Vec2&) override { Add(name, FieldKind::Vector); }
    void Field(std::string_view name, Color&) override { Add(name, FieldKind::Colour); }
    // The callback is not run, so the fields inside a record are not listed and can't be reached
    // by name from a map; only the record itself appears, to be refused with a clear message.
    void Object(std::string_view name, const std::function<void(FieldVisitor&)>&) override { Add(name, FieldKind::Record); }
    void List(std::string_view name, ListAccess&) override { Add(name, FieldKind::List); }

    // The pointer leads into this lister's own vector, so it is good only while the lister lives
    // and no field is added. ApplyProperty copies the entry for that reason.
    const FieldInfo* Find(std::string_view name) const {
        for (const FieldInfo& f : fields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }

private:
    void Add(std::string_view name, FieldKind kind) {
        // A field without a name could not be addressed by a property or written as a JSON key, so
        // it is left out.
        if (!name.empty()) fields.push_back({std::string(name), kind});
    }
};

// The texts complete "takes ..." in a type mismatch message; those for a record and a list
// complete "is ..." where ApplyProperty refuses them.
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

// Puts the name in quotes and a backslash before each quote or backslash in it, so that the name
// can't end the JSON string early: a"b becomes "a\"b".
std::string JsonKey(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// "1.5, -2" or "1.5 -2".
std::optional<Vec2> ParsePoint(std::string_view text) {
    float values[2] = {0.0f, 0.0f};
    std::size_t at = 0;
    for (int i = 0; i < 2; ++i) {
        while (at < text.size() && (text[at] == ' ' || (i == 1 && text[at] == ','))) ++at;
        // std::from_chars doesn't accept a leading plus sign, so "+3, 4" needs this step.
        if (at < text.size() && text[at] == '+') ++at;
        auto result = std::from_chars(text.data() + at, text.data() + text.size(), values[i]);
        // std::from_chars also reads "inf" and "nan", which the finite check turns away along with
        // text that is no number and values too large for a float.
        if (result.ec != std::errc() || !std::isfinite(values[i])) return std::nullopt;
        at = static_cast<std::size_t>(result.ptr - text.data());
    }
    while (at < text.size() && text[at] == ' ') ++at;
    // Anything left over makes the whole text invalid: "1, 2, 3" gives no point instead of quietly
    // dropping the 3.
    if (at != text.size()) return std::nullopt;
    return Vec2{values[0], values[1]};
}


// An object's own components come before those of its children, depth first. ApplyProperty takes
// the first match in this order, so the order decides which component a property sets when several
// share a field name. The pointers are borrowed from the object.
void CollectComponents(GameObject& object, std::vector<Component*>& out) {
    for (const auto& c : object.components()) out.push_back(c.get());
    for (GameObject* child : object.children()) CollectComponents(*child, out);
}

// Runs the component's Reflect against a fresh lister. The result is returned by value, so a
// caller that wants a pointer from Find must first keep the lister in a variable.
FieldLister FieldsOf(Component& component) {
    FieldLister lister;
    component.Reflect(lister);
    return lister;
}

}  // namespace

// ---- objects
bool LevelBuilder::BuildObjects(LevelInfo& info) {
    // Objects are handled in the order the map gives them, which settles which SpawnPoint counts
    // as the second and which Abyss as the first. A failure returns at once and leaves in info
    // what earlier objects added.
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

// Gathers the allowed properties in two steps, first by role and then by class name, and tests
// each property of the object against them. BuildLevelClass calls it before building, so a
// mistyped name stops the object before any part of it exists.
bool LevelBuilder::CheckProperties(const TiledMap::Object& o, const LevelClass& cls) {
    std::vector<PropertySpec> allowed;
    switch (cls.role) {
        // A Note may carry whatever properties its writer likes; none are looked at.
        case LevelRole::Note: return true;
        case LevelRole::SpawnPoint:
        case LevelRole::RespawnPoint:
        case LevelRole::Path:
        case LevelRole::WayData:
        case LevelRole::Spawner:
        // These roles start with an empty list, without even the drawing properties. A SpawnPoint,
        // RespawnPoint or Path stays empty and so refuses every property, while Way, SpawEnemy and
        // Elevator get theirs by name further down.
        case LevelRole::ElevatorCar: break;
        case LevelRole::Prop:
            allowed.insert(allowed.end(), std::begin(kPropProperties), std::end(kPropProperties));
            break;
        // The cases fall through to collect shared sets. Ground ends up with oneWay, art, color,
        // sortingLayer and sortingOrder; OneWay enters one step later and lacks oneWay; a trigger
        // gets just the last three. Moving a case changes what its role accepts.
        case LevelRole::Solid:
            allowed.insert(allowed.end(), std::begin(kGroundProperties), std::end(kGroundProperties));
            [[fallthrough]];
        case LevelRole::OneWay:
            allowed.insert(allowed.end(), std::begin(kArtProperties), std::end(kArtProperties));
            [[fallthrough]];
        case LevelRole::Trigger:
        case LevelRole::Boundary:
        case LevelRole::Decoration:
            allowed.insert(allowed.end(), std::begin(kDrawProperties), std::end(kDrawProperties));
            break;
        case LevelRole::Stone:
            allowed.insert(allowed.end(), std::begin(kStoneProperties), std::end(kStoneProperties));
            allowed.insert(allowed.end(), std::begin(kArtProperties), std::end(kArtProperties));
            allowed.insert(allowed.end(), std::begin(kDrawProperties), std::end(kDrawProperties));
            break;
    }
    // Class properties come on top of the role's. An ElevatorShaft, for example, has the
    // Decoration role, so it takes the three drawing properties plus next and elevator, but not
    // decorWay, which belongs to the class named Decoration.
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
            if (auto turn = ProgressBuilder::ReadTurnProperty(p.name)) {
                Want want = TurnPropertyWant(turn->field);
                if (!Accepts(want, p.type)) {
                    return FailProperty(o, p.name, std::string("must be ") + WantText(want) + " property, not " +
                                                       std::string(Property::TypeName(p.type)));
                }
                // The rule is still missing for a turn property, so without this step the check
                // for unknown names below would refuse it.
                continue;
            }
        }
        // The rest of a power marker's properties set its power-item spawner, checked there.
        if (rule == allowed.end() && cls.name == "SpawnItemPower") continue;
        if (rule == allowed.end()) {
            // The names feed the near-miss suggestion and the list feeds the readable message.
            // With an empty list the message says that the class takes no properties.
            std::vector<std::string> names;
            std::string list;
            for (const PropertySpec& s : allowed) {
                names.emplace_back(s.name);
                list += (list.empty() ? "" : ", ") + std::string(s.name);
            }
            // Turn properties are not in the allowed tables, so the message has to add them by
            // hand.
            if (cls.name == "SpawEnemy") list += ", turn1, turn1Start, turn1Delay, turn1End, turn2, ...";
            return FailProperty(o, p.name, "unknown property" + MapText::Suggest(p.name, names) + "; " + o.className +
                                               (list.empty() ? " takes no properties" : " takes " + list));
        }
        if (!Accepts(rule->want, p.type)) {
            return FailProperty(o, p.name, std::string("must be ") + WantText(rule->want) + " property, not " +
                                               std::string(Property::TypeName(p.type)));
        }
    }
    return true;
}


bool LevelBuilder::BuildLevelClass(const TiledMap::Object& o, const LevelClass& cls, LevelInfo& info) {
    if (!CheckProperties(o, cls)) return false;
    if (o.shape == Shape::Text && cls.role != LevelRole::Note) return FailAt(o, "text objects can only be a Note");
    // The record starts with the map's name and an empty object handle. Roles that build a game
    // object replace both, so the record follows the name the object really got; spawn points,
    // paths and ways keep the empty handle.
    PlacedObject placed{o.id, o.className, o.name, LevelBuildSite::PlaceOf(o), {}, o.properties};
    switch (cls.role) {
        case LevelRole::Note: return true;
        case LevelRole::SpawnPoint:
        case LevelRole::RespawnPoint: {
            if (o.shape == Shape::Polygon || o.shape == Shape::Polyline) {
                return FailAt(o, "a " + o.className + " must be a point (or a rectangle, which marks its centre)");
            }
            if (cls.role == LevelRole::SpawnPoint) {
                // Zero means that no spawn point has been seen yet. The id is kept instead of a
                // flag so that the message for a second one can name the first.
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
        case LevelRole::Path:
            // Nothing is built for a path. Only its shape is checked, and the record keeps its id
            // and place but not its points.
            if (o.shape != Shape::Polyline && o.shape != Shape::Polygon) {
                return FailAt(o, "a Path must be a polyline (travelled back and forth) or a polygon (travelled round)");
            }
            break;
        case LevelRole::WayData:
            if (!progress_.ReadWay(o)) return false;
            break;
        case LevelRole::Spawner: {
            GameObject* built = progress_.BuildSpawner(o);
            if (!built) return false;
            placed.name = built->name();
            placed.object = built->handle();
            break;
        }
        case LevelRole::Prop: {
            GameObject* built = BuildProp(o);
            if (!built) return false;
            placed.name = built->name();
            placed.object = built->handle();
            break;
        }
        case LevelRole::ElevatorCar: {
            GameObject* built = progress_.BuildElevator(o);
            if (!built) return false;
            placed.name = built->name();
            placed.object = built->handle();
            break;
        }
        // Takes the remaining roles: Solid, OneWay, Stone, Trigger, Boundary and Decoration. The
        // shape has to exist before AddProgressParts, which is given the built object.
        default: {
            GameObject* built = BuildShape(o, cls);
            if (!built) return false;
            placed.name = built->name();
            placed.object = built->handle();
            // Only the first Abyss in map order is remembered; later ones leave the id as it is.
            if (cls.tag == Tags::Abyss && firstPitId_ == 0) firstPitId_ = o.id;
            if (!progress_.AddProgressParts(o, *built)) return false;
            break;
        }
    }
    info.objects.push_back(std::move(placed));
    return true;
}

// ---- templates
bool LevelBuilder::BuildTemplated(const TiledMap::Object& o, LevelInfo& info) {
    std::vector<std::string> classes;
    // Used for the suggestion when a class is unknown. It holds level classes only, so a misspelt
    // template name is not matched against other templates.
    for (const LevelClass& c : kClasses) classes.emplace_back(c.name);
    // This comes before the name is joined into a resource path.
    if (!MapText::IsPlainName(o.className)) {
        return FailAt(o, "class " + MapText::Quoted(o.className) + " is neither a level class nor a template name");
    }
    TemplateLibrary& templates = engine_.templates();
    std::string templatePath = "Templates/" + o.className;
    if (!templates.Has(o.className)) {
        // The file is there but the library doesn't have the template, so it is instantiated just
        // to learn the reason. The result is ignored and the object fails either way.
        if (engine_.resources().Exists(templatePath)) {
            std::string why;
            templates.TryInstantiate(o.className, {}, 0.0f, holder_, true, why);
            return FailAt(o, "its template is broken: " + why);
        }
        return FailAt(o, "unknown class " + MapText::Quoted(o.className) + MapText::Suggest(o.className, classes) +
                             ": not a level class and there is no " + templatePath + ".json");
    }
    // This leaves out polygons, polylines and text. An ellipse passes, but unlike a rectangle it
    // doesn't size the box.
    if (o.shape != Shape::Point && o.shape != Shape::Rectangle && o.shape != Shape::Tile && o.shape != Shape::Ellipse) {
        return FailAt(o, "an object made from a template must be a point or a rectangle");
    }
    std::string why;
    Vec2 at = LevelBuildSite::PlaceOf(o);
    GameObject* made = templates.TryInstantiate(o.className, at, o.rotation, holder_, true, why);
    if (!made) return FailAt(o, why);
    templated_.push_back(made);
    // An unnamed map object keeps the name the template gives it.
    if (!o.name.empty()) made->SetName(o.name);
    // A rectangle drawn for a template sizes its box: trigger zones are drawn, not typed in.
    if ((o.shape == Shape::Rectangle || o.shape == Shape::Tile) && o.size.x > 0.0f && o.size.y > 0.0f) {
        if (auto* box = made->GetComponent<BoxCollider2D>()) box->SetSize(o.size);
    }
    std::vector<Component*> components;
    CollectComponents(*made, components);
    // Properties are applied after the drawn size, so one that sets the same value has the last
    // word.
    for (const Property& p : o.properties) {
        if (!ApplyProperty(o, p, components)) return false;
    }
    info.objects.push_back({o.id, o.className, made->name(), at, made->handle(), o.properties});
    return true;
}

// Sets one field of the made object from one map property. The name is either a bare field or
// "Component.field"; the steps are to find the component and field, check the property's type
// against the field's kind, write the value as JSON and hand it to ApplySettings. The first
// failure is reported and ends the level build.
bool LevelBuilder::ApplyProperty(const TiledMap::Object& o, const Property& p, const std::vector<Component*>& components) {
    std::string_view name = p.name;
    std::size_t dot = name.find('.');
    Component* target = nullptr;
    std::optional<FieldInfo> field;
    std::vector<std::string> candidates;  // for a near-miss suggestion
    // Both spellings of every field are gathered, so a suggestion can point to the bare or the
    // dotted form.
    for (Component* c : components) {
        for (const FieldInfo& f : FieldsOf(*c).fields) {
            candidates.push_back(f.name);
            candidates.push_back(std::string(c->TypeName()) + "." + f.name);
        }
    }
    if (dot != std::string_view::npos) {
        // The split is at the first dot: for a name such as "Mover.speed" the dot is at 5, which
        // leaves "Mover" as the type and "speed" as the field. The first component of that type is
        // taken, so a second one of the same type further down can't be reached.
        std::string_view type = name.substr(0, dot), fieldName = name.substr(dot + 1);
        for (Component* c : components) {
            if (c->TypeName() == type) {
                target = c;
                break;
            }
        }
        if (!target) {
            return FailProperty(o, name, "template " + MapText::Quoted(o.className) + " has no component " + MapText::Quoted(type) +
                                             MapText::Suggest(name, candidates));
        }
        FieldLister fields = FieldsOf(*target);
        // The entry is copied because the lister it points into ends with this block.
        if (const FieldInfo* f = fields.Find(fieldName)) field = *f;
        if (!field) {
            return FailProperty(o, name, std::string(type) + " has no field " + MapText::Quoted(fieldName) + MapText::Suggest(name, candidates));
        }
    } else {
        // A bare name goes to the first component that has such a field. If a parent and a child
        // component of different types both have "speed", the parent's is set, and the dotted form
        // is needed for the child's.
        for (Component* c : components) {
            FieldLister fields = FieldsOf(*c);
            if (const FieldInfo* f = fields.Find(name)) {
                target = c;
                field = *f;
                break;
            }
        }
        if (!target) {
            return FailProperty(o, name, "no component of template " + MapText::Quoted(o.className) + " has this field" +
                                             MapText::Suggest(name, candidates));
        }
    }

    std::string owner = std::string(target->TypeName()) + "." + field->name;
    auto mismatch = [&] {
        std::string_view type = Property::TypeName(p.type);
        // Of the map's type names, "int" and "object" need "an", which gives "is an int property"
        // but "is a bool property".
        std::string article = type == "int" || type == "object" ? "an " : "a ";
        return FailProperty(o, name, "is " + article + std::string(type) + " property, but " + owner +
                                         " takes " + FieldKindText(field->kind));
    };
    std::string value;
    switch (field->kind) {
        case FieldKind::Whole:
            // An object reference is accepted for a whole-number field and stored as its id, so a
            // component can refer to another map object: a reference to object 42 is written as
            // 42.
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
        // Maps have no point type here, so a point is typed as text: "1.5, -2" is parsed and
        // written as the JSON array [1.5, -2].
        case FieldKind::Vector: {
            if (p.type != PType::String) return mismatch();
            auto point = ParsePoint(p.text);
            if (!point) return FailProperty(o, name, owner + " takes a point written \"x, y\", not " + MapText::Quoted(p.text));
            value = "[" + MapText::NumberText(point->x) + ", " + MapText::NumberText(point->y) + "]";
            break;
        }
        // Both kinds return here, so the code after the switch has a value for the kinds that
        // remain.
        case FieldKind::Record:
        case FieldKind::List:
            return FailProperty(o, name, owner + " is " + FieldKindText(field->kind) +
                                             ", which a level cannot set; make a template that differs instead");
    }
    // The setting travels as a JSON object with one key, such as {"speed": 2.5}. The key is the
    // bare field name even if the map used the dotted form, since the component is already chosen.
    // A returned text means failure and becomes the property's error message.
    if (auto problem = TemplateLibrary::ApplySettings(*target, "{" + JsonKey(field->name) + ": " + value + "}")) {
        return FailProperty(o, name, *problem);
    }
    return true;
}

}  // namespace sv
