/*
 * Runs a level from the spawn of the chosen character to the change of scene. Awake registers the
 * level as a service and spawns the player, OnEnable wires the on-screen sticks, and Start loads
 * counters and guns from the store; after that, touches, keys and named messages end in calls on
 * the `player` hooks. Guns live in ListGuns, with arrGuns as the rotation and currentNumberBullet
 * as the live count, and these must be kept in step. Money goes through one wallet that reports
 * back here. The flags in GameContext are static and carry state between scenes, while exits set
 * ScenesIndex::sceneIndex before the transition starts.
 */
#include "level/GameScreenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CacheGame.h"
#include "core/CombatNames.h"
#include "core/FeedbackSettings.h"
#include "core/GameContext.h"
#include "core/MusicPlayer.h"
#include "core/PlayerPrefContext.h"
#include "core/ScenesIndex.h"
#include "core/SoundPlayer.h"
#include "core/StoreAccess.h"
#include "core/ToastService.h"
#include "economy/LoadoutService.h"
#include "economy/MiniShopService.h"
#include "economy/Wallet.h"
#include "level/GunUnlockPopup.h"
#include "level/LevelCameraFollow.h"
#include "level/PlayerBinding.h"
#include "level/SetPositionObjectFollowSizeCamera.h"
#include "level/LevelHudView.h"
#include "platform/AudioDevice.h"
#include "platform/CameraRig.h"
#include "platform/Tweens.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"
#include "player/PitRespawn.h"
#include "player/PlayerController.h"
#include "services/AdService.h"
#include "services/AnalyticsSink.h"

namespace sv {
namespace {

constexpr int kPrimaryRounds = 10000;  // the primary gun never runs dry
constexpr float kHurtSeconds = 0.3f;
constexpr float kImmuneAfterRevive = 3.0f;
constexpr float kReviveEffectHeight = 0.5f;
constexpr float kBonusItemHeight = 4.0f;

// A hook that nobody has bound is skipped, so a control can be pressed when no character was
// spawned.
template <class F>
void Call(const F& f) {
    if (f) f();
}

}  // namespace

// Room for the home positions is taken once, so Reveal need not allocate during play until more
// than kRevealRoom controls have been recorded.
GameScreenManager::GameScreenManager() { revealHome_.reserve(kRevealRoom); }
GameScreenManager::~GameScreenManager() = default;

// Ties message names to methods; the table is built on the first call and then shared by all
// instances. AddHealth is overloaded, so the cast picks the version without arguments, the one
// that drinks a potion. LoadSceneHome and HideEffectHurt are also passed by name to Invoke in this
// class, so an entry and its callers must be renamed together.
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
        Answer<&G::ActiveEffectHurt>("ActiveEffectHurt"),
        Answer<&G::HideEffectHurt>("HideEffectHurt"),
        Answer<&G::RevivePlayer>("RevivePlayer"),
        Answer<&G::ReivePlayerVideoAds>("ReivePlayerVideoAds"),
        Answer<&G::RevivePlayerNow>("RevivePlayerNow"),
        Answer<&G::DisableBtnCoinsRevive>("DisableBtnCoinsRevive"),
        Answer<&G::DisableBtnVideoAdsRevive>("DisableBtnVideoAdsRevive"),
    };
    return table;
}

// Only set-up values are offered to the visitor. Figures that belong to a run, such as coinEarned
// or currentGun, are left out and get their values in code.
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
    v.Field("moveButtonNormal", moveButtonNormal);
    v.Field("moveButtonPressed", moveButtonPressed);
}

// ------------------------------------------------------------------ lifecycle

void GameScreenManager::Awake() {
    current = this;
    // Called for its side effect: the wallet is created here and this level becomes its listener,
    // before anything can earn or spend.
    wallet();
    // Projectiles spend rounds and play their sounds through the level that owns them; the
    // player reports its health and spends its grenades here.
    world().services().Register<LevelSession>(*this);
    // The HUD and the end dialogs find their level here.
    world().services().Register<GameScreenManager>(*this);
    // Comes last so that the spawned character can already find the level among the services.
    Spawn();
}

void GameScreenManager::OnDestroy() {
    // When another manager has since become `current`, this one leaves the pointer alone, so the
    // newer level stays reachable.
    if (current != this) return;
    // Coins still counting up on the end dialog are the player's: the scene going does not
    // take them away.
    SettleCoinCountUps();
    current = nullptr;
    if (wallet_) wallet_->RemoveListener(this);
    world().services().Unregister<LevelSession>(*this);
    world().services().Unregister<GameScreenManager>(*this);
}

void GameScreenManager::PlaySound(std::string_view clip) { world().services().Get<SoundPlayer>().PlaySound(clip); }

// Makes one attempt per level: spawned_ is set before the work, so a failed spawn is not tried
// again. On failure playerTransform stays empty, which is why later methods check
// playerTransform.Get() before they use the player.
void GameScreenManager::Spawn() {
    if (spawned_) return;
    spawned_ = true;
    currentCharacterEquip = GameContext::isTryRoom
                                ? GameContext::currentPlayerIDToTry
                                : StoreAccess::GetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP, Meii);
    const Character* chosen = nullptr;
    // The loop runs to the end of the list, so if two entries share an id the later one is used.
    for (const Character& c : characters) {
        // The pointer refers into `characters`, so the list must not change before the prefab is
        // instantiated below.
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
    PlayerBinding::Bind(*this, *p);
    if (CameraRig* rig = world().FindObjectOfType<CameraRig>()) {
        if (needFollowPlayer) {
            // A rig with its own LevelCameraFollow does the following itself; only a rig without
            // one gets the player as a target and is centred at once.
            if (auto* follow = rig->gameObject().GetComponent<LevelCameraFollow>()) {
                follow->Follow(*p);
            } else {
                rig->AddTarget(*p);
                rig->CenterOnTargets();
            }
        }
    }
}

