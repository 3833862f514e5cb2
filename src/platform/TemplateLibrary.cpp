/*
 * Keeps object templates as checked JSON trees and builds game objects from them. Text enters
 * through Add, directly or from a resource file, and passes a size check, the parser and Checker
 * before it is stored in templates_. TryInstantiate finds or loads a tree and hands it to Build,
 * which reads fields without testing their types because Checker already has. A rule added to one
 * of those two therefore usually needs its match in the other.
 */
#include "platform/TemplateLibrary.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/JsonInternal.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace sv {
namespace {

using nlohmann::json;

// A template tree is bounded so a hostile file cannot exhaust the stack or memory.
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxObjects = 4096;
constexpr std::size_t kMaxComponents = 16384;  // in the whole tree
// The text itself: room for the deepest tree allowed (two levels of JSON per child level) with
// settings records nested as deep as records may be, and for far more objects than any
// template holds.
constexpr std::size_t kMaxTextBytes = 4u << 20;
constexpr std::size_t kMaxNesting = 256;

}  // namespace

// Defined here so that the header needs no JSON library. A stored root has passed Checker.
struct TemplateLibrary::Parsed {
    std::string fileName;
    json root;
};

TemplateLibrary::TemplateLibrary(World& world, const Resources* resources, const ComponentTypes& types)
    : world_(world), resources_(resources), types_(types) {}

// Defaulted here, where Parsed is complete, because the map's unique_ptr must be able to delete
// it.
TemplateLibrary::~TemplateLibrary() = default;

namespace {

// Walks one template before it is stored and stops at the first problem. The two counters run
// across the whole recursion, so a new Checker is needed for each template.
struct Checker {
    const ComponentTypes& types;
    std::size_t objects = 0;
    std::size_t components = 0;

