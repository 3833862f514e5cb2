/*
 * Builds and tears down what one run of the game needs, and fixes the order of work inside a
 * frame. The constructor wires the world to its services and makes this engine's preferences and
 * clock the active ones; the destructor withdraws them and destroys the objects while the services
 * still exist. In between, a front end calls Step repeatedly. World code finds its engine through
 * a registry keyed by the world's address.
 */
#include "platform/Engine.h"

#include <filesystem>
#include <unordered_map>

#include "platform/AudioDevice.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/UIEventSystem.h"

namespace sv {
namespace {

constexpr std::string_view kSavingBlockedNotice =
    "Progress cannot be saved until the save folder can be written again";

std::unordered_map<const World*, Engine*>& Registry() {
    static std::unordered_map<const World*, Engine*> registry;
    return registry;
}

std::unique_ptr<PreferenceStore> OpenStore(const std::string& dataDir) {
    if (dataDir.empty()) return std::make_unique<PreferenceStore>();
    return std::make_unique<PreferenceStore>(dataDir);
}

// Failure to create the folder is logged and the run goes on. The path is handed back unchanged so
// the call fits in the initializer list; prefs_ is declared before saves_, so the folder has been
// prepared before either receives the path.
std::string PrepareDataDir(const std::string& dataDir) {
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) Log::Error("cannot create data folder " + dataDir + ": " + ec.message());
        Log::OpenFile((std::filesystem::path(dataDir) / "log.txt").string());
    }
    return dataDir;
}

}  // namespace

Engine::Engine(const Options& options)
    : options_(options),
      resources_(options.resourcesDir),
      prefs_(OpenStore(PrepareDataDir(options.dataDir))),
      saves_(options.dataDir),
      templates_(world_, &resources_, ComponentTypes::Global()),
      pools_(world_, templates_),
      scenes_(*this),
      tweens_(world_),
      layouts_(world_, &resources_, ComponentTypes::Global()),
      renderer_(std::make_unique<Renderer>(1280, 720)),
      ui_(std::make_unique<UIEventSystem>(world_)),
      // Headless runs stay silent and skip synthesis; the device still records what was asked.
      audio_(std::make_unique<AudioDevice>(!options.headless, resources_)) {
    world_.SetEngine(this);
    world_.AddFrameEndHook([this] { tweens_.Tick(world_.time().deltaTime, world_.time().unscaledDeltaTime); });
    Registry()[&world_] = this;
    renderer_->canvas().art().SetFolder(resources_.root() + "/Art");
    textsError_ = texts_.Load(resources_);
    world_.services().Register<TextTable>(texts_, ServiceLifetime::Program);
    world_.services().Register<UIOperations>(operations_, ServiceLifetime::Program);
    PreferenceStore::SetActive(prefs_.get());
    if (options.nowLocalTicks) clock_.StartAt(*options.nowLocalTicks);
    Clock::SetActive(&clock_);
    Random::Active().Seed(options.seed);
}

Engine::~Engine() {
    world_.NotifyApplicationQuit();
    // Another engine may have made its own store active since, and that one must stay in place.
    // Flushing after the quit notice includes what quit handlers stored.
    if (PreferenceStore::Active() == prefs_.get()) {
        prefs_->Flush();
        PreferenceStore::SetActive(nullptr);
    }
    Clock::SetActive(nullptr);
    Registry().erase(&world_);
    // Objects go before the services they may call from OnDestroy.
    world_.DestroySceneObjects();
    // These are the roots DestroySceneObjects left behind. The loop walks the world's own list, so
    // it depends on Destroy leaving that list alone until FlushDestroys.
    for (const auto& o : world_.objects()) {
        if (!o->parent() && !o->destroyPending()) world_.Destroy(*o);
    }
    world_.FlushDestroys();
    Log::CloseFile();
}

Engine* Engine::Of(const World& world) {
    auto it = Registry().find(&world);
    return it == Registry().end() ? nullptr : it->second;
}

void Engine::Step() {
    // Callbacks queued during a pause wait as well, and run in the first step after resuming.
    if (applicationPaused_) return;
    gameThread_.Drain();
    ui_->Process(input_);
    world_.Step();
    renderer_->UpdateVisibility(world_);
    renderer_->SetNotice(prefs_->SavingBlocked() ? kSavingBlockedNotice : std::string_view());
    scenes_.ProcessPending();
    clock_.Advance(GameTime::kStep);
}

// Objects are flushed first so that their teardown can still reach the scene's services.
// operations_ is registered for the whole program, hence the separate call that ends its scene
// part.
void Engine::ClearScene() {
    world_.DestroySceneObjects();
    world_.FlushDestroys();
    world_.services().EndScene();
    operations_.EndScene();
    pools_.Clear();
}

// The first request wins: after RequestQuit(2), RequestQuit(0) leaves the exit code at 2. Step
// does not look at the flag, so the caller has to check quitRequested.
void Engine::RequestQuit(int exitCode) {
    if (quitRequested_) return;
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    audio_->SetPaused(paused);
    world_.NotifyApplicationPause(paused);
}

std::uint64_t Engine::StateHash() const {
    // FNV-1a over what a viewer of the scene could see change.
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 0x100000001B3ull;
        }
    };
    for (const auto& o : world_.objects()) {
        if (o->destroyPending()) continue;
        mix(o->name().data(), o->name().size());
        unsigned char active = o->activeSelf() ? 1 : 0;
        mix(&active, 1);
        // With the rounding below, x = 1.2344 hashes as 1234 and x = 1.2346 as 1235.
        Vec2 p = o->transform().position();
        // Millimetres: fine enough to see any real movement, coarse enough to ignore float noise.
        std::int64_t q[2] = {static_cast<std::int64_t>(std::llround(p.x * 1000.0)),
                             static_cast<std::int64_t>(std::llround(p.y * 1000.0))};
        mix(q, sizeof q);
    }
    return h;
}

void Engine::OpenUrl(const std::string& url) { Log::Info("open url: " + url); }

}  // namespace sv
