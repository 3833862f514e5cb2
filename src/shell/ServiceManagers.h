#pragma once
#include <string>

namespace sv {

class Engine;

// The managers of the outside services that live for the whole program (purchases, ads and
// screen events, the social network, attribution) and the local stand-ins they talk to, with
// this run's --services script and the settings file. Made once, whichever scene a run starts in.
class ServiceManagers {
public:
    ServiceManagers() = delete;
    // Why the run cannot start (an unreadable --services file), or empty.
    static std::string Create(Engine& engine);
};

}  // namespace sv
