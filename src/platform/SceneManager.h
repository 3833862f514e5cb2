#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

class Engine;

// Progress of a scene loading in the background: 0..0.9 while loading, 1 once it is shown.
// A scene that is not in the build never loads: `error` says why, and isDone stays false.
struct AsyncSceneLoad {
    float progress = 0.0f;
    bool isDone = false;
    std::string error;
    bool failed() const { return !error.empty(); }
};

// The scene table (build index and name) and the loader. A scene is built by code registered
// under its name; loading happens at the end of the frame, after which the old scene's objects
// are gone (except those kept across loads).
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine);

    // The build order the game ships with. Levels 1..15 sit at index level + 3.
    static const std::vector<std::string>& BuildOrder();
    static int IndexOf(std::string_view name);
    static std::string NameOf(int buildIndex);

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    bool Load(std::string_view name);
    bool Load(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> LoadAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> LoadAsync(int buildIndex);

    const std::string& current() const { return current_; }
    // The scene shown before the current one ("" before the second load).
    const std::string& previous() const { return previous_; }
    int currentIndex() const { return IndexOf(current_); }
    // Scenes shown so far; a scene loaded again over itself (a restarted level) counts too.
    std::uint64_t loads() const { return loads_; }
    // Called by the engine at the end of each frame.
    void ProcessPending();

    // How many frames a background load takes, so loading screens have something to show.
    static constexpr int kAsyncFrames = 12;

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncSceneLoad> async;
        int framesLeft = 0;
    };
    void Switch(const std::string& name);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> builders_;
    std::optional<Pending> pending_;
    std::string current_;
    std::string previous_;
    std::uint64_t loads_ = 0;
};

}  // namespace sv
