/*
 * Describes the game to the app as one App::Game value: its component types, its scenes, a check
 * of its resources and its command line. StormvaleGame registers the types at once, while scenes,
 * checks and flags are callbacks that wait for an engine. Choices made by flags reach the levels
 * through the store, GameContext and ScenesIndex, which they share, rather than as arguments to a
 * scene. Scenes have to be registered before applyFlags runs, since it asks the engine whether the
 * level's scene exists.
 */
#include "shell/StormvaleGame.h"

#include "platform/ComponentTypes.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/Pools.h"
#include "core/CoreComponents.h"
#include "economy/LoadoutManager.h"
#include "economy/MiniShopManager.h"
#include "economy/MiniShopUIManager.h"
#include "economy/ProductGrants.h"
#include "economy/ShopManager.h"
#include "economy/ShopUIManager.h"
#include "level/LevelShopHost.h"
#include "shell/EngineCheck.h"
#include "shell/EngineDemo.h"
#include "level/GameScreenManager.h"
#include "level/HudComponents.h"
#include "level/LevelScene.h"
#include "level/PracticeTarget.h"
#include "level/TutorialPrompts.h"
#include "enemies/EnemyComponents.h"
#include "enemies/PickupComponents.h"
#include "enemies/ProgressComponents.h"
#include "player/PlayerComponents.h"
#include "player/PlayerControlComponents.h"
#include "shell/AudioClips.h"
#include "shell/AnimatedTextDisplay.h"
#include "shell/AutoPlayer.h"
#include "shell/HomeScreenManager.h"
#include "shell/LevelManager.h"
#include "shell/MainMenuManager.h"
#include "shell/MapPages.h"
#include "shell/PlayerMoveIntro.h"
#include "shell/SetPlayerIntro.h"
#include "shell/ScreenLayout.h"
#include "shell/ServiceManagers.h"
#include "shell/AdTestScreen.h"
#include "shell/SplashScreen.h"
#include "shell/StoryManager.h"
#include "shell/InitScene.h"
#include "shell/LevelLoader.h"
#include "shell/LoadingManager.h"
#include "shell/LocalizedData.h"
#include "shell/MusicManager.h"
#include "shell/Notification.h"
#include "shell/PopupManager.h"
#include "shell/Setting.h"
#include "rewards/RewardComponents.h"
#include "shell/SoundManager.h"
#include "shell/WarningManager.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeUIManager.h"
#include "level/PopupUnlockGun.h"
#include "core/ScenesIndex.h"
#include "core/CacheGame.h"
#include "core/DataResources.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/ShippedTables.h"
#include "core/StoreAccess.h"

#include <cstdlib>