// Inactive objects are searched too, because the stick of the movement layout not in use may be
// hidden and still needs its callbacks. The callbacks are assigned, not added, so enabling the
// level again replaces them instead of doubling each input. A stick the scene lacks is skipped.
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
        // The stick lives as long as its own callbacks.
        fire->onTouchStart = [this, fire] {
            // fireAhead must hear about the touch before the touch start does; it is told whether
            // the touch id is negative.
            if (player.fireAhead) player.fireAhead(fire->touchId() < 0);
            OnJoystickFireTouchStart();
        };
        fire->onTouchUp = [this] { OnJoystickFireTouchUp(); };
        fire->onMove = [this](Vec2 v) { OnJoystickFire(v); };
    }
}

void GameScreenManager::Start() {
    int level = GameContext::currentLevel;
    // Heal and grenade stay hidden on level 1 until its tutorial flag is stored. The skill button
    // has a flag of its own and is hidden on levels 1 and 2, so on a first run of level 1 all
    // three are gone.
    if (level == 1 && StoreAccess::GetInt(PlayerPrefContext::TUTORIAL_LEVEL1) == 0) {
        DeactiveButton(ButtonControl::Heal);
        DeactiveButton(ButtonControl::Grenade);
    }
    if ((level == 1 || level == 2) && StoreAccess::GetInt(PlayerPrefContext::TUTORIAL_LEVEL2) == 0) {
        DeactiveButton(ButtonControl::Skill);
    }
    GameContext::isGameScreen = true;
    // Only the run's own figure restarts; the balance in the wallet is untouched.
    coinEarned = 0;

    // A level without a tune of its own gives an empty name, and whatever is playing then goes on.
    // The engine's audio is used directly only when no MusicPlayer is registered.
    std::string music = MusicOfLevel(level);
    if (!music.empty()) {
        if (MusicPlayer* player = world().services().Find<MusicPlayer>()) {
            player->SetClip(music);
            player->PlayMusic();
        } else if (Engine* e = Engine::Of(world())) {
            e->audio().PlayMusic(music);
        }
    }

    // The copy has to be filled before ShowCounters, which prints currentCoint and does not ask
    // the wallet for coins.
    currentCoint = wallet().Coins();
    numberBomb = std::max(0, StoreAccess::GetInt(PlayerPrefContext::TOTAL_GRENADE));
    numberHP = StoreAccess::GetInt(PlayerPrefContext::TOTAL_HP);
    SetButtonEnabled("BtnGrenade", numberBomb > 0);
    Show("GrenadeGlow", numberBomb > 0);
    ShowCounters();

    // The equipped primary: a Plus id counts as its base gun; nothing known means gun M.
    int equipped = BaseGunOf(StoreAccess::GetInt(PlayerPrefContext::GUN_EQUIP, GameContext::GUN_M));
    if (!Entry(equipped)) equipped = Gun_M;
    // arrGuns holds copies of the ListGuns entries, so a count changed in one is not seen in the
    // other until UpdateArrGuns rebuilds the rotation. The primary goes in first, ahead of the
    // guns with stored rounds.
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
        // -1 marks a gun that has no carried-over count and is left as it is. A count of 0 is
        // written to the entry but keeps the gun out of the rotation; 1 or more puts it in.
        int rounds = -1;
        if (g.gunID == GameContext::GUN_S || g.gunID == GameContext::GUN_S_PLUS) rounds = GameContext::currentBulletGunS;
        else if (g.gunID == GameContext::GUN_F || g.gunID == GameContext::GUN_F_PLUS) rounds = GameContext::currentBulletGunF;
        else if (g.gunID == GameContext::GUN_C || g.gunID == GameContext::GUN_C_PLUS) rounds = GameContext::currentBulletGunC;
        if (rounds < 0) continue;
        g.numberBullet = rounds;
        if (rounds > 0) arrGuns.push_back(g);
    }
    RefreshSwitchButton();
    // Puts the remembered gun in hand first, so there is a sensible gun even when the rotation is
    // empty and the method ends on the next line.
    SetGun(GameContext::currentGun);
    if (arrGuns.empty()) return;  // an empty rotation means "M only": nothing to pick
    // The first limited gun in the rotation is preferred to the primary. With M first and F
    // holding 30 rounds the level starts with F in hand; with M alone it starts with M.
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
    // Reports only the step from up to down and remembers the state for the next frame, so a key
    // held for 60 frames jumps once. The key has to be let go before it can fire again.
    auto pressed = [](bool now, bool& before) {
        bool edge = now && !before;
        before = now;
        return edge;
    };
    // A key held shows the button it stands for pressed, as a finger on it would.
    PressedLook("BtnJump", c.jump, edges_.jump);
    PressedLook("BtnGrenade", c.grenade, edges_.grenade);
    PressedLook("BtnSkill", c.skill, edges_.skill);
    PressedLook("BtnHeal", c.heal, edges_.heal);
    PressedLook("BtnSwitchGun", c.switchGun, edges_.switchGun);
    // These calls must stay below the PressedLook calls. Both compare with edges_, and `pressed`
    // overwrites it, so in the other order PressedLook would see no change and the buttons would
    // not light.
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

void GameScreenManager::PressedLook(const char* name, bool held, bool wasHeld) {
    // Writes only on a change of the key. An idle key would otherwise clear, frame after frame,
    // the pressed look that a finger gives the same button.
    if (held == wasHeld) return;
    if (GameObject* o = world().FindIncludingInactive(name)) {
        if (auto* b = o->GetComponent<UIButton>()) b->pressed = held;
    }
}