    // Returns an error naming the object path and the field, or empty.
    std::string Check(const json& node, const std::string& path, int depth) {
        // Tested on entry, before going any deeper, so the recursion itself is bounded. The root
        // has depth 0, which allows 33 levels in all.
        if (depth > kMaxDepth) return path + ": nested too deeply";
        if (++objects > kMaxObjects) return path + ": too many objects";
        if (!node.is_object()) return path + ": an object must be a JSON object";
        static const char* const kKnown[] = {"name", "tag", "layer", "active", "position", "rotation",
                                             "scale", "components", "children"};
        // Unknown keys are errors, so a misspelling such as "postion" is reported instead of being
        // quietly ignored.
        for (auto it = node.begin(); it != node.end(); ++it) {
            bool known = false;
            for (const char* k : kKnown) known = known || it.key() == k;
            if (!known) return path + ": unknown field \"" + it.key() + "\"";
        }
        // Every field is optional: a missing key passes, and only a present one with ok false
        // gives an error. Callers work out ok before the call, so they test contains themselves;
        // operator[] on a const json with a missing key is undefined behaviour.
        auto expect = [&](const char* key, bool ok, const char* what) -> std::string {
            if (node.contains(key) && !ok) return path + ": field \"" + key + "\" must be " + what;
            return {};
        };
        // A number beyond the float range would become an infinite transform, which the
        // physics refuses by stopping the program.
        auto isFloat = [](const json& v) {
            // Compared as double, before any narrowing: 1e39 is a valid double but lies beyond the
            // float maximum of about 3.4e38.
            return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
        };
        auto isVec = [&](const json& v) { return v.is_array() && v.size() == 2 && isFloat(v[0]) && isFloat(v[1]); };
        std::string e;
        if (!(e = expect("name", node.contains("name") && node["name"].is_string(), "a string")).empty()) return e;
        if (!(e = expect("tag", node.contains("tag") && node["tag"].is_string(), "a string")).empty()) return e;
        // A value written as 3.0 is refused, since the parser stores it as a floating-point
        // number. Reading 64 bits before the range test means 4294967296 is refused too, not cut
        // down to 0.
        if (!(e = expect("layer", node.contains("layer") && node["layer"].is_number_integer() &&
                                      node["layer"].get<std::int64_t>() >= 0 && node["layer"].get<std::int64_t>() <= 31,
                         "an integer 0..31")).empty())
            return e;
        if (!(e = expect("active", node.contains("active") && node["active"].is_boolean(), "true or false")).empty())
            return e;
        if (!(e = expect("position", node.contains("position") && isVec(node["position"]), "[x, y]")).empty()) return e;
        if (!(e = expect("scale", node.contains("scale") && isVec(node["scale"]), "[x, y]")).empty()) return e;
        if (!(e = expect("rotation", node.contains("rotation") && isFloat(node["rotation"]), "a number")).empty())
            return e;
        if (node.contains("components")) {
            const json& comps = node["components"];
            if (!comps.is_array()) return path + ": field \"components\" must be a list";
            for (std::size_t i = 0; i < comps.size(); ++i) {
                // Counted over the whole tree, not for each object.
                if (++components > kMaxComponents) return path + ": too many components";
                const json& c = comps[i];
                std::string where = path + ": component " + std::to_string(i);
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    return where + ": needs a \"type\" string";
                std::string type = c["type"].get<std::string>();
                for (auto it = c.begin(); it != c.end(); ++it) {
                    if (it.key() != "type" && it.key() != "settings" && it.key() != "enabled")
                        return where + " (" + type + "): unknown field \"" + it.key() + "\"";
                }
                if (c.contains("enabled") && !c["enabled"].is_boolean())
                    return where + " (" + type + "): field \"enabled\" must be true or false";
                // A throwaway component, destroyed at the end of this pass, serves to try the
                // settings on the real type. Reflect must therefore work on a component that has
                // not been added to an object.
                auto component = types.Create(type);
                if (!component) return where + ": unknown component type \"" + type + "\"";
                if (c.contains("settings")) {
                    RecordJson::Options strict;
                    strict.strict = true;
                    if (auto err = json_internal::ReadInto(c["settings"], [&](FieldVisitor& v) { component->Reflect(v); },
                                                           strict)) {
                        return where + " (" + type + "): field " + *err;
                    }
                }
            }
        }
        if (node.contains("children")) {
            const json& kids = node["children"];
            if (!kids.is_array()) return path + ": field \"children\" must be a list";
            for (std::size_t i = 0; i < kids.size(); ++i) {
                // The child has not been checked yet, so its type and name are tested before use.
                // An unnamed first child of "Crate" shows up in errors as "Crate/#0".
                std::string childName = kids[i].is_object() && kids[i].contains("name") && kids[i]["name"].is_string()
                                            ? kids[i]["name"].get<std::string>()
                                            : "#" + std::to_string(i);
                std::string err = Check(kids[i], path + "/" + childName, depth + 1);
                if (!err.empty()) return err;
            }
        }
        return {};
    }
};

// Creates the object for a node, then its components, then its children by recursion. The node
// must come from a tree that passed Checker, since the get calls here would throw on a wrong type.
// For the root, fallbackName is the template's name.
GameObject& Build(World& world, const ComponentTypes& types, const json& node, GameObject* parent,
                  const std::string& fallbackName) {
    std::string name = node.contains("name") ? node["name"].get<std::string>() : fallbackName;
    GameObject& object = world.CreateObject(name, parent);
    // Only the root opens construction; the children are made while it is open. TryInstantiate
    // closes it with FinishConstruction, so any other caller building a root would have to do the
    // same.
    if (!parent) world.BeginConstruction(object);
    if (node.contains("tag")) object.SetTag(node["tag"].get<std::string>());
    if (node.contains("layer")) object.SetLayer(node["layer"].get<int>());
    if (node.contains("position")) {
        object.transform().SetLocalPosition({node["position"][0].get<float>(), node["position"][1].get<float>()});
    }
    if (node.contains("rotation")) object.transform().SetLocalRotation(node["rotation"].get<float>());
    if (node.contains("scale")) {
        object.transform().SetLocalScale({node["scale"][0].get<float>(), node["scale"][1].get<float>()});
    }
    // The root's flag is left to TryInstantiate, which combines it with the caller's wish.
    if (node.contains("active") && parent) object.SetActive(node["active"].get<bool>());
    if (node.contains("components")) {
        for (const json& c : node["components"]) {
            auto component = types.Create(c["type"].get<std::string>());
            if (c.contains("settings")) {
                // Read before AddComponent, so the component joins the object with its fields
                // already set. The result is not examined, because Checker has read the same
                // settings in strict mode.
                json_internal::ReadInto(c["settings"], [&](FieldVisitor& v) { component->Reflect(v); },
                                        RecordJson::Options{});
            }
            Component& added = object.AddComponent(std::move(component));
            // Goes through the returned reference, as the local pointer was moved from.
            if (c.contains("enabled")) added.SetEnabled(c["enabled"].get<bool>());
        }
    }
    if (node.contains("children")) {
        int i = 0;
        // The counter advances for named children too, so an unnamed third child is always
        // "Child2".
        for (const json& child : node["children"]) Build(world, types, child, &object, "Child" + std::to_string(i++));
    }
    return object;
}

}  // namespace

