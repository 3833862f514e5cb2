/*
 * Turns JSON screen descriptions into object templates and builds them in the world. The text is
 * bounded and parsed, then a copy of the JSON is walked: anchors become plain local positions,
 * widgets are checked, and the result goes to the template library. The parsed source is kept, so
 * a new safe area only marks layouts as unresolved and the next build works them out again. Button
 * operations are collected during the walk but compared with the scene's only after the objects
 * exist. The walk stops at its first problem, which travels up as a string.
 */
#include "platform/UILayouts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ArtLibrary.h"
#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/JsonInternal.h"
#include "platform/Log.h"
#include "platform/NineSlice.h"
#include "platform/Resources.h"
#include "platform/TextTable.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {
namespace {

using nlohmann::json;

// This is 4 MiB. Both text limits are applied before parsing, so the parser never sees input
// beyond them.
constexpr std::size_t kMaxTextBytes = 4u << 20;
constexpr std::size_t kMaxNesting = 256;
// Levels of objects below the root, which is depth 0. Each level costs two of JSON nesting, a
// children array and an object, so depth 32 sits at about 65, well inside kMaxNesting.
constexpr int kMaxDepth = 32;

// The factors multiply half the area's size, so 1 lands on an edge and 0 on the middle.
struct Anchor {
    const char* name;
    float x, y;  // -1 left / bottom, 0 middle, 1 right / top
};
constexpr Anchor kAnchors[] = {{"center", 0, 0},      {"top", 0, 1},         {"bottom", 0, -1},
                               {"left", -1, 0},       {"right", 1, 0},       {"top-left", -1, 1},
                               {"top-right", 1, 1},   {"bottom-left", -1, -1}, {"bottom-right", 1, -1}};
constexpr const char* kAnchorNames = "center, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right";

// An area that anchors are measured in. Y grows upward: the top edge is the centre plus half the
// height.
struct Rect {
    Vec2 center;
    Vec2 size;
    bool screen = false;  // the screen itself: its safe area applies
};

// Compared as double, so a number too large for a float is turned away before get<float> would
// convert it.
bool IsFloat(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}
bool IsVec(const json& v) { return v.is_array() && v.size() == 2 && IsFloat(v[0]) && IsFloat(v[1]); }

// A button's operation, checked against the scene's when the layout is built.
struct OperationUse {
    std::string where;
    std::string operation;
    int argument;
};

}  // namespace

// Kept for the life of the layout. The source must stay untouched, because resolving erases the
// anchors from its copy and a later safe area needs them again.
struct UILayouts::Parsed {
    std::string fileName;
    json source;  // as written
    std::vector<OperationUse> operations;
    bool resolved = false;  // templates_ holds it for the current safe area
    Vec2 rootPosition{};
};

namespace {

// Works out every object's position from its anchor and checks what only a layout asks of its
// widgets; the rest of the checking is the template library's.
struct Resolver {
    // Either pointer may be null. Without resources, art ids are checked for form but not for an
    // existing picture; without texts, only a label that names a text id is refused.
    const ComponentTypes& types;
    const Resources* resources;
    const TextTable* texts;
    Rect screen, safe;

    // Returns an empty string when nothing is wrong, as the other checks here do. An empty id
    // counts as no picture and passes.
    std::string ArtProblem(const std::string& field, const std::string& id) const {
        if (id.empty()) return {};
        if (!ArtLibrary::ValidId(id)) return "field " + field + ": \"" + id + "\" is not an art id";
        if (resources && !resources->Exists("Art/" + id + ".svg")) {
            return "field " + field + ": no picture \"" + id + "\" (Art/" + id + ".svg)";
        }
        return {};
    }

