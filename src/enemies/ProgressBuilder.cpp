/*
 * Turns the progress objects of a level map into ways, spawners, arenas and elevators. It works in
 * two stages: the reading and building methods check one object at a time and file records in
 * member lists, and LinkProgress, once everything is built, resolves references between objects
 * and checks the ways as a whole before handing over to LinkElevators. MakeElevatorTweens then
 * uses the door and gear records. A failed check reports the map object at fault and ends its step
 * with false or null.
 */
#include "enemies/ProgressBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "core/LevelLayers.h"
#include "core/MapText.h"
#include "enemies/CheckStartElevator.h"
#include "enemies/DirectionWay.h"
#include "enemies/DoorMissionComplete.h"
#include "enemies/Elevator.h"
#include "enemies/MoveElevatorFloor.h"
#include "enemies/NameEnemy.h"
#include "enemies/PitLedgeCheck.h"
#include "enemies/ProgressCameraLock.h"
#include "enemies/SubWay.h"
#include "enemies/Turn.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace sv {
namespace {

using Property = TiledMap::Property;
using Shape = TiledMap::Shape;

constexpr int kMaxEntryCount = 100;
// Also the limit for an elevator's two times, not just for waits within turns.
constexpr float kMaxTurnSeconds = 600.0f;
// A multiplier in spite of the name: "hp 1.5" stores 1.5, and 100 means a hundredfold.
constexpr float kMaxPercentHP = 100.0f;
// An arena's walls: thick enough that no frame's step carries the player through.
constexpr float kArenaWallThickness = 1.0f;
// Below the car by this much a shaft segment is surely out of sight.
constexpr float kShaftOutOfSight = 8.0f;
// A gear's end angle is its speed times this, so changing it alters how long a gear can turn but
// not how fast.
constexpr float kGearTweenSeconds = 3600.0f;
constexpr float kShaftMinHeight = 10.0f;
// The fastest an elevator car may travel, units per second.
constexpr float kMaxElevatorSpeed = 100.0f;

// Casts 0 to kNameEnemyCount - 1 to kinds, so the enumeration has to stay without gaps and the
// count in step with it. The list only feeds the spelling suggestion for an unknown kind.
std::vector<std::string> EnemyKindNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kNameEnemyCount; ++i) names.emplace_back(NameEnemyTemplate(static_cast<NameEnemy>(i)));
    return names;
}

}  // namespace

ProgressBuilder::ProgressBuilder(LevelBuildSite& site)
    : site_(site), engine_(site.engine()), world_(site.engine().world()), map_(site.map()) {}

// Splits "turn2Delay" into 2 and "Delay", and "turn3" into 3 and an empty field. Names such as
// "turn", "turn0", "turn02" or "turn2Foo" are not turn properties and give nothing, without an
// error.
std::optional<ProgressBuilder::TurnProperty> ProgressBuilder::ReadTurnProperty(std::string_view name) {
    if (name.substr(0, 4) != "turn") return std::nullopt;
    std::size_t at = 4;
    int turn = 0;
    // Stops taking digits once the value reaches 1000, so 9999 is the highest number. "turn10000"
    // leaves a "0" over, which is no known field. This also bounds the list ParseTurns allocates.
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) && turn < 1000) {
        turn = turn * 10 + (name[at] - '0');
        ++at;
    }
    // The test for at == 4 comes first: it guarantees that name[4] exists when it is read.
    if (at == 4 || turn < 1 || name[4] == '0') return std::nullopt;
    std::string_view field = name.substr(at);
    if (field != "" && field != "Start" && field != "Delay" && field != "End") return std::nullopt;
    return TurnProperty{turn, field};
}

// An empty handle means that the id has no entry in the list; callers decide whether that is an
// error.
ObjectHandle ProgressBuilder::BuiltOf(const std::vector<PlacedObject>& placed, int id) {
    for (const PlacedObject& p : placed) {
        if (p.id == id) return p.object;
    }
    return {};
}

