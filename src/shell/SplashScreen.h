#pragma once
#include "platform/Component.h"

namespace sv {

// The title: the start-screen music, and the start control that goes home through the loading
// scene.
class SplashScreen : public Component {
public:
    static constexpr const char* kSceneName = "Splash";

    std::string_view TypeName() const override { return "SplashScreen"; }
    const MessageTable& Messages() const override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void LoadScenesHome();

private:
    bool leaving_ = false;
};

}  // namespace sv
