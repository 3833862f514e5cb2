#include "level/GameScreenManager.h"

#include "level/SetPositionObjectFollowSizeCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CacheGame.h"
#include "core/CombatNames.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "level/SetPositionObjectFollowSizeCamera.h"
#include "platform/AudioDevice.h"
#include "player/ProjectileHooks.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "services/AnalyticsSink.h"
#include "shell/MusicManager.h"
#include "shell/ScenesIndex.h"
#include "shell/SoundManager.h"

namespace sv {
namespace {

constexpr int kPrimaryRounds = 10000;  // the primary gun never runs dry

template <class F>
void Call(const F& f) {
    if (f) f();
}

}  // namespace

const MessageTable& GameScreenManager::Messages() const {
    using G = GameScreenManager;
    static const MessageTable table{
        Answer<static_cast<void (G::*)()>(&G::AddHealth)>("AddHealth"),
        Answer<&G::SwicthGun2>("SwicthGun2"),
        Answer<&G::OnDownButtonJump>("OnDownButtonJump"),
        Answer<&G::OnDownButtonBomb>("OnDownButtonBomb"),
        Answer<&G::OnDownButtonSkill>("OnDownButtonSkill"),
        Answer<&G::ActiveJoystickMove>("ActiveJoystickMove"),
        Answer<&G::ActiveButtonMove>("ActiveButtonMove"),
        Answer<&G::BuyStaterPack>("BuyStaterPack"),
        Answer<&G::PauseBackToHome>("PauseBackToHome"),
        Answer<&G::PausePlayAgain>("PausePlayAgain"),
        Answer<&G::DefeatBackToHome>("DefeatBackToHome"),
        Answer<&G::DefeatBackToHomeToUpgrade>("DefeatBackToHomeToUpgrade"),
        Answer<&G::DefeatPlayAgain>("DefeatPlayAgain"),
        Answer<&G::VictoryPlayAgain>("VictoryPlayAgain"),
        Answer<&G::PlayAgain>("PlayAgain"),
        Answer<&G::PlayContinue>("PlayContinue"),
        Answer<&G::VicotyBackToHome>("VicotyBackToHome"),
        Answer<&G::LoadSceneHome>("LoadSceneHome"),
        Answer<&G::PlayTransitionExit>("PlayTransitionExit"),
        Answer<&G::FindNextTarget>("FindNextTarget"),
    };
    return table;
}

void GameScreenManager::Reflect(FieldVisitor& v) {
    v.Field("positionSpawnCharacter", positionSpawnCharacter);
    v.Field("needFollowPlayer", needFollowPlayer);
    v.Field("ListGuns", ListGuns);
    v.Field("characters", characters);
    v.Field("numberHP", numberHP);
    v.Field("numberBomb", numberBomb);
    v.Field("duration", duration);
    v.Field("percentHPPlayerRevive", percentHPPlayerRevive);
    v.Field("colorBlack", colorBlack);
}

// ------------------------------------------------------------------ lifecycle

void GameScreenManager::Awake() {
    current = this;
    // Projectiles spend rounds and play their sounds through the level that owns them.
    ProjectileHooks::minusBullet = [this](int rounds) { MinusBullet(rounds); };
    ProjectileHooks::playSound = [](std::string_view clip) {
        if (SoundManager::current) SoundManager::current->PlaySound(clip);
    };
    Spawn();
}

void GameScreenManager::OnDestroy() {
    if (current != this) return;
    current = nullptr;
    ProjectileHooks::minusBullet = nullptr;
    ProjectileHooks::playSound = nullptr;
}

void GameScreenManager::Spawn() {
    if (spawned_) return;
    spawned_ = true;
    currentCharacterEquip = GameContext::isTryRoom
                                ? GameContext::currentPlayerIDToTry
                                : StoreAccess::GetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP, Meii);
    const Character* chosen = nullptr;
    for (const Character& c : characters) {
        if (c.charID == currentCharacterEquip) chosen = &c;
    }
    Engine* e = Engine::Of(world());
    if (!chosen || !e) {
        if (!characters.empty()) Log::Error("no character " + std::to_string(currentCharacterEquip) + " in the level");
        return;
    }
    GameObject* p = e->templates().Instantiate(chosen->perfabCharacter, positionSpawnCharacter);
    if (!p) return;
    playerTransform = p->handle();
    if (bindPlayer) bindPlayer(*this, *p);
    if (CameraRig* rig = world().FindObjectOfType<CameraRig>()) {
        if (needFollowPlayer) {
            rig->AddTarget(*p);
            rig->CenterOnTargets();
        }
    }
}

