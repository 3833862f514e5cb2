#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sv {

class Engine;

// The loading scene: a picture and a tip while the next scene loads, and the reset of the
// game context's per-level state that every level starts from.
class LoadingManager : public Component {
public:
    static constexpr const char* kSceneName = "Loading";

    std::string_view TypeName() const override { return "LoadingManager"; }
    void Reflect(FieldVisitor& v) override;
    void Start() override;

    static void Build(Engine& engine);

    std::string _tip = "Tip";
    std::string imgBackground = "Background";
    std::vector<Color> arrSprite;   // background pictures: plain colour plates until art exists
    std::vector<std::string> tips;
};

}  // namespace sv
