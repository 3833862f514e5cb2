#pragma once
#include <string>
#include <vector>

namespace sv {

class ComponentTypes;

// The rewards' component types, and the layouts of their home panels in the order the home
// scene builds them (before the home screen itself, whose buttons open them).
class RewardComponents {
public:
    RewardComponents() = delete;

    static void Register(ComponentTypes& types);
    static const std::vector<std::string>& HomeLayouts();
};

}  // namespace sv