void GameScreenManager::OnEnable() {
    // The controls call in through their listeners; the scene names them as the HUD lays them out.
    auto stick = [this](const char* name) -> UIJoystick* {
        GameObject* o = world().FindIncludingInactive(name);
        return o ? o->GetComponent<UIJoystick>() : nullptr;
    };
    if (UIJoystick* move = stick("JoystickMove")) {
        move->onMove = [this](Vec2 v) { OnJoystickMove(v); };
        move->onMoveEnd = [this] { OnJoystickMoveEnd(); };
    }
    if (UIJoystick* move2 = stick("JoystickMove2")) {
        move2->onMove = [this](Vec2 v) { OnJoystickMove2(v); };
        move2->onMoveEnd = [this] { OnJoystickMoveEnd2(); };
    }
    if (UIJoystick* fire = stick("JoystickFire")) {
        fire->onTouchStart = [this] { OnJoystickFireTouchStart(); };
        fire->onTouchUp = [this] { OnJoystickFireTouchUp(); };
        fire->onMove = [this](Vec2 v) { OnJoystickFire(v); };
    }
}

void GameScreenManager::Start() {
    int level = GameContext::currentLevel;
    if (level == 1 && StoreAccess::GetInt(PlayerPrefContext::TUTORIAL_LEVEL1) == 0) {
        DeactiveButton(ButtonControl::Heal);
        DeactiveButton(ButtonControl::Grenade);
    }
    if ((level == 1 || level == 2) && StoreAccess::GetInt(PlayerPrefContext::TUTORIAL_LEVEL2) == 0) {
        DeactiveButton(ButtonControl::Skill);
    }
    GameContext::isGameScreen = true;
    coinEarned = 0;

    std::string music = MusicOfLevel(level);
    if (!music.empty()) {
        if (MusicManager::current) {
            MusicManager::current->SetClip(music);
            MusicManager::current->PlayMusic();
        } else if (Engine* e = Engine::Of(world())) {
            e->audio().PlayMusic(music);
        }
    }

    currentCoint = CacheGame::GetTotalCoins();
    numberBomb = std::max(0, StoreAccess::GetInt(PlayerPrefContext::TOTAL_GRENADE));
    numberHP = StoreAccess::GetInt(PlayerPrefContext::TOTAL_HP);
    SetButtonEnabled("BtnGrenade", numberBomb > 0);
    Show("GrenadeGlow", numberBomb > 0);
    ShowCounters();

    // The equipped primary: a Plus id counts as its base gun; nothing known means gun M.
    int equipped = BaseGunOf(StoreAccess::GetInt(PlayerPrefContext::GUN_EQUIP, GameContext::GUN_M));
    if (!Entry(equipped)) equipped = Gun_M;
    arrGuns.clear();
    for (Gun& g : ListGuns) {
        if (g.gunID == equipped) {
            g.numberBullet = kPrimaryRounds;
            arrGuns.push_back(g);
            break;
        }
        g.numberBullet = 0;
    }
    for (Gun& g : ListGuns) {
        int rounds = -1;
        if (g.gunID == GameContext::GUN_S || g.gunID == GameContext::GUN_S_PLUS) rounds = GameContext::currentBulletGunS;
        else if (g.gunID == GameContext::GUN_F || g.gunID == GameContext::GUN_F_PLUS) rounds = GameContext::currentBulletGunF;
        else if (g.gunID == GameContext::GUN_C || g.gunID == GameContext::GUN_C_PLUS) rounds = GameContext::currentBulletGunC;
        if (rounds < 0) continue;
        g.numberBullet = rounds;
        if (rounds > 0) arrGuns.push_back(g);
    }
    RefreshSwitchButton();
    SetGun(GameContext::currentGun);
    if (arrGuns.empty()) return;  // an empty rotation means "M only": nothing to pick
    int start = arrGuns.front().gunID;
    for (const Gun& g : arrGuns) {
        if (IsLimited(g.gunID)) {
            start = g.gunID;
            break;
        }
    }
    SetGun(start);
}

