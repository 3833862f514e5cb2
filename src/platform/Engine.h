#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/CallbackQueue.h"
#include "platform/Clock.h"
#include "platform/ComponentTypes.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Pools.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveFiles.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/TextTable.h"
#include "platform/Tweens.h"
#include "platform/UILayouts.h"
#include "platform/UIOperations.h"
#include "platform/World.h"

namespace sv {

class AudioDevice;
class Renderer;
class UIEventSystem;

// Everything one run of the game owns: the world, its services and the frame order. The
// windowed and headless front ends both drive an Engine, so tests run the real game code.
class Engine {
public:
    struct Options {
        std::string dataDir;        // empty: preferences in memory, no files written
        std::string resourcesDir;   // the Resources folder
        std::uint64_t seed = 1;
        std::optional<std::int64_t> nowLocalTicks;  // --now
        bool headless = true;
        std::string servicesFile;   // --services: the outcomes the outside services' stand-ins give
    };

    explicit Engine(const Options& options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    World& world() { return world_; }
    Physics2D& physics() { return physics_; }
    Resources& resources() { return resources_; }
    TemplateLibrary& templates() { return templates_; }
    Pools& pools() { return pools_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    PreferenceStore& prefs() { return *prefs_; }
    SaveFiles& saves() { return saves_; }
    Clock& clock() { return clock_; }
    Random& random() { return Random::Active(); }
    Tweens& tweens() { return tweens_; }
    Renderer& renderer() { return *renderer_; }
    const Renderer& renderer() const { return *renderer_; }
    AudioDevice& audio() { return *audio_; }
    UIEventSystem& ui() { return *ui_; }
    // The player-visible texts (also the TextTable service); why they did not read, if so.
    TextTable& texts() { return texts_; }
    const std::optional<std::string>& textsError() const { return textsError_; }
    // The scene's button operations (also the UIOperations service) and the screen layouts.
    UIOperations& operations() { return operations_; }
    UILayouts& layouts() { return layouts_; }
    const Options& options() const { return options_; }
    // Outside services' callbacks, from whatever thread they come on, run here at the start of
    // the next frame, before anything of the game steps.
    CallbackQueue& gameThread() { return gameThread_; }

    // One logic frame: UI touches, world step, scene switch, clock.
    void Step();
    // Destroys the current scene's objects now (scene changes).
    void ClearScene();

    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Program pause (focus loss) and resume; the game stops stepping while paused.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // A hash of the scene's object names, active flags and rounded positions.
    std::uint64_t StateHash() const;

    // Opening an address in a browser is an outside service; the desktop build only logs it.
    void OpenUrl(const std::string& url);

    static Engine* Of(const World& world);

private:
    Options options_;
    World world_;
    Physics2D physics_{world_};
    Resources resources_;
    std::unique_ptr<PreferenceStore> prefs_;
    SaveFiles saves_;
    Clock clock_;
    TemplateLibrary templates_;
    Pools pools_;
    SceneManager scenes_;
    Input input_;
    Tweens tweens_;
    TextTable texts_;
    std::optional<std::string> textsError_;
    UIOperations operations_;
    UILayouts layouts_;
    CallbackQueue gameThread_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UIEventSystem> ui_;
    std::unique_ptr<AudioDevice> audio_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool applicationPaused_ = false;
};

}  // namespace sv
