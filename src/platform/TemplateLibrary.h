#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"

namespace sv {

class ComponentTypes;
class GameObject;
class Resources;
class World;

// Object templates: JSON files under Resources/Templates/ describing an object tree
//   {"name", "tag", "layer", "active", "position": [x, y], "rotation", "scale": [x, y],
//    "components": [{"type": "ClassName", "settings": {...}}], "children": [...]}
// Settings go through each component's Reflect, so any documented field can be set.
class TemplateLibrary {
public:
    TemplateLibrary(World& world, const Resources* resources, const ComponentTypes& types);
    ~TemplateLibrary();

    // Parses and keeps a template; the error names the file, the object and the field.
    bool Add(std::string_view name, std::string_view jsonText, std::string& error, std::string_view fileName = {});
    // Loads Templates/<name>.json from the resources the first time it is asked for.
    bool Has(std::string_view name);
    // The same, with the reason when it cannot be loaded (missing file, or the file's error).
    bool Has(std::string_view name, std::string& error);
    // Checks every template file under Resources/Templates; returns the errors.
    std::vector<std::string> ValidateAll();

    // Builds the tree; the settings are applied before Awake, and the root is active unless told
    // otherwise. Null (with a log line) when the template is missing or bad.
    GameObject* Instantiate(std::string_view name, Vec2 position, float rotation = 0.0f,
                            GameObject* parent = nullptr, bool active = true);
    // Like Instantiate, returning the error instead of logging it.
    GameObject* TryInstantiate(std::string_view name, Vec2 position, float rotation, GameObject* parent, bool active,
                               std::string& error);

    // Applies a JSON object of settings to a component (level files use this).
    static std::optional<std::string> ApplySettings(class Component& component, std::string_view settingsJson);

private:
    struct Parsed;
    bool LoadFromResources(std::string_view name, std::string& error);

    World& world_;
    const Resources* resources_;
    const ComponentTypes& types_;
    std::map<std::string, std::unique_ptr<Parsed>, std::less<>> templates_;
};

}  // namespace sv