// Nothing is stored until every check has passed, so on failure a template already held under this
// name stays in place. On success the new one replaces it.
bool TemplateLibrary::Add(std::string_view name, std::string_view jsonText, std::string& error,
                          std::string_view fileName) {
    std::string file = fileName.empty() ? "Templates/" + std::string(name) + ".json" : std::string(fileName);
    auto parsed = std::make_unique<Parsed>();
    parsed->fileName = file;
    // Comes before the parser, so text that is too long or too deeply nested is never turned into
    // a tree.
    if (auto refused = RecordJson::CheckBounds(jsonText, kMaxTextBytes, kMaxNesting)) {
        error = file + ": " + *refused;
        return false;
    }
    try {
        parsed->root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        error = file + ": invalid JSON: " + e.what();
        return false;
    }
    // Start of the path shown in errors. The root is still unchecked here and may not even be an
    // object, hence the tests; the template's name stands in.
    std::string rootName = parsed->root.is_object() && parsed->root.contains("name") && parsed->root["name"].is_string()
                               ? parsed->root["name"].get<std::string>()
                               : std::string(name);
    Checker checker{types_};
    std::string problem = checker.Check(parsed->root, rootName, 0);
    if (!problem.empty()) {
        error = file + ": " + problem;
        return false;
    }
    templates_[std::string(name)] = std::move(parsed);
    return true;
}

bool TemplateLibrary::LoadFromResources(std::string_view name, std::string& error) {
    // A library without resources still serves the templates given to Add.
    if (!resources_) {
        error = "no template \"" + std::string(name) + "\"";
        return false;
    }
    // The path goes to ReadText without its extension; ".json" is appended only for messages.
    std::string path = "Templates/" + std::string(name);
    auto text = resources_->ReadText(path);
    if (!text) {
        error = "no template \"" + std::string(name) + "\" (" + path + ".json)";
        return false;
    }
    return Add(name, *text, error, path + ".json");
}

bool TemplateLibrary::Has(std::string_view name) {
    std::string error;
    return Has(name, error);
}

// May read and check a file, so it can be slow the first time. A failure is not remembered: the
// next call for the same name tries the file again.
bool TemplateLibrary::Has(std::string_view name, std::string& error) {
    if (templates_.find(name) != templates_.end()) return true;
    return LoadFromResources(name, error);
}

// Carries on after a bad file, so one run reports them all. It does not consult templates_ first:
// each file is read anew, and one that passes is kept, replacing a template held under that name.
std::vector<std::string> TemplateLibrary::ValidateAll() {
    std::vector<std::string> errors;
    if (!resources_) return errors;
    for (const std::string& path : resources_->List("Templates")) {
        // "Templates/crate" gives "crate". Without a slash, npos + 1 wraps to 0 and the whole path
        // is taken.
        std::string name = path.substr(path.rfind('/') + 1);
        std::string error;
        if (!LoadFromResources(name, error)) errors.push_back(error);
    }
    return errors;
}

// The given position and rotation replace those written on the template's root, while its scale is
// kept. On failure the result is null, error holds the reason and no object has been created.
GameObject* TemplateLibrary::TryInstantiate(std::string_view name, Vec2 position, float rotation, GameObject* parent,
                                            bool active, std::string& error) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        if (!LoadFromResources(name, error)) return nullptr;
        // The first iterator is still the end marker; loading has since added the entry.
        it = templates_.find(name);
    }
    const Parsed& parsed = *it->second;
    GameObject& root = Build(world_, types_, parsed.root, nullptr, std::string(name));
    if (parent) root.SetParent(parent, false);
    // Set after SetParent, through the setters without "Local" that Build uses for a node's own
    // values, so the placement does not hang on the parent's transform.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    // Both sides must agree: a template with "active": false stays inactive even when the caller
    // passes true.
    bool rootActive = parsed.root.contains("active") ? parsed.root["active"].get<bool>() : true;
    root.SetActive(active && rootActive);
    // Last, once parent, placement and active state are final, so nothing started by it sees the
    // root half set up.
    world_.FinishConstruction(root);
    return &root;
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, Vec2 position, float rotation, GameObject* parent,
                                         bool active) {
    std::string error;
    GameObject* object = TryInstantiate(name, position, rotation, parent, active, error);
    if (!object) Log::Error(error);
    return object;
}

// Strict like Checker, but it reads straight into the given component with no trial run on a spare
// one. An empty result means success; otherwise it holds the error.
std::optional<std::string> TemplateLibrary::ApplySettings(Component& component, std::string_view settingsJson) {
    RecordJson::Options strict;
    strict.strict = true;
    return RecordJson::Read(settingsJson, [&](FieldVisitor& v) { component.Reflect(v); }, strict);
}

}  // namespace sv
