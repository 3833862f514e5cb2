#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sv {

class Resources;

// The shipped resource folder as the static table holders see it. The loader component points
// it at its engine's resources when its scene starts; tools and tests point it at theirs.
class DataResources {
public:
    DataResources() = delete;

    // Also points the holders' project files at <root>/Data/<table>.json, where the design
    // tool writes tables back.
    static void Use(const Resources* resources);
    static const Resources* Active();

    // The text of a shipped resource ("Data/guns"), or nothing when it is missing or no folder
    // is set.
    static std::optional<std::string> ReadText(std::string_view path);

private:
    static inline const Resources* active_ = nullptr;
};

}  // namespace sv
