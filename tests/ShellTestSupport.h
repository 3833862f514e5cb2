/*
 * Runs the game's scenes without real time: a test loads a scene, advances a counted number of
 * frames and then looks at objects, labels and preferences. Go, ArriveAt and Seconds all advance
 * through Frames, which takes 60 frames for a second. GameContext and ScenesIndex are global
 * state, so the constructor resets them before the scenes are registered, and the destructor
 * restores GameContext again. The toast service is registered for the program's lifetime, so it
 * goes on recording messages across scene changes.
 */
#pragma once
// The whole game's scenes in one engine, driven frame by frame, with the toasts caught.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/ScenesIndex.h"
#include "core/ToastService.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "shell/StormvaleGame.h"

namespace sv::testing_support {

struct CaughtToasts : ToastService {
    std::vector<std::string> shown;
    void ShowNotification(std::string_view message) override { shown.emplace_back(message); }
    std::string last() const { return shown.empty() ? std::string() : shown.back(); }
};

class ShellFixture : public ::testing::Test {
protected:
    static Engine::Options Options() {
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        // A fixed date keeps results that depend on the day the same in each run.
        o.nowLocalTicks = Clock::ParseIso("2027-01-05T10:00:00");
        return o;
    }

    ShellFixture() : engine(Options()) {
        Log::SetStderrEnabled(false);
        GameContext::RestoreStartValues();
        ScenesIndex::sceneIndex = ScenesIndex::HOME;
        StormvaleGame().registerScenes(engine);
        engine.world().services().Register<ToastService>(toasts, ServiceLifetime::Program);
    }
    ~ShellFixture() override {
        // `toasts` is declared after `engine` and so destroyed before it; clearing here leaves no
        // entry that refers to it.
        engine.world().services().Clear();
        GameContext::RestoreStartValues();
        Log::SetStderrEnabled(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n && !engine.quitRequested(); ++i) {
            engine.input().BeginFrame();
            engine.Step();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }
    // Loads a scene and runs until it has started.
    void Go(const std::string& scene) {
        engine.scenes().Load(scene);
        Frames(2);
    }
    // Runs until the scene is `scene` (at most `seconds`), answering whether it got there.
    bool ArriveAt(const std::string& scene, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (engine.scenes().current() == scene) return true;
            Frames(1);
        }
        return engine.scenes().current() == scene;
    }
    // Press and release take a step each. Without the release the key would stay down, and a later
    // call would be no new press.
    void Back() {
        engine.input().BeginFrame();
        engine.input().SetKey(Key::Escape, true);
        engine.Step();
        engine.input().BeginFrame();
        engine.input().SetKey(Key::Escape, false);
        engine.Step();
    }
    GameObject* Object(const std::string& name) { return engine.world().FindIncludingInactive(name); }
    // A missing object counts as inactive, so false does not show that the object exists.
    bool Active(const std::string& name) {
        GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    UIButton* Button(const std::string& name) {
        GameObject* o = Object(name);
        return o ? o->GetComponent<UIButton>() : nullptr;
    }
    std::string Text(const std::string& name) {
        GameObject* o = Object(name);
        UILabel* label = o ? o->GetComponentInChildren<UILabel>(true) : nullptr;
        return label ? label->text() : std::string("<no label>");
    }
    PreferenceStore& prefs() { return engine.prefs(); }

    Engine engine;
    CaughtToasts toasts;
};

}  // namespace sv::testing_support