// Returns a pointer into ListGuns, or null for an id that is not there; it holds only while the
// list is not resized. With duplicate ids the first entry wins.
GameScreenManager::Gun* GameScreenManager::Entry(int gunID) {
    for (Gun& g : ListGuns) {
        if (g.gunID == gunID) return &g;
    }
    return nullptr;
}

// Names the guns that do not spend rounds, so an id it does not know counts as limited. A new gun
// with endless rounds has to be added here, or MinusBullet will run it dry.
bool GameScreenManager::IsLimited(int gunID) {
    return gunID != Gun_M && gunID != Gun_L && gunID != Gun_H && gunID != GameContext::GUN_L_PLUS &&
           gunID != GameContext::GUN_H_PLUS;
}

// An id that is not one of the listed Plus ids comes back unchanged, including one that is
// unknown; the caller checks for that with Entry.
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

// Levels 5, 10 and 15 get the boss tunes. Anything outside 1 to 15 gives an empty string, which
// Start takes as leaving the music alone.
std::string GameScreenManager::MusicOfLevel(int level) {
    switch (level) {
        case 1: case 3: case 6: case 8: case 11: case 13: return "musicStage1";
        case 2: case 4: case 7: case 9: case 12: case 14: return "musicStage2";
        case 5: return "musicStage2Boss";
        case 10: case 15: return "musicStage1Boss";
        default: return {};
    }
}

// Expects degrees from 0 to 360. The result is 1 for right, -1 for left, 2 for down and 0 for
// exactly straight up: 45 gives 1, 180 gives -1, 270 gives 2 and 330 gives 1. The down sector
// includes both its ends, so 220 and 300 are still 2.
int GameScreenManager::SectorOf(float a) {
    if (a == 90.0f) return 0;
    if (a < 90.0f || a > 300.0f) return 1;
    if (a > 90.0f && a < 220.0f) return -1;
    return 2;  // 220..300 inclusive
}

// A missing object or label is skipped without a word, so a scene may leave out any of these
// widgets. The lookup is by name on each call, so the names in this class must match the scene.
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
    SetText("TextGem", std::to_string(wallet().Gems()));
    SetText("TextHealthPotion", std::to_string(numberHP));
    SetText("TextGrenade", std::to_string(numberBomb));
}

// Has to follow a change in the size of arrGuns, since the button is usable only with two or more
// guns to switch between.
void GameScreenManager::RefreshSwitchButton() {
    bool several = arrGuns.size() > 1;
    SetButtonEnabled("BtnSwitchGun", several);
    Show("SwitchGunGlow", several);
}

// The current scene is joined straight onto the event text, which is why the callers' strings end
// with a colon and a space.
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
    if (arrGuns.size() <= 1) {
        // The hint is held back while the player is dead, paused or done with the level, when
        // switching would mean nothing anyway.
        if (PlayerCanAct()) world().services().Get<ToastService>().ShowNotification(kToastOneGun);
        return;
    }
    world().services().Get<SoundPlayer>().PlaySound("weapondSwitch");
    // Firing stops while the old gun is still the one in hand.
    Call(player.stopFire);
    // If the gun in hand is not in the rotation, `at` stays 0 and the switch goes to the second
    // gun.
    std::size_t at = 0;
    for (std::size_t i = 0; i < arrGuns.size(); ++i) {
        if (arrGuns[i].gunID == currentGun) {
            at = i;
            break;
        }
    }
    if (IsLimited(currentGun)) {
        arrGuns[at].numberBullet = currentNumberBullet;
        // The entry in ListGuns is the one that counts later: SetGun and UpdateArrGuns both read
        // it, while the copy in arrGuns is thrown away by the rebuild below.
        if (Gun* g = Entry(currentGun)) g->numberBullet = currentNumberBullet;
    }
    // The remainder wraps the rotation: with three guns, index 2 leads to (2 + 1) % 3, which is 0.
    int next = arrGuns[(at + 1) % arrGuns.size()].gunID;
    SetGun(next);
    // Must come after SetGun, because it writes the live count into the entry of currentGun, and
    // both now belong to the new gun. The rebuild also drops a gun whose rounds are spent.
    UpdateArrGuns();
    ++gunSwitches;
}

// Rebuilds the rotation from the guns that still have rounds, in the order of ListGuns. The live
// count of the gun in hand is written back first, so a gun just emptied falls out and one just
// filled comes in.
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
    // A shot that costs more than is left stops at zero: 2 rounds minus 5 shows 0.
    currentNumberBullet = std::max(0, currentNumberBullet - n);
    SetText("TextBullet", std::to_string(currentNumberBullet));
    if (currentNumberBullet > 0) return;
    Call(player.stopFire);
    // currentNumberBullet is 0 here, so the rebuild stores that and takes the empty gun out before
    // a successor is chosen.
    UpdateArrGuns();
    if (arrGuns.empty()) return;
    // The second gun is taken if it is a limited one, otherwise the first. When S runs out and M
    // and F are left in that order, F comes to hand; when only M is left, M does.
    int next = arrGuns.size() > 1 && IsLimited(arrGuns[1].gunID) ? arrGuns[1].gunID : arrGuns[0].gunID;
    SetGun(next);
}

// Adds rounds to what the gun has left and puts it in hand. The live count is stored first because
// the gun may be the one being fired: with 12 rounds live and 30 in the entry, adding 20 must give
// 32, not 50. An unknown id still stops the firing but adds nothing.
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
    // Here the count is replaced, not increased: with 12 rounds left and n of 20 the gun holds 20.
    // The rest of the steps match AddBulletForGun.
    g->numberBullet = n;
    SetGun(gunID);
    UpdateArrGuns();
}