const Property* ProgressBuilder::Prop(const TiledMap::Object& o, std::string_view name) const {
    return o.FindProperty(name);
}

float ProgressBuilder::NumberProp(const TiledMap::Object& o, std::string_view name, float fallback) const {
    const Property* p = o.FindProperty(name);
    return p ? static_cast<float>(p->number) : fallback;
}

bool ProgressBuilder::FlagProp(const TiledMap::Object& o, std::string_view name, bool fallback) const {
    const Property* p = o.FindProperty(name);
    return p ? p->boolean : fallback;
}

// Gives 0 for a missing property, which the records use for "no reference".
int ProgressBuilder::RefProp(const TiledMap::Object& o, std::string_view name) const {
    const Property* p = o.FindProperty(name);
    return p ? static_cast<int>(p->integer) : 0;
}

// The object a reference property picks, which must be of one of the classes (any class
// when none is given); null after failing.
const TiledMap::Object* ProgressBuilder::Referred(const TiledMap::Object& o, std::string_view property,
                                                  std::initializer_list<std::string_view> classes) {
    int id = RefProp(o, property);
    const TiledMap::Object* target = map_.FindObject(id);
    std::string wanted;
    // Joins the allowed classes for the message, for instance "A or B".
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

// Only files a record; no game object is made. Gaps, twins and the built boundary can be judged
// only when every way is known, so LinkProgress does that. The record keeps the address of the map
// object, so the map must stay in place until linking is done.
bool ProgressBuilder::ReadWay(const TiledMap::Object& o) {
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
    // The empty class list lets any object serve as the boundary, as long as the map has it.
    if (w.boundary != 0 && !Referred(o, "boundary", {})) return false;
    ways_.push_back(w);
    return true;
}

// "3 EnemySpider after 1.5 still hp 2": count (default 1), kind, then any of "after
// <seconds>", "still", "hp <multiplier>".
bool ProgressBuilder::ParseEntry(const TiledMap::Object& o, std::string_view property, std::size_t index,
                                 std::string_view text, EnemySpaw& entry) {
    std::string where = "entry " + std::to_string(index + 1) + " " + MapText::Quoted(text) + ": ";
    std::vector<std::string_view> words = MapText::SplitWords(text);
    if (words.empty()) return FailProperty(o, property, where + "is empty; write entries like \"3 EnemySpider, 2 EnemyShooter1 after 1.5\"");
    std::size_t at = 0;
    // A first word that is no whole number is not an error yet: it is read as the kind below, and
    // the entry keeps the default count of EnemySpaw.
    if (auto count = MapText::ParseWhole(words[0])) {
        if (*count < 1 || *count > kMaxEntryCount) {
            return FailProperty(o, property, where + "the count must be 1 to " + std::to_string(kMaxEntryCount));
        }
        entry.number = *count;
        ++at;
    }
    if (at >= words.size()) return FailProperty(o, property, where + "names no enemy kind");
    auto kind = NameEnemyFromTemplate(words[at]);
    if (!kind) {
        return FailProperty(o, property, where + "unknown enemy kind " + MapText::Quoted(words[at]) +
                                             MapText::Suggest(words[at], EnemyKindNames()));
    }
    entry.selectEnemy = *kind;
    // For "3 EnemySpider after 1.5 still hp 2" the loop starts at word 2: "after" takes 1.5,
    // "still" stands alone and "hp" takes 2. The order is free, and a repeated word overwrites the
    // earlier value.
    for (++at; at < words.size(); ++at) {
        std::string_view word = words[at];
        if (word == "still") {
            entry.canMove = false;
        } else if (word == "after" || word == "hp") {
            // A keyword at the end of the entry has no value and gets the same message as a value
            // that is not a number.
            std::optional<float> value = at + 1 < words.size() ? MapText::ParseNumber(words[at + 1]) : std::nullopt;
            if (word == "after") {
                if (!value || *value < 0.0f || *value > kMaxTurnSeconds) {
                    return FailProperty(o, property, where + "\"after\" takes the seconds to wait, 0 to " + MapText::NumberText(kMaxTurnSeconds));
                }
                entry.timeSpaw = *value;
            } else {
                if (!value || *value <= 0.0f || *value > kMaxPercentHP) {
                    return FailProperty(o, property, where + "\"hp\" takes a health multiplier above 0, such as 1.5");
                }
                entry.percentHP = *value;
            }
            // Steps over the value just read, which would otherwise come up next as an unknown
            // word.
            ++at;
        } else {
            return FailProperty(o, property, where + "unknown word " + MapText::Quoted(word) +
                                                 "; after the kind come \"after <seconds>\", \"still\" or \"hp <multiplier>\"");
        }
    }
    return true;
}

// Goes over the properties in separate passes: one finds the highest turn number, one reads the
// entries, one applies the settings. The order of the properties in the map therefore doesn't
// matter, and "turn2Delay" may come before "turn2".
bool ProgressBuilder::ParseTurns(const TiledMap::Object& o, std::vector<Turn>& turns) {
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
        // Marked before the list is read, so a turn with an empty text counts as given though it
        // spawns nothing.
        given[static_cast<std::size_t>(t->turn - 1)] = true;
        std::vector<std::string_view> entries = MapText::SplitList(p.text);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EnemySpaw entry;
            if (!ParseEntry(o, p.name, i, entries[i], entry)) return false;
            turn.Enemy.push_back(entry);
        }
    }
    // With "turn1" and "turn3Delay" the highest is 3 and the first gap is turn 2, so the message
    // asks for "turn2". Without this check the gap would become a turn with no entries.
    for (int i = 1; i <= highest; ++i) {
        if (!given[static_cast<std::size_t>(i - 1)]) {
            std::string name = "turn" + std::to_string(i);
            return FailAt(o, "has settings for turn " + std::to_string(highest) + " but no property " + MapText::Quoted(name) +
                                 "; number the turns 1, 2, 3, ... and give each its entries (an empty text for none)");
        }
    }
    for (const Property& p : o.properties) {
        auto t = ReadTurnProperty(p.name);
        if (!t || t->field.empty()) continue;
        Turn& turn = turns[static_cast<std::size_t>(t->turn - 1)];
        if (t->field == "Start") {
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too.
            if (!(p.number >= 0.0 && p.number <= kMaxTurnSeconds)) {
                return FailProperty(o, p.name, "must be 0 to " + MapText::NumberText(kMaxTurnSeconds) + " seconds");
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

// Every check comes before CreateObject, so a refused spawner leaves no object in the world. The
// record filed at the end carries the way, wave or marker id that LinkProgress uses to attach it.
GameObject* ProgressBuilder::BuildSpawner(const TiledMap::Object& o) {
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
    // A spawner has exactly one owner. A wave makes sense only with a way, and without the
    // property the record's default wave stands.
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
        // Only the lower bound can be tested now, since ways may still follow later in the map;
        // LinkProgress tests the upper one.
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
    GameObject& g = world_.CreateObject(LevelBuildSite::NameOf(o), site_.Root());
    g.transform().SetPosition(LevelBuildSite::PlaceOf(o));
    auto& spawner = g.AddComponent<SpawEnemy>();
    spawner.isLeft = FlagProp(o, "isLeft", false);
    // The component owns the turns from here on; LinkProgress reads them back through the Ref in
    // the record.
    spawner.Turns = std::move(turns);
    r.spawner = Ref<SpawEnemy>(spawner.handle());
    spawners_.push_back(r);
    return &g;
}

GameObject* ProgressBuilder::BuildElevator(const TiledMap::Object& o) {
    if (o.shape != Shape::Point && o.shape != Shape::Rectangle) {
        FailAt(o, "an Elevator must be a point (or a rectangle, which marks its centre) where its car stands");
        return nullptr;
    }
    GameObject& g = world_.CreateObject(LevelBuildSite::NameOf(o), site_.Root());
    g.transform().SetPosition(LevelBuildSite::PlaceOf(o));
    auto& car = g.AddComponent<Elevator>();
    const Property* stops = Prop(o, "stops");
    if (!stops) {
        FailAt(o, "an Elevator needs \"stops\": the floors to travel to each stop, such as \"2, 3\"");
        return nullptr;
    }
    // Stops "2, 3" with doors "1, 2" give numberFloorMove {2, 3}, numberFloor 2 and
    // stDirectionEnemy {1, 2}. The two lists share their index, which is why their sizes must
    // match.
    for (std::string_view item : MapText::SplitList(stops->text)) {
        auto floors = MapText::ParseWhole(item);
        if (!floors || *floors < 1 || *floors > 1000) {
            FailProperty(o, "stops", "each stop is a whole number of floors, 1 or more, not " + MapText::Quoted(item));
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
        for (std::string_view item : MapText::SplitList(doors->text)) {
            auto side = MapText::ParseWhole(item);
            if (!side || *side < 0 || *side > 3) {
                FailProperty(o, "doors", "each stop's door is 0 none, 1 left, 2 right or 3 both, not " + MapText::Quoted(item));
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
    // Without a "doors" property the list is still empty here and is filled with 0, no door, for
    // each stop. A list that was given already has the right size and stays as it is.
    car.stDirectionEnemy.resize(car.numberFloorMove.size(), 0);
    car.timeActiveWay = NumberProp(o, "timeActiveWay", car.timeActiveWay);
    car.timeMove = NumberProp(o, "timeMove", car.timeMove);
    for (const char* name : {"timeActiveWay", "timeMove"}) {
        // A missing property reads as 0 and passes, leaving the component's own default in place;
        // only values from the map are tested.
        float v = NumberProp(o, name, 0.0f);
        if (!(v >= 0.0f && v <= kMaxTurnSeconds)) {
            FailProperty(o, name, "must be 0 to " + MapText::NumberText(kMaxTurnSeconds) + " seconds");
            return nullptr;
        }
    }
    // Checked here but not stored: LinkElevators reads the property again for the shaft segments.
    // Both places fall back to 2, and the two fallbacks have to stay equal.
    float speed = NumberProp(o, "speed", 2.0f);
    if (!(speed > 0.0f && speed <= kMaxElevatorSpeed)) {
        FailProperty(o, "speed", "must be above 0 and at most " + MapText::NumberText(kMaxElevatorSpeed) + " units per second");
        return nullptr;
    }
    elevators_.push_back({&o, g.handle()});
    return &g;
}

// What a progress class adds to the shape built for it.
bool ProgressBuilder::AddProgressParts(const TiledMap::Object& o, GameObject& g) {
    // A class with no branch here gets nothing added and still succeeds. Parts that need other
    // objects are filed as handles for the linking step; a SubWay is not, as its spawners reach it
    // by id through the placed list.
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
        // A Decoration without "decorWay" is not filed. LinkProgress relies on this when it reads
        // the property of each filed one without testing for null.
        if (const Property* n = Prop(o, "decorWay")) {
            if (n->integer < 0 || n->integer > 1000) return FailProperty(o, "decorWay", "must be a way number, 0 to 1000");
            decorations_.push_back({&o, g.handle()});
        }
    } else if (cls == "ElevatorShaft") {
        // The size is used directly as the segment's width and height, which holds only for an
        // unturned shape.
        if (!(o.shape == Shape::Rectangle || o.shape == Shape::Tile) || o.rotation != 0.0f) {
            return FailAt(o, "an ElevatorShaft segment must be an unturned rectangle");
        }
        // Segments take turns on top, and one is lifted as the one above it comes into view:
        // only segments as tall as the view are surely out of sight when that happens.
        if (o.size.y < kShaftMinHeight) {
            return FailAt(o, "an ElevatorShaft segment must be at least " + MapText::NumberText(kShaftMinHeight) +
                                 " units tall, the height the camera shows");
        }
        auto& segment = g.AddComponent<MoveElevatorFloor>();
        // Taken from the map shape, and LinkElevators bases the segment's two resting heights on
        // the same size.
        segment.floorHeight = o.size.y;
        segment.width = o.size.x;
        shafts_.push_back({&o, g.handle()});
    } else if (cls == "ElevatorStart") {
        g.AddComponent<CheckStartElevator>();
        elevatorStarts_.push_back({&o, g.handle()});
    } else if (cls == "ElevatorDoor") {
        const Property* side = Prop(o, "side");
        // The side picks the tween group, and the elevator plays the doors by that group name, so
        // a door without a side could not be reached.
        if (!side || (side->text != "left" && side->text != "right")) {
            return FailProperty(o, "side", "an ElevatorDoor needs \"side\": left or right");
        }
        float seconds = NumberProp(o, "seconds", 0.6f);
        if (!(seconds > 0.0f && seconds <= 60.0f)) return FailProperty(o, "seconds", "must be above 0 and at most 60");
        // An offset from the closed position, not a point in the level; an axis left out doesn't
        // move.
        Vec2 open{NumberProp(o, "openX", 0.0f), NumberProp(o, "openY", 0.0f)};
        if (std::fabs(open.x) > 1e4f || std::fabs(open.y) > 1e4f) return FailProperty(o, "openX", "the move is out of range");
        doorTweens_.push_back({g.handle(),
                               std::string(side->text == "left" ? Elevator::TWEEN_DOOR_LEFT : Elevator::TWEEN_DOOR_RIGHT),
                               open, seconds});
    } else if (cls == "ElevatorGear") {
        float speed = NumberProp(o, "turnSpeed", 180.0f);
        // The sign gives the sense of rotation, so only the magnitude is limited; the negated form
        // refuses NaN too.
        if (!(std::fabs(speed) <= 3600.0f)) return FailProperty(o, "turnSpeed", "must be -3600 to 3600 degrees per second");
        gearTweens_.push_back({g.handle(), speed});
    }
    return true;
}

bool ProgressBuilder::AddPowerItemSpawner(const TiledMap::Object& o, GameObject& g) {
    auto& spawner = g.AddComponent<SpawnItemPowerUp>();
    powerItemSpawners_.push_back(Ref<SpawnItemPowerUp>(spawner.handle()));
    std::vector<Component*> target{&spawner};
    for (const Property& p : o.properties) {
        // These three are not offered to the component. Every other property is, with the spawner
        // as the only target, and the first one that cannot be applied fails the object.
        if (p.name == "color" || p.name == "sortingLayer" || p.name == "sortingOrder") continue;
        if (!site_.ApplyProperty(o, p, target)) return false;
    }
    return true;
}

// After every object is built: references resolved, ways assembled and checked whole.
bool ProgressBuilder::LinkProgress(const std::vector<PlacedObject>& placed, float cameraBottom, float cameraTop,
                                   LevelProgressParts& info) {
    auto builtOf = [&placed](int id) { return BuiltOf(placed, id); };

    // Ways: numbered 1, 2, 3, ... without gaps or twins.
    std::sort(ways_.begin(), ways_.end(), [](const WayRecord& a, const WayRecord& b) { return a.number < b.number; });
    // After sorting, way i must carry number i + 1. Numbers 1, 3 stop at i = 1 with "there is no
    // way 2". Twins are tested first, since 1, 2, 2 would otherwise be reported as a missing way
    // 3.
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
        // Having no last way at all is accepted; only a second one is refused.
        if (w.last && ++lastWays > 1) return FailProperty(*w.object, "lastWay", "only one way can be the last one");
    }
    info.ways.assign(ways_.size(), Way{});
    for (std::size_t i = 0; i < ways_.size(); ++i) {
        // From here on way n sits at index n - 1, in info.ways as well as in ways_ and wayEnds.
        Way& way = info.ways[i];
        way.LastWay = ways_[i].last;
        way.wayDirection = static_cast<Way::Direction>(ways_[i].direction);
        if (ways_[i].boundary != 0) {
            // Referred proved that the map has the object; this proves that something was built
            // for it, which can be shown.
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
            // Must come before the indexing below, as BuildSpawner let any number from 1 upwards
            // through.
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
        // Runs for spawners of ways and of side waves alike, and needs the complete map, since
        // pits and markers may stand anywhere in it.
        if (auto refusal = PitLedgeCheck::Refusal(map_, o, spawner->Turns)) return FailAt(o, *refusal);
        for (std::size_t t = 0; t < spawner->Turns.size(); ++t) {
            const Turn& turn = spawner->Turns[t];
            if (!turn.isEndTurn) continue;
            // One end turn on any of its spawners, in either wave, is enough for a way. Side-wave
            // spawners have way 0 and mark none, though their end turns are checked like the
            // others.
            if (r.way != 0) wayEnds[static_cast<std::size_t>(r.way - 1)] = true;
            // One counted entry is enough. An end turn without entries has none and is refused as
            // well.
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
        // Also catches a way that has no spawner at all, since nothing could have set its flag.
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
        // Indexed by the way number itself, with 0 allowed, unlike info.ways. A decoration for way
        // 5 grows the list to six slots, and those without a decoration keep empty handles.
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
        // For a shape other than a polygon the marked place is the middle: at x 20 with a width of
        // 12 the arena runs from 14 to 26. A polygon widens the box from that place to take in all
        // its points.
        Vec2 lo = LevelBuildSite::PlaceOf(o), hi = lo;
        if (o.shape == Shape::Polygon) {
            for (Vec2 p : o.WorldPoints()) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        } else {
            lo = lo - o.size * 0.5f;
            hi = hi + o.size * 0.5f;
        }
        // Each side can be overridden on its own. Left and right default to the shape, but bottom
        // and top default to the camera's range, so the height drawn in the map has no effect by
        // itself.
        lock->left = NumberProp(o, "left", lo.x);
        lock->right = NumberProp(o, "right", hi.x);
        lock->bottom = NumberProp(o, "bottom", cameraBottom);
        lock->top = NumberProp(o, "top", cameraTop);
        // Equal sides are refused too, since an arena without width would put its walls against
        // each other.
        if (!(lock->left < lock->right)) return FailProperty(o, "left", "the arena's left must be less than its right");
        if (!(lock->bottom < lock->top)) return FailProperty(o, "bottom", "the arena's bottom must be less than its top");
        if (const Property* way = Prop(o, "way")) {
            if (way->integer < 1 || way->integer > static_cast<std::int64_t>(ways_.size())) {
                return FailProperty(o, "way", "there is no way " + std::to_string(way->integer) + " (the map has " +
                                                  std::to_string(ways_.size()) + " objects of class Way)");
            }
            lock->way = static_cast<int>(way->integer);
        }
        // Walls are made unless the map says otherwise. This ends the work on the current lock
        // only, so nothing that every lock needs may be placed below.
        if (!FlagProp(o, "walls", true)) continue;
        float height = lock->top - lock->bottom;
        float middle = (lock->top + lock->bottom) * 0.5f;
        for (bool left : {true, false}) {
            // The player stops at walls by these names.
            GameObject& wall = world_.CreateObject(left ? "BoundaryLeft" : "BoundaryRight", site_.Root());
            wall.SetLayer(LevelLayers::Boundary);
            // Moved out by half the thickness so that the inner face lies on the arena's edge:
            // with left at 14 and thickness 1 the centre is 13.5 and the wall fills 13 to 14.
            float x = left ? lock->left - kArenaWallThickness * 0.5f : lock->right + kArenaWallThickness * 0.5f;
            wall.transform().SetPosition({x, middle});
            wall.AddComponent<BoxCollider2D>(Vec2{kArenaWallThickness, height}, Vec2{}, true);
            // Starts switched off, so the player can still walk into the arena; the lock gets the
            // handle to switch it on.
            wall.SetActive(false);
            lock->walls.push_back(wall.handle());
        }
    }
    return LinkElevators(placed);
}

// The order of the loops matters. Cars get their boundaries first because the start triggers copy
// them at the end, and every segment's "next" is validated before the ring check follows it.
bool ProgressBuilder::LinkElevators(const std::vector<PlacedObject>& placed) {
    auto builtOf = [&placed](int id) { return BuiltOf(placed, id); };
    for (const ElevatorPart& e : elevators_) {
        const TiledMap::Object& o = *e.object;
        auto* car = e.built.Get() ? e.built.Get()->GetComponent<Elevator>() : nullptr;
        if (!car) continue;
        for (const char* name : {"boundaryLeft", "boundaryRight", "endWayCamera"}) {
            // All three are optional; the car simply keeps an empty handle for a missing one. The
            // two boundaries must be of class Boundary, while the camera object may have any
            // class.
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
    // Shared by shafts and start triggers. Null makes the caller fail at once; for a bad reference
    // Referred has already reported why.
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
        // The speed is kept in the map and not on the car, so the way back from the car to its map
        // object is needed. The car came from elevatorOf, so its record is among elevators_.
        segment->speed = NumberProp(*ElevatorObjectOf(*car), "speed", 2.0f);
        float carY = car->transform().position().y;
        // For a car at height 0 and a segment 10 tall, posMain is -5, which puts the segment's top
        // level with the car. posOff is the lower of -5 - 10 = -15 and -8 - 5 = -13, so -15.
        segment->posMain = carY - o.size.y * 0.5f;
        segment->posOff = std::min(segment->posMain - o.size.y, carY - kShaftOutOfSight - o.size.y * 0.5f);
    }
    // The segments of a shaft take turns on top, so they must form one ring of at least
    // three: one in sight below, one in sight above, one waiting.
    for (const ElevatorPart& s : shafts_) {
        // Follows "next" from each segment until it comes back. With 1 to 2, 2 to 3 and 3 to 1
        // that takes three steps. If 3 led to 2 instead, a walk from 1 would circle for ever, so
        // it gives up once the steps exceed the number of segments.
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
        // A segment that names itself closes after one step and two that name each other after
        // two; both are rings, but too short.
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
        // Copied and not looked up, so they are whatever the car was given in the first loop,
        // possibly empty handles.
        start->boundaryLeft = car->boundaryLeft;
        start->boundaryRight = car->boundaryRight;
    }
    return true;
}

// Matches by the address of the game object. Null means that the car was not built from one of
// this builder's records.
const TiledMap::Object* ProgressBuilder::ElevatorObjectOf(const Elevator& car) const {
    for (const ElevatorPart& e : elevators_) {
        if (e.built.Get() == &car.gameObject()) return e.object;
    }
    return nullptr;
}

// Door and gear tweens are named groups the elevator plays; they wait, paused, until then.
void ProgressBuilder::MakeElevatorTweens() {
    // Creates all tweens first and pauses them by group at the end, so a door or gear added to
    // these lists is covered without a pause of its own.
    Tweens& tweens = engine_.tweens();
    for (const DoorTween& d : doorTweens_) {
        GameObject* door = d.door.Get();
        if (!door) continue;
        TweenOptions options;
        options.ease = Ease::InOutQuad;
        options.group = d.group;
        // The target counts from where the door stands now, so this has to run while the doors are
        // closed. A door at (4, 0) with an offset of (0, 3) opens to (4, 3).
        tweens.Move(*door, door->transform().position() + d.open, d.seconds, std::move(options));
    }
    for (const GearTween& g : gearTweens_) {
        GameObject* gear = g.gear.Get();
        if (!gear) continue;
        TweenOptions options;
        options.ease = Ease::Linear;
        options.group = std::string(Elevator::TWEEN_GEAR);
        // The callback holds a handle and not the pointer, as it runs again and again later and
        // the gear may be gone by then.
        ObjectHandle handle = g.gear;
        float start = gear->transform().rotation();
        // At 180 degrees per second a gear that starts at 30 is heading for 30 + 180 * 3600 =
        // 648030. Linear easing keeps the speed even all the way.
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

}  // namespace sv
