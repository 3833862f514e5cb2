#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace sv {

class Collider2D;
class Engine;
class GameObject;
class HealPlayerManager;
class PlayerMovement;

// A player that plays a level through the same virtual controls a person uses (move, jump, fire
// with the auto-aim, grenade, skill, potion) and sees the scene the way a person does: the
// enemies and their bullets near it, the ground ahead, pits, walls, the exit door, its own
// health. It lives across scene loads, ends the run once the level is won or lost, and keeps
// the figures the run's exit line reports. During a replay it only watches: the replay feeds the
// input it once gave.
class AutoPlayer : public Component {
public:
    static inline AutoPlayer* current = nullptr;

    enum class Revive { Never, Gems, Video };

    std::string_view TypeName() const override { return "AutoPlayer"; }
    void Awake() override;
    void OnDestroy() override;
    // One decision, made between two frames (never inside one, so a recording of the input it
    // gives replays exactly).
    void Tick();

    // Settings (from the command line).
    bool watchOnly = false;
    Revive revive = Revive::Never;
    // Game seconds the bot waits in a finished level (the victory or defeat dialog) before it
    // ends the run.
    float endDelay = 2.0f;
    // Wins it plays again from the victory dialog (its replay, then the loadout's Play) before it
    // ends the run: a second play of the same level in one run must play as the first.
    int replays = 0;

    // What the run came to.
    std::string result = "none";  // "victory", "defeat", or "none" while it runs
    int deaths = 0;
    int level = 0;
    int mode = 0;
    int character = 0;
    std::uint64_t seed = 0;

    // `"name":value` pairs for the exit line.
    std::string ReportFields() const;

    // The decision for one frame from what the bot sees; public so tests can put it in a
    // situation directly.
    struct View {
        Vec2 player{};
        bool grounded = false;
        float healthShare = 1.0f;  // of maximum
        bool wallAhead = false;      // terrain it can jump
        bool boundaryLeft = false;   // a wall that holds it in (a level edge, an arena), near
        bool boundaryRight = false;
        bool pitAhead = false;
        bool bulletNear = false;
        int enemiesNear = 0;       // within grenade range
        float nearestEnemyDx = 1e9f;  // signed, nearest by distance, on screen
        bool nearestIsLow = false;    // a walker it can hop over
        bool nearestIsBoss = false;   // it keeps a shorter distance to a boss
        Vec2 aimAtNearest{};          // from its gun to the middle of the nearest enemy
        bool enemyOnScreen = false;
        bool exitVisible = false;
        float exitDx = 0.0f;
        int potions = 0;
        int grenades = 0;
        // No kill and no new ground for a while: something it shoots does not fall (a
        // practice target) — it walks on, still firing.
        bool pushOn = false;
    };
    struct Decision {
        float move = 0.0f;
        bool jump = false;
        bool fire = false;
        Vec2 aim{};  // aimed fire along this, when set (the fire stick pushed that way)
        bool grenade = false;
        bool skill = false;
        bool heal = false;
    };
    static Decision Decide(const View& v, bool& jumpHeld);

private:
    View Look(GameObject& player);
    void Finish(const std::string& outcome);
    // Answers the revive offer and the offers that come with a death; true while it is dead.
    bool HandleDeath(Engine& engine);
    // A tap on a dialog's button, through the touch screen: down now, up on the next frame.
    bool Tap(Engine& engine, const char* button);

    bool jumpHeld_ = false;
    float bestX_ = -1e9f;
    int lastKills_ = -1;
    float lastProgress_ = 0.0f;
    float pushOnUntil_ = -1.0f;
    bool touchDown_ = false;
    Vec2 touchAt_{};
    bool lifted_ = false;  // its touch came up this tick: the next press waits a tick
    bool wasDead_ = false;
    float endAt_ = -1.0f;
    // While it replays a won level: the level scene it won (the next one is a new play).
    std::uint64_t wonIn_ = 0;
    bool ReplayWin(Engine& engine, float now);
    std::vector<Collider2D*> found_;
    // The player's parts it reads every frame, looked up once per player.
    std::uint64_t partsOf_ = 0;
    Ref<PlayerMovement> movement_;
    Ref<HealPlayerManager> health_;
};

}  // namespace sv
