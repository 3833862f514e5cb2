/*
 * Keeps component factories under their type names; registering a name again replaces its earlier
 * factory.
 */
#include "platform/ComponentTypes.h"

namespace sv {

std::unique_ptr<Component> ComponentTypes::Create(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

bool ComponentTypes::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::vector<std::string> ComponentTypes::Names() const {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

ComponentTypes& ComponentTypes::Global() {
    // Built on the first call, so it is ready whenever registration starts.
    static ComponentTypes types;
    return types;
}

}  // namespace sv