// Carries the rounds of S, F and C out of the level. The GameContext counts are what Start reads
// in the next level, and the store gets the same figures. The live count is put into its entry
// first, since ListGuns lags behind while a gun is being fired.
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
    // A held stick reports every frame; the lights change only when the side does.
    if (sector == highlighted_) return;
    highlighted_ = sector;
    Show("HighlightRight", sector == 1);
    Show("HighlightLeft", sector == -1);
    Show("HighlightDown", sector == 2);
    // The movement buttons light the one the stick behind them points at.
    const std::pair<const char*, int> buttons[] = {{"BtnMoveRight", 1}, {"BtnMoveLeft", -1}, {"BtnMoveDown", 2}};
    // No button has side 0, so Highlight(0) puts all three back to the normal colour.
    for (const auto& [name, side] : buttons) {
        GameObject* o = world().FindIncludingInactive(name);
        auto* image = o ? o->GetComponent<UIImage>() : nullptr;
        if (image) image->color = sector == side ? moveButtonPressed : moveButtonNormal;
    }
}

void GameScreenManager::OnJoystickMove(Vec2 v) {
    // A push, a finished mission or a pause blocks new movement only. OnJoystickMoveEnd has no
    // such check, so letting go of the stick during any of them still stops the player.
    if (GameContext::playerKnockBack || GameContext::isMissionComplete || GameContext::isPause) return;
    float a = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180 to 180 and SectorOf expects 0 to 360. A stick pulled straight down, (0,
    // -1), gives -90, becomes 270 and lands in the down sector.
    if (a < 0.0f) a += 360.0f;
    angle2 = a;
    int sector = SectorOf(a);
    if (sector == 1) Call(player.moveRight);
    else if (sector == -1) Call(player.moveLeft);
    else if (sector == 2) Call(player.lay);
    // Straight up calls no hook and leaves the lights as they were; they go out only when the
    // stick is released.
    if (sector != 0) Highlight(sector);
}

void GameScreenManager::OnJoystickMove2(Vec2 v) { OnJoystickMove(v); }

void GameScreenManager::OnJoystickMoveEnd() {
    Call(player.moveEnd);
    Highlight(0);
}

void GameScreenManager::OnJoystickMoveEnd2() {
    // An unbound controllerActive counts as active. When it answers false the player is not told
    // of the release, but the lights go out all the same.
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

// The count is only checked here, not lowered; MinusBomb takes the grenade off when the throw is
// reported back to the level.
void GameScreenManager::OnDownButtonBomb() {
    if (numberBomb > 0) Call(player.bomb);
    else if (PlayerCanAct()) world().services().Get<ToastService>().ShowNotification(kToastNoGrenade);
}

// Used for the hint toasts and the potion button; the hooks for jump, skill and grenade are called
// without asking it.
bool GameScreenManager::PlayerCanAct() {
    return !GameContext::playerDie && !GameContext::isMissionComplete && !GameContext::isPause;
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

void GameScreenManager::BuyStaterPack() {
    world().services().Get<LoadoutService>().BuyStarterPack();
}

// Showing a control animates it through Reveal, while DeactiveButton switches it off at once. A
// new ButtonControl value needs a case in both.
void GameScreenManager::ActiveButton(ButtonControl b) {
    switch (b) {
        case ButtonControl::Skill: Reveal("BtnSkill"); break;
        case ButtonControl::Grenade: Reveal("BtnGrenade"); break;
        case ButtonControl::Fire: Reveal("JoystickFire"); break;
        case ButtonControl::Jump: Reveal("BtnJump"); break;
        case ButtonControl::Heal: Reveal("BtnHeal"); break;
    }
}

void GameScreenManager::Reveal(const char* name) {
    GameObject* o = world().FindIncludingInactive(name);
    // A control already on is left alone, so repeated calls do not restart its rise.
    if (!o || o->activeSelf()) return;
    // Only the control that appears moves: it rises into its place, the rest of the HUD holds
    // still under the player's thumbs.
    auto known = std::find_if(revealHome_.begin(), revealHome_.end(),
                              [id = o->id()](const auto& entry) { return entry.first == id; });
    // The home position is read once, the first time a control is revealed. Read again later it
    // might be a point halfway through a rise that was cut short, and the control would settle
    // lower than it belongs.
    if (known == revealHome_.end()) {
        revealHome_.emplace_back(o->id(), o->transform().localPosition());
        known = revealHome_.end() - 1;
    }
    const Vec2 home = known->second;
    o->SetActive(true);
    Engine* e = Engine::Of(world());
    // Without an engine there are no tweens, so the control simply appears where it is.
    if (!e) return;
    o->transform().SetLocalPosition(home + Vec2{0.0f, -kRevealRise});
    TweenOptions rise;
    rise.ease = Ease::OutBack;
    // The rise runs on real time, so slow motion or a stopped game clock does not hold it up.
    rise.realTime = true;
    e->tweens().MoveLocal(*o, home, kRevealSeconds, rise);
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

Wallet& GameScreenManager::wallet() {
    if (!wallet_) {
        Engine* e = Engine::Of(world());
        wallet_ = std::make_unique<Wallet>(e ? &e->prefs() : PreferenceStore::Active());
        wallet_->AddListener(this);
    }
    return *wallet_;
}

// Credits the wallet and the run's figure together. The end-of-level credits pass through here
// too, so coinEarned grows again during the count-up; SetCoinBonus has to take its base before
// that happens.
void GameScreenManager::AddCoin(int n) {
    wallet().AddCoinOutGame(n);
    coinEarned += n;
}

// Callers check the balance first; the wallet checks again, so a spend never drives a balance
// below zero.
void GameScreenManager::MinusCoin(int n, const std::function<void()>& action) { wallet().MinusCoin(n, action); }

void GameScreenManager::MinusGem(int n, const std::function<void()>& action) { wallet().MinusGem(n, action); }

// currentCoint is only a copy of the balance and is refreshed here, so code that changes coins
// need not touch the label.
void GameScreenManager::OnCoinsChanged(int total) {
    currentCoint = total;
    SetText("TextCoin", std::to_string(total));
}

void GameScreenManager::OnGemsChanged(int total) { SetText("TextGem", std::to_string(total)); }

void GameScreenManager::OnWalletMessage(std::string_view text) { world().services().Get<ToastService>().ShowNotification(text); }

void GameScreenManager::OnGemsShort(int, bool) { world().services().Get<MiniShopService>().ShowGemShop(); }

void GameScreenManager::AddHealth() {
    // Checked before the count goes down, so a tap while dead or paused costs no potion.
    if (!PlayerCanAct()) return;
    if (numberHP <= 0) {
        world().services().Get<ToastService>().ShowNotification(kToastNoPotion);
        return;
    }
    --numberHP;
    if (numberHP == 0) SetButtonEnabled("BtnHeal", false);
    SetText("TextHealthPotion", std::to_string(numberHP));
    // A potion gives half of the full health, with the fraction cut off: 125 gives 62.
    AddHealth(static_cast<int>(totalHPPlayer * 0.5f));
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, numberHP);
}

// Shared by potions, pickups through RecoveryHP and revival. It does not check whether the player
// is alive, which ReiveNow relies on. The message goes to the player's object and not to the entry
// of the same name in this class's table.
void GameScreenManager::AddHealth(int n) {
    GameObject* p = playerTransform.Get();
    if (!p) return;
    if (GameObject* effect = world().FindIncludingInactive("EffectHeal")) {
        // There is one heal effect in the scene; it is hung on the player and its offset cleared
        // so that it moves along with the character.
        effect->SetParent(p, false);
        effect->transform().SetLocalPosition({});
        effect->SetActive(true);
    }
    world().SendMessage(*p, "AddHealth", MessageArg::Int(n));
}

// percentHP is a fraction, not a number out of 100: 0.25 of 200 gives 50.
void GameScreenManager::RecoveryHP(float percentHP) { AddHealth(static_cast<int>(totalHPPlayer * percentHP)); }

void GameScreenManager::MinusBomb() {
    numberBomb = std::max(0, numberBomb - 1);
    if (numberBomb == 0) {
        SetButtonEnabled("BtnGrenade", false);
        Show("GrenadeGlow", false);
    }
    SetText("TextGrenade", std::to_string(numberBomb));
    // Stored with each grenade spent, so leaving the level halfway does not bring it back.
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, numberBomb);
}

void GameScreenManager::AddBomb(int n) {
    // The sum is made in 64 bits so that a large n cannot overflow an int before ClampBalance
    // brings it into range. AddHealthPotion does the same.
    numberBomb = CacheGame::ClampBalance(static_cast<std::int64_t>(numberBomb) + n);
    SetButtonEnabled("BtnGrenade", true);
    Show("GrenadeGlow", true);
    SetText("TextGrenade", std::to_string(numberBomb));
    world().services().Get<ToastService>().ShowNotification("Number Grenade +" + std::to_string(n));
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, numberBomb);
}

void GameScreenManager::AddHealthPotion(int n) {
    numberHP = CacheGame::ClampBalance(static_cast<std::int64_t>(numberHP) + n);
    SetButtonEnabled("BtnHeal", true);
    SetText("TextHealthPotion", std::to_string(numberHP));
    world().services().Get<ToastService>().ShowNotification("Number Health Potion +" + std::to_string(n));
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, numberHP);
}

