/*
 * Turns a layout name into an object tree by way of the engine's template store, which keeps each
 * parsed file under its "UI/" key.
 */
#include "shell/UiLayout.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace sv {

namespace {
std::string TemplateName(std::string_view name) { return "UI/" + std::string(name); }

// A key already in the store returns at once, so the file is read on first use and later edits to
// it go unseen while the template stays registered.
bool Load(Engine& engine, std::string_view name, std::string& error) {
    const std::string key = TemplateName(name);
    if (engine.templates().Has(key)) return true;
    const std::string file = key + ".json";
    auto text = engine.resources().ReadText(file);
    if (!text) {
        error = file + ": missing";
        return false;
    }
    return engine.templates().Add(key, *text, error, file);
}
}  // namespace

GameObject* UiLayout::Build(Engine& engine, std::string_view name, GameObject* parent) {
    std::string error;
    GameObject* root = nullptr;
    if (Load(engine, name, error)) {
        root = engine.templates().TryInstantiate(TemplateName(name), {0.0f, 0.0f}, 0.0f, parent, true, error);
    }
    if (!root) Log::Error(error);
    return root;
}

// Stops after Load, so no objects are created.
std::string UiLayout::Check(Engine& engine, std::string_view name) {
    std::string error;
    return Load(engine, name, error) ? std::string() : error;
}

}  // namespace sv
