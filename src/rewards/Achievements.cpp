/*
 * Counts kills, chapter clears and ranks towards tiered goals and pays out the finished ones.
 * Progress lives in two places: the preference store holds the kill counters, totals and claim
 * notes, and one record file per group holds the tiers. Start must run first, as it fills the
 * counters, creates the files on a first run and loads them. In every group, tiers below
 * numberFinish are complete and those below numberReceivedView are paid, and the methods here keep
 * that order.
 */
#include "rewards/Achievements.h"

#include <algorithm>

#include "core/AchievementContext.h"
#include "core/GameContext.h"
#include "economy/Wallet.h"
#include "platform/PreferenceStore.h"

namespace sv {

using A = AchievementContext;

namespace {
// Guards the lookups below, which index their tables with mode - 1 and check nothing themselves.
bool IsMode(int mode) { return mode >= GameContext::NORMAL && mode <= GameContext::HELL; }

const std::string& KillKey(int mode) {
    static const std::string* const keys[] = {&A::stringNumberKillEnemyNormal, &A::stringNumberKillEnemyHard,
                                              &A::stringNumberKillEnemyHell};
    return *keys[mode - 1];
}

int& KillCounter(int mode) {
    static int* const counters[] = {&A::numberKillEnemyNormal, &A::numberKillEnemyHard, &A::numberKillEnemyHell};
    return *counters[mode - 1];
}

const std::string& FinishedKey(Achievements::Kind kind, int mode) {
    static const std::string* const keys[4][3] = {
        {&A::stringNumberFinishKillNormal, &A::stringNumberFinishKillHard, &A::stringNumberFinishKillHell},
        {&A::stringNumberClearChapterNormal, &A::stringNumberClearChapterHard, &A::stringNumberClearChapterHell},
        {&A::stringNumberRankANormal, &A::stringNumberRankAHard, &A::stringNumberRankAHell},
        {&A::stringNumberRankSSNormal, &A::stringNumberRankSSHard, &A::stringNumberRankSSHell}};
    return *keys[kind][mode - 1];
}
}  // namespace

Achievements::Achievements(PreferenceStore& store, const SaveFiles& files,
                           std::vector<Achievement::DataAchivement> designed)
    : store_(store), files_(files) {
    for (int g = 1; g <= Achievement::kGroups; ++g) {
        Achievement& a = group(g);
        for (const auto& d : designed) {
            // The search does not stop at a match, so if two designed records name the same group
            // the later one wins.
            if (d.numberAchie == g) a.designed = d;
        }
        a.designed.numberAchie = g;
        a.designed.Clamp();
        a.data = a.designed;
    }
}

std::string Achievements::ReceivedKey(int g) { return "stringNumberReceivedAchie" + std::to_string(g); }

void Achievements::Start() {
    for (int mode = GameContext::NORMAL; mode <= GameContext::HELL; ++mode) {
        KillCounter(mode) = std::max(0, store_.GetInt(KillKey(mode)));
    }
    if (store_.GetInt(A::stringSaveDataAchievement) != 1) {
        for (Achievement& a : groups_) {
            a.data = a.designed;
            a.SaveAchievementDefaulf(files_);
            a.SaveAchievementFuntion(files_);
        }
        // The marker is set after the files are written, so a first run that ends halfway does the
        // whole setup again.
        store_.SetInt(A::stringSaveDataAchievement, 1);
    }
    LoadData();
}

void Achievements::LoadData() {
    for (int g = 1; g <= Achievement::kGroups; ++g) {
        Achievement& a = group(g);
        a.data.numberAchie = g;
        a.LoadAchievement(files_);
        // A payment reached the store but the program ended before the file had the claim.
        const int noted = std::min(store_.GetInt(ReceivedKey(g)), a.data.numberFinish);
        if (noted > a.data.numberReceivedView) {
            a.data.numberReceivedView = noted;
            a.SaveAchievementFuntion(files_);
        }
    }
    for (int mode = GameContext::NORMAL; mode <= GameContext::HELL; ++mode) CatchUpKills(mode);
    A::numberTotalFinish = store_.GetInt(A::stringNumberTotalFinish);
    A::numberTotalReceived = store_.GetInt(A::stringNumberTotalReceived);
}

void Achievements::CatchUpKills(int mode) {
    Achievement& a = group(GroupOf(Kill, mode));
    auto& d = a.data;
    const int counter = std::max(0, store_.GetInt(KillKey(mode)));
    bool moved = false;
    for (int i = d.numberFinish; i < d.Tiers(); ++i) {
        const auto t = static_cast<std::size_t>(i);
        // Counts only: completing a tier is saved with its kill, so none is recorded twice here.
        const int shown = std::min(counter, d.progressed[t] - 1);
        if (shown > d.progress[t]) {
            d.progress[t] = shown;
            moved = true;
        }
    }
    if (moved) a.SaveAchievementFuntion(files_);
}

void Achievements::Flush() {
    for (int mode = GameContext::NORMAL; mode <= GameContext::HELL; ++mode) {
        // Indexed by the mode itself, not mode - 1, which is why the array has a slot more than
        // there are modes.
        auto& unsaved = unsavedKills_[static_cast<std::size_t>(mode)];
        if (!unsaved) continue;
        unsaved = false;
        group(GroupOf(Kill, mode)).SaveAchievementFuntion(files_);
    }
}

void Achievements::ResetData() {
    for (int g = 1; g <= Achievement::kGroups; ++g) {
        group(g).data.numberAchie = g;
        group(g).ResetData(files_);
    }
}

void Achievements::RecordFinished(Kind kind, int mode, int numberFinish) {
    // Groups the total and the per-kind count, so the store does not keep one without the other.
    PreferenceStore::Transaction together(store_);
    A::numberTotalFinish = store_.GetInt(A::stringNumberTotalFinish) + 1;
    store_.SetInt(A::stringNumberTotalFinish, A::numberTotalFinish);
    store_.SetInt(FinishedKey(kind, mode), numberFinish);
}

void Achievements::AddKillEnemy(int mode) {
    if (GameContext::isTryRoom || !IsMode(mode)) return;
    int& counter = KillCounter(mode);
    // The stored value is read again for each kill, so the store and not the static counter
    // decides; a negative one counts as 0.
    counter = std::max(0, store_.GetInt(KillKey(mode))) + 1;
    store_.SetInt(KillKey(mode), counter);
    auto& d = group(GroupOf(Kill, mode)).data;
    for (int i = d.numberFinish; i < d.Tiers(); ++i) {
        const auto t = static_cast<std::size_t>(i);
        // The unfinished tiers share one counter, each capped at its own target. At 10 kills,
        // targets of 10 and 50 show 10 and 10.
        d.progress[t] = std::min(counter, d.progressed[t]);
    }
    // The kill that reaches a target completes its tier; tiers complete in their order.
    bool completed = false;
    // One kill can complete several tiers in a row. The loop stops at the first one short of its
    // target, so a later tier with a smaller target has to wait.
    while (d.numberFinish < d.Tiers() &&
           d.progress[static_cast<std::size_t>(d.numberFinish)] >= d.progressed[static_cast<std::size_t>(d.numberFinish)]) {
        d.numberFinish += 1;
        RecordFinished(Kill, mode, d.numberFinish);
        completed = true;
    }
    if (completed) {
        // The save below writes the whole record, including counts from earlier kills, so nothing
        // is left for Flush.
        unsavedKills_[static_cast<std::size_t>(mode)] = false;
        group(GroupOf(Kill, mode)).SaveAchievementFuntion(files_);
    } else {
        unsavedKills_[static_cast<std::size_t>(mode)] = true;
    }
}

void Achievements::SetClearChapter(int g, int level, Kind kind, int mode) {
    auto& d = group(g).data;
    bool changed = false;
    // Starting past the finished tiers keeps a repeated win of the same level from completing its
    // tier twice.
    for (int i = d.numberFinish; i < d.Tiers(); ++i) {
        const auto t = static_cast<std::size_t>(i);
        if (d.achievenmentID[t] != level) continue;
        d.progress[t] = d.progressed[t];
        d.numberFinish += 1;
        // Completed tiers stay at the front in the order they were completed.
        d.SwapTiers(i, d.numberFinish - 1);
        RecordFinished(kind, mode, d.numberFinish);
        changed = true;
    }
    if (changed) group(g).SaveAchievementFuntion(files_);
}

void Achievements::AddAchievementClearChapter(int level, int mode) {
    if (IsMode(mode)) SetClearChapter(GroupOf(Chapter, mode), level, Chapter, mode);
}
void Achievements::AddAchievementRankingA(int level, int mode) {
    if (IsMode(mode)) SetClearChapter(GroupOf(RankA, mode), level, RankA, mode);
}
void Achievements::AddAchievementRankingSS(int level, int mode) {
    if (IsMode(mode)) SetClearChapter(GroupOf(RankSS, mode), level, RankSS, mode);
}

bool Achievements::CanClaim(int g) const {
    if (!IsGroup(g)) return false;
    const auto& d = group(g).data;
    const int v = d.numberReceivedView;
    // Claims follow the order of completion: only the tier at the claim index can be paid, and the
    // bounds are tested before the arrays are read.
    return v < d.numberFinish && d.HasTier(v) &&
           d.progress[static_cast<std::size_t>(v)] >= d.progressed[static_cast<std::size_t>(v)];
}

bool Achievements::AnyToClaim() const {
    for (int g = 1; g <= Achievement::kGroups; ++g) {
        if (CanClaim(g)) return true;
    }
    return false;
}

bool Achievements::Claim(int g, Wallet& wallet) {
    if (!CanClaim(g)) return false;
    auto& d = group(g).data;
    // Taken before the claim index moves, because the rewards are read from the tier now being
    // paid.
    const auto v = static_cast<std::size_t>(d.numberReceivedView);
    {
        // The block ends the transaction before the file is saved. If the program stops between
        // the two, the note under ReceivedKey is already stored and LoadData carries the claim
        // into the file, so the tier is not paid again.
        PreferenceStore::Transaction together(store_);
        A::numberTotalReceived = store_.GetInt(A::stringNumberTotalReceived) + 1;
        store_.SetInt(A::stringNumberTotalReceived, A::numberTotalReceived);
        store_.SetInt(ReceivedKey(g), d.numberReceivedView + 1);
        if (d.rewardCoin[v] > 0) wallet.AddCoinOutGame(d.rewardCoin[v]);
        if (d.rewardGem[v] > 0) wallet.AddGemOutGame(d.rewardGem[v]);
    }
    d.numberReceivedView += 1;
    group(g).SaveAchievementFuntion(files_);
    return true;
}

}  // namespace sv