Routine GameScreenManager::SlowMotion() {
    world().SetTimeScale(0.5f);
    co_await WaitSeconds(2.0);
    world().SetTimeScale(1.0f);
}

// Firing is stopped before the death hook runs, so the gun does not go on shooting through the
// death.
void GameScreenManager::SetDieAnimation() {
    StartRoutine("SlowMotion", SlowMotion());
    Call(player.stopFire);
    Call(player.playerDie);
}

void GameScreenManager::ActiveEffectHurt() {
    // The whole-screen blink is a flash like any other; the rim still tells the player.
    if (!FeedbackSettings::Flashes()) return;
    GameObject* effect = world().FindIncludingInactive("EffectHurt");
    // A second hit while the blink is on neither restarts it nor queues another hide, so it ends
    // 0.3 seconds after the first hit.
    if (!effect || effect->activeSelf()) return;
    effect->SetActive(true);
    Invoke("HideEffectHurt", kHurtSeconds);
}

void GameScreenManager::HideEffectHurt() { Show("EffectHurt", false); }

// ------------------------------------------------------------------ revival

void GameScreenManager::RevivePlayer() {
    LevelHudView& hud = world().services().Get<LevelHudView>();
    // Only an open offer to a dead player can be paid for: a second tap on the button, after
    // the first has paid and closed the offer, charges nothing.
    if (!hud.ReviveOfferOpen() || !GameContext::playerDie) return;
    Report("OnClick_Revive_player_Gems_revive_Dialog_LevelNumber: ");
    if (wallet().Gems() < priceRevivePlayer) {
        // Cleared on the way out so that a later revival by video is not taken for a paid one.
        isReviveGem = false;
        world().services().Get<ToastService>().ShowNotification("You don't have enough gems");
        // The countdown waits while the gem shop is open over the offer; without a shop to
        // open there is nothing to wait for.
        if (world().services().Get<MiniShopService>().ShowGemShop()) hud.CheckIsShowingDialogRevive();
        return;
    }
    // Set before the spend because the action may run at once. ReiveNow reads this flag to raise
    // the gem figure and to drop the bonus item.
    isReviveGem = true;
    MinusGem(priceRevivePlayer, [this] { RevivePlayerNow(); });
}