    // Checks one widget; sets `size` when it has one children can anchor to.
    std::string CheckComponent(Component& component, const json& settings, bool& sized, Vec2& size) {
        // Insets are judged only when the layout wrote them, so a widget's default slice is not
        // reported as a mistake.
        auto sliceProblem = [&settings](const std::vector<float>& slice) -> std::string {
            if (!settings.contains("slice") || NineSlice::Valid(slice)) return {};
            return "field slice: must be four insets of at least 0: [left, top, right, bottom]";
        };
        // The first widget with a size is the one children anchor to.
        auto take = [&sized, &size](Vec2 s) {
            // The flag is shared by all components of one object. With an image of 400 by 200
            // listed before a button of 300 by 80, children anchor to 400 by 200.
            if (!sized) size = s;
            sized = true;
        };
        std::string e;
        if (auto* label = dynamic_cast<UILabel*>(&component)) {
            if (settings.contains("text") && !label->text().empty()) {
                return "field text: a layout's texts come from the text table; name one with \"textId\"";
            }
            if (!label->textId().empty()) {
                if (!texts) return "field textId: no text table to find \"" + label->textId() + "\" in";
                if (!texts->Has(label->textId())) {
                    return "field textId: no text \"" + label->textId() + "\" in " + texts->fileName();
                }
            }
        }
        if (auto* image = dynamic_cast<UIImage*>(&component)) {
            if (!(e = ArtProblem("art", image->art)).empty()) return e;
            if (!(e = sliceProblem(image->slice)).empty()) return e;
            take(image->size);
        }
        if (auto* button = dynamic_cast<UIButton*>(&component)) {
            if (!(e = ArtProblem("art", button->art)).empty()) return e;
            if (!(e = ArtProblem("pressedArt", button->pressedArt)).empty()) return e;
            if (!(e = ArtProblem("disabledArt", button->disabledArt)).empty()) return e;
            if (!(e = sliceProblem(button->slice)).empty()) return e;
            take(button->size);
        }
        if (auto* stick = dynamic_cast<UIJoystick*>(&component)) {
            if (!(e = ArtProblem("baseArt", stick->baseArt)).empty()) return e;
            if (!(e = ArtProblem("knobArt", stick->knobArt)).empty()) return e;
            take(stick->areaSize);
        }
        if (auto* list = dynamic_cast<UIScrollList*>(&component)) {
            take(list->viewportSize);
        }
        return {};
    }

    // Resolves one object and then its children, rewriting the node in place. `reference` is the
    // area its anchor refers to, while `parentWorld` and `parentScale` convert the canvas position
    // back to a local one. `world` hands that canvas position to the caller. Returns the first
    // problem, prefixed with the object's path, or an empty string.
    std::string Walk(json& node, const std::string& path, const Rect& reference, Vec2 parentWorld, Vec2 parentScale,
                     int depth, std::vector<OperationUse>& operations, Vec2& world) {
        if (!node.is_object() || depth > kMaxDepth) return {};  // the template library says what is wrong
        // An object without an anchor sits at the middle of its area.
        const Anchor* anchor = &kAnchors[0];
        if (node.contains("anchor")) {
            anchor = nullptr;
            if (node["anchor"].is_string()) {
                for (const Anchor& a : kAnchors) {
                    if (node["anchor"].get<std::string>() == a.name) anchor = &a;
                }
            }
            if (!anchor) return path + ": field \"anchor\" must be one of " + kAnchorNames;
        }
        bool useSafeArea = true;
        if (node.contains("safeArea")) {
            if (!node["safeArea"].is_boolean()) return path + ": field \"safeArea\" must be true or false";
            useSafeArea = node["safeArea"].get<bool>();
        }
        Vec2 offset{};
        if (node.contains("position") && IsVec(node["position"])) {
            offset = {node["position"][0].get<float>(), node["position"][1].get<float>()};
        }
        // The safe area matters only while the reference is still the screen, so for the root and
        // for objects whose ancestors have no sized widget. Setting "safeArea" to false keeps the
        // full screen, as a background needs.
        const Rect& area = reference.screen && useSafeArea ? safe : reference;
        // On the full 1920 by 1080 screen, "top-right" with position [-50, -40] gives x = 960 +
        // 960 - 50 = 1870 and y = 540 + 540 - 40 = 1040.
        world = {area.center.x + anchor->x * area.size.x * 0.5f + offset.x,
                 area.center.y + anchor->y * area.size.y * 0.5f + offset.y};
        // A scale of almost zero leaves the distance undivided, which keeps infinities out of the
        // JSON.
        auto divide = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
        // Back to the parent's space: a parent at x 960 with scale 2 and a child meant for 1160
        // gives (1160 - 960) / 2 = 100.
        node["position"] = json::array({divide(world.x - parentWorld.x, parentScale.x),
                                        divide(world.y - parentWorld.y, parentScale.y)});
        // Both are used up now, and the template text carries just the resulting position.
        node.erase("anchor");
        node.erase("safeArea");

        bool sized = false;
        Vec2 size{};
        if (node.contains("components") && node["components"].is_array()) {
            const json& comps = node["components"];
            for (std::size_t i = 0; i < comps.size(); ++i) {
                const json& c = comps[i];
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
                const std::string type = c["type"].get<std::string>();
                // A throwaway instance, made so the checks see the fields as the widget would hold
                // them, defaults included. An unknown type is passed over here and left to the
                // template library.
                auto component = types.Create(type);
                if (!component) continue;
                const json settings = c.contains("settings") && c["settings"].is_object() ? c["settings"] : json::object();
                if (json_internal::ReadInto(settings, [&](FieldVisitor& v) { component->Reflect(v); },
                                            RecordJson::Options{})) {
                    continue;  // a wrong value: reported by the template library with its field
                }
                const std::string where = path + ": component " + std::to_string(i) + " (" + type + ")";
                if (std::string e = CheckComponent(*component, settings, sized, size); !e.empty()) {
                    return where + ": " + e;
                }
                // Only noted here, since the scene may not have registered its operations yet. A
                // button without an operation needs no check.
                if (auto* button = dynamic_cast<UIButton*>(component.get()); button && !button->operation.empty()) {
                    operations.push_back({where, button->operation, button->argument});
                }
            }
        }
        // Without a sized widget the object is transparent to anchoring: its children use the same
        // area it did, including the safe area rule. Below a sized widget that rule no longer
        // applies.
        const Rect mine = sized ? Rect{world, size, false} : reference;
        Vec2 scale = parentScale;
        // Scales multiply down the tree. This object's own position was divided by its parent's
        // scale alone; its own scale counts from its children on.
        if (node.contains("scale") && IsVec(node["scale"])) {
            scale = {scale.x * node["scale"][0].get<float>(), scale.y * node["scale"][1].get<float>()};
        }
        if (node.contains("children") && node["children"].is_array()) {
            json& kids = node["children"];
            for (std::size_t i = 0; i < kids.size(); ++i) {
                // An unnamed child appears in errors by its index, as in "Menu/#2".
                const std::string childName = kids[i].is_object() && kids[i].contains("name") && kids[i]["name"].is_string()
                                                  ? kids[i]["name"].get<std::string>()
                                                  : "#" + std::to_string(i);
                Vec2 childWorld;
                std::string e = Walk(kids[i], path + "/" + childName, mine, world, scale, depth + 1, operations, childWorld);
                if (!e.empty()) return e;
            }
        }
        return {};
    }
};

}  // namespace

