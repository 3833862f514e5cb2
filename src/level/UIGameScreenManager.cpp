/*
 * Runs the screen of a level in play: HUD, button cooldowns, pause dialog, ready countdown,
 * direction markers, and the dialogs after death or victory. Parts are found by name, and dialogs
 * open and close with real-time tweens whose callbacks check a handle first, because its object
 * may be gone by then. Flags such as pauseShown_, readyRunning_ and winShown_ decide what may open
 * next, while GameContext::isPause and the time scale hold the game. Death leads from PlayerDie to
 * ShowDialogRevive, then either through Ready back into play or through NoThank to
 * ShowDialogDefeat.
 */
#include "level/UIGameScreenManager.h"

#include <cmath>
#include <cstdint>

#include "core/CacheGame.h"
#include "core/GameContext.h"
#include "core/MusicPlayer.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "enemies/AchievementService.h"
#include "level/DailyMissionService.h"
#include "level/DialogVictory.h"
#include "level/GameScreenManager.h"
#include "level/LevelHud.h"
#include "level/LevelScene.h"
#include "level/PauseSettings.h"
#include "level/TimeManager.h"
#include "platform/CameraRig.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextTable.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"
#include "player/HealPlayerManager.h"
#include "services/AdService.h"
#include "services/AnalyticsSink.h"