void GameScreenManager::Update() {
    // Keys, gamepad buttons and scripts press the same buttons a finger does.
    Engine* e = Engine::Of(world());
    if (!e) return;
    VirtualControls c = e->input().controls();
    auto pressed = [](bool now, bool& before) {
        bool edge = now && !before;
        before = now;
        return edge;
    };
    if (pressed(c.jump, edges_.jump)) OnDownButtonJump();
    if (pressed(c.grenade, edges_.grenade)) OnDownButtonBomb();
    if (pressed(c.skill, edges_.skill)) OnDownButtonSkill();
    if (pressed(c.heal, edges_.heal)) AddHealth();
    if (pressed(c.switchGun, edges_.switchGun)) SwicthGun2();
    // A developer key: after resizing the window, pin the screen-edge markers to the new edges now.
    if (e->input().KeyPressed(Key::U) && SetPositionObjectFollowSizeCamera::current) {
        SetPositionObjectFollowSizeCamera::current->SetPositionBoundary();
    }
}

// ------------------------------------------------------------------ helpers

GameScreenManager::Gun* GameScreenManager::Entry(int gunID) {
    for (Gun& g : ListGuns) {
        if (g.gunID == gunID) return &g;
    }
    return nullptr;
}

bool GameScreenManager::IsLimited(int gunID) {
    return gunID != Gun_M && gunID != Gun_L && gunID != Gun_H && gunID != GameContext::GUN_L_PLUS &&
           gunID != GameContext::GUN_H_PLUS;
}

int GameScreenManager::BaseGunOf(int gunID) {
    switch (gunID) {
        case GameContext::GUN_S_PLUS: return GameContext::GUN_S;
        case GameContext::GUN_F_PLUS: return GameContext::GUN_F;
        case GameContext::GUN_L_PLUS: return GameContext::GUN_L;
        case GameContext::GUN_H_PLUS: return GameContext::GUN_H;
        case GameContext::GUN_C_PLUS: return GameContext::GUN_C;
        default: return gunID;
    }
}

std::string GameScreenManager::MusicOfLevel(int level) {
    switch (level) {
        case 1: case 3: case 6: case 8: case 11: case 13: return "musicStage1";
        case 2: case 4: case 7: case 9: case 12: case 14: return "musicStage2";
        case 5: return "musicStage2Boss";
        case 10: case 15: return "musicStage1Boss";
        default: return {};
    }
}

int GameScreenManager::SectorOf(float a) {
    if (a == 90.0f) return 0;
    if (a < 90.0f || a > 300.0f) return 1;
    if (a > 90.0f && a < 220.0f) return -1;
    return 2;  // 220..300 inclusive
}

void GameScreenManager::SetText(const char* name, const std::string& text) {
    if (GameObject* o = world().FindIncludingInactive(name)) {
        if (auto* label = o->GetComponent<UILabel>()) label->SetText(text);
    }
}

void GameScreenManager::SetButtonEnabled(const char* name, bool enabled) {
    if (GameObject* o = world().FindIncludingInactive(name)) {
        if (auto* b = o->GetComponent<UIButton>()) b->interactable = enabled;
    }
}

void GameScreenManager::Show(const char* name, bool shown) {
    if (GameObject* o = world().FindIncludingInactive(name)) o->SetActive(shown);
}

void GameScreenManager::ShowCounters() {
    SetText("TextCoin", std::to_string(currentCoint));
    SetText("TextGem", std::to_string(CacheGame::GetTotalGems()));
    SetText("TextHealthPotion", std::to_string(numberHP));
    SetText("TextGrenade", std::to_string(numberBomb));
}

void GameScreenManager::RefreshSwitchButton() {
    bool several = arrGuns.size() > 1;
    SetButtonEnabled("BtnSwitchGun", several);
    Show("SwitchGunGlow", several);
}

void GameScreenManager::Report(std::string_view event) {
    Engine* e = Engine::Of(world());
    AnalyticsSink::Report(world(), std::string(event) + (e ? e->scenes().current() : std::string()));
}

// ------------------------------------------------------------------ guns

void GameScreenManager::SetGun(int gunID) {
    Gun* g = Entry(gunID);
    if (!g) return;
    if (player.changeGun) player.changeGun(gunID);
    currentGun = gunID;
    SetText("TextGunName", g->gunName);
    bool limited = IsLimited(gunID);
    Show("TextBullet", limited);
    Show("IconInfinity", !limited);
    currentNumberBullet = g->numberBullet;
    if (limited) SetText("TextBullet", std::to_string(currentNumberBullet));
}

