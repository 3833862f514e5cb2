#pragma once
#include <string>
#include <string_view>

namespace sv {

class Engine;
class GameObject;

// A dialog's or overlay's objects come from its layout file, Resources/UI/<name>.json, an object
// tree in the template form, so its look changes without a rebuild.
class UiLayout {
public:
    UiLayout() = delete;
    // Builds the tree at the canvas origin under parent; null, with the file's error logged,
    // when it is missing or wrong.
    static GameObject* Build(Engine& engine, std::string_view name, GameObject* parent = nullptr);
    // The file's problem, or empty when it builds.
    static std::string Check(Engine& engine, std::string_view name);
};

}  // namespace sv