namespace sv {
namespace {

constexpr float kDialogPauseSeconds = 0.2f;
constexpr std::string_view kExitLeft = "dialog.exit_left";
constexpr std::string_view kExitRight = "dialog.exit_right";
constexpr float kDialogReviveSeconds = 0.25f;
constexpr float kEntrySeconds = 0.5f;
constexpr float kWarningSeconds = 2.0f;
constexpr float kReadyEffectSeconds = 1.5f;
constexpr float kStarterCloseSeconds = 0.25f;
constexpr int kReviveSeconds = 10;
// The revive dialog is offered while fewer than this many have been shown in the level.
constexpr int kReviveDialogLimit = 10;
constexpr std::size_t kReportRoom = 96;  // the analytics event names are under 64 characters
// A second on the clock, less a hair: sixty frames of 1/60 s can add up to a tick under one.
constexpr std::int64_t kSecondTicks = Clock::kTicksPerSecond;
// A thousandth of a second: a gap of 0.9995 s passes for a full second, one of 0.998 s does not.
constexpr std::int64_t kTickSlack = Clock::kTicksPerSecond / 1000;

TweenOptions Linear(std::function<void()> onComplete = {}) {
    TweenOptions o;
    o.ease = Ease::Linear;
    // Dialogs open and close the same whether the game is slowed, paused or running.
    o.realTime = true;
    o.onComplete = std::move(onComplete);
    return o;
}

// Goes down the whole subtree, so buttons nested at any depth switch together.
void SetButtonsInteractable(GameObject& root, bool interactable) {
    if (auto* button = root.GetComponent<UIButton>()) button->interactable = interactable;
    for (GameObject* child : root.children()) SetButtonsInteractable(*child, interactable);
}

}  // namespace

// The strings are the keys the data uses. Two differ from their members: dialogVictory and
// dialogDefeat fill dialogVictoryName and dialogDefeatName.
void UIGameScreenManager::Reflect(FieldVisitor& v) {
    v.Field("playGlide", playGlide);
    v.Field("timeCountdownBomb", timeCountdownBomb);
    v.Field("timeSkillCountdownBomb", timeSkillCountdownBomb);
    v.Field("timeCountdownSkill", timeCountdownSkill);
    v.Field("timeSkillCountdownSkill", timeSkillCountdownSkill);
    v.Field("timeToReady", timeToReady);
    v.Field("dialogPause", dialogPause);
    v.Field("dialogRevive", dialogRevive);
    v.Field("dialogVictory", dialogVictoryName);
    v.Field("dialogDefeat", dialogDefeatName);
    v.Field("dialogStarterCoinPounch", dialogStarterCoinPounch);
    v.Field("fade", fade);
    v.Field("textReady", textReady);
    v.Field("effectReady", effectReady);
    v.Field("textPriceRevive", textPriceRevive);
    v.Field("textTimeRevive", textTimeRevive);
    v.Field("objGoLeft", objGoLeft);
    v.Field("objGoRight", objGoRight);
    v.Field("arrowLeft", arrowLeft);
    v.Field("arrowRight", arrowRight);
    v.Field("doorMissionComplete", doorMissionComplete);
    v.Field("warningLeft", warningLeft);
    v.Field("warningRight", warningRight);
    v.Field("cooldownGrenade", cooldownGrenade);
    v.Field("textCooldownGrenade", textCooldownGrenade);
    v.Field("cooldownSkill", cooldownSkill);
    v.Field("textCooldownSkill", textCooldownSkill);
}

const MessageTable& UIGameScreenManager::Messages() const {
    using U = UIGameScreenManager;
    // Built once, on the first call, and shared by all instances. PlayerDie has two overloads, so
    // its entry needs the cast to pick the one without a parameter.
    static const MessageTable table{
        Answer<&U::SetCooldown>("SetCooldown"),
        Answer<&U::SetTimeColldownSkill>("SetTimeColldownSkill"),
        Answer<&U::ShowDialogPause>("ShowDialogPause"),
        Answer<&U::HideDialogPause>("HideDialogPause"),
        Answer<&U::HideDialogPauseToReady>("HideDialogPauseToReady"),
        Answer<&U::StartDelayReady>("StartDelayReady"),
        Answer<&U::ShowHUD>("ShowHUD"),
        Answer<&U::ShowHUD2>("ShowHUD2"),
        Answer<&U::HideHUD>("HideHUD"),
        Answer<&U::ShowFade>("ShowFade"),
        Answer<&U::HideFade>("HideFade"),
        Answer<&U::ActiveObjGo>("ActiveObjGo"),
        Answer<&U::DeactiveObjGo>("DeactiveObjGo"),
        Answer<&U::ActiveDoorMissionComplete>("ActiveDoorMissionComplete"),
        Answer<&U::ActiveWarningLeft>("ActiveWarningLeft"),
        Answer<&U::ActiveWarningRight>("ActiveWarningRight"),
        Answer<&U::Show_Interstitial_Ad>("Show_Interstitial_Ad"),
        Answer<&U::Show_Banner_Ad>("Show_Banner_Ad"),
        Answer<&U::Show_Reward_Ad>("Show_Reward_Ad"),
        Answer<&U::Show_Reward_Intersitial_Ad>("Show_Reward_Intersitial_Ad"),
        Answer<static_cast<void (U::*)()>(&U::PlayerDie)>("PlayerDie"),
        Answer<&U::ShowDialogRevive>("ShowDialogRevive"),
        Answer<&U::NoThank>("NoThank"),
        Answer<&U::StartCounter>("StartCounter"),
        Answer<&U::CheckIsShowingDialogRevive>("CheckIsShowingDialogRevive"),
        Answer<&U::ShowDialogWin>("ShowDialogWin"),
        Answer<&U::ShowDialogDefeat>("ShowDialogDefeat"),
        Answer<&U::ShowDialogStarterCoinPounch>("ShowDialogStarterCoinPounch"),
        Answer<&U::HideDialogStarterCoinPounch>("HideDialogStarterCoinPounch"),
        Answer<&U::HideWarningLeft>("HideWarningLeft"),
        Answer<&U::HideWarningRight>("HideWarningRight"),
        Answer<&U::HideReadyEffect>("HideReadyEffect"),
        Answer<&U::EndStarterCoinPounch>("EndStarterCoinPounch"),
    };
    return table;
}

// ------------------------------------------------------------------ lifecycle

void UIGameScreenManager::Awake() {
    current = this;
    RegisterServices();
}

void UIGameScreenManager::RegisterServices() {
    servicesRegistered_ = true;
    // The player's death, win and cooldowns come here; the player may be spawned before this
    // HUD starts, so these are in place from the moment it exists.
    world().services().Register<PlayerHud>(*this);
    world().services().Register<WayHud>(*this);
    world().services().Register<LevelHudView>(*this);
}

// GSM is set in Start, so a death before that, or in a scene without a GameScreenManager, takes
// the default path. Otherwise the player object is not needed, as the overload below works through
// GSM.
void UIGameScreenManager::PlayerDie(GameObject& player) {
    if (GSM) PlayerDie();
    else DefaultPlayerDie(player);
}

// The victory jingle goes through the scene's music player, which keeps music switched off when
// the player switched it off.
void UIGameScreenManager::PlayMusic(GameObject& player, std::string_view clip) {
    if (MusicPlayer* music = world().services().Find<MusicPlayer>()) music->PlayClip(clip);
    else DefaultPlayMusic(player, clip);
}

// The flag lets a repeated call return without unregistering twice.
void UIGameScreenManager::UnregisterServices() {
    if (!servicesRegistered_) return;
    servicesRegistered_ = false;
    world().services().Unregister<PlayerHud>(*this);
    world().services().Unregister<WayHud>(*this);
    world().services().Unregister<LevelHudView>(*this);
}

// Before a win or defeat has been shown there is no active end dialog, and the call does nothing.
void UIGameScreenManager::SetEndDialogCoinText(int coins) {
    if (DialogVictory* d = ActiveEndDialog()) d->SetCoinText(coins);
}

bool UIGameScreenManager::CloseEndDialog(GameObject& dialog) {
    auto* d = dialog.GetComponent<DialogVictory>();
    if (!d) return false;
    d->HideDialogVictory();
    return true;
}

void UIGameScreenManager::OnDestroy() {
    if (current != this) return;
    current = nullptr;
    UnregisterServices();
}

void UIGameScreenManager::Start() {
    GSM = world().services().Find<GameScreenManager>();
    // The rank starts from 10 points; CheckRank takes the deductions for lost health and time off
    // this value.
    score = 10.0f;
    Engine* e = Engine::Of(world());
    _sceneName = e ? e->scenes().current() : std::string();
    // Room for the longest event name and the scene's, so a report in play grows nothing.
    reportText_.reserve(kReportRoom + _sceneName.size());
    if (LevelScene::IsPracticeScene(_sceneName)) {
        // Both dialogs can be marked this early because the lookup also finds inactive objects.
        for (DialogVictory* d : {victoryDialog(), defeatDialog()}) {
            if (d) d->countsForProgress = false;
        }
    }
    Ref<UIGameScreenManager> self(handle());
    auto entered = [self] {
        UIGameScreenManager* me = self.Get();
        if (!me) return;
        me->ShowReadyEffect();
        if (me->playGlide) {
            if (Tweens* t = me->tweens()) t->Play("UI_GAME_CREEN");
        }
    };
    // Without a camera rig there is no entry to wait for, so the ready effect and the HUD start at
    // once.
    if (CameraRig* rig = world().FindObjectOfType<CameraRig>()) rig->PlayEntry(kEntrySeconds, entered);
    else entered();
    TallyScreenChecker_GamePlay("Level_Spawn_LevelNumber: " + _sceneName);
}

void UIGameScreenManager::Update() {
    const float dt = time().deltaTime;
    // StartCooldown sets these flags and EndCooldown clears them, so a button at rest costs
    // nothing per frame.
    if (needSetCooldownBomb) RunCooldown(CooldownOf(throw_bomb), dt);
    if (needSetCooldownSkill) RunCooldown(CooldownOf(skill), dt);
    Engine* e = Engine::Of(world());
    if (e && e->input().backPressed()) OnBackKey();
    PointDoorMarker();
}

void UIGameScreenManager::PointDoorMarker() {
    GameObject* marker = Part(doorMissionComplete);
    if (!marker || !marker->activeInHierarchy()) return;
    GameObject* door = door_.Get();
    // The search by tag runs only until a door is found, and again if that door is gone later.
    if (!door) {
        door = world().FindWithTag("MissionComplete");
        if (!door) return;
        door_ = door->handle();
    }
    GameObject* player = GSM ? GSM->playerTransform.Get() : nullptr;
    // With no player to compare against, the label keeps its last text.
    if (!player) return;
    // The marker points at the door from wherever the player is, also after running past it.
    const bool left = door->transform().position().x < player->transform().position().x;
    if (GameObject* label = marker->FindChild("Label")) {
        if (auto* text = label->GetComponent<UILabel>()) text->SetText(world().services().Get<TextTable>().Get(left ? kExitLeft : kExitRight));
    }
}

void UIGameScreenManager::OnApplicationPause(bool) {
    // Both ways: the gifts count their time from here, and a killed app keeps its rounds.
    CacheGame::SaveTimeQuitGame();
    if (GameScreenManager* level = world().services().Find<GameScreenManager>()) level->SaveBullet();
}

// ------------------------------------------------------------------ parts

GameObject* UIGameScreenManager::Part(const std::string& name) const {
    // Inactive objects must be found too, since a closed dialog or hidden marker is looked up here
    // in order to be switched on. An empty name stands for a part the scene doesn't use.
    return name.empty() ? nullptr : world().FindIncludingInactive(name);
}

// Cooldowns ask for their parts every frame, so a found object is kept by handle. When the handle
// gives nothing, the search by name runs again, which for a missing part means on every call.
GameObject* UIGameScreenManager::Cached(ObjectHandle& handle, const std::string& name) const {
    if (GameObject* o = handle.Get()) return o;
    GameObject* o = Part(name);
    handle = o ? o->handle() : ObjectHandle{};
    return o;
}

void UIGameScreenManager::Shown(const std::string& name, bool shown) const {
    if (GameObject* o = Part(name)) o->SetActive(shown);
}

void UIGameScreenManager::SetLabel(const std::string& name, const std::string& text) const {
    GameObject* o = Part(name);
    if (!o) return;
    if (auto* label = o->GetComponent<UILabel>()) label->SetText(text);
}

Tweens* UIGameScreenManager::tweens() const {
    Engine* e = Engine::Of(world());
    return e ? &e->tweens() : nullptr;
}

DialogVictory* UIGameScreenManager::victoryDialog() const {
    GameObject* o = Part(dialogVictoryName);
    return o ? o->GetComponent<DialogVictory>() : nullptr;
}

DialogVictory* UIGameScreenManager::defeatDialog() const {
    GameObject* o = Part(dialogDefeatName);
    return o ? o->GetComponent<DialogVictory>() : nullptr;
}

// At most one of the two flags is set, because each end dialog refuses to open once the other has;
// the order of the tests therefore doesn't matter.
DialogVictory* UIGameScreenManager::ActiveEndDialog() const {
    if (winShown_) return victoryDialog();
    if (defeatShown_) return defeatDialog();
    return nullptr;
}

// ------------------------------------------------------------------ cooldowns

UIGameScreenManager::Cooldown UIGameScreenManager::CooldownOf(int typeAction) {
    // Gathers pointers to one button's times, flags, part names and cached handles, so the same
    // four functions serve both buttons. Slots 0 and 1 of cooldownObjects_ hold the grenade's
    // overlay and text, slots 2 and 3 the skill's. Any action other than throw_bomb gets the
    // skill's set, which is why SetCooldown checks the action itself.
    if (typeAction == throw_bomb) {
        return {&timeCountdownBomb, &timeSkillCountdownBomb, &needSetCooldownBomb, &GameContext::isCooldownBomb,
                &cooldownGrenade, &textCooldownGrenade, &cooldownObjects_[0], &cooldownObjects_[1]};
    }
    return {&timeCountdownSkill, &timeSkillCountdownSkill, &needSetCooldownSkill, &GameContext::isCooldownSkill2,
            &cooldownSkill, &textCooldownSkill, &cooldownObjects_[2], &cooldownObjects_[3]};
}

// The length is read from GameContext at this moment, so a later change there counts from the next
// cooldown on. Other action values are ignored.
void UIGameScreenManager::SetCooldown(int typeAction) {
    if (typeAction == throw_bomb) StartCooldown(CooldownOf(throw_bomb), GameContext::COOLDOWN_BOMB);
    else if (typeAction == skill) StartCooldown(CooldownOf(skill), GameContext::Cooldown_Skill_Player);
}

// Sets the time left and the full time together, which keeps the overlay's fill at 1 for a
// cooldown that is already running. It starts none by itself, and the next SetCooldown for the
// skill overwrites both values.
void UIGameScreenManager::SetTimeColldownSkill(float t) {
    timeCountdownSkill = t;
    timeSkillCountdownSkill = t;
}

namespace {

// The countdown takes the icon's place on the button while it runs: a number over a picture
// reads as neither.
void ShowButtonIcon(GameObject& overlay, bool shown) {
    // The icon is looked up under the overlay's parent, so the overlay has to sit directly on its
    // button; if the parent or icon is missing, nothing changes.
    if (GameObject* button = overlay.parent()) {
        if (GameObject* icon = button->FindChild("Icon")) icon->SetActive(shown);
    }
}

}  // namespace

// Calling this during a running cooldown starts it over at the new full length.
void UIGameScreenManager::StartCooldown(const Cooldown& c, float seconds) {
    if (GameObject* o = Cached(*c.overlayObject, *c.overlay)) {
        o->SetActive(true);
        ShowButtonIcon(*o, false);
    }
    *c.left = seconds;
    *c.full = seconds;
    *c.running = true;
    *c.flag = true;
    // A cooldown of no length has nothing to show: it is over before the next frame.
    if (seconds <= 0.0f) {
        // This also takes back the overlay and icon change made above, so the button ends up
        // looking ready.
        EndCooldown(c);
        return;
    }
    ShowCooldown(c);
}

void UIGameScreenManager::RunCooldown(const Cooldown& c, float dt) {
    if (*c.left > 0.0f) *c.left -= dt;
    // Time left of exactly 0 is the end too: a cooldown must never hang on it.
    if (*c.full <= 0.0f || *c.left <= 0.0f) {
        EndCooldown(c);
        return;
    }
    ShowCooldown(c);
}

// The time left goes back to the full length, so a finished cooldown rests at full with its flags
// cleared and its icon visible again.
void UIGameScreenManager::EndCooldown(const Cooldown& c) {
    *c.left = *c.full;
    *c.running = false;
    *c.flag = false;
    if (GameObject* o = Cached(*c.overlayObject, *c.overlay)) {
        if (auto* image = o->GetComponent<UIImage>()) image->fillAmount = 0.0f;
        o->SetActive(false);
        ShowButtonIcon(*o, true);
    }
}

// The number is rounded up: with 2.5 s left of 3 the fill is about 0.83 and the label reads 3. It
// reads 1 through the last second and never 0, because RunCooldown ends the cooldown first. Both
// callers have made sure the full length is above zero, which the division needs.
void UIGameScreenManager::ShowCooldown(const Cooldown& c) {
    if (GameObject* o = Cached(*c.overlayObject, *c.overlay)) {
        if (auto* image = o->GetComponent<UIImage>()) image->fillAmount = *c.left / *c.full;
    }
    if (GameObject* o = Cached(*c.textObject, *c.text)) {
        if (auto* label = o->GetComponent<UILabel>()) label->SetText(std::to_string(static_cast<int>(std::ceil(*c.left))));
    }
}

// ------------------------------------------------------------------ pause and ready

bool UIGameScreenManager::OtherPanelOpen() const {
    // The mini shop, the loadout and the offers are dialogs of their own: the back key must
    // not open the pause dialog under them (nor close it from under them).
    GameObject* pause = Part(dialogPause);
    // One enabled modal on an active object is enough. The pause dialog itself is left out, or it
    // could never be closed with the back key, and objects about to be destroyed no longer count
    // as open.
    for (const auto& object : world().objects()) {
        if (object->destroyPending() || !object->activeInHierarchy() || object.get() == pause) continue;
        if (auto* modal = object->GetComponent<UIModal>(); modal && modal->enabled()) return true;
    }
    return false;
}

// Guards opening and closing alike. It refuses after the level's end or the player's death, while
// the pause dialog is still moving, during the ready countdown, and while another dialog is up.
bool UIGameScreenManager::CanTogglePause() const {
    if (GameContext::isMissionComplete || GameContext::playerDie) return false;
    Tweens* t = tweens();
    if (t && pauseTween_ && t->IsActive(pauseTween_)) return false;
    if (readyRunning_ || isShowDialogRevive || starterShown_ || winShown_ || defeatShown_) return false;
    return !OtherPanelOpen();
}

void UIGameScreenManager::OnBackKey() {
    if (!CanTogglePause()) return;
    if (pauseShown_) HideDialogPause();
    else ShowDialogPause();
}

void UIGameScreenManager::ShowDialogPause() {
    // The test is repeated here because the method can also be called as a message, without
    // passing through OnBackKey.
    if (pauseShown_ || !CanTogglePause()) return;
    GameObject* dialog = Part(dialogPause);
    if (GSM) GSM->SaveBullet();
    GameContext::isPause = true;
    pauseShown_ = true;
    ShowFade();
    if (dialog) {
        dialog->SetActive(true);
        // The dialog starts flat, with no height, and unfolds to full size.
        dialog->transform().SetLocalScale({1.0f, 0.0f});
        Ref<UIGameScreenManager> self(handle());
        if (Tweens* t = tweens()) {
            // The time scale drops to 0 only once the dialog is fully open; until then isPause
            // alone marks the game as paused.
            pauseTween_ = t->Scale(*dialog, {1.0f, 1.0f}, kDialogPauseSeconds, Linear([self] {
                if (UIGameScreenManager* me = self.Get()) me->world().SetTimeScale(0.0f);
            }));
        } else {
            // Without tweens the final state is set at once: full size and time stopped.
            dialog->transform().SetLocalScale({1.0f, 1.0f});
            world().SetTimeScale(0.0f);
        }
    } else {
        world().SetTimeScale(0.0f);
    }
    world().services().Get<PauseSettings>().SetAudio();
    Show_Interstitial_Ad();
    TallyScreenChecker_GamePlay("OnClick_PauseButton_LevelNumber: " + _sceneName);
}

void UIGameScreenManager::HideDialogPause() {
    if (!pauseShown_) return;
    pauseShown_ = false;
    Tweens* t = tweens();
    // Closing before the opening has finished must not let it freeze the game afterwards.
    if (t && pauseTween_) t->Kill(pauseTween_);
    pauseTween_ = 0;
    world().SetTimeScale(1.0f);
    HideFade();
    GameObject* dialog = Part(dialogPause);
    // The pause flag falls only when the dialog has finished closing, although time runs again
    // from the start of the closing. The callback captures no manager, so clearing the flag
    // doesn't depend on this object still being there.
    auto closed = [] { GameContext::isPause = false; };
    if (dialog && t) {
        ObjectHandle h = dialog->handle();
        pauseTween_ = t->Scale(*dialog, {1.0f, 0.0f}, kDialogPauseSeconds, Linear([h, closed] {
            if (GameObject* d = h.Get()) d->SetActive(false);
            closed();
        }));
    } else {
        if (dialog) dialog->SetActive(false);
        closed();
    }
    world().services().Get<PauseSettings>().SaveVolume();
}

// Leaves the pause dialog by way of the countdown. Unlike HideDialogPause it releases neither the
// time scale nor isPause and keeps the fade: Ready undoes all three when the count ends, so the
// player gets time to prepare.
void UIGameScreenManager::HideDialogPauseToReady() {
    if (!pauseShown_) return;
    pauseShown_ = false;
    Tweens* t = tweens();
    if (t && pauseTween_) t->Kill(pauseTween_);
    pauseTween_ = 0;
    GameObject* dialog = Part(dialogPause);
    Ref<UIGameScreenManager> self(handle());
    auto closed = [self] {
        UIGameScreenManager* me = self.Get();
        if (!me) return;
        me->Shown(me->dialogPause, false);
        me->StartReady(false);
    };
    if (dialog && t) pauseTween_ = t->Scale(*dialog, {1.0f, 0.0f}, kDialogPauseSeconds, Linear(closed));
    else closed();
    world().services().Get<PauseSettings>().SaveVolume();
    TallyScreenChecker_GamePlay("OnClick_ResumeBtn_Pause_Dialog__LevelNumber: " + _sceneName);
}

void UIGameScreenManager::StartDelayReady() { StartReady(false); }

void UIGameScreenManager::StartReady(bool reviveAfter) {
    // A count still running is stopped first; two of them would release the game at different
    // moments.
    StopRoutine("Ready");
    // Keeps the back key from opening the pause dialog during the count, through CanTogglePause.
    readyRunning_ = true;
    // The countdown stands over a stopped game, however the dialog before it closed.
    world().SetTimeScale(0.0f);
    GameContext::isPause = true;
    StartRoutine("Ready", Ready(reviveAfter));
}

Routine UIGameScreenManager::Ready(bool reviveAfter) {
    Shown(textReady, true);
    // Fractions are cut off, so 3.7 counts like 3.
    const int first = static_cast<int>(timeToReady);
    SetLabel(textReady, std::to_string(first));
    // Waits in real seconds, since the world's time is stopped. From 3 the label shows 3, 2 and 1
    // for a second each; the 0 is set after the third wait and hidden straight away. A first
    // number of 0 skips the loop and releases the game at once.
    for (int n = first - 1; n >= 0; --n) {
        co_await WaitRealSeconds(1.0);
        SetLabel(textReady, std::to_string(n));
    }
    HideFade();
    Shown(textReady, false);
    SetLabel(textReady, std::to_string(first));
    world().SetTimeScale(1.0f);
    GameContext::isPause = false;
    readyRunning_ = false;
    if (GSM) {
        // Whatever was held when the game stopped is let go: nothing fires or runs by itself.
        GSM->OnJoystickMoveEnd2();
        GSM->OnJoystickFireTouchUp();
        // The revival comes last, when time runs again and the held input has been dropped.
        if (reviveAfter) GSM->ReiveNow();
    }
}

// ------------------------------------------------------------------ HUD, fade, markers

void UIGameScreenManager::ShowHUD() {
    // Showing and hiding the HUD use one tween id, which Start plays too: HideHUD runs the same
    // tweens backwards instead of having its own. The id must be spelled alike in all of these
    // places.
    if (Tweens* t = tweens()) t->Restart("UI_GAME_CREEN");
}

void UIGameScreenManager::ShowHUD2() {
    if (Tweens* t = tweens()) t->Play("UI_GAME_CREEN");
}

void UIGameScreenManager::HideHUD() {
    if (Tweens* t = tweens()) t->PlayBackwards("UI_GAME_CREEN");
}

// The pause, revive, starter and end dialogs share this one object and nobody counts its users, so
// a single HideFade removes it for all. A dialog that follows another therefore calls ShowFade
// again.
void UIGameScreenManager::ShowFade() {
    GameObject* o = Part(fade);
    if (o && !o->activeSelf()) o->SetActive(true);
}

void UIGameScreenManager::HideFade() {
    GameObject* o = Part(fade);
    if (o && o->activeSelf()) o->SetActive(false);
}

// A value that is none of the three right-hand directions is treated as left. The sign on the
// other side is switched off, so the two never point against each other.
void UIGameScreenManager::ActiveObjGo(int direction) {
    const bool right = direction == Right || direction == RightUp || direction == RightDown;
    Shown(right ? objGoRight : objGoLeft, true);
    Shown(right ? objGoLeft : objGoRight, false);
    float angle = 0.0f;
    // The angles fit an arrow drawn pointing down: 90 turns it right, 180 up and 270 left. Slanted
    // directions use the plain up or down arrow on their side.
    switch (direction) {
        case Right: angle = 90.0f; break;
        case RightUp: angle = 180.0f; break;
        case RightDown: angle = 0.0f; break;
        case Left: angle = 270.0f; break;
        case LeftUp: angle = 180.0f; break;
        case LeftDown: angle = 0.0f; break;
        default: break;
    }
    if (GameObject* arrow = Part(right ? arrowRight : arrowLeft)) arrow->transform().SetLocalRotation(angle);
    Tweens* t = tweens();
    if (!t) return;
    // The two tweens must not move the sign together, so one is paused before the other plays:
    // GO_X for plain right and left, GO_Y for the rest.
    if (direction == Right || direction == Left) {
        t->Pause("GO_Y");
        t->Play("GO_X");
    } else {
        t->Pause("GO_X");
        t->Play("GO_Y");
    }
}

void UIGameScreenManager::DeactiveObjGo() {
    Shown(objGoLeft, false);
    Shown(objGoRight, false);
}

void UIGameScreenManager::ActiveDoorMissionComplete() { Shown(doorMissionComplete, true); }

void UIGameScreenManager::ActiveWarningLeft() {
    Shown(warningLeft, true);
    // Without cancelling, an earlier call's timer would hide a renewed warning too soon: warned at
    // 0 s and again at 1.5 s, it now goes at 3.5 s instead of 2 s.
    CancelInvoke("HideWarningLeft");
    Invoke("HideWarningLeft", kWarningSeconds);
}

void UIGameScreenManager::ActiveWarningRight() {
    Shown(warningRight, true);
    CancelInvoke("HideWarningRight");
    Invoke("HideWarningRight", kWarningSeconds);
}

void UIGameScreenManager::HideWarningLeft() { Shown(warningLeft, false); }
void UIGameScreenManager::HideWarningRight() { Shown(warningRight, false); }

void UIGameScreenManager::ShowReadyEffect() {
    Shown(effectReady, true);
    Invoke("HideReadyEffect", kReadyEffectSeconds);
}

void UIGameScreenManager::HideReadyEffect() { Shown(effectReady, false); }

// ------------------------------------------------------------------ ads and analytics

void UIGameScreenManager::Show_Interstitial_Ad() { world().services().Get<AdService>().ShowInterstitialAd({}); }
void UIGameScreenManager::Show_Banner_Ad() { world().services().Get<AdService>().ShowBannerAd(); }
// Both callbacks are empty, so nothing in this class follows from how the ad ends.
void UIGameScreenManager::Show_Reward_Ad() { world().services().Get<AdService>().ShowRewardAd({}, {}); }
void UIGameScreenManager::Show_Reward_Intersitial_Ad() { world().services().Get<AdService>().ShowRewardIntersitialAd(); }

void UIGameScreenManager::TallyScreenChecker_GamePlay(const std::string& text) { AnalyticsSink::Report(world(), text); }

// The scene name is appended directly, so the event text has to bring its own separator at the
// end.
void UIGameScreenManager::Report(std::string_view event) {
    // Animation events report in play; the text is built in a buffer kept for it.
    reportText_.assign(event);
    reportText_ += _sceneName;
    TallyScreenChecker_GamePlay(reportText_);
}

// ------------------------------------------------------------------ death and revival

void UIGameScreenManager::PlayerDie() {
    // A second death message must not restart the jingle and the animation. No dialog opens here;
    // ShowDialogRevive is a separate message that follows later.
    if (GameContext::playerDie) return;
    GameContext::isPause = true;
    GameContext::playerDie = true;
    world().services().Get<MusicPlayer>().PlayClip("defeat");
    if (GSM) GSM->SetDieAnimation();
}

void UIGameScreenManager::ShowDialogRevive() {
    // The death animation ends once; a second end (or one after the defeat) changes nothing.
    if (isShowDialogRevive || defeatShown_ || starterShown_) return;
    // NoThank reads this count to decide whether the starter offer comes before the defeat dialog.
    GameContext::numberDefeat += 1;
    if (coutNumberShowDialogRevive <= kReviveDialogLimit) {
        ++coutNumberShowDialogRevive;
        isShowDialogRevive = true;
        // The countdown starts only with the dialog fully open and no holds set, so both are reset
        // before the opening begins.
        reviveOpened_ = false;
        counterHolds_ = 0;
        SetLabel(textPriceRevive, std::to_string(GameContext::GEM_REVIVE));
        if (GSM) GSM->priceRevivePlayer = GameContext::GEM_REVIVE;
        ShowTimeDisplay();
        ShowFade();
        GameContext::isPause = true;
        GameContext::isShowDialog = true;
        Ref<UIGameScreenManager> self(handle());
        auto opened = [self] {
            UIGameScreenManager* me = self.Get();
            // An answer given during the opening has already cleared the flag. Stopping time after
            // that would freeze a game whose dialog is gone.
            if (!me || !me->isShowDialogRevive) return;
            me->world().SetTimeScale(0.0f);
            me->reviveOpened_ = true;
            me->TryRunCounter();
        };
        GameObject* dialog = Part(dialogRevive);
        Tweens* t = tweens();
        if (dialog) {
            dialog->SetActive(true);
            dialog->transform().SetLocalScale({1.0f, 0.0f});
        }
        // Without a dialog or tweens the callback runs right here, so the countdown may already be
        // going when the ad below takes its hold; HoldCounter stops it again.
        if (dialog && t) reviveTween_ = t->Scale(*dialog, {1.0f, 1.0f}, kDialogReviveSeconds, Linear(opened));
        else opened();
        HideHUD();
    } else {
        ShowDialogDefeat();
    }
    // An interstitial over the offer holds its countdown until it is closed.
    Ref<UIGameScreenManager> self(handle());
    if (world().services().Get<AdService>().ShowInterstitialAd([self] {
            if (UIGameScreenManager* me = self.Get()) me->ReleaseCounter(HoldAd);
        })) {
        // When the defeat dialog was opened instead, this hold has no effect: TryRunCounter looks
        // for an open revive dialog first, and the next offer clears all holds.
        HoldCounter(HoldAd);
    }
    Report("Dialog_Revive_ON_LevelNumber: ");
}

void UIGameScreenManager::ShowTimeDisplay() { SetLabel(textTimeRevive, std::to_string(timeDisplay)); }

Routine UIGameScreenManager::Counter() {
    // Counted on the clock rather than frame by frame, so seconds that pass while the app is
    // away are all counted off when it comes back.
    Clock& clock = Clock::Active();
    std::int64_t last = clock.NowUtcTicks();
    for (;;) {
        co_await NextFrame();
        const std::int64_t now = clock.NowUtcTicks();
        // The mark moves on by whole seconds, not to the current time, so the rest carries over.
        // After a gap of 2.5 s the loop takes off two seconds, 10 becoming 8, and the remaining
        // half counts towards the next one.
        while (now - last >= kSecondTicks - kTickSlack) {
            last += kSecondTicks;
            timeDisplay -= 1;
            ShowTimeDisplay();
            if (timeDisplay <= 0) {
                // Running out of time equals refusing. NoThank stops this very routine by name and
                // resets timeDisplay, so nothing but the return may follow it.
                NoThank();
                co_return;
            }
        }
    }
}

bool UIGameScreenManager::counterRunning() const { return IsRoutineRunning("Counter"); }

void UIGameScreenManager::StopCounter() { StopRoutine("Counter"); }

// The single gate for the countdown. The dialog's opening and the release of a hold can come in
// any order; each calls this, and whichever comes last finds the conditions met. The running test
// prevents a second counter.
void UIGameScreenManager::TryRunCounter() {
    if (!isShowDialogRevive || !reviveOpened_ || counterHolds_ != 0 || counterRunning()) return;
    StartRoutine("Counter", Counter());
}

// Each reason to wait has its own bit. With the ad and the shop both holding, releasing one leaves
// the other's bit set and the count stays stopped. The seconds left are kept in timeDisplay; only
// the second already begun starts anew.
void UIGameScreenManager::HoldCounter(CounterHold hold) {
    counterHolds_ |= hold;
    StopCounter();
}

void UIGameScreenManager::ReleaseCounter(CounterHold hold) {
    counterHolds_ &= ~static_cast<unsigned>(hold);
    TryRunCounter();
}

void UIGameScreenManager::StartCounter() { ReleaseCounter(HoldShop); }

// Takes the shop's hold, which StartCounter gives back. With no revive offer open there is nothing
// to hold.
void UIGameScreenManager::CheckIsShowingDialogRevive() {
    if (isShowDialogRevive) HoldCounter(HoldShop);
}

// Refuses the revival, by button or when the countdown reaches zero. The flag cleared below makes
// a second call do nothing, so the dialogs that follow open once.
void UIGameScreenManager::NoThank() {
    if (!isShowDialogRevive) return;
    world().SetTimeScale(1.0f);
    isShowDialogRevive = false;
    GameContext::isShowDialog = false;
    StopCounter();
    counterHolds_ = 0;
    reviveOpened_ = false;
    timeDisplay = kReviveSeconds;
    Tweens* t = tweens();
    // An opening still under way would work against the closing and later report the dialog as
    // open.
    if (t && reviveTween_) t->Kill(reviveTween_);
    Ref<UIGameScreenManager> self(handle());
    auto closed = [self] {
        UIGameScreenManager* me = self.Get();
        if (!me) return;
        me->Shown(me->dialogRevive, false);
        // The number goes back to the full count only now that the dialog is hidden; the player
        // would otherwise see it jump while the dialog closes.
        me->ShowTimeDisplay();
        const bool pouchBought = StoreAccess::GetInt(PlayerPrefContext::STARTER_COIN_PACK) == 1;
        // The first two defeats go straight to the defeat dialog. From the third on the starter
        // pouch is offered first, unless it has been bought.
        if (GameContext::numberDefeat < 3 || pouchBought) me->ShowDialogDefeat();
        else me->ShowDialogStarterCoinPounch();
    };
    GameObject* dialog = Part(dialogRevive);
    if (dialog && t) reviveTween_ = t->Scale(*dialog, {1.0f, 0.0f}, kDialogReviveSeconds, Linear(closed));
    else closed();
    Show_Interstitial_Ad();
    Report("OnClick_Nothanks_Revive_Dialog__LevelNumber: ");
}

// Closes the offer after a revival. Its clean-up matches NoThank's, except that time and isPause
// stay stopped: the ready countdown takes over and revives the player at its end.
void UIGameScreenManager::CloseDialogReviveToReady() {
    if (!isShowDialogRevive) return;
    StopCounter();
    counterHolds_ = 0;
    reviveOpened_ = false;
    timeDisplay = kReviveSeconds;
    isShowDialogRevive = false;
    GameContext::isShowDialog = false;
    Tweens* t = tweens();
    if (t && reviveTween_) t->Kill(reviveTween_);
    Ref<UIGameScreenManager> self(handle());
    auto closed = [self] {
        UIGameScreenManager* me = self.Get();
        if (!me) return;
        me->Shown(me->dialogRevive, false);
        me->StartReady(true);
        me->ShowTimeDisplay();
    };
    GameObject* dialog = Part(dialogRevive);
    if (dialog && t) reviveTween_ = t->Scale(*dialog, {1.0f, 0.0f}, kDialogReviveSeconds, Linear(closed));
    else closed();
}

void UIGameScreenManager::ShowDialogStarterCoinPounch() {
    starterShown_ = true;
    Shown(dialogStarterCoinPounch, true);
    ShowFade();
    Tweens* t = tweens();
    if (!t) return;
    t->Restart("STARTER_COIN_POUNCH");
    // The buttons are off while the dialog slides in, so it can't be closed or bought from before
    // it stands still.
    SetStarterButtonsInteractable(false);
    Ref<UIGameScreenManager> self(handle());
    auto up = [self] {
        UIGameScreenManager* me = self.Get();
        // If the closing has begun in the meantime, the buttons must stay off.
        if (me && me->starterShown_ && !me->IsInvoking("EndStarterCoinPounch")) me->SetStarterButtonsInteractable(true);
    };
    // This tween changes nothing and only serves as a delay as long as the slide. It runs on real
    // time, so it ends even when the world's time is stopped.
    t->Value(0.0f, 1.0f, LevelHud::kStarterSlideSeconds, [](float) {}, Linear(up), &gameObject());
}

void UIGameScreenManager::SetStarterButtonsInteractable(bool interactable) {
    GameObject* dialog = Part(dialogStarterCoinPounch);
    if (!dialog) return;
    SetButtonsInteractable(*dialog, interactable);
}

void UIGameScreenManager::HideDialogStarterCoinPounch() {
    // A pending EndStarterCoinPounch means the dialog is already leaving, so a second press is
    // ignored.
    if (!starterShown_ || IsInvoking("EndStarterCoinPounch")) return;
    SetStarterButtonsInteractable(false);  // leaving: nothing more to buy or close
    HideFade();
    if (Tweens* t = tweens()) t->PlayBackwards("STARTER_COIN_POUNCH");
    // starterShown_ stays set until this fires, which keeps the back key blocked while the dialog
    // slides out.
    Invoke("EndStarterCoinPounch", kStarterCloseSeconds);
}

// The offer stands between the refused revival and the defeat, so its end leads on to the defeat
// dialog.
void UIGameScreenManager::EndStarterCoinPounch() {
    Shown(dialogStarterCoinPounch, false);
    starterShown_ = false;
    ShowDialogDefeat();
}

// ------------------------------------------------------------------ victory and defeat

void UIGameScreenManager::ShowDialogWin() {
    // The win animation ends once: a second end must not win the level twice.
    if (winShown_ || defeatShown_) return;
    winShown_ = true;
    GameContext::isPause = true;
    // An intro or practice run gets its dialog, rank and coins, but no gun unlock, mission,
    // achievement or step to the next level.
    if (GameContext::isSceneIntro || LevelScene::IsPracticeScene(_sceneName)) {
        if (GameContext::isSceneIntro) StoreAccess::SetString(PlayerPrefContext::INTRO_GAME, "intro");
        // The dialog still shows how the run went; the rank reports nothing here.
        if (GSM) GSM->SetPercentBonusCoinModeGame();
        CheckRank();
    } else {
        // The number is kept before currentLevel moves on below: the tutorial flags, the
        // achievement and the mission test belong to the level just won.
        const int level = GameContext::currentLevel;
        if (level == 1) StoreAccess::SetInt(PlayerPrefContext::TUTORIAL_LEVEL1, 2);
        if (level == 2) StoreAccess::SetInt(PlayerPrefContext::TUTORIAL_LEVEL2, 2);
        if (GSM) {
            GSM->CheckUnlockGun();
            // Has to come before CheckRank, which hands this factor to the dialog.
            GSM->SetPercentBonusCoinModeGame();
            GSM->SaveBullet();
        }
        CheckRank();
        world().services().Get<DailyMissionService>().CheckDailyMissionOnScene();
        world().services().Get<AchievementService>().AddAchievementClearChapter(level);
        // Applies from level 5 on and only once: the stored 1 keeps later wins from resetting the
        // missions again. The check of this run's missions has already been made above.
        if (level > 4 && StoreAccess::GetInt(PlayerPrefContext::ST_DAILY_MISSION_SUCCESS) != 1) {
            StoreAccess::SetInt(PlayerPrefContext::ST_DAILY_MISSION_SUCCESS, 1);
            world().services().Get<DailyMissionService>().ResetDataDefault();
        }
        // From here on currentLevel means the next level, while the report at the end still names
        // the scene that was played.
        GameContext::currentLevel += 1;
        if (GSM) GSM->CheckMaxLevel(GameContext::currentLevel);
    }
    // Follows CheckRank, which stores the rank's coin factor in GSM.
    if (GSM) GSM->SetCoinBonus();
    ShowFade();
    if (DialogVictory* d = victoryDialog()) d->ShowVictoryInfo();
    HideHUD();
    Show_Interstitial_Ad();
    Report("Dialog_Win_ON_LevelNumber: ");
}

void UIGameScreenManager::CheckRank() {
    const float lost = HealPlayerManager::percentHealthLost;
    // Without a TimeManager the run counts as 0 seconds and loses nothing for time.
    const int seconds = TimeManager::current ? TimeManager::current->totalSecond : 0;
    DialogVictory* d = victoryDialog();
    if (d && GSM) {
        d->SetTextInfoGame(lost, GameContext::totalEnemyDieInStage, GSM->percentBonusCoinModeGame, GSM->coinEarned);
    }
    if (d) d->SetTimeText(TimeManager::current ? TimeManager::current->timer : 0.0f);
    // Single precision, in this order: the rank boundaries are compared on these very floats.
    float s = score - lost * 0.05f;
    // The division is on whole numbers, so each full 20 seconds costs 0.1. With 20 lost and 125 s
    // on the clock, 10 - 1 leaves 9, and 125 / 20 = 6 takes off 0.6, which gives 8.4.
    s -= 0.1f * static_cast<float>(seconds / 20);
    // The result replaces the starting score, so a second call would deduct everything again;
    // winShown_ in ShowDialogWin keeps it to one.
    score = s;
    DialogVictory::Rank rank = DialogVictory::Rank::D;
    float factor = 1.0f;
    // When no rank fits the score, the dialog's rank and the coin factor stay as they were.
    if (!DialogVictory::RankForScore(s, rank, factor)) return;
    if (d) d->SetRank(rank);
    if (GSM) GSM->percentBonusCoinRank = factor;
}

void UIGameScreenManager::ShowDialogDefeat() {
    // A level ends one way only: after a win or an earlier defeat this returns, so the coins are
    // not settled twice.
    if (defeatShown_ || winShown_) return;
    defeatShown_ = true;
    if (GSM) {
        GSM->SaveBullet();
        // Hard and Hell pay their bonus on what was picked up, so the dialog shows their factor.
        GSM->SetPercentBonusCoinModeGame();
    }
    GameContext::isPause = true;
    DialogVictory* d = defeatDialog();
    if (d) {
        // Without GSM the dialog shows a neutral factor of 1 and no coins.
        d->SetTextInfoGame(HealPlayerManager::percentHealthLost, GameContext::totalEnemyDieInStage,
                           GSM ? GSM->percentBonusCoinModeGame : 1.0f, GSM ? GSM->coinEarned : 0);
        d->SetTimeText(TimeManager::current ? TimeManager::current->timer : 0.0f);
        // F reports no achievement.
        d->SetRank(DialogVictory::Rank::F);
    }
    if (GSM) GSM->SetCoinBonus();
    ShowFade();
    if (d) d->ShowVictoryInfo();
    HideHUD();
    Show_Interstitial_Ad();
    Report("DefeatPanel_ON_LevelNumber: ");
}

}  // namespace sv