void GameScreenManager::ReivePlayerVideoAds() {
    Services& services = world().services();
    LevelHudView& hud = services.Get<LevelHudView>();
    if (!hud.ReviveOfferOpen() || !GameContext::playerDie) return;
    Report("OnClick_Revive_Player_ad_Revive_Dialog__LevelNumber: ");
    isReviveGem = false;
    GameContext::VIDEO_ACTION = GameContext::ACTION_VIDEO_ADS::REVIVE;
    // A handle instead of a plain pointer: the reward may come after this level is gone, and Get
    // then gives null.
    Ref<GameScreenManager> self(handle());
    // The offer's countdown stands still while the video is on; a video that fails or is
    // closed early gives the player the seconds that were left.
    auto rewarded = [self] {
        if (GameScreenManager* me = self.Get()) me->RevivePlayerNow();
    };
    auto noReward = [world = &world()] {
        world->services().Get<LevelHudView>().ReleaseCounter(LevelHudView::HoldVideo);
    };
    // The hold is taken before the video is requested. If a callback came during ShowRewardAd, a
    // hold taken afterwards would have nothing left to release it and the countdown would stand
    // still.
    hud.HoldCounter(LevelHudView::HoldVideo);
    auto refused = [world = &world()] { world->services().Get<ToastService>().ShowNotification(kToastNoVideo); };
    // False means that no video started, so the hold is given back here.
    if (!services.Get<AdService>().ShowRewardAd(rewarded, noReward, refused)) {
        hud.ReleaseCounter(LevelHudView::HoldVideo);
        services.Get<ToastService>().ShowNotification(kToastNoVideo);
    }
}

// The gem and the video path meet here. It only closes the offer; health, flags and position are
// put right in ReiveNow.
void GameScreenManager::RevivePlayerNow() {
    LevelHudView& hud = world().services().Get<LevelHudView>();
    // A reward that arrives after the offer closed (declined, run out, or paid already) revives
    // nobody.
    if (!hud.ReviveOfferOpen() || !GameContext::playerDie) return;
    hud.CloseDialogReviveToReady();
}

void GameScreenManager::ReiveNow() {
    // Each revival paid with gems doubles the figure, so 5 becomes 10 and then 20; a video leaves
    // it as it is.
    if (isReviveGem) GameContext::GEM_REVIVE *= 2;
    world().SetTimeScale(1.0f);
    GameObject* p = playerTransform.Get();
    if (p) {
        if (GameObject* effect = world().FindIncludingInactive("EffectRevive")) {
            effect->transform().SetPosition(p->transform().position() + Vec2{0.0f, kReviveEffectHeight});
            // Switching the effect off and on restarts it when it is still active from an earlier
            // revival.
            effect->SetActive(false);
            effect->SetActive(true);
        }
    }
    world().services().Get<LevelHudView>().ShowHUD();
    // The overload with an amount is needed here. playerDie is still true, and the potion version
    // would refuse a dead player.
    AddHealth(static_cast<int>(totalHPPlayer * percentHPPlayerRevive));
    GameContext::playerDie = false;
    GameContext::isPause = false;
    // Whatever the death cut short is over: a push or a skill does not hold the revived player.
    GameContext::playerKnockBack = false;
    GameContext::playingSkill = false;
    PlayerController* controller = p ? p->GetComponentInChildren<PlayerController>(true) : nullptr;
    if (controller) controller->SetImmortal(kImmuneAfterRevive);
    // A death in a pit needs the player moved, so RebornPlayer is called on the controller or,
    // without one, on the PitRespawn service. Any other death resumes on the spot in the idle
    // state.
    if (GameContext::isTriggerAbyss) {
        if (controller) controller->RebornPlayer();
        else world().services().Get<PitRespawn>().RebornPlayer();
    } else if (controller) {
        controller->SetPlayerIdle();
    }
    GameContext::isPlayAnimDie = false;
    if (isReviveGem && p) world().services().Get<MiniShopService>().SpawRandomItemGun(p->transform().position() + Vec2{0.0f, kBonusItemHeight});
}

void GameScreenManager::DisableBtnCoinsRevive() {
    GameObject* o = world().FindIncludingInactive("BtnReviveGem");
    auto* b = o ? o->GetComponent<UIButton>() : nullptr;
    if (!b) return;
    b->disabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
    b->interactable = false;
}

void GameScreenManager::DisableBtnVideoAdsRevive() {
    GameObject* o = world().FindIncludingInactive("BtnReviveVideo");
    auto* b = o ? o->GetComponent<UIButton>() : nullptr;
    if (!b) return;
    b->disabledColor = colorBlack;
    b->interactable = false;
    // The icon is an image of its own that the button's disabled colour does not reach, so it is
    // darkened separately.
    if (GameObject* icon = o->FindChild("Icon")) {
        if (auto* image = icon->GetComponent<UIImage>()) image->color = colorBlack;
    }
}

// ------------------------------------------------------------------ end of level

void GameScreenManager::CheckUnlockGun() {
    const int normal = StoreAccess::GetInt(PlayerPrefContext::NORMAL_MAX_LEVEL);
    const int hard = StoreAccess::GetInt(PlayerPrefContext::HARD_MAX_LEVEL);
    for (const Gun& g : ListGuns) {
        bool due = false;
        switch (g.gunID) {
            // The test is for equality, so a gun comes due only while the stored highest level is
            // exactly its unlock level. L looks at the hard record, the others at the normal one.
            // CheckMaxLevel writes these records, so it has to run first for a level just won to
            // count.
            case Gun_S: due = normal == GameContext::LEVEL_UNLOCK_GUN_S; break;
            case Gun_H: due = normal == GameContext::LEVEL_UNLOCK_GUN_H; break;
            case Gun_F: due = normal == GameContext::LEVEL_UNLOCK_GUN_F; break;
            case Gun_C: due = normal == GameContext::LEVEL_UNLOCK_GUN_C; break;
            case Gun_L: due = hard == GameContext::LEVEL_UNLOCK_GUN_L; break;
            default: break;
        }
        // The stored state keeps the popup from showing again when the same level is finished
        // twice.
        if (!due || CacheGame::GetStateUnlockGun(g.gunID)) continue;
        world().services().Get<GunUnlockPopup>().ShowPopupUnlockGun(g.gunID, g.gunName);
        CacheGame::SetStateUnlockGun(g.gunID);
    }
}

