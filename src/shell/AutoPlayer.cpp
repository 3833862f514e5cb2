#include "shell/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "level/DialogVictory.h"
#include "level/GameScreenManager.h"
#include "core/LevelLayers.h"
#include "enemies/FlyBossGeneral.h"
#include "enemies/GroundBoss.h"
#include "platform/Engine.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "player/HealPlayerManager.h"
#include "player/PlayerMovement.h"

namespace sv {
namespace {

// How far ahead the bot looks for walls and pits, and how near enemies must be to count as a
// crowd worth a grenade. Chosen by watching it play the practice range and level 1.
constexpr float kWallProbe = 0.9f;
constexpr float kPitProbeAhead = 1.6f;
constexpr float kPitProbeDepth = 4.0f;
constexpr float kBulletRadius = 2.2f;
constexpr float kGrenadeRange = 5.0f;
constexpr float kJumpOver = 2.4f;  // an enemy this near is stepped away from or hopped over (beyond the melee kinds' 2-unit reach)
constexpr float kJumpOverBoss = 1.8f;  // a boss fills its arena: backing off early only pins the bot to a wall
constexpr float kKeepAway = 3.5f;  // backs off from an enemy nearer than this
constexpr float kCloseIn = 7.0f;   // walks toward one farther than this
constexpr float kGunHeight = 1.0f;  // the muzzle above the feet, about
constexpr float kLowEnemy = 1.0f;  // an enemy whose top is below this, above its feet, is hopped over
constexpr float kWideEnemy = 1.4f;  // a low enemy this long is not hopped over
constexpr float kSkillRange = 8.0f;
constexpr float kPotionBelow = 0.4f;
constexpr float kStallSeconds = 10.0f;  // no kill and no new ground for this long is a stall
constexpr float kPushOnSeconds = 4.0f;
constexpr float kRankWait = 12.0f;  // real seconds a victory waits for its rank beyond endDelay

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

constexpr int kBotTouch = 9101;  // the bot's finger, apart from scripts' and people's

// The dialogs it watches have one object each, switched on and off: the remembered find of it,
// not a walk of the scene every frame.
bool IsShown(const World& world, std::string_view name) {
    const GameObject* o = world.FindIncludingInactive(name);
    return o && o->activeInHierarchy();
}

// A boss is shot at through parts of it (a gunship's hit box) as often as through itself.
bool PartOfBoss(const GameObject& part) {
    for (const GameObject* o = &part; o; o = o->parent()) {
        if (o->GetComponent<GroundBoss>() || o->GetComponent<FlyBossGeneral>()) return true;
    }
    return false;
}

}  // namespace

void AutoPlayer::Awake() {
    current = this;
    found_.reserve(64);  // the bullets near it, looked at every decision
}

void AutoPlayer::OnDestroy() {
    if (current == this) current = nullptr;
}

AutoPlayer::Decision AutoPlayer::Decide(const View& v, bool& jumpHeld) {
    Decision d;
    const float heading = v.exitVisible ? Sign(v.exitDx) : 1.0f;
    d.move = heading;
    bool wantJump = false;
    auto shut = [&v](float side) { return side < 0.0f ? v.boundaryLeft : v.boundaryRight; };
    if (v.enemyOnScreen && !v.exitVisible && !v.pushOn) {
        // A fight: it holds a distance its gun wins at. Walkers do their harm by touch, so it
        // keeps away from them and hops over one in its way; gunners and the melee enemy it
        // faces from where it stands, stepping back only when one is on top of it.
        d.fire = true;
        // The fire stick, pushed at the enemy: the auto-aim's reach is short, and a target
        // behind or above is hit only by aiming.
        d.aim = v.aimAtNearest;
        const float distance = std::fabs(v.nearestEnemyDx);
        const float toward = Sign(v.nearestEnemyDx);
        d.skill = distance < kSkillRange;
        if (distance < (v.nearestIsBoss ? kJumpOverBoss : kJumpOver)) {
            if ((v.nearestIsLow && toward == heading) || shut(-toward)) {
                d.move = toward;
                wantJump = v.grounded;
            } else {
                d.move = -toward;
            }
        } else if (v.nearestIsLow && distance < kKeepAway) {
            d.move = shut(-toward) ? 0.0f : -toward;
        } else if (distance > kCloseIn) {
            d.move = toward;
        } else {
            d.move = 0.0f;
        }
    } else if (v.enemyOnScreen) {
        d.fire = true;  // the door is open, or something will not fall: shoot on the way
    }
    if (d.move != 0.0f && shut(d.move) && !wantJump) d.move = 0.0f;  // never push into a wall that holds
    if (v.grounded) wantJump = wantJump || ((v.wallAhead || v.pitAhead) && d.move == heading) || v.bulletNear;
    else wantJump = wantJump || (v.pitAhead && d.move == heading);  // the second jump carries it over a wide pit
    // A jump is a press: the button has to come up between two of them.
    if (wantJump && !jumpHeld) {
        d.jump = true;
        jumpHeld = true;
    } else {
        jumpHeld = false;
    }
    d.grenade = v.enemiesNear >= 2 && v.grenades > 0;
    d.heal = v.healthShare < kPotionBelow && v.potions > 0;
    return d;
}

AutoPlayer::View AutoPlayer::Look(GameObject& player) {
    View v;
    v.player = player.transform().position();
    if (partsOf_ != player.id() || !movement_ || !health_) {
        partsOf_ = player.id();
        PlayerMovement* movement = player.GetComponent<PlayerMovement>();
        movement_ = movement ? Ref<PlayerMovement>(movement->handle()) : Ref<PlayerMovement>();
        HealPlayerManager* health = player.GetComponentInChildren<HealPlayerManager>(true);
        health_ = health ? Ref<HealPlayerManager>(health->handle()) : Ref<HealPlayerManager>();
    }
    if (auto* movement = movement_.Get()) v.grounded = movement->isGrounded();
    if (auto* health = health_.Get(); health && health->totalHeal > 0.0f) {
        v.healthShare = health->healPlayer / health->totalHeal;
    }
    if (GameScreenManager* level = GameScreenManager::current) {
        v.potions = level->numberHP;
        v.grenades = level->numberBomb;
    }
    const float halfWidth = GameContext::sizeBoundCam > 0.0f ? GameContext::sizeBoundCam : 8.9f;
    float nearest = 1e9f;
    for (std::string_view tag : {CombatNames::Tags::Enemy, CombatNames::Tags::HealthBoneBoss}) {
        for (GameObject* e : world().ObjectsWithTag(tag)) {
            if (e->destroyPending() || !e->activeInHierarchy()) continue;
            const Vec2 d = e->transform().position() - v.player;
            if (std::fabs(d.x) > halfWidth || std::fabs(d.y) > 5.5f) continue;
            v.enemyOnScreen = true;
            if (d.Length() < kGrenadeRange) ++v.enemiesNear;
            if (std::fabs(d.x) < std::fabs(nearest)) {
                nearest = d.x;
                float top = 0.0f;
                float middle = 0.4f;
                float width = 0.0f;
                if (auto* box = e->GetComponent<BoxCollider2D>()) {
                    top = box->offset().y + box->size().y * 0.5f;
                    middle = box->offset().y;
                    width = box->size().x;
                }
                v.aimAtNearest = (d + Vec2{0.0f, middle - kGunHeight}).Normalized();
                v.nearestIsBoss = tag == CombatNames::Tags::HealthBoneBoss || PartOfBoss(*e);
                // A tank is as low as a walker but too long to clear: hopped over, it ends up
                // behind the bot, out of its sight, and the arena never ends. A low boss is
                // jumped all the same: it fills its arena and there is nowhere else to go.
                v.nearestIsLow = top < kLowEnemy + 0.4f && (width < kWideEnemy || v.nearestIsBoss) && d.y < 0.5f;
            }
        }
    }
    v.nearestEnemyDx = nearest;
    if (GameObject* door = world().FindWithTag(CombatNames::Tags::MissionComplete); door && door->activeInHierarchy()) {
        v.exitVisible = true;
        v.exitDx = door->transform().position().x - v.player.x;
    }
    const float heading = v.exitVisible ? Sign(v.exitDx) : 1.0f;
    if (Physics2D* physics = Physics2D::For(world())) {
        const Vec2 knee = v.player + Vec2{0.0f, 0.45f};
        v.wallAhead = static_cast<bool>(
            physics->Raycast(knee, {heading, 0.0f}, kWallProbe, LayerBit(LevelLayers::Ground)));
        const LayerMask walls = LayerBit(LevelLayers::Boundary);
        v.boundaryLeft = static_cast<bool>(physics->Raycast(knee, {-1.0f, 0.0f}, kWallProbe + 0.6f, walls));
        v.boundaryRight = static_cast<bool>(physics->Raycast(knee, {1.0f, 0.0f}, kWallProbe + 0.6f, walls));
        const Vec2 ahead = v.player + Vec2{heading * kPitProbeAhead, 0.5f};
        v.pitAhead = !physics->Raycast(ahead, {0.0f, -1.0f}, kPitProbeDepth, LevelLayers::Solid);
        v.bulletNear = physics->OverlapCircleAll(v.player + Vec2{0.0f, 0.8f}, kBulletRadius, found_,
                                                 LayerBit(LevelLayers::EnemyBullet)) > 0;
    }
    return v;
}

void AutoPlayer::Tick() {
    Engine* engine = Engine::Of(world());
    if (!engine) return;
    const float now = static_cast<float>(world().time().unscaledTime);
    if (endAt_ >= 0.0f) {
        // A victory ends once its dialog has given the rank (or after a while without one).
        const bool settled = result != "victory" || DialogVictory::lastRankName || now >= endAt_ + kRankWait;
        if (now >= endAt_ && settled && !watchOnly && result == "victory" && replays > 0 && ReplayWin(*engine, now)) return;
        if (now >= endAt_ && settled && !watchOnly) engine->RequestQuit(0);
        if (!watchOnly) engine->input().ClearScripted();
        return;
    }
    GameScreenManager* level = GameScreenManager::current;
    GameObject* player = level ? level->playerTransform.Get() : nullptr;
    if (!player) return;

    // A tap is a press in one frame and a lift in the next; a new press waits a frame more.
    lifted_ = touchDown_ && !watchOnly;
    if (lifted_) {
        engine->input().TouchUp(kBotTouch, touchAt_);
        touchDown_ = false;
    }
    const bool dead = GameContext::playerDie;
    if (dead && !wasDead_) ++deaths;
    wasDead_ = dead;
    if (GameContext::isMissionComplete) {
        Finish("victory");
        return;
    }
    if (dead && revive == Revive::Never) {
        Finish("defeat");
        return;
    }
    if (dead || IsShown(world(), "DialogDefeat")) {
        if (!HandleDeath(*engine)) Finish("defeat");
        return;
    }
    if (watchOnly) return;
    // The supply crate's shop pauses play; the bot buys nothing and plays on.
    if (IsShown(world(), "MiniShop")) {
        engine->input().ClearScripted();
        if (!lifted_) Tap(*engine, "BtnMiniShopResume");
        return;
    }

    View view = Look(*player);
    if (GameContext::totalEnemyDieInStage != lastKills_ || view.player.x > bestX_ + 0.5f) {
        lastKills_ = GameContext::totalEnemyDieInStage;
        bestX_ = std::max(bestX_, view.player.x);
        lastProgress_ = now;
    } else if (now - lastProgress_ > kStallSeconds) {
        pushOnUntil_ = now + kPushOnSeconds;
        lastProgress_ = now;
    }
    view.pushOn = now < pushOnUntil_;
    const Decision d = Decide(view, jumpHeld_);
    VirtualControls c;
    c.move = {d.move, 0.0f};
    c.fire = d.fire;
    if (d.fire && d.aim.LengthSquared() > 0.25f) {
        c.fireAimed = true;
        c.fireAim = d.aim;
    }
    c.jump = d.jump;
    c.grenade = d.grenade;
    c.skill = d.skill;
    c.heal = d.heal;
    engine->input().SetScripted(c);
}

bool AutoPlayer::HandleDeath(Engine& engine) {
    if (IsShown(world(), "DialogDefeat")) return false;
    if (watchOnly) return true;
    engine.input().ClearScripted();
    // The starter pouch is an offer to buy: a bot never buys.
    if (IsShown(world(), "DialogStarterCoinPounch")) {
        Tap(engine, "BtnCloseStarterPouch");
        return true;
    }
    // Tapped again until the offer goes: an advert opening over it takes the first tap, and the
    // offer's countdown runs on while it is up.
    if (IsShown(world(), "DialogRevive") && !lifted_) {
        Tap(engine, revive == Revive::Gems ? "BtnReviveGem" : "BtnReviveVideo");
    }
    return true;
}

bool AutoPlayer::Tap(Engine& engine, const char* button) {
    GameObject* b = world().Find(button);
    if (!b || !b->activeInHierarchy() || touchDown_) return false;
    // A button still sliding in takes no taps; a player waits for it, and so does the bot.
    if (const auto* ui = b->GetComponent<UIButton>(); ui && !ui->interactable) return false;
    touchAt_ = b->transform().position();
    engine.input().TouchDown(kBotTouch, touchAt_);
    touchDown_ = true;
    return true;
}

// The victory dialog's replay, then the loadout's Play; once the level has started again the
// bot plays it as a fresh run. The log's history is cleared with it, so a script waiting for a
// line waits for this play's.
bool AutoPlayer::ReplayWin(Engine& engine, float now) {
    GameScreenManager* level = GameScreenManager::current;
    const std::uint64_t in = level ? level->gameObject().id() : 0;
    if (wonIn_ == 0) wonIn_ = in;
    if (in != 0 && in != wonIn_ && !GameContext::isMissionComplete) {
        --replays;
        wonIn_ = 0;
        endAt_ = -1.0f;
        result = "none";
        bestX_ = -1e9f;
        lastKills_ = -1;
        lastProgress_ = now;
        pushOnUntil_ = -1.0f;
        Log::ClearHistory();
        Log::Info("autoplay: the won level again");
        return true;
    }
    engine.input().ClearScripted();
    if (touchDown_) {
        engine.input().TouchUp(kBotTouch, touchAt_);
        touchDown_ = false;
    } else if (IsShown(world(), "DialogVictory")) {
        Tap(engine, "BtnReplay");
    } else {
        Tap(engine, "BtnLoadoutPlay");
    }
    return true;
}

void AutoPlayer::Finish(const std::string& outcome) {
    result = outcome;
    endAt_ = static_cast<float>(world().time().unscaledTime) + endDelay;
    Log::InfoFormat("autoplay: %s", outcome.c_str());  // put together on the stack, as play is still counted
}

std::string AutoPlayer::ReportFields() const {
    const GameScreenManager* controller = GameScreenManager::current;
    const std::string rank = DialogVictory::lastRankName && result == "victory"
                                 ? "\"" + std::string(DialogVictory::lastRankName) + "\""
                                 : std::string("null");
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "\"level\":%d,\"mode\":%d,\"character\":%d,\"seed\":%llu,\"result\":\"%s\",\"rank\":%s,"
                  "\"coins_earned\":%d,\"kills\":%d,\"health_lost_percent\":%.1f,\"deaths\":%d",
                  level, mode, character, static_cast<unsigned long long>(seed), result.c_str(), rank.c_str(),
                  controller ? controller->coinEarned : 0, GameContext::totalEnemyDieInStage,
                  static_cast<double>(HealPlayerManager::percentHealthLost), deaths);
    return buf;
}

}  // namespace sv