namespace sv {

namespace {
// Home: the reward panels first (the home screen's buttons open them), then the screen itself,
// the settings dialog, the popups, and the shop and the loadout (Shop holds the till the
// loadout pays through).
std::vector<std::string> HomeLayouts() {
    std::vector<std::string> layouts = RewardComponents::HomeLayouts();
    for (const char* layout : {HomeScreenManager::kSceneName, "Settings", "Popups", "Inventory", "Shop", "Loadout"}) {
        layouts.emplace_back(layout);
    }
    return layouts;
}

// The scenes made of layouts in Resources/UI: home also holds the settings dialog and the popups.
const std::vector<std::pair<const char*, std::vector<std::string>>>& ScreenScenes() {
    // Each pair is a scene name and the layouts it is made from. The list is built on the first
    // call and kept, so the returned reference stays valid; an entry added here is also
    // registered, by the loop in registerScenes.
    static const std::vector<std::pair<const char*, std::vector<std::string>>> scenes = {
        {StoryManager::kSceneName, {StoryManager::kSceneName}},
        {SplashScreen::kSceneName, {SplashScreen::kSceneName}},
        {HomeScreenManager::kSceneName, HomeLayouts()},
        // Outside services: the ad test scene.
        {AdTestScreen::kSceneName, {"AdTestScene"}},
    };
    return scenes;
}
}  // namespace

App::Game StormvaleGame() {
    // The type table is global to the process, while the App::Game below is made anew on each
    // call. The flag keeps a second call from registering the types again.
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterEngineComponents(ComponentTypes::Global());
        CoreComponents::Register(ComponentTypes::Global());
        EngineCheck::RegisterComponents();
        EngineDemo::RegisterComponents();
        ComponentTypes::Global().Register<LevelLoader>();
        ComponentTypes::Global().Register<LoadingManager>();
        ComponentTypes::Global().Register<MusicManager>();
        ComponentTypes::Global().Register<SoundManager>();
        ComponentTypes::Global().Register<AudioClips>();
        ComponentTypes::Global().Register<Notification>();
        ComponentTypes::Global().Register<PopupManager>();
        ComponentTypes::Global().Register<WarningManager>();
        ComponentTypes::Global().Register<Setting>();
        ComponentTypes::Global().Register<LocalizedData>();
        ComponentTypes::Global().Register<GameScreenManager>();
        ComponentTypes::Global().Register<PracticeTarget>();
        RegisterPlayerProjectileComponents(ComponentTypes::Global());
        RegisterPlayerControlComponents(ComponentTypes::Global());
        RegisterEnemyComponents(ComponentTypes::Global());
        RegisterPickupComponents(ComponentTypes::Global());
        RegisterProgressComponents(ComponentTypes::Global());
        RegisterHudComponents(ComponentTypes::Global());
        ComponentTypes::Global().Register<StoryManager>();
        ComponentTypes::Global().Register<AnimatedTextDisplay>();
        ComponentTypes::Global().Register<SplashScreen>();
        ComponentTypes::Global().Register<HomeScreenManager>();
        ComponentTypes::Global().Register<LevelManager>();
        ComponentTypes::Global().Register<MapPages>();
        ComponentTypes::Global().Register<MainMenuManager>();
        ComponentTypes::Global().Register<SetPlayerIntro>();
        ComponentTypes::Global().Register<PlayerMoveIntro>();
        // Upgrades and the inventory screen.
        ComponentTypes::Global().Register<UpgradeManager>();
        ComponentTypes::Global().Register<UpgradeUIManager>();
        ComponentTypes::Global().Register<PopupUnlockGun>();
        // Loadout, mini shop, shop and the store grants.
        ComponentTypes::Global().Register<ShopManager>();
        ComponentTypes::Global().Register<ShopUIManager>();
        ComponentTypes::Global().Register<LoadoutManager>();
        ComponentTypes::Global().Register<MiniShopManager>();
        ComponentTypes::Global().Register<MiniShopUIManager>();
        ComponentTypes::Global().Register<ProductGrants>();
        ComponentTypes::Global().Register<LevelShopHost>();
        // Rewards: daily missions, achievements, lucky wheel, gifts and offers, community.
        RewardComponents::Register(ComponentTypes::Global());
        // Outside services.
        ComponentTypes::Global().Register<AdTestScreen>();
    }
    App::Game game;
    game.firstScene = InitScene::kSceneName;
    game.registerScenes = [](Engine& engine) {
        // The design tables come from this run's resources, whichever scene it starts in.
        DataResources::Use(&engine.resources());
        engine.scenes().Register(InitScene::kSceneName, InitScene::Build);
        engine.scenes().Register(EngineCheck::kSceneName, EngineCheck::Build);
        engine.scenes().Register(EngineDemo::kSceneName, EngineDemo::Build);
        engine.scenes().Register(LoadingManager::kSceneName, LoadingManager::Build);
        // SceneOf turns a list of layouts into the builder the scene is registered with, so a
        // screen made of layouts needs no Build function of its own.
        for (const auto& [scene, layouts] : ScreenScenes()) engine.scenes().Register(scene, ScreenLayout::SceneOf(layouts));
        LevelScene::RegisterScenes(engine);
        engine.scenes().Register("Bestiary", [](Engine& e) { LevelScene::Build(e, "bestiary"); });
    };
    // The checks stop at the first problem and report that one alone; an empty string means they
    // all passed. The text table comes before the tutorial because the tutorial's ids are looked
    // up in it, and a table that failed to load could otherwise show up as missing tutorial words.
    game.checkResources = [](Engine& engine) -> std::string {
        if (auto damage = ShippedTables::Check()) return *damage;
        if (auto damage = engine.pools().CheckShippedFiles(engine.resources())) return *damage;
        if (engine.textsError()) return *engine.textsError();
        // The tutorial names its words by text id: each must be in the table.
        TutorialPrompts tutorial;
        if (auto damage = TutorialPrompts::Load(engine.resources(), tutorial, &engine.texts())) return *damage;
        if (auto damage = engine.layouts().ValidateAll({"Tutorial"}); !damage.empty()) return damage.front();
        return {};
    };
    // These are read with a value and the switches below by presence alone; applyFlags finds both
    // in the same map.
    game.flags = {"--level", "--mode", "--character", "--gun", "--grenades", "--potions", "--rounds", "--gems", "--revive",
                  "--replays"};  // bosses: the bot's replays of a won level
    game.switches = {"--autoplay"};
    game.betweenFrames = [](Engine&) {
        if (AutoPlayer::current) AutoPlayer::current->Tick();
    };
    game.reportFields = [](Engine&) { return AutoPlayer::current ? AutoPlayer::current->ReportFields() : std::string(); };
    game.flagsUsage =
        "  --level N            start level N (1..15, 0 for the intro stage) through the loading scene\n"
        "  --mode M             with --level: 1 Normal, 2 Hard, 3 Hell (default 1)\n"
        "  --character C        with --level: 1 Meii, 2 Gordon, 3 Sia (default: the stored one)\n"
        "  --gun G              with --level: the gun to equip, 1..11 (default: the stored one)\n"
        "  --grenades N         own N grenades (stored) before the first scene starts\n"
        "  --potions N          own N health potions (stored) before the first scene starts\n"
        "  --rounds N           load guns S, F and C with N rounds each (stored) before the first scene\n"
        "  --gems N             own N gems (stored) before the first scene starts\n"
        "  --autoplay           a bot plays the level (--level, or --scene Sandbox) through the on-screen\n"
        "                       controls, and the exit line reports the result\n"
        "  --revive HOW         with --autoplay: revive with gems, video or never (default never)\n"
        "  --replays N          with --autoplay: after a win, replay the level N times (0..9) from the\n"
        "                       victory dialog through the loadout before the run ends\n";
    // The steps run in a fixed order: the stock counts are checked and stored, the rounds are
    // copied to GameContext, the services are made, and then the level flags are applied. A
    // returned message says why the start was refused. The scene argument is changed for --level
    // alone; otherwise the run keeps the scene it was given.
    game.applyFlags = [](Engine& engine, const std::map<std::string, std::string>& flags, std::string& scene) -> std::string {
        // Reads one numeric flag. A flag that was not given is no problem and leaves out as it
        // was, so the value the caller starts with is the default.
        auto number = [&flags](const char* name, int lo, int hi, int& out) -> std::string {
            auto it = flags.find(name);
            if (it == flags.end()) return {};
            char* end = nullptr;
            long v = std::strtol(it->second.c_str(), &end, 10);
            // strtol leaves end at the first character it can't use, so "12x" stops at the x and
            // is refused. An empty value would pass that test as 0, hence its own check. A number
            // too large for a long comes back as the largest long, which is outside the ranges
            // used here, so the cast below can't lose digits.
            if (it->second.empty() || *end != '\0' || v < lo || v > hi) {
                return std::string(name) + " needs a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", not \"" + it->second + "\"";
            }
            out = static_cast<int>(v);
            return {};
        };
        // The bot plays whatever level the run starts in (the sandbox too, with --scene).
        auto startBot = [&engine, &flags](int level, int mode, int character) -> std::string {
            if (!flags.contains("--autoplay")) return {};
            AutoPlayer::Revive revive = AutoPlayer::Revive::Never;
            if (auto it = flags.find("--revive"); it != flags.end()) {
                if (it->second == "gems") revive = AutoPlayer::Revive::Gems;
                else if (it->second == "video") revive = AutoPlayer::Revive::Video;
                else if (it->second != "never") return "--revive is gems, video or never, not \"" + it->second + "\"";
            }
            GameObject& bot = engine.world().CreateObject("AutoPlayer");
            // The bot is made before the first scene starts and has to carry on through the
            // loading scene into the level, so it must not be destroyed with a scene.
            engine.world().DontDestroyOnLoad(bot);
            auto& player = bot.AddComponent<AutoPlayer>();
            player.revive = revive;
            player.watchOnly = flags.contains("replay");
            player.level = level;
            player.mode = mode;
            // A character of 0 means none was named, so the bot is told the stored one, or 1 when
            // nothing is stored.
            player.character = character ? character : StoreAccess::GetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP, 1);
            player.seed = engine.options().seed;
            // bosses: the bot's replays of a won level
            if (auto it = flags.find("--replays"); it != flags.end()) {
                char* end = nullptr;
                const long n = std::strtol(it->second.c_str(), &end, 10);
                if (it->second.empty() || *end != '\0' || n < 0 || n > 9) return "--replays needs a whole number from 0 to 9";
                player.replays = static_cast<int>(n);
            }
            return {};
        };
        // Testers stock up before a run, in any scene; the counts go to the store the level reads.
        int grenades = -1, potions = -1, rounds = -1, gems = -1;
        constexpr int kMostItems = 9999;
        // The list is filled before the loop starts, so all four flags have been read when the
        // first message is looked at, and nothing is stored unless all four are good. With --gems
        // 5 --rounds 10000 the rounds are refused, being over 9999, and the 5 gems are not stored.
        for (auto problem : {number("--grenades", 0, kMostItems, grenades), number("--potions", 0, kMostItems, potions),
                             number("--rounds", 0, kMostItems, rounds), number("--gems", 0, 999999, gems)}) {
            if (!problem.empty()) return problem;
        }
        if (gems >= 0) CacheGame::SaveGem(gems);
        if (grenades >= 0) StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, grenades);
        if (potions >= 0) StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, potions);
        if (rounds >= 0) {
            for (auto key : {PlayerPrefContext::CURRENT_AMMOR_GUN_S, PlayerPrefContext::CURRENT_AMMOR_GUN_F,
                             PlayerPrefContext::CURRENT_AMMOR_GUN_C}) {
                StoreAccess::SetInt(key, rounds);
            }
        }
        // The loadout is what normally hands the stored rounds to the level; a run that skips it
        // takes them straight from the store.
        GameContext::currentBulletGunS = StoreAccess::GetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_S, 0);
        GameContext::currentBulletGunF = StoreAccess::GetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_F, 0);
        GameContext::currentBulletGunC = StoreAccess::GetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_C, 0);
        // Outside services: the program's purchase, ad, social and attribution managers over their
        // stand-ins, made before whichever scene the run starts in.
        if (std::string problem = ServiceManagers::Create(engine); !problem.empty()) return problem;
        if (!flags.contains("--level")) {
            for (const char* f : {"--mode", "--character", "--gun"}) {
                if (flags.contains(f)) return std::string(f) + " goes with --level";
            }
            // No level was named, so the bot is told the level and mode GameContext already holds,
            // and the 0 makes it take the stored character.
            return startBot(GameContext::currentLevel, GameContext::numHard, 0);
        }
        // Starting values for flags left out: the mode falls back to Normal, and 0 for character
        // or gun keeps what the store has. The 1 for level is not a default in use, since --level
        // is known to be present here.
        int level = 1, mode = GameContext::NORMAL, character = 0, gun = 0;
        for (auto problem : {number("--level", 0, GameContext::MAX_LEVEL, level), number("--mode", 1, 3, mode),
                             number("--character", 1, 3, character), number("--gun", 1, 11, gun)}) {
            if (!problem.empty()) return problem;
        }
        GameContext::currentLevel = level;
        GameContext::numHard = mode;
        GameContext::isSceneIntro = level == 0;
        if (character) StoreAccess::SetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP, character);
        if (gun) StoreAccess::SetInt(PlayerPrefContext::GUN_EQUIP, gun);
        // The scene that follows the loading scene. The intro stage is looked up by name and the
        // numbered levels through OfLevel: --level 3 gives OfLevel(3), --level 0 the index of
        // "Stage 0".
        ScenesIndex::sceneIndex = level == 0 ? SceneManager::IndexOf("Stage 0") : ScenesIndex::OfLevel(level);
        // Checked now, before the loading screen would wait for it.
        if (const std::string target = SceneManager::NameOf(ScenesIndex::sceneIndex); !engine.scenes().Has(target)) {
            return "--level " + std::to_string(level) + ": " + target + " is not in this build (no level file)";
        }
        // The run opens on the loading scene, and sceneIndex, set above, names the level to go on
        // to.
        scene = LoadingManager::kSceneName;
        // The bot comes last, so a level refused above leaves none behind.
        if (std::string problem = startBot(level, mode, character); !problem.empty()) return problem;
        return {};
    };
    return game;
}

}  // namespace sv