void GameScreenManager::SwicthGun2() {
    if (arrGuns.size() <= 1) return;
    if (SoundManager::current) SoundManager::current->PlaySound("weapondSwitch");
    // Firing stops while the old gun is still the one in hand.
    Call(player.stopFire);
    std::size_t at = 0;
    for (std::size_t i = 0; i < arrGuns.size(); ++i) {
        if (arrGuns[i].gunID == currentGun) {
            at = i;
            break;
        }
    }
    if (IsLimited(currentGun)) {
        arrGuns[at].numberBullet = currentNumberBullet;
        if (Gun* g = Entry(currentGun)) g->numberBullet = currentNumberBullet;
    }
    int next = arrGuns[(at + 1) % arrGuns.size()].gunID;
    SetGun(next);
    UpdateArrGuns();
}

void GameScreenManager::UpdateArrGuns() {
    arrGuns.clear();
    for (Gun& g : ListGuns) {
        if (g.gunID == currentGun) g.numberBullet = currentNumberBullet;
        if (g.numberBullet > 0) arrGuns.push_back(g);
    }
    RefreshSwitchButton();
}

void GameScreenManager::MinusBullet(int n) {
    // Only limited guns spend rounds: the primary's 10000 are a sentinel, never a count.
    if (currentNumberBullet <= 0 || !IsLimited(currentGun)) return;
    currentNumberBullet = std::max(0, currentNumberBullet - n);
    SetText("TextBullet", std::to_string(currentNumberBullet));
    if (currentNumberBullet > 0) return;
    Call(player.stopFire);
    UpdateArrGuns();
    if (arrGuns.empty()) return;
    int next = arrGuns.size() > 1 && IsLimited(arrGuns[1].gunID) ? arrGuns[1].gunID : arrGuns[0].gunID;
    SetGun(next);
}

void GameScreenManager::AddBulletForGun(int gunID, int n) {
    Call(player.stopFire);
    if (Gun* inHand = Entry(currentGun)) inHand->numberBullet = currentNumberBullet;
    Gun* g = Entry(gunID);
    if (!g) return;
    g->numberBullet += n;
    SetGun(gunID);
    UpdateArrGuns();
}

void GameScreenManager::AddBulletForGun2(int gunID, int n) {
    Call(player.stopFire);
    if (Gun* inHand = Entry(currentGun)) inHand->numberBullet = currentNumberBullet;
    Gun* g = Entry(gunID);
    if (!g) return;
    g->numberBullet = n;
    SetGun(gunID);
    UpdateArrGuns();
}

void GameScreenManager::SaveBullet() {
    if (arrGuns.size() > 1 && IsLimited(currentGun)) {
        if (Gun* g = Entry(currentGun)) g->numberBullet = currentNumberBullet;
    }
    for (const Gun& g : ListGuns) {
        if (g.gunID == Gun_C) GameContext::currentBulletGunC = g.numberBullet;
        else if (g.gunID == Gun_F) GameContext::currentBulletGunF = g.numberBullet;
        else if (g.gunID == Gun_S) GameContext::currentBulletGunS = g.numberBullet;
    }
    StoreAccess::SetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_S, GameContext::currentBulletGunS);
    StoreAccess::SetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_F, GameContext::currentBulletGunF);
    StoreAccess::SetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_C, GameContext::currentBulletGunC);
}

// ------------------------------------------------------------------ controls

void GameScreenManager::Highlight(int sector) {
    Show("HighlightRight", sector == 1);
    Show("HighlightLeft", sector == -1);
    Show("HighlightDown", sector == 2);
}

void GameScreenManager::OnJoystickMove(Vec2 v) {
    if (GameContext::playerKnockBack || GameContext::isMissionComplete || GameContext::isPause) return;
    float a = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
    if (a < 0.0f) a += 360.0f;
    angle2 = a;
    int sector = SectorOf(a);
    if (sector == 1) Call(player.moveRight);
    else if (sector == -1) Call(player.moveLeft);
    else if (sector == 2) Call(player.lay);
    if (sector != 0) Highlight(sector);
}

void GameScreenManager::OnJoystickMove2(Vec2 v) { OnJoystickMove(v); }

void GameScreenManager::OnJoystickMoveEnd() {
    Call(player.moveEnd);
    Highlight(0);
}

void GameScreenManager::OnJoystickMoveEnd2() {
    if (!player.controllerActive || player.controllerActive()) Call(player.moveEnd);
    Highlight(0);
}

void GameScreenManager::OnJoystickFire(Vec2 v) {
    if (GameContext::playerKnockBack || GameContext::isMissionComplete || GameContext::isPause) return;
    if (player.fire) player.fire(v);
}