// A mode without a case leaves the factor at the value it had.
void GameScreenManager::SetPercentBonusCoinModeGame() {
    switch (GameContext::numHard) {
        case GameContext::NORMAL: percentBonusCoinModeGame = GameContext::PERCENT_BONUS_COIN_NORMAL; break;
        case GameContext::HARD: percentBonusCoinModeGame = GameContext::PERCENT_BONUS_COIN_HARD; break;
        case GameContext::HELL: percentBonusCoinModeGame = GameContext::PERCENT_BONUS_COIN_HELL; break;
        default: break;
    }
}

void GameScreenManager::CheckMaxLevel(int level) {
    std::string_view key;
    switch (GameContext::numHard) {
        case GameContext::NORMAL: key = PlayerPrefContext::NORMAL_MAX_LEVEL; break;
        case GameContext::HARD: key = PlayerPrefContext::HARD_MAX_LEVEL; break;
        case GameContext::HELL: key = PlayerPrefContext::HELL_MAX_LEVEL; break;
        default: return;
    }
    // maxLevel keeps the record as it was before this run. With 4 stored and level 5 finished,
    // maxLevel is 4 and the store gets 5; replaying level 2 writes nothing.
    maxLevel = StoreAccess::GetInt(key);
    if (level >= maxLevel) StoreAccess::SetInt(key, level);
}

// Works out the end figures and pays nothing itself. It needs isMissionComplete and both factors,
// for mode and for rank, to be set beforehand.
void GameScreenManager::SetCoinBonus() {
    const int c = coinEarned;
    if (GameContext::isMissionComplete) {
        // Single precision, truncated: (int)(1.4f * 45) is 63, where doubles would give 62.
        const int m = static_cast<int>(percentBonusCoinModeGame * static_cast<float>(c));
        const int r = static_cast<int>(percentBonusCoinRank * static_cast<float>(c));
        // Both bonuses are taken on the collected coins and added, not multiplied. With 100 coins,
        // a mode factor of 1.5 and a rank factor of 2, m is 150 and r is 200: the figure is 250,
        // of which 150 is still to be paid. Two factors of 1 leave 100 and nothing to pay.
        coinEarnedAffterBonus = m + r - c;
        // The coins picked up were credited as they came; the rest is paid by the count-up.
        totalCoinBonus = m + r - 2 * c;
        if (CacheGame::IsX2Coins()) coinEarnedAffterX2 = 2 * coinEarnedAffterBonus;
    } else {
        // A defeat earns no bonus, so the count-up starts and ends on the same number and credits
        // zero.
        coinEarnedAffterBonus = c;
        totalCoinBonus = 0;
    }
}

// Runs the coin figure from one value to another and pays the credit at the end. Until then the
// amount sits in pendingCredit_, so SettleCoinCountUps can still pay it if the routine is stopped.
Routine GameScreenManager::CountUp(int from, int to, int credit) {
    pendingCredit_ += credit;
    float t = 0.0f;
    for (;;) {
        // A duration of zero or less goes straight to the end value. From 100 to 250 over 2
        // seconds, half a second in gives k of 0.25 and shows 137.
        const float k = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        const int value = static_cast<int>(static_cast<float>(from) + k * static_cast<float>(to - from));
        world().services().Get<LevelHudView>().SetEndDialogCoinText(value);
        // Tested after the text is set, so the last figure shown is the exact end value, however
        // long the final frame was.
        if (k >= 1.0f) break;
        co_await NextFrame();
        t += time().deltaTime;
    }
    // Nothing waits between these two lines, so a settlement sees the credit either as still owed
    // or as paid, not as both.
    pendingCredit_ -= credit;
    AddCoin(credit);
}

void GameScreenManager::Increment_Points() {
    // The numbers are passed by value, so coins credited while it runs do not shift the start or
    // the end.
    StartRoutine("Increment_Points", CountUp(coinEarned, coinEarnedAffterBonus, totalCoinBonus));
}

void GameScreenManager::IncrementCoinsX2() {
    // Doubling means paying the bonus figure once more: after a count to 250 this one runs from
    // 250 to 500 and credits another 250.
    totalCoinBonus = coinEarnedAffterBonus;
    StartRoutine("IncrementCoinsX2", CountUp(coinEarnedAffterBonus, coinEarnedAffterX2, totalCoinBonus));
}

// Pays at once whatever the count-ups still owe. The routines are stopped first, or they would pay
// it again when they finished. The debt is cleared before the credit, so a second call, such as
// the one from OnDestroy after PlayTransitionExit, finds zero and does nothing.
void GameScreenManager::SettleCoinCountUps() {
    StopRoutine("Increment_Points");
    StopRoutine("IncrementCoinsX2");
    const int owed = pendingCredit_;
    pendingCredit_ = 0;
    if (owed != 0) AddCoin(owed);
}

// ------------------------------------------------------------------ exits

void GameScreenManager::HideHud() {
    if (LevelHudView* hud = world().services().Find<LevelHudView>()) hud->HideHUD();
    else Show("HUD", false);
}

