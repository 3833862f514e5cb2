#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"

namespace sv {

// The operations a scene offers its buttons, by name. A layout file says which operation each
// button calls ("operation": "OpenSettings"); the scene's code registers what that name does.
// So screens are rearranged in data while behaviour stays in code, and a layout that names an
// operation nobody offers is refused when it is built (UILayouts) rather than doing nothing
// when pressed. Reached as a service (`world.services().Get<UIOperations>()`); the engine
// registers its own and drops the scene's operations with the scene.
class UIOperations {
public:
    static constexpr std::string_view kServiceName = "UIOperations";

    // A later registration of the same name replaces the earlier one. `owner` lets a component
    // take back its own operations when it goes (UnregisterAll), however many it offered.
    void Register(std::string_view name, std::function<void()> action, const void* owner = nullptr,
                  ServiceLifetime lifetime = ServiceLifetime::Scene);
    // An operation that takes the pressing button's "argument" (a level number, a tab).
    void RegisterWithArgument(std::string_view name, std::function<void(int)> action, const void* owner = nullptr,
                              ServiceLifetime lifetime = ServiceLifetime::Scene);
    // Removes the name only while `owner` is the one that registered it.
    void Unregister(std::string_view name, const void* owner);
    void UnregisterAll(const void* owner);

    bool Has(std::string_view name) const;
    bool TakesArgument(std::string_view name) const;
    // Runs the operation; false (logged once per name) when nothing is registered under it.
    bool Call(std::string_view name, int argument = 0);

    void EndScene();
    void Clear();

private:
    struct Entry {
        std::string name;
        std::function<void(int)> action;
        bool takesArgument;
        const void* owner;
        ServiceLifetime lifetime;
    };
    void Put(Entry entry);
    const Entry* Lookup(std::string_view name) const;

    std::vector<Entry> entries_;
    std::vector<std::string> reported_;
};

}  // namespace sv