UILayouts::UILayouts(World& world, const Resources* resources, const ComponentTypes& types)
    : world_(world), resources_(resources), types_(types), templates_(world, nullptr, types) {}

// Defined here because the map's unique_ptr needs the complete Parsed type to delete it, and the
// header only declares it.
UILayouts::~UILayouts() = default;

// Nothing is recomputed yet; each layout is resolved again when it is next built.
void UILayouts::SetSafeArea(const Insets& insets) {
    safeArea_ = insets;
    for (auto& [name, parsed] : layouts_) parsed->resolved = false;
}

// Runs when a layout is added and again after the safe area changes. `resolved` is set only at the
// very end, so a failure leaves the layout to be tried again.
bool UILayouts::Resolve(const std::string& name, Parsed& parsed, std::string& error) {
    const Rect screen{{kScreenSize.x * 0.5f, kScreenSize.y * 0.5f}, kScreenSize, true};
    // With a left inset of 100 and no others, the centre moves to x = (100 + 1920) / 2 = 1010 and
    // the width shrinks to 1820.
    const Rect safe{{(safeArea_.left + kScreenSize.x - safeArea_.right) * 0.5f,
                     (safeArea_.bottom + kScreenSize.y - safeArea_.top) * 0.5f},
                    {kScreenSize.x - safeArea_.left - safeArea_.right, kScreenSize.y - safeArea_.top - safeArea_.bottom},
                    true};
    Resolver resolver{types_, resources_, world_.services().Find<TextTable>(), screen, safe};
    json resolved = parsed.source;
    // A second run on the same layout would otherwise list every operation twice.
    parsed.operations.clear();
    const std::string rootName = resolved.is_object() && resolved.contains("name") && resolved["name"].is_string()
                                     ? resolved["name"].get<std::string>()
                                     : name;
    // The root starts from a zero parent position and a scale of 1, so its local position equals
    // its canvas position, which is remembered for instantiation.
    std::string problem = resolver.Walk(resolved, rootName, screen, {}, {1.0f, 1.0f}, 0, parsed.operations, parsed.rootPosition);
    if (!problem.empty()) {
        error = parsed.fileName + ": " + problem;
        return false;
    }
    if (!templates_.Add(name, resolved.dump(), error, parsed.fileName)) return false;
    parsed.resolved = true;
    return true;
}

