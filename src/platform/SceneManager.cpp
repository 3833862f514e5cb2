/*
 * Holds the scene builders by name and switches between scenes. Load and LoadAsync only note a
 * request in pending_; ProcessPending carries it out later, so the scene whose code asked is not
 * torn down in the middle of that call. There is one slot, so a later request replaces an earlier
 * one. Switch clears the engine's scene, updates the names and runs the builder.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace sv {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

const std::vector<std::string>& SceneManager::BuildOrder() {
    // The position is the build index: "Init" is 0, "Level 1" is 4, "Level 15" is 18 and "Loading"
    // is 19. An entry inserted early shifts every index after it.
    static const std::vector<std::string> order = [] {
        std::vector<std::string> v = {"Init", "Story", "Home", "Splash"};
        for (int level = 1; level <= 15; ++level) v.push_back("Level " + std::to_string(level));
        v.insert(v.end(), {"Loading", "Stage 0", "Try Room", "EngineCheck", "EngineDemo", "Sandbox"});
        return v;
    }();
    return order;
}

int SceneManager::IndexOf(std::string_view name) {
    const auto& order = BuildOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) {
    const auto& order = BuildOrder();
    // The empty name stands for "no such index", and both index overloads test for it.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) return {};
    return order[static_cast<std::size_t>(buildIndex)];
}

// Replacing keeps one builder per name, so the first match in Switch is the only one.
void SceneManager::Register(std::string name, Builder builder) {
    for (auto& [n, b] : builders_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

// Looks at registered builders and not at BuildOrder: a name in the table alone cannot be loaded.
bool SceneManager::Has(std::string_view name) const {
    for (const auto& [n, b] : builders_) {
        if (n == name) return true;
    }
    return false;
}

bool SceneManager::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("scene \"" + std::string(name) + "\" is not in the build");
        return false;
    }
    // Zero frames left means the next ProcessPending switches; a replaced background request gets
    // no more progress.
    pending_ = Pending{std::string(name), nullptr, 0};
    return true;
}

bool SceneManager::Load(int buildIndex) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return Load(name);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadAsync(std::string_view name) {
    auto progress = std::make_shared<AsyncSceneLoad>();
    // The caller reports it: it knows whether the run can go on.
    if (!Has(name)) {
        progress->error = "scene \"" + std::string(name) + "\" is not in the build";
        return progress;
    }
    pending_ = Pending{std::string(name), progress, kAsyncFrames};
    return progress;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadAsync(int buildIndex) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        auto progress = std::make_shared<AsyncSceneLoad>();
        progress->error = "no scene at build index " + std::to_string(buildIndex);
        return progress;
    }
    return LoadAsync(name);
}

void SceneManager::ProcessPending() {
    if (!pending_) return;
    // With 12 frames the first call leaves 11 and reports 0.075, the twelfth leaves 0 and reports
    // 0.9, and the thirteenth switches.
    if (pending_->framesLeft > 0) {
        --pending_->framesLeft;
        if (pending_->async) {
            pending_->async->progress = 0.9f * (1.0f - static_cast<float>(pending_->framesLeft) / kAsyncFrames);
        }
        return;
    }
    // Moved out and cleared before the switch, so a Load made by the new scene's builder is kept
    // for the next call and not wiped.
    Pending p = std::move(*pending_);
    pending_.reset();
    Switch(p.name);
    if (p.async) {
        p.async->progress = 1.0f;
        p.async->isDone = true;
    }
}

void SceneManager::Switch(const std::string& name) {
    engine_.ClearScene();
    // Done before the builder runs, so the builder already sees its own scene as current.
    previous_ = std::move(current_);
    current_ = name;
    ++loads_;
    for (auto& [n, builder] : builders_) {
        if (n == name) {
            builder(engine_);
            break;
        }
    }
    Log::Info("scene " + name + " loaded");
}

}  // namespace sv
