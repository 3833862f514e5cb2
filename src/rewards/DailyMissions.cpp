/*
 * Keeps a stored set of three missions, renews it when its date has passed, and turns play reports
 * into progress, claims and a bonus. DailyMissionStart either reloads the stored slots and records
 * or goes through Renew, which resets progress and draws again. The drawn kinds and rows live in
 * static fields of DailyMissionContext and are mirrored in the preference store, while progress
 * sits in the records of kinds_ and their files. Play reports update records by kind whether or
 * not that kind is drawn; Record and State then join a slot to its record when the slot is shown
 * or claimed.
 */
#include "rewards/DailyMissions.h"

#include <algorithm>
#include <string>

#include "core/DailyMissionContext.h"
#include "core/DateTimeText.h"
#include "core/GameContext.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "rewards/RewardTime.h"

namespace sv {

using C = DailyMissionContext;

namespace {
// These six tables are indexed by slot 0..2 and must stay in the same order, since one index picks
// a slot's id, row, status and progress together.
const std::string* const kIdKeys[] = {&C::strIDMission1, &C::strIDMission2, &C::strIDMission3};
const std::string* const kRowKeys[] = {&C::strNumberMission1, &C::strNumberMission2, &C::strNumberMission3};
const std::string* const kStatusKeys[] = {&C::stStatusMission1, &C::stStatusMission2, &C::stStatusMission3};
const std::string* const kProgressKeys[] = {&C::stProgressMission1, &C::stProgressMission2, &C::stProgressMission3};
int* const kIds[] = {&C::idMission1, &C::idMission2, &C::idMission3};
int* const kRows[] = {&C::rowMission1, &C::rowMission2, &C::rowMission3};

// Normal 0, Hard 1, Hell 2; -1 for anything else.
int RowOfMode(int mode) { return mode >= GameContext::NORMAL && mode <= GameContext::HELL ? mode - 1 : -1; }
// These two kinds are kept out of the draw, though CheckDailyMissionOnScene still adds kills to
// the exterminate record.
bool Drawable(int kind) { return kind != C::DAILY_MISSION_EXTERMINATE && kind != C::DAILY_MISSION_DOUBLEFUN; }
}  // namespace

// If two designed records carry the same number, the later one wins. A kind without a record keeps
// a default one, but still gets its own number.
DailyMissions::DailyMissions(PreferenceStore& store, const SaveFiles& files,
                             std::vector<DailyMission::DataDailyMission> designed)
    : store_(store), files_(files) {
    for (int k = 0; k < DailyMission::kKinds; ++k) {
        DailyMission& m = kinds_[static_cast<std::size_t>(k)];
        for (const auto& d : designed) {
            if (d.numberDailyMission == k) m.designed = d;
        }
        m.designed.numberDailyMission = k;
        m.data = m.designed;
    }
}

// The defaults are written before DailyMissionStart because a renewal there resets the records
// from them.
void DailyMissions::FirstFrame(std::int64_t now, Random& random) {
    for (DailyMission& m : kinds_) {
        m.data = m.designed;
        m.SaveAchievementDefaulf(files_);
    }
    DailyMissionStart(now, random);
}

bool DailyMissions::SetIsCurrent(std::optional<std::int64_t> drawn, std::int64_t now) {
    // Only a later date at or after 02:00 moves on: the same date a month later, or a clock set
    // back before the set was drawn, keeps it.
    return drawn && !RewardTime::NewCalendarDay(drawn, now, kNewSetHour);
}

// A missing or undecodable date counts as no current set, so it leads to Renew. Slots loaded from
// an outdated set do no harm to the new one, as the draw overwrites them.
void DailyMissions::DailyMissionStart(std::int64_t now, Random& random) {
    if (store_.GetInt(C::stOpenMission) == 1) {
        LoadSlots();
        if (SetIsCurrent(DateTimeText::Decode(store_.GetString(C::stringDayEndDM)), now)) {
            for (DailyMission& m : kinds_) m.LoadDMDataNew(files_);
            return;
        }
    }
    Renew(now, random);
}

void DailyMissions::Renew(std::int64_t now, Random& random) {
    // Progress goes back to the defaults before the new set is stored, so a set that reached
    // the store never sees yesterday's progress.
    for (DailyMission& m : kinds_) m.ResetData(files_);
    PreferenceStore::Transaction together(store_);
    store_.SetInt(C::stOpenMission, 1);
    store_.SetString(C::stringDayEndDM, DateTimeText::Encode(now));
    SetDataOpen(random);
}

// Clears claims, bonus flag and play counters along with the draw, so nothing earned under the old
// set can be claimed under the new one.
void DailyMissions::SetDataOpen(Random& random) {
    PreferenceStore::Transaction together(store_);
    store_.SetInt(C::stringGetGemDaily, 0);
    for (int i = 0; i < kSlots; ++i) {
        store_.SetInt(*kStatusKeys[i], 0);
        store_.SetInt(*kProgressKeys[i], 0);
    }
    store_.SetInt(C::stNumberFinish, 0);
    C::numberFinish = 0;
    C::numberGrenade = 0;
    C::numberSkill = 0;
    // Upgrades bought before the set do not count toward it.
    GameContext::countNumberUpgradeGun = 0;
    GameContext::countNumberUpgradeCharacter = 0;
    std::array<int, kSlots> drawn{-1, -1, -1};
    for (int i = 0; i < kSlots; ++i) {
        int kind = 0;
        // Draws again until the kind is allowed and differs from the slots before it; with slots 0
        // and 1 holding kinds 4 and 2, slot 2 rejects both. The loop needs at least three drawable
        // kinds to end.
        do {
            kind = random.Range(0, DailyMission::kKinds);
        } while (!Drawable(kind) || std::find(drawn.begin(), drawn.begin() + i, kind) != drawn.begin() + i);
        drawn[static_cast<std::size_t>(i)] = kind;
        // A kind with no rows is treated as having one, so the range is never empty and row 0 is
        // picked.
        const int rows = std::max(1, kinds_[static_cast<std::size_t>(kind)].data.numberQuest);
        const int row = random.Range(0, rows);
        *kIds[i] = kind;
        *kRows[i] = row;
        store_.SetInt(*kIdKeys[i], kind);
        store_.SetInt(*kRowKeys[i], row);
    }
}

void DailyMissions::LoadSlots() {
    for (int i = 0; i < kSlots; ++i) {
        *kIds[i] = store_.GetInt(*kIdKeys[i]);
        *kRows[i] = store_.GetInt(*kRowKeys[i]);
    }
    // Clamped so a stored count outside 0..3 cannot reach the code that reads the static field.
    C::numberFinish = std::clamp(store_.GetInt(C::stNumberFinish), 0, kSlots);
}

void DailyMissions::ResetDataDefault() {
    for (DailyMission& m : kinds_) m.ResetData(files_);
}

void DailyMissions::CheckDailyMissionOnScene(int mode, int enemiesKilled, float percentHealthLost) {
    DailyMission& exterminate = kind(C::DAILY_MISSION_EXTERMINATE);
    for (int r = 0; r < exterminate.data.numberQuest; ++r) {
        if (!exterminate.data.HasRow(r)) continue;
        auto& p = exterminate.data.progress[static_cast<std::size_t>(r)];
        // Negative kills add nothing, and the sum is capped at the row's target: 95 plus 10
        // against a target of 100 stays at 100.
        p += std::max(0, enemiesKilled);
        p = std::min(p, exterminate.data.progressed[static_cast<std::size_t>(r)]);
    }
    exterminate.SaveDailyMission(files_);

    if (const int row = RowOfMode(mode); row >= 0) {
        DailyMission& clearance = kind(C::DAILY_MISSION_CLEARRANCE);
        if (clearance.data.HasRow(row)) {
            clearance.data.progress[static_cast<std::size_t>(row)] += 1;
            // The third clearance in a mode completes that mode's row; the first two are just
            // saved.
            if (clearance.data.progress[static_cast<std::size_t>(row)] >= 3) clearance.Complete(files_, row);
            else clearance.SaveDailyMission(files_);
        }
    }

    const float h = 100.0f - percentHealthLost;
    DailyMission& endurance = kind(C::DAILY_MISSION_EDURANCE);
    // Health left selects the hardest row reached, and the loop completes it and the easier ones
    // after it. Losing 45 percent leaves 55, so rows 1 and 2 complete; below 40 the start is 3 and
    // none do.
    const int firstRow = h >= 90.0f ? 0 : h >= 50.0f ? 1 : h >= 40.0f ? 2 : 3;
    for (int r = firstRow; r < 3; ++r) endurance.Complete(files_, r);

    for (auto [k, counter] : {std::pair{C::DAILY_MISSION_SKILL, &C::numberSkill},
                              std::pair{C::DAILY_MISSION_GRENADE, &C::numberGrenade}}) {
        DailyMission& m = kind(k);
        // The counter is read and zeroed before the row check, so uses from this scene are not
        // added again at the next report.
        const int used = *counter;
        *counter = 0;
        if (!m.data.HasRow(0)) continue;
        m.data.progress[0] += std::max(0, used);
        if (m.data.progress[0] >= m.data.progressed[0]) m.Complete(files_, 0);
        else m.SaveDailyMission(files_);
    }
}

void DailyMissions::SetKillBossMission(int mode) {
    if (const int row = RowOfMode(mode); row >= 0) kind(C::DAILY_MISSION_KILLBOSS).Complete(files_, row);
}

// Either upgrade counter is enough. SetDataOpen zeroes both when it draws a set.
void DailyMissions::SetMissionWeapon() {
    if (GameContext::countNumberUpgradeGun > 0 || GameContext::countNumberUpgradeCharacter > 0) {
        kind(C::DAILY_MISSION_WEAPONMASTERY).Complete(files_, 0);
    }
}

bool DailyMissions::Unlocked() const { return store_.GetInt(C::stDailyMissionSuccess) == 1; }

// Returns early once the flag is set, so a later call does not wipe progress already made.
void DailyMissions::Unlock() {
    if (Unlocked()) return;
    ResetDataDefault();
    store_.SetInt(C::stDailyMissionSuccess, 1);
}

DailyMissions::Slot DailyMissions::slot(int index) const {
    if (index < 0 || index >= kSlots) return {-1, -1};
    return {*kIds[index], *kRows[index]};
}

// The kind is checked before it indexes kinds_, since ids loaded from the store are not
// range-checked. Null means the slot has no usable mission.
const DailyMission::DataDailyMission* DailyMissions::Record(int index) const {
    const Slot s = slot(index);
    if (!DailyMissionContext::IsMissionKind(s.kind)) return nullptr;
    const auto& data = kinds_[static_cast<std::size_t>(s.kind)].data;
    return data.HasRow(s.row) ? &data : nullptr;
}

// Completion comes from the record and the claim from the slot's status key, so a row counts as
// claimed only if it is also complete.
DailyMissions::RowState DailyMissions::State(int index) const {
    const auto* data = Record(index);
    if (!data) return RowState::NoMission;
    if (!data->IsComplete(slot(index).row)) return RowState::Open;
    return store_.GetInt(*kStatusKeys[index]) == 1 ? RowState::Claimed : RowState::Claimable;
}

int DailyMissions::numberFinish() const { return std::clamp(store_.GetInt(C::stNumberFinish), 0, kSlots); }

// The status written here turns the slot to Claimed, so a second call fails the first test. Record
// cannot be null after that test, because Claimable requires a record.
bool DailyMissions::Claim(int index, Wallet& wallet) {
    if (State(index) != RowState::Claimable) return false;
    const auto* data = Record(index);
    const auto row = static_cast<std::size_t>(slot(index).row);
    PreferenceStore::Transaction together(store_);
    C::numberFinish = std::min(kSlots, numberFinish() + 1);
    store_.SetInt(C::stNumberFinish, C::numberFinish);
    store_.SetInt(*kStatusKeys[index], 1);
    if (data->rewardCoin[row] > 0) wallet.AddCoinOutGame(data->rewardCoin[row]);
    if (data->rewardGem[row] > 0) wallet.AddGemOutGame(data->rewardGem[row]);
    return true;
}

// Needs all three claims and an unset bonus flag. The flag and the gems share one transaction, and
// the flag is cleared by the next SetDataOpen.
bool DailyMissions::PayBonus(Wallet& wallet) {
    if (numberFinish() < kSlots || store_.GetInt(C::stringGetGemDaily) == 1) return false;
    PreferenceStore::Transaction together(store_);
    store_.SetInt(C::stringGetGemDaily, 1);
    wallet.AddGemOutGame(kBonusGems);
    return true;
}

}  // namespace sv
