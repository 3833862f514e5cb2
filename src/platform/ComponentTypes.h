#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace sv {

// The component classes templates and level files may name, by their type name.
class ComponentTypes {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register() {
        T probe;
        std::string name(probe.TypeName());
        factories_[name] = [] { return std::make_unique<T>(); };
    }
    void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // The registry the app and the game's scene code share.
    static ComponentTypes& Global();

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace sv
