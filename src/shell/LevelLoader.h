#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"

namespace sv {

struct AsyncSceneLoad;

// Loads a scene in the background and shows how far it has come on a slider and a text.
// A scene that is not in the build ends a headless run with status 2 and a one-line reason;
// in a window the text says so and, after a moment, the game goes back where it came from.
class LevelLoader : public Component {
public:
    static inline LevelLoader* current = nullptr;

    std::string_view TypeName() const override { return "LevelLoader"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void LoadLevel(int sceneIndex);
    void LoadLevel(const std::string& sceneName);

    // "45.5%": the progress × 100 in the default float format, not rounded.
    static std::string ProgressText(float progress);

    std::string progressBar = "ProgressBar";    // a UISlider object
    std::string textProgress = "TextProgress";  // a UILabel object
    // Real seconds the "not in the build" message stays before the game goes back.
    float backAfterSeconds = 2.5f;

    // What the player reads when `scene` cannot be loaded.
    static std::string MissingSceneText(const std::string& scene);

private:
    void Show(float progress);
    void Start(std::shared_ptr<AsyncSceneLoad> load, std::string target);
    void Missing();
    void GoBack();

    std::shared_ptr<AsyncSceneLoad> load_;
    std::string target_;
    // Where to go back to, taken when the loading began (the loader's own scene is current then).
    std::string cameFrom_;
    double failedAt_ = -1.0;
};

}  // namespace sv