bool UILayouts::Add(std::string_view name, std::string_view jsonText, std::string& error, std::string_view fileName) {
    auto parsed = std::make_unique<Parsed>();
    parsed->fileName = fileName.empty() ? "UI/" + std::string(name) + ".json" : std::string(fileName);
    if (auto refused = RecordJson::CheckBounds(jsonText, kMaxTextBytes, kMaxNesting)) {
        error = parsed->fileName + ": " + *refused;
        return false;
    }
    try {
        parsed->source = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        error = parsed->fileName + ": invalid JSON: " + e.what();
        return false;
    }
    const std::string key(name);
    // The map is touched only after everything has passed, so a refused text leaves an earlier
    // layout's entry in place.
    if (!Resolve(key, *parsed, error)) return false;
    layouts_[key] = std::move(parsed);
    return true;
}

bool UILayouts::Load(std::string_view name, std::string& error) {
    const std::string path = "UI/" + std::string(name);
    // Having no resources is reported the same way as a missing file.
    auto text = resources_ ? resources_->ReadText(path) : std::nullopt;
    if (!text) {
        error = "no layout \"" + std::string(name) + "\" (" + path + ".json)";
        return false;
    }
    return Add(name, *text, error, path + ".json");
}

bool UILayouts::Has(std::string_view name, std::string& error) {
    if (layouts_.find(name) != layouts_.end()) return true;
    return Load(name, error);
}

std::vector<std::string> UILayouts::ValidateAll(const std::vector<std::string>& notLayouts) {
    std::vector<std::string> errors;
    if (!resources_) return errors;
    for (const std::string& path : resources_->List("UI")) {
        // Keeps what follows the last slash, "UI/Shop" becoming "Shop". Without a slash, rfind
        // gives npos, and adding 1 wraps to 0, so the whole path is kept.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (std::find(notLayouts.begin(), notLayouts.end(), name) != notLayouts.end()) continue;
        std::string error;
        // One bad layout does not stop the loop; each adds its own line.
        if (!Load(name, error)) errors.push_back(error);
    }
    return errors;
}

GameObject* UILayouts::TryInstantiate(std::string_view name, GameObject* parent, std::string& error) {
    auto it = layouts_.find(name);
    if (it == layouts_.end()) {
        if (!Load(name, error)) return nullptr;
        it = layouts_.find(name);
    }
    Parsed& parsed = *it->second;
    // True only after a safe area change, as a freshly loaded layout is already resolved.
    if (!parsed.resolved && !Resolve(it->first, parsed, error)) return nullptr;
    GameObject* root = templates_.TryInstantiate(name, parsed.rootPosition, 0.0f, parent, true, error);
    if (!root) return nullptr;
    // Checked once built, so the layout's own components may register theirs when they wake.
    UIOperations* operations = world_.services().Find<UIOperations>();
    for (const OperationUse& use : parsed.operations) {
        std::string problem;
        // With no operations service at all, any button that names an operation fails the layout.
        if (!operations || !operations->Has(use.operation)) {
            problem = "field operation: no operation \"" + use.operation + "\" in this scene";
        } else if (use.argument != 0 && !operations->TakesArgument(use.operation)) {
            problem = "field argument: operation \"" + use.operation + "\" takes no argument";
        }
        if (!problem.empty()) {
            error = parsed.fileName + ": " + use.where + ": " + problem;
            // The objects already exist by now, so the whole tree is given up rather than returned
            // with a dead button.
            world_.Destroy(*root);
            return nullptr;
        }
    }
    return root;
}

// The caller still gets null after a failure and must cope with it, since quitting is only
// requested. Without an engine for this world, the error is just logged.
GameObject* UILayouts::Instantiate(std::string_view name, GameObject* parent) {
    std::string error;
    GameObject* root = TryInstantiate(name, parent, error);
    if (!root) {
        Log::Error(error);
        if (Engine* engine = Engine::Of(world_)) engine->RequestQuit(2);
    }
    return root;
}

}  // namespace sv
