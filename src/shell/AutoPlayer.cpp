#include "shell/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "level/GameScreenManager.h"
#include "level/LevelLayers.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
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
constexpr float kJumpOver = 1.8f;  // an enemy this near, ahead, is jumped over
constexpr float kSkillRange = 8.0f;
constexpr float kPotionBelow = 0.4f;

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

void AutoPlayer::Awake() { current = this; }

void AutoPlayer::OnDestroy() {
    if (current == this) current = nullptr;
}

AutoPlayer::Decision AutoPlayer::Decide(const View& v, bool& jumpHeld) {
    Decision d;
    const float heading = v.exitVisible ? Sign(v.exitDx) : 1.0f;
    d.move = heading;
    // Run and gun: it keeps going while it shoots and hops over whatever walks into it.
    bool enemyInTheWay = false;
    if (v.enemyOnScreen) {
        d.fire = true;
        const float distance = std::fabs(v.nearestEnemyDx);
        enemyInTheWay = distance < kJumpOver && Sign(v.nearestEnemyDx) == heading;
        d.skill = distance < kSkillRange;
    }
    bool wantJump = false;
    if (v.grounded) wantJump = v.wallAhead || v.pitAhead || v.bulletNear || enemyInTheWay;
    else wantJump = v.pitAhead;  // the second jump carries it over a wide pit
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
    if (auto* movement = player.GetComponent<PlayerMovement>()) v.grounded = movement->isGrounded();
    if (auto* health = player.GetComponentInChildren<HealPlayerManager>(true); health && health->totalHeal > 0.0f) {
        v.healthShare = health->healPlayer / health->totalHeal;
    }
    if (GameScreenManager* level = GameScreenManager::current) {
        v.potions = level->numberHP;
        v.grenades = level->numberBomb;
    }
    const float halfWidth = GameContext::sizeBoundCam > 0.0f ? GameContext::sizeBoundCam : 8.9f;
    float nearest = 1e9f;
    for (std::string_view tag : {CombatNames::Tags::Enemy, CombatNames::Tags::HealthBoneBoss}) {
        for (GameObject* e : world().FindObjectsWithTag(tag)) {
            if (!e->activeInHierarchy()) continue;
            const Vec2 d = e->transform().position() - v.player;
            if (std::fabs(d.x) > halfWidth || std::fabs(d.y) > 5.5f) continue;
            v.enemyOnScreen = true;
            if (d.Length() < kGrenadeRange) ++v.enemiesNear;
            if (std::fabs(d.x) < std::fabs(nearest)) nearest = d.x;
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
        if (now >= endAt_ && !watchOnly) engine->RequestQuit(0);
        if (!watchOnly) engine->input().ClearScripted();
        return;
    }
    GameScreenManager* level = GameScreenManager::current;
    GameObject* player = level ? level->playerTransform.Get() : nullptr;
    if (!player) return;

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
    if (watchOnly) return;

    const Decision d = Decide(Look(*player), jumpHeld_);
    VirtualControls c;
    c.move = {d.move, 0.0f};
    c.fire = d.fire;
    c.jump = d.jump;
    c.grenade = d.grenade;
    c.skill = d.skill;
    c.heal = d.heal;
    engine->input().SetScripted(c);
}

void AutoPlayer::Finish(const std::string& outcome) {
    result = outcome;
    endAt_ = static_cast<float>(world().time().unscaledTime) + endDelay;
    Log::Info("autoplay: " + outcome);
}

std::string AutoPlayer::ReportFields() const {
    const GameScreenManager* controller = GameScreenManager::current;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "\"level\":%d,\"mode\":%d,\"character\":%d,\"seed\":%llu,\"result\":\"%s\",\"rank\":null,"
                  "\"coins_earned\":%d,\"kills\":%d,\"health_lost_percent\":%.1f,\"deaths\":%d",
                  level, mode, character, static_cast<unsigned long long>(seed), result.c_str(),
                  controller ? controller->coinEarned : 0, GameContext::totalEnemyDieInStage,
                  static_cast<double>(HealPlayerManager::percentHealthLost), deaths);
    return buf;
}

}  // namespace sv
