#include "shell/LevelLoader.h"

#include <algorithm>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIWidgets.h"

namespace sv {

void LevelLoader::Reflect(FieldVisitor& v) {
    v.Field("progressBar", progressBar);
    v.Field("textProgress", textProgress);
}

void LevelLoader::Awake() {
    current = this;
    if (GameObject* bar = world().FindIncludingInactive(progressBar)) bar->SetActive(false);
}

void LevelLoader::OnDestroy() {
    if (current == this) current = nullptr;
}

std::string LevelLoader::ProgressText(float progress) {
    std::ostringstream text;
    text << progress * 100.0f << "%";
    return text.str();
}

void LevelLoader::LoadLevel(int sceneIndex) {
    Engine* e = Engine::Of(world());
    if (!e) return;
    if (GameObject* bar = world().FindIncludingInactive(progressBar)) bar->SetActive(true);
    load_ = e->scenes().LoadAsync(sceneIndex);
}

void LevelLoader::LoadLevel(const std::string& sceneName) {
    Engine* e = Engine::Of(world());
    if (!e) return;
    if (GameObject* bar = world().FindIncludingInactive(progressBar)) bar->SetActive(true);
    load_ = e->scenes().LoadAsync(sceneName);
}

void LevelLoader::Show(float progress) {
    float p = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    if (GameObject* bar = world().Find(progressBar)) {
        if (auto* slider = bar->GetComponent<UISlider>()) slider->SetValue(p, false);
    }
    if (GameObject* text = world().Find(textProgress)) {
        if (auto* label = text->GetComponent<UILabel>()) label->SetText(ProgressText(p));
    }
}

void LevelLoader::Update() {
    if (load_ && !load_->isDone) Show(load_->progress);
}

}  // namespace sv
