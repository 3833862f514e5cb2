/*
 * Shows the daily missions at home: the dot on the button, the panel with its rows, and the
 * progress bar. Mission state lives in DailyMissions, reached through the scene's current manager,
 * and this component redraws from it after each change. A claim pays the row, restarts the bar
 * towards the new count and refreshes the rows. When the bar routine reaches its end with all
 * slots finished, it asks for the bonus, so that payment hangs on the animation running to
 * completion.
 */
#include "rewards/DailyMissionWarning.h"

#include <algorithm>
#include <array>

#include "core/DailyMissionContext.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "economy/Wallet.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Routine.h"
#include "platform/UIOperations.h"
#include "platform/World.h"
#include "rewards/DailyMissionManager.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardsHome.h"

namespace sv {

using W = RewardWidgets;

namespace {
// Both tables are indexed by the number of finished missions: two finished fill the bar to 0.5 and
// log end50.
constexpr std::array<float, 4> kBarFill = {0.0f, 0.25f, 0.5f, 1.0f};
constexpr std::array<const char*, 4> kBarEvents = {"", "end25", "end50", "end100"};

int ModeMaxLevel(const PreferenceStore& store) {
    using K = PlayerPrefContext;
    switch (GameContext::numHard) {
        case GameContext::HARD: return store.GetInt(K::HARD_MAX_LEVEL);
        case GameContext::HELL: return store.GetInt(K::HELL_MAX_LEVEL);
        // Any mode other than hard or hell counts as normal.
        default: return store.GetInt(K::NORMAL_MAX_LEVEL);
    }
}
}  // namespace

DailyMissionWarning::DailyMissionWarning() = default;
DailyMissionWarning::~DailyMissionWarning() = default;

void DailyMissionWarning::Reflect(FieldVisitor& v) {
    v.Field("dailymission", dailymission);
    v.Field("buttonOpen", buttonOpen);
    v.Field("warning", warning);
    v.Field("txtnumber", txtnumber);
    v.Field("bar", bar);
    v.Field("rowPrefix", rowPrefix);
    v.Field("barSeconds", barSeconds);
}

void DailyMissionWarning::Awake() {
    UIOperations& ops = world().services().Get<UIOperations>();
    ops.Register("GetbuttonOpenDailyMission", [this] { GetbuttonOpenDailyMission(); }, this);
    ops.Register("CloseDailyMission", [this] { CloseDailyMission(); }, this);
    // One operation serves all rows; its argument is the slot number counted from 1.
    ops.RegisterWithArgument("GetButtonClaim", [this](int slot) { GetButtonClaim(slot); }, this);
}

void DailyMissionWarning::OnDestroy() {
    world().services().Get<UIOperations>().UnregisterAll(this);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
}

Wallet& DailyMissionWarning::wallet() { return RewardsHome::WalletOf(world(), wallet_); }

DailyMissions* DailyMissionWarning::missions() {
    // Looked up on each call instead of being stored, since the manager clears its pointer when it
    // is destroyed. Callers have to handle null.
    return DailyMissionManager::current ? &DailyMissionManager::current->missions() : nullptr;
}

bool DailyMissionWarning::Unlocked() { return missions() && missions()->Unlocked(); }

void DailyMissionWarning::Start() {
    DailyMissions* m = missions();
    if (!m) return;
    // The number shown is the missions left, not those done.
    W::SetText(world(), txtnumber, std::to_string(DailyMissions::kSlots - m->numberFinish()));
    // Only the mode selected now is looked at: level 6 reached in another mode doesn't unlock
    // here.
    if (!m->Unlocked() && ModeMaxLevel(W::Store(world())) >= 6) m->Unlock();
    // A bar that filled before the program ended still pays its bonus.
    barFill_ = 0.0f;
    PlayBar();
}

void DailyMissionWarning::Update() {
    // Unlocked is false without a manager, which keeps the second half from following a null
    // pointer. check remembers the last state, so the widgets are touched only when it changes and
    // not on each frame.
    const bool waiting = Unlocked() && missions()->numberFinish() < DailyMissions::kSlots;
    if (waiting && !check) {
        check = true;
        W::SetInteractable(world(), buttonOpen, true);
        W::SetActive(world(), warning, true);
    } else if (check && !waiting) {
        check = false;
        W::SetActive(world(), warning, false);
    }
}

void DailyMissionWarning::GetbuttonOpenDailyMission() {
    DailyMissions* m = missions();
    if (!m) return;
    // Called ahead of the lock test, so it takes effect even when the panel stays shut.
    m->SetMissionWeapon();
    if (!m->Unlocked()) {
        W::ToastText(world(), "daily.locked");
        W::Report(world(), "Achievement_Panel_try_open_But_not");
        return;
    }
    // The pointer can't be null here, because missions() has just answered through it. The day's
    // set has to be settled before RefreshAll, or the rows would show the old one.
    DailyMissionManager::current->DailyMissionStart();
    W::SetActive(world(), dailymission, true);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Opened(this, [this] { CloseDailyMission(); });
    RefreshAll();
    W::Report(world(), "Achievement_Panel_ON");
}

void DailyMissionWarning::CloseDailyMission() {
    W::SetActive(world(), dailymission, false);
    if (RewardsHome* home = world().services().Find<RewardsHome>()) home->Closed(this);
}

void DailyMissionWarning::RefreshAll() {
    for (int slot = 1; slot <= DailyMissions::kSlots; ++slot) LoadObj(slot);
    if (DailyMissions* m = missions()) {
        W::SetText(world(), txtnumber, std::to_string(DailyMissions::kSlots - m->numberFinish()));
    }
}

void DailyMissionWarning::LoadObj(int slot) {
    DailyMissions* m = missions();
    if (!m) return;
    const std::string row = rowPrefix + std::to_string(slot);
    // Widgets and button arguments count from 1, the mission slots from 0: Row 1 in the layout is
    // index 0.
    const int index = slot - 1;
    const auto* data = m->Record(index);
    const auto state = m->State(index);
    if (!data) {
        W::SetText(world(), row + "/Title", "");
        W::SetText(world(), row + "/Text", W::Text(world(), "missions.no_mission"));
        W::SetText(world(), row + "/Coin", "");
        W::SetActive(world(), row + "/BtnClaim", false);
        W::SetActive(world(), row + "/Done", false);
        return;
    }
    // A slot names a record and one row in it; the same row number picks the text, target and
    // coins.
    const auto r = static_cast<std::size_t>(m->slot(index).row);
    W::SetText(world(), row + "/Title", W::Text(world(), data->titleDailyMission));
    W::SetText(world(), row + "/Text", W::Text(world(), data->description[r]));
    W::SetText(world(), row + "/Coin", std::to_string(data->rewardCoin[r]));
    // Progress is capped for display, so 37 kills against a target of 30 read 30/30.
    W::SetText(world(), row + "/Progress",
               std::to_string(std::min(data->progress[r], data->progressed[r])) + "/" + std::to_string(data->progressed[r]));
    const bool claimed = state == DailyMissions::RowState::Claimed;
    W::SetActive(world(), row + "/BtnClaim", !claimed);
    // An unfinished mission keeps its button visible but dead; only a claimed one swaps it for the
    // done mark.
    W::SetInteractable(world(), row + "/BtnClaim", state == DailyMissions::RowState::Claimable);
    W::SetActive(world(), row + "/Done", claimed);
}

void DailyMissionWarning::GetButtonClaim(int slot) {
    DailyMissions* m = missions();
    const int index = slot - 1;
    if (!m || !m->Record(index)) return;
    // The first tap takes the button away, so a second one in the same frame pays nothing.
    W::SetInteractable(world(), rowPrefix + std::to_string(slot) + "/BtnClaim", false);
    const auto* data = m->Record(index);
    // The amount is taken before Claim, so the toast doesn't depend on what claiming does to the
    // slot or its record.
    const int coins = data->rewardCoin[static_cast<std::size_t>(m->slot(index).row)];
    if (!m->Claim(index, wallet())) return;
    W::ToastText(world(), "missions.reward_coin", {std::to_string(coins)});
    // Asked after the claim, so the bar heads for the count the claim left behind.
    PlayBar();
    RefreshAll();
}

void DailyMissionWarning::PlayBar() {
    DailyMissions* m = missions();
    if (!m) return;
    const int finished = m->numberFinish();
    // With nothing finished there is no routine and no bar event, so the empty first entry of
    // kBarEvents isn't used.
    if (finished == 0) {
        W::SetFill(world(), bar, 0.0f);
        return;
    }
    StartRoutine("Bar", FillBar(kBarFill[static_cast<std::size_t>(finished)], finished));
}

Routine DailyMissionWarning::FillBar(float to, int numberFinish) {
    // Starting from the fill last drawn lets a further claim carry on from there: from 0.25 to
    // 0.5, half the time gives 0.375.
    const float from = barFill_;
    float t = 0.0f;
    while (t < barSeconds) {
        co_await NextFrame();
        // Unscaled time keeps the bar moving when the game's time scale is slowed or zero.
        t += time().unscaledDeltaTime;
        // The last frame can overshoot barSeconds, so the fraction is capped at 1; the lower bound
        // on the divisor covers tiny durations.
        barFill_ = from + (to - from) * std::min(1.0f, t / std::max(0.01f, barSeconds));
        W::SetFill(world(), bar, barFill_);
    }
    // Needed when barSeconds is 0 or less: the loop is skipped and the bar jumps straight to its
    // end.
    barFill_ = to;
    W::SetFill(world(), bar, to);
    BarEnded(numberFinish);
}

void DailyMissionWarning::BarEnded(int numberFinish) {
    Log::Info(std::string("daily missions: bar event ") + kBarEvents[static_cast<std::size_t>(numberFinish)]);
    if (numberFinish < DailyMissions::kSlots) return;
    // Start replays a full bar each time, so this can be reached again for the same set; the toast
    // appears only when PayBonus answers that it paid.
    if (DailyMissions* m = missions(); m && m->PayBonus(wallet())) W::ToastText(world(), "daily.all_complete");
}

}  // namespace sv
