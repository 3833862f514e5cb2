/*
 * Runs the victory screen from its opening to its close. ShowVictoryInfo starts the Reveal
 * routine, which uncovers the lines of figures, the rank badge, the coin count and last the
 * buttons, with timed waits between them. The rank has to be set before that, because the stars
 * and the badge animations are chosen from it. HideDialogVictory stops the routine and plays the
 * exit, and an event from the dialog's skeleton then leads to Finish, which switches the object
 * off. Parts are looked up by path at each use, and one that is absent is skipped.
 */
#include "level/DialogVictory.h"

#include <cstdio>

#include "core/CacheGame.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "enemies/AchievementService.h"
#include "level/GameScreenManager.h"
#include "level/TimeManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PuppetAnimation.h"
#include "platform/UILabel.h"
#include "platform/World.h"

namespace sv {
namespace {

// The dialog's own skeleton plays on this track, so a base pose on track 0 stays underneath.
constexpr int kDialogTrack = 1;
constexpr float kLineGap = 0.2f;
constexpr float kRankDelay = 1.0f;
constexpr float kRankLoopAfter = 1.0f;
constexpr float kCountUpDelay = 0.8f;
constexpr float kX2BadgeDelay = 0.5f;
constexpr float kX2CountDelay = 0.3f;
constexpr float kButtonsAfterX2 = 0.4f;

}  // namespace

void DialogVictory::Reflect(FieldVisitor& v) {
    v.Field("animWinStart", animWinStart);
    v.Field("animWinLoop", animWinLoop);
    v.Field("animWinExit", animWinExit);
    v.Field("rankAStart", rankAStart);
    v.Field("rankALoop", rankALoop);
    v.Field("rankAExit", rankAExit);
    v.Field("rankBStart", rankBStart);
    v.Field("rankBLoop", rankBLoop);
    v.Field("rankBExit", rankBExit);
    v.Field("rankCStart", rankCStart);
    v.Field("rankCLoop", rankCLoop);
    v.Field("rankCExit", rankCExit);
    v.Field("rankDStart", rankDStart);
    v.Field("rankDLoop", rankDLoop);
    v.Field("rankDExit", rankDExit);
    v.Field("rankFStart", rankFStart);
    v.Field("rankFLoop", rankFLoop);
    v.Field("rankFExit", rankFExit);
    v.Field("rankSStart", rankSStart);
    v.Field("rankSLoop", rankSLoop);
    v.Field("rankSExit", rankSExit);
    v.Field("rankSSStart", rankSSStart);
    v.Field("rankSSLoop", rankSSLoop);
    v.Field("rankSSExit", rankSSExit);
    v.Field("x2CoinShow", x2CoinShow);
    v.Field("x2CoinHide", x2CoinHide);
    v.Field("eventShowComplete", eventShowComplete);
    v.Field("eventHideComplete", eventHideComplete);
    v.Field("tweenShow", tweenShow);
    v.Field("btnContinue", btnContinue);
    v.Field("btnReplay", btnReplay);
    v.Field("btnHome", btnHome);
    v.Field("btnUpgrade", btnUpgrade);
    v.Field("warningUpgrade", warningUpgrade);
    v.Field("arrText", arrText);
    v.Field("textHealthLost", textHealthLost);
    v.Field("textEnemyKill", textEnemyKill);
    v.Field("textModeBonus", textModeBonus);
    v.Field("textCoin", textCoin);
    v.Field("textTime", textTime);
    v.Field("skeletonDialog", skeletonDialog);
    v.Field("skeletonRank", skeletonRank);
    v.Field("skeletonX2", skeletonX2);
    v.Field("starSlots", starSlots);
    v.Field("starEarned", starEarned);
    v.Field("starMissed", starMissed);
}

// The table is built on the first call and shared by every dialog after that. Each entry ties a
// message's text to a method, so renaming a method leaves the text that senders use unchanged.
const MessageTable& DialogVictory::Messages() const {
    static const MessageTable table{
        Answer<&DialogVictory::ShowVictoryInfo>("ShowVictoryInfo"),
        Answer<&DialogVictory::HideDialogVictory>("HideDialogVictory"),
        Answer<&DialogVictory::ShowButton>("ShowButton"),
        Answer<&DialogVictory::HideButton>("HideButton"),
        Answer<&DialogVictory::ShowAnimRank>("ShowAnimRank"),
        Answer<&DialogVictory::ShowAnimRankExit>("ShowAnimRankExit"),
    };
    return table;
}

// The rank badge queues its loop after its entrance when the dialog opens; its room is made
// before play, whether the dialog is built switched off or on.
void DialogVictory::Preload() {
    if (PuppetAnimation* badge = Skeleton(skeletonRank)) badge->ReserveQueue(0, 2);
}

void DialogVictory::Awake() {
    Preload();
    lastRankName = nullptr;  // a new level scene has given no rank yet
    PuppetAnimation* skeleton = Skeleton(skeletonDialog);
    if (!skeleton) return;
    // The listener holds a handle instead of this, so an event that arrives after the dialog is
    // gone finds nothing and is dropped. The two events drive the dialog on: the end of the
    // entrance starts the loop, and the end of the exit closes the dialog.
    Ref<DialogVictory> self(handle());
    dialogListener_ = skeleton->AddEventListener([self](const std::string& event, const PuppetEvent&) {
        DialogVictory* me = self.Get();
        if (!me) return;
        if (event == me->eventShowComplete) me->SetAnimation(me->animWinLoop, true);
        else if (event == me->eventHideComplete) me->Finish();
    });
}

void DialogVictory::OnDestroy() {
    if (PuppetAnimation* skeleton = Skeleton(skeletonDialog); skeleton && dialogListener_) {
        skeleton->RemoveListener(dialogListener_);
    }
}

// Each band includes its upper end: 5.0 is still D with factor 1.0, while 5.1 is C with 1.1.
// Anything below zero also lands in D, and F is not given here. A score above 10 returns false and
// leaves r and factor as they were, so the caller must check the result before using them.
bool DialogVictory::RankForScore(float s, Rank& r, float& factor) {
    if (s <= 5.0f) { r = Rank::D; factor = 1.0f; return true; }
    if (s <= 6.0f) { r = Rank::C; factor = 1.1f; return true; }
    if (s <= 7.0f) { r = Rank::B; factor = 1.2f; return true; }
    if (s <= 8.0f) { r = Rank::A; factor = 1.3f; return true; }
    if (s <= 9.0f) { r = Rank::S; factor = 1.4f; return true; }
    if (s <= 10.0f) { r = Rank::SS; factor = 1.5f; return true; }
    return false;
}

const char* DialogVictory::RankName(Rank r) {
    switch (r) {
        case Rank::A: return "A";
        case Rank::B: return "B";
        case Rank::C: return "C";
        case Rank::D: return "D";
        case Rank::F: return "F";
        case Rank::S: return "S";
        case Rank::SS: return "SS";
    }
    return "?";
}

// ------------------------------------------------------------------ parts

GameObject* DialogVictory::Part(const std::string& path) const {
    // An empty path means the scene has no such part. Shown, SetLabel and Skeleton all pass
    // through here and do nothing, or return null, when the part isn't found.
    if (path.empty()) return nullptr;
    return gameObject().FindChild(path);
}

void DialogVictory::Shown(const std::string& path, bool shown) const {
    if (GameObject* o = Part(path)) o->SetActive(shown);
}

void DialogVictory::SetLabel(const std::string& path, const std::string& text) const {
    GameObject* o = Part(path);
    if (!o) return;
    if (auto* label = o->GetComponent<UILabel>()) label->SetText(text);
}

PuppetAnimation* DialogVictory::Skeleton(const std::string& path) const {
    GameObject* o = Part(path);
    return o ? o->GetComponent<PuppetAnimation>() : nullptr;
}

const std::string& DialogVictory::StartOf(Rank r) const {
    switch (r) {
        case Rank::A: return rankAStart;
        case Rank::B: return rankBStart;
        case Rank::C: return rankCStart;
        case Rank::D: return rankDStart;
        case Rank::F: return rankFStart;
        case Rank::S: return rankSStart;
        case Rank::SS: return rankSSStart;
    }
    // Reached only by a value outside the enum; D's names stand in, as they do for the loop and
    // the exit.
    return rankDStart;
}

const std::string& DialogVictory::LoopOf(Rank r) const {
    switch (r) {
        case Rank::A: return rankALoop;
        case Rank::B: return rankBLoop;
        case Rank::C: return rankCLoop;
        case Rank::D: return rankDLoop;
        case Rank::F: return rankFLoop;
        case Rank::S: return rankSLoop;
        case Rank::SS: return rankSSLoop;
    }
    return rankDLoop;
}

const std::string& DialogVictory::ExitOf(Rank r) const {
    switch (r) {
        case Rank::A: return rankAExit;
        case Rank::B: return rankBExit;
        case Rank::C: return rankCExit;
        case Rank::D: return rankDExit;
        case Rank::F: return rankFExit;
        case Rank::S: return rankSExit;
        case Rank::SS: return rankSSExit;
    }
    return rankDExit;
}

// ------------------------------------------------------------------ figures and rank

void DialogVictory::SetTextInfoGame(float percentHPLost, int enemies, float difficultyBonus, int coins) {
    // The cast drops the fraction, so a loss of 12.9 reads "12%".
    SetLabel(textHealthLost, std::to_string(static_cast<int>(percentHPLost)) + "%");
    SetLabel(textEnemyKill, std::to_string(enemies));
    char factor[32];
    std::snprintf(factor, sizeof factor, "%.1f", static_cast<double>(difficultyBonus));
    SetLabel(textModeBonus, factor);
    SetCoinText(coins);
}

void DialogVictory::SetCoinText(int coins) { SetLabel(textCoin, std::to_string(coins)); }

void DialogVictory::SetTimeText(float seconds) { SetLabel(textTime, TimeManager::Format(seconds)); }

// The rank is stored before the early return, so the dialog can show it even on a stage that earns
// no achievement. S counts toward the A achievement as well, and SS counts toward both A and SS.
void DialogVictory::SetRank(Rank r) {
    rank = r;
    lastRankName = RankName(r);
    if (GameContext::isSceneIntro || !countsForProgress) return;
    // The level just won: the level number has not moved on yet.
    const int level = GameContext::currentLevel;
    if (r == Rank::A || r == Rank::S) {
        world().services().Get<AchievementService>().AddAchievementRankingA(level);
    } else if (r == Rank::SS) {
        world().services().Get<AchievementService>().AddAchievementRankingA(level);
        world().services().Get<AchievementService>().AddAchievementRankingSS(level);
    }
}

// ------------------------------------------------------------------ animations

void DialogVictory::SetAnimation(const std::string& name, bool loop) {
    PuppetAnimation* skeleton = Skeleton(skeletonDialog);
    if (!skeleton || name.empty()) return;
    // Asking for the animation already on the track leaves it running instead of starting it over.
    if (skeleton->CurrentAnimation(kDialogTrack) == name) return;
    currentAnimation = name;
    skeleton->SetAnimation(kDialogTrack, name, loop);
}

void DialogVictory::SetAnimationRankVictory(const std::string& start, const std::string& loop, float t) {
    PuppetAnimation* badge = Skeleton(skeletonRank);
    if (!badge) return;
    badge->SetAnimation(0, start, false);
    // The loop follows t seconds after the start began, however long the start is.
    float startLength = t;
    if (const PuppetRig* rig = badge->rigData()) {
        const PuppetClip* clip = rig->FindAnimation(start);
        if (clip && clip->duration >= 0.0f) startLength = clip->duration;
    }
    badge->AddAnimation(0, loop, true, t - startLength);
}

int DialogVictory::StarsOf(Rank r) {
    switch (r) {
        case Rank::SS:
        case Rank::S: return 3;
        case Rank::A:
        case Rank::B: return 2;
        case Rank::C:
        case Rank::D: return 1;
        case Rank::F: break;
    }
    return 0;
}

// The first slots get the earned picture and the rest the missed one: rank A earns two, so slots 0
// and 1 are earned and a third would be missed. Every slot is set each time, so nothing is left
// from an earlier rank.
void DialogVictory::ShowStars() {
    PuppetAnimation* banner = Skeleton(skeletonDialog);
    if (!banner) return;
    const int earned = StarsOf(rank);
    for (std::size_t i = 0; i < starSlots.size(); ++i) {
        banner->AttachToSlot(starSlots[i], static_cast<int>(i) < earned ? starEarned : starMissed);
    }
}

void DialogVictory::ShowAnimRank() {
    ShowStars();
    Shown(skeletonRank, true);
    SetAnimationRankVictory(StartOf(rank), LoopOf(rank), kRankLoopAfter);
}

void DialogVictory::ShowAnimRankExit() {
    if (PuppetAnimation* badge = Skeleton(skeletonRank)) badge->SetAnimation(0, ExitOf(rank), false);
}

// ------------------------------------------------------------------ showing and hiding

void DialogVictory::ShowVictoryInfo() {
    // A second call while the reveal is running starts it again from the top, so two runs don't
    // show parts against each other.
    gameObject().SetActive(true);
    StopRoutine("Reveal");
    StartRoutine("Reveal", Reveal());
}

bool DialogVictory::revealing() const { return IsRoutineRunning("Reveal"); }

Routine DialogVictory::Reveal() {
    // Everything is hidden before the first wait, because a dialog opened again may still have
    // parts showing from last time. x2Shown_ is cleared with the badge so that a later hide
    // doesn't play an exit for a badge that never came.
    HideButton();
    for (const std::string& line : arrText) Shown(line, false);
    Shown(skeletonRank, false);
    Shown(skeletonX2, false);
    x2Shown_ = false;
    if (Engine* e = Engine::Of(world())) e->tweens().Restart(tweenShow);
    SetAnimation(animWinStart, false);
    ShowStars();

    // The gap falls between lines, so the first one shows at once and an empty list goes straight
    // on to the rank wait.
    for (std::size_t i = 0; i < arrText.size(); ++i) {
        if (i > 0) co_await WaitSeconds(kLineGap);
        Shown(arrText[i], true);
    }
    co_await WaitSeconds(kRankDelay);
    ShowAnimRank();
    co_await WaitSeconds(kCountUpDelay);
    // The intro stage pays nothing at its end: its coins were all credited as they were picked.
    const bool counts = !GameContext::isSceneIntro && countsForProgress;
    GameScreenManager* level = world().services().Find<GameScreenManager>();
    if (counts && level) level->Increment_Points();
    if (counts && CacheGame::IsX2Coins() && GameContext::isMissionComplete) {
        co_await WaitSeconds(kX2BadgeDelay);
        Shown(skeletonX2, true);
        x2Shown_ = true;
        if (PuppetAnimation* badge = Skeleton(skeletonX2)) badge->SetAnimation(0, x2CoinShow, false);
        co_await WaitSeconds(kX2CountDelay);
        // The manager is looked up again because it may have gone during the waits, and the
        // earlier pointer would then dangle.
        level = world().services().Find<GameScreenManager>();
        if (level) level->IncrementCoinsX2();
        co_await WaitSeconds(kButtonsAfterX2);
    }
    ShowButton();
}

void DialogVictory::ShowButton() {
    // Both stored values must match for the rating path. That path doesn't touch the upgrade
    // button, which stays hidden because Reveal hid it at the start.
    const bool askRating = StoreAccess::GetInt(PlayerPrefContext::NORMAL_MAX_LEVEL) == 6 &&
                           StoreAccess::GetInt(PlayerPrefContext::STATE_RATING) == 0;
    if (askRating) {
        // Only "home" is offered: the home screen asks for a rating next.
        GameContext::needShowPopupRating = true;
        Shown(btnContinue, false);
        Shown(btnReplay, false);
    } else {
        Shown(btnContinue, true);
        Shown(btnReplay, true);
        Shown(btnUpgrade, true);
        Shown(warningUpgrade, GameContext::isWarningInventory);
    }
    Shown(btnHome, true);
}

void DialogVictory::HideButton() {
    for (const std::string* b : {&btnContinue, &btnReplay, &btnUpgrade, &btnHome}) Shown(*b, false);
}

void DialogVictory::HideDialogVictory() {
    // The routine is stopped first; otherwise one still waiting would wake later and bring back
    // the lines and buttons hidden below.
    StopRoutine("Reveal");
    for (const std::string& line : arrText) Shown(line, false);
    HideButton();
    if (x2Shown_) {
        if (PuppetAnimation* badge = Skeleton(skeletonX2)) badge->SetAnimation(0, x2CoinHide, false);
    }
    if (Engine* e = Engine::Of(world())) e->tweens().PlayBackwards(tweenShow);
    PuppetAnimation* skeleton = Skeleton(skeletonDialog);
    const PuppetRig* rig = skeleton ? skeleton->rigData() : nullptr;
    // Finish normally waits for the skeleton's hide event. Without a rig or an exit clip there is
    // no exit to raise it, and the dialog would stay open.
    if (!rig || !rig->FindAnimation(animWinExit)) {
        // Nothing to play out: the dialog goes at once.
        Finish();
        return;
    }
    SetAnimation(animWinExit, false);
}

// Ends the hide, either from the skeleton's event or directly when there is no exit to play. The
// entrance goes back on the track here, so when the next Reveal asks for it, SetAnimation finds it
// current and leaves it alone. This sets the skeleton directly, which is why currentAnimation is
// updated by hand; without a skeleton it stays empty.
void DialogVictory::Finish() {
    currentAnimation.clear();
    if (PuppetAnimation* skeleton = Skeleton(skeletonDialog)) {
        skeleton->SetAnimation(kDialogTrack, animWinStart, false);
        currentAnimation = animWinStart;
    }
    gameObject().SetActive(false);
    HideButton();
}

}  // namespace sv
