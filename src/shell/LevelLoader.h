#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"

namespace sv {

struct AsyncSceneLoad;

// Loads a scene in the background and shows how far it has come on a slider and a text.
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

private:
    void Show(float progress);
    std::shared_ptr<AsyncSceneLoad> load_;
};

}  // namespace sv
