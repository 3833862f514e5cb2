#pragma once

namespace sv {

class ComponentTypes;

// Adds the game core's scene components to a component registry, so templates and scenes can
// name them.
class CoreComponents {
public:
    CoreComponents() = delete;
    static void Register(ComponentTypes& types);
};

}  // namespace sv