void GameScreenManager::CloseEndDialog(const char* name) {
    GameObject* o = world().FindIncludingInactive(name);
    if (!o) return;
    // When the HUD answers false it has not taken on the closing, so the dialog is switched off
    // directly.
    if (!world().services().Get<LevelHudView>().CloseEndDialog(*o)) o->SetActive(false);
}

void GameScreenManager::OpenLoadoutOr(int sceneIndexWithoutIt) {
    // The scene to go to either way: the loadout's Play leaves for it.
    ScenesIndex::sceneIndex = sceneIndexWithoutIt;
    if (world().services().Get<LoadoutService>().OpenLoadout()) return;
    Log::Info("level: no loadout panel; straight on to scene " + std::to_string(sceneIndexWithoutIt));
    PlayTransitionExit();
}

void GameScreenManager::LoadSceneHome() {
    ScenesIndex::sceneIndex = ScenesIndex::HOME;
    PlayTransitionExit();
}

// Takes the player to the Loading scene. ScenesIndex::sceneIndex must already hold the real
// destination, since none is passed here. Coins are settled first so that the balance is complete
// before the scene changes.
void GameScreenManager::PlayTransitionExit() {
    SettleCoinCountUps();
    Engine* e = Engine::Of(world());
    // The callback may run after the camera's exit, so it captures only the engine and not this
    // level.
    auto load = [e] {
        if (e) e->scenes().Load("Loading");
    };
    if (CameraRig* rig = world().FindObjectOfType<CameraRig>()) rig->PlayExit(0.5f, load);
    else load();
}

void GameScreenManager::PauseBackToHome() {
    Report("OnClick_HomeBtn_Pause_Dialog__LevelNumber: ");
    // Cleared so that the next level spawns the equipped character again and not the one on trial.
    GameContext::isTryRoom = false;
    if (LevelHudView* hud = world().services().Find<LevelHudView>()) hud->HideDialogPause();
    else Show("DialogPause", false);
    HideHud();
    // The short delay gives the dialog time to close before the exit starts; LoadSceneHome is
    // called by its message name.
    Invoke("LoadSceneHome", 0.2f);
}

void GameScreenManager::DefeatBackToHome() {
    Report("OnClick_homeBtn_Defeat_Dialog_LevelNumber: ");
    CloseEndDialog("DialogDefeat");
    HideHud();
    Invoke("LoadSceneHome", 0.35f);
    // The flag is static, so it outlives this scene. It is set well before the delayed load
    // begins.
    if (StoreAccess::GetInt(PlayerPrefContext::IS_SHOW_UPGRADE_TUTORIAL) == 0) GameContext::needShowUpgradeTutorial = true;
}

void GameScreenManager::DefeatBackToHomeToUpgrade() {
    Report("OnClick_homeBtn_toUpgrade_Defeat_Dialog_LevelNumber: ");
    CloseEndDialog("DialogDefeat");
    HideHud();
    Invoke("LoadSceneHome", 0.35f);
    GameContext::needShowInventory = true;
}

void GameScreenManager::VicotyBackToHome() {
    Report("OnClick_homeBtn_Victory_Dialog_LevelNumber: ");
    GameContext::isSceneIntro = false;
    CloseEndDialog("DialogVictory");
    Invoke("LoadSceneHome", 0.2f);
}

// Without an engine or a valid index the home scene is used, so a restart does not head for scene
// -1.
int GameScreenManager::CurrentSceneIndex() const {
    Engine* e = Engine::Of(world());
    const int index = e ? e->scenes().currentIndex() : -1;
    return index >= 0 ? index : ScenesIndex::HOME;
}

void GameScreenManager::PlayContinue() {
    Report("OnClick_NextBtn_Victory_Dialog_LevelNumber: ");
    GameContext::isSceneIntro = false;
    CloseEndDialog("DialogVictory");
    // No 1 is added: after a victory currentLevel already stands for the next level, which is also
    // why VictoryPlayAgain steps it back. A number outside 1 to MAX_LEVEL, as after the last
    // level, leads home.
    int level = GameContext::currentLevel;
    const bool known = level >= 1 && level <= GameContext::MAX_LEVEL;
    ScenesIndex::sceneIndex = known ? ScenesIndex::OfLevel(level) : ScenesIndex::HOME;
    OpenLoadoutOr(ScenesIndex::sceneIndex);
}

void GameScreenManager::VictoryPlayAgain() {
    Report("OnClick_restartBtn_victory_Dialog_LevelNumber: ");
    // Goes back to the level just won, for example from 4 to 3, and does not fall below 1. The
    // scene to load is the current one, so number and scene match again.
    if (GameContext::currentLevel > 1) --GameContext::currentLevel;
    GameContext::countPlayLevel = 0;
    CloseEndDialog("DialogVictory");
    OpenLoadoutOr(CurrentSceneIndex());
}

// Restarts without touching currentLevel and without a report, unlike VictoryPlayAgain.
void GameScreenManager::PlayAgain() {
    GameContext::countPlayLevel = 0;
    OpenLoadoutOr(CurrentSceneIndex());
    CloseEndDialog("DialogVictory");
}

void GameScreenManager::PausePlayAgain() {
    Report("OnClick_Restart_Pause_Dialog__LevelNumber: ");
    GameContext::countPlayLevel = 0;
    HideHud();
    if (LevelHudView* hud = world().services().Find<LevelHudView>()) hud->HideDialogPause();
    else Show("DialogPause", false);
    OpenLoadoutOr(CurrentSceneIndex());
}

// Unlike the other restarts, this one leaves countPlayLevel as it is, so the count goes on across
// retries after a defeat.
void GameScreenManager::DefeatPlayAgain() {
    Report("OnClick_restartBtn_Defeat_Dialog_LevelNumber: ");
    OpenLoadoutOr(CurrentSceneIndex());
    CloseEndDialog("DialogDefeat");
}

}  // namespace sv