void GameScreenManager::OnJoystickFireTouchStart() { Call(player.fireTouchStart); }

void GameScreenManager::OnJoystickFireTouchUp() {
    if (!player.controllerActive || player.controllerActive()) Call(player.fireTouchUp);
}

void GameScreenManager::OnDownButtonJump() { Call(player.jump); }

void GameScreenManager::OnDownButtonBomb() {
    if (numberBomb > 0) Call(player.bomb);
}

void GameScreenManager::OnDownButtonSkill() { Call(player.skill2); }

void GameScreenManager::ActiveJoystickMove() {
    Show("JoystickMove", true);
    Show("ButtonsMove", false);
}

void GameScreenManager::ActiveButtonMove() {
    Show("JoystickMove", false);
    Show("ButtonsMove", true);
}

void GameScreenManager::BuyStaterPack() { Call(buyStarterPack); }

void GameScreenManager::ActiveButton(ButtonControl b) {
    switch (b) {
        case ButtonControl::Skill: Show("BtnSkill", true); break;
        case ButtonControl::Grenade: Show("BtnGrenade", true); break;
        case ButtonControl::Fire:
            Show("JoystickFire", true);
            if (Engine* e = Engine::Of(world())) e->tweens().Restart("UI_GAME_CREEN");
            break;
        case ButtonControl::Jump: Show("BtnJump", true); break;
        case ButtonControl::Heal: Show("BtnHeal", true); break;
    }
}

void GameScreenManager::DeactiveButton(ButtonControl b) {
    switch (b) {
        case ButtonControl::Skill: Show("BtnSkill", false); break;
        case ButtonControl::Grenade: Show("BtnGrenade", false); break;
        case ButtonControl::Fire: Show("JoystickFire", false); break;
        case ButtonControl::Jump: Show("BtnJump", false); break;
        case ButtonControl::Heal: Show("BtnHeal", false); break;
    }
}

void GameScreenManager::FindNextTarget() {
    if (GameObject* p = playerTransform.Get()) world().SendMessage(*p, "FindNextTargetNow");
}

// ------------------------------------------------------------------ counters

void GameScreenManager::AddCoin(int n) {
    int total = CacheGame::ClampBalance(static_cast<std::int64_t>(CacheGame::GetTotalCoins()) + n);
    CacheGame::SaveCoin(total);
    currentCoint = total;
    SetText("TextCoin", std::to_string(total));
    coinEarned += n;
}

void GameScreenManager::MinusCoin(int n, const std::function<void()>& action) {
    int total = CacheGame::ClampBalance(static_cast<std::int64_t>(CacheGame::GetTotalCoins()) - n);
    CacheGame::SaveCoin(total);
    currentCoint = total;
    SetText("TextCoin", std::to_string(total));
    if (action) action();
}

void GameScreenManager::MinusGem(int n, const std::function<void()>& action) {
    int total = CacheGame::ClampBalance(static_cast<std::int64_t>(CacheGame::GetTotalGems()) - n);
    CacheGame::SaveGem(total);
    SetText("TextGem", std::to_string(total));
    if (action) action();
}

void GameScreenManager::AddHealth() {
    if (GameContext::playerDie || GameContext::isMissionComplete || GameContext::isPause || numberHP <= 0) return;
    --numberHP;
    if (numberHP == 0) SetButtonEnabled("BtnHeal", false);
    SetText("TextHealthPotion", std::to_string(numberHP));
    AddHealth(static_cast<int>(totalHPPlayer * 0.5f));
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, numberHP);
}

void GameScreenManager::AddHealth(int n) {
    GameObject* p = playerTransform.Get();
    if (!p) return;
    if (GameObject* effect = world().FindIncludingInactive("EffectHeal")) {
        effect->SetParent(p, false);
        effect->transform().SetLocalPosition({});
        effect->SetActive(true);
    }
    world().SendMessage(*p, "AddHealth", MessageArg::Int(n));
}

void GameScreenManager::RecoveryHP(float percentHP) { AddHealth(static_cast<int>(totalHPPlayer * percentHP)); }

void GameScreenManager::MinusBomb() {
    numberBomb = std::max(0, numberBomb - 1);
    if (numberBomb == 0) {
        SetButtonEnabled("BtnGrenade", false);
        Show("GrenadeGlow", false);
    }
    SetText("TextGrenade", std::to_string(numberBomb));
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, numberBomb);
}

