/*
 * Starts a scene load and follows it frame by frame. Both LoadLevel forms ask the engine for an
 * asynchronous load and pass it to Start, which keeps it for Update to poll. Update draws the
 * progress or, after a miss, waits and then goes back through LoadLevel again. failedAt_ links the
 * two rounds: it is negative until the first miss and keeps that time afterwards, so a miss on the
 * way back ends the run.
 */
#include "shell/LevelLoader.h"

#include <algorithm>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/UIWidgets.h"
#include "shell/InitScene.h"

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
    // Another loader may have taken over current since this one awoke, so only its own entry is
    // cleared.
    if (current == this) current = nullptr;
}

// The stream keeps six significant digits: 0.5 gives "50%", a third gives "33.3333%".
std::string LevelLoader::ProgressText(float progress) {
    std::ostringstream text;
    text << progress * 100.0f << "%";
    return text.str();
}

void LevelLoader::LoadLevel(int sceneIndex) {
    Engine* e = Engine::Of(world());
    if (!e) return;
    const std::string name = SceneManager::NameOf(sceneIndex);
    // An index without a name still needs something to show in messages, such as "build index 7".
    Start(e->scenes().LoadAsync(sceneIndex), name.empty() ? "build index " + std::to_string(sceneIndex) : name);
}

void LevelLoader::LoadLevel(const std::string& sceneName) {
    Engine* e = Engine::Of(world());
    if (!e) return;
    Start(e->scenes().LoadAsync(sceneName), sceneName);
}

void LevelLoader::Start(std::shared_ptr<AsyncSceneLoad> load, std::string target) {
    Engine* e = Engine::Of(world());
    if (GameObject* bar = world().FindIncludingInactive(progressBar)) bar->SetActive(true);
    // On the way back failedAt_ is already set, so the first origin is kept.
    if (failedAt_ < 0.0) cameFrom_ = e->scenes().previous();
    load_ = std::move(load);
    target_ = std::move(target);
    if (load_->failed()) Missing();
}

std::string LevelLoader::MissingSceneText(const std::string& scene) {
    return scene + " is not in this build yet. Going back...";
}

void LevelLoader::Missing() {
    Engine* e = Engine::Of(world());
    if (failedAt_ >= 0.0 || e->options().headless) {
        // Headless there is nobody to read the screen, and a second miss (the way back) has
        // nowhere left to go: either way the run ends here rather than waiting for ever.
        Log::Error("cannot load " + target_ + ": " + load_->error);
        e->RequestQuit(2);
        return;
    }
    Log::Warning("cannot load " + target_ + ": " + load_->error + "; going back");
    // Unscaled time lets the wait run out even when game time is stopped.
    failedAt_ = world().time().unscaledTime;
    if (GameObject* bar = world().FindIncludingInactive(progressBar)) bar->SetActive(false);
    if (GameObject* text = world().FindIncludingInactive(textProgress)) {
        if (auto* label = text->GetComponent<UILabel>()) label->SetText(MissingSceneText(target_));
    }
}

void LevelLoader::GoBack() {
    Engine* e = Engine::Of(world());
    // A run that started here has nothing to go back to: it goes where every start goes.
    std::string back = cameFrom_;
    if (back.empty() || back == e->scenes().current() || !e->scenes().Has(back)) back = InitScene::NextScene();
    LoadLevel(back);
}

void LevelLoader::Show(float progress) {
    // A progress of 0.45 shows as half, and 0.9 or more as full.
    float p = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    if (GameObject* bar = world().Find(progressBar)) {
        if (auto* slider = bar->GetComponent<UISlider>()) slider->SetValue(p, false);
    }
    if (GameObject* text = world().Find(textProgress)) {
        if (auto* label = text->GetComponent<UILabel>()) label->SetText(ProgressText(p));
    }
}

void LevelLoader::Update() {
    if (!load_) return;
    if (load_->failed()) {
        if (failedAt_ >= 0.0 && world().time().unscaledTime - failedAt_ >= backAfterSeconds - 1e-9) {
            // Dropped before GoBack, which stores the next load in the same member.
            load_.reset();
            GoBack();
        }
        return;
    }
    if (!load_->isDone) Show(load_->progress);
}

}  // namespace sv