void GameScreenManager::AddBomb(int n) {
    numberBomb = CacheGame::ClampBalance(static_cast<std::int64_t>(numberBomb) + n);
    SetButtonEnabled("BtnGrenade", true);
    Show("GrenadeGlow", true);
    SetText("TextGrenade", std::to_string(numberBomb));
    Log::Info("Number Grenade +" + std::to_string(n));
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, numberBomb);
}

void GameScreenManager::AddHealthPotion(int n) {
    numberHP = CacheGame::ClampBalance(static_cast<std::int64_t>(numberHP) + n);
    SetButtonEnabled("BtnHeal", true);
    SetText("TextHealthPotion", std::to_string(numberHP));
    Log::Info("Number Health Potion +" + std::to_string(n));
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, numberHP);
}

Routine GameScreenManager::SlowMotion() {
    world().SetTimeScale(0.5f);
    co_await WaitSeconds(2.0);
    world().SetTimeScale(1.0f);
}

void GameScreenManager::SetDieAnimation() {
    StartRoutine("SlowMotion", SlowMotion());
    Call(player.stopFire);
    Call(player.playerDie);
}

// ------------------------------------------------------------------ exits

void GameScreenManager::LoadSceneHome() {
    ScenesIndex::sceneIndex = ScenesIndex::HOME;
    PlayTransitionExit();
}

void GameScreenManager::PlayTransitionExit() {
    Engine* e = Engine::Of(world());
    auto load = [e] {
        if (e) e->scenes().Load("Loading");
    };
    if (CameraRig* rig = world().FindObjectOfType<CameraRig>()) rig->PlayExit(0.5f, load);
    else load();
}

void GameScreenManager::PauseBackToHome() {
    Report("OnClick_HomeBtn_Pause_Dialog__LevelNumber: ");
    GameContext::isTryRoom = false;
    Show("DialogPause", false);
    Show("HUD", false);
    Invoke("LoadSceneHome", 0.2f);
}

void GameScreenManager::DefeatBackToHome() {
    Report("OnClick_homeBtn_Defeat_Dialog_LevelNumber: ");
    Show("DialogDefeat", false);
    Show("HUD", false);
    Invoke("LoadSceneHome", 0.35f);
    if (StoreAccess::GetInt(PlayerPrefContext::IS_SHOW_UPGRADE_TUTORIAL) == 0) GameContext::needShowUpgradeTutorial = true;
}

void GameScreenManager::DefeatBackToHomeToUpgrade() {
    Report("OnClick_homeBtn_toUpgrade_Defeat_Dialog_LevelNumber: ");
    Show("DialogDefeat", false);
    Show("HUD", false);
    Invoke("LoadSceneHome", 0.35f);
    GameContext::needShowInventory = true;
}

void GameScreenManager::VicotyBackToHome() {
    Report("OnClick_homeBtn_Victory_Dialog_LevelNumber: ");
    GameContext::isSceneIntro = false;
    Show("DialogVictory", false);
    Invoke("LoadSceneHome", 0.2f);
}

void GameScreenManager::PlayContinue() {
    Report("OnClick_NextBtn_Victory_Dialog_LevelNumber: ");
    GameContext::isSceneIntro = false;
    Show("DialogVictory", false);
    int level = GameContext::currentLevel;
    ScenesIndex::sceneIndex = level >= 1 && level <= GameContext::MAX_LEVEL ? ScenesIndex::OfLevel(level) : ScenesIndex::HOME;
    Call(openLoadout);
}

void GameScreenManager::VictoryPlayAgain() {
    Report("OnClick_restartBtn_victory_Dialog_LevelNumber: ");
    if (GameContext::currentLevel > 1) --GameContext::currentLevel;
    GameContext::countPlayLevel = 0;
    Show("DialogVictory", false);
    Call(openLoadout);
}

void GameScreenManager::PlayAgain() {
    GameContext::countPlayLevel = 0;
    Call(openLoadout);
    Show("DialogVictory", false);
}

void GameScreenManager::PausePlayAgain() {
    Report("OnClick_Restart_Pause_Dialog__LevelNumber: ");
    GameContext::countPlayLevel = 0;
    Show("HUD", false);
    Show("DialogPause", false);
    Call(openLoadout);
}

void GameScreenManager::DefeatPlayAgain() {
    Report("OnClick_restartBtn_Defeat_Dialog_LevelNumber: ");
    Call(openLoadout);
    Show("DialogDefeat", false);
}

}  // namespace sv
