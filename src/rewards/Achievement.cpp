/*
 * Keeps the record of one achievement group and moves it between memory and two files, the live
 * one and the defaults. The group number in data.numberAchie picks the files, so it must be set
 * before a load or save. Loading falls back in steps: live file, defaults file, then the designed
 * record in memory. Whatever was read is clamped before use, so later code can index the tiers by
 * the counters.
 */
#include "rewards/Achievement.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/SaveFiles.h"

namespace sv {

namespace {
// Entry 0 belongs to group 1. The uneven spellings are the names on disk: correcting one would
// make an existing file go unfound, and the group would load its defaults.
constexpr std::array<std::pair<const char*, const char*>, Achievement::kGroups> kFiles = {{
    {"achiKillNormal1.txt", "achiKillNormalDefaulf.txt"},
    {"achiKillHard1.txt", "achiKillHardDefaulf.txt"},
    {"achiKillHell1.txt", "achiKillHellDefaulf.txt"},
    {"achiClearChapterNormal1.txt", "achiClearChapterNormalDefaulf.txt"},
    {"achieClearChapterHard1.txt", "achieClearChapterHardDefaulf.txt"},
    {"achiClearChapterHell1.txt", "achiClearChapterHellDefaulf.txt"},
    {"achieRankANormal1.txt", "achieRankANormalDefaulf.txt"},
    {"achieRankAHard1.txt", "achieRankAHardDefaulf.txt"},
    {"achieRankAHell1.txt", "achieRankAHellDefaulf.txt"},
    {"achieRankSSNormal1.txt", "achieRankSSNormalDefaulf.txt"},
    {"achieRankSSHard1.txt", "achieRankSSHardDefaulf.txt"},
    {"achieRankSSHell1.txt", "achieRankSSHellDefaulf.txt"},
}};

bool IsGroup(int group) { return group >= 1 && group <= Achievement::kGroups; }
}  // namespace

void Achievement::DataAchivement::Reflect(FieldVisitor& v) {
    v.Field("achievenmentID", achievenmentID);
    v.Field("numberAchievenment", numberAchievenment);
    v.Field("description", description);
    v.Field("progress", progress);
    v.Field("progressed", progressed);
    v.Field("rewardCoin", rewardCoin);
    v.Field("rewardGem", rewardGem);
    v.Field("numberReceivedView", numberReceivedView);
    v.Field("numberFinish", numberFinish);
    v.Field("numberAchie", numberAchie);
}

int Achievement::DataAchivement::Tiers() const {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. With a count of 5 and a rewardGem array of 3, the result is 3.
    std::size_t n = static_cast<std::size_t>(std::max(0, numberAchievenment));
    for (std::size_t size : {achievenmentID.size(), description.size(), progress.size(), progressed.size(),
                             rewardCoin.size(), rewardGem.size()}) {
        n = std::min(n, size);
    }
    return static_cast<int>(n);
}

void Achievement::DataAchivement::Clamp() {
    // numberFinish goes first because it is the upper bound for the next line. With 3 tiers, 7
    // finished and 5 received become 3 and 3.
    numberFinish = std::clamp(numberFinish, 0, Tiers());
    numberReceivedView = std::clamp(numberReceivedView, 0, numberFinish);
}

void Achievement::DataAchivement::SwapTiers(int a, int b) {
    if (a == b || !HasTier(a) || !HasTier(b)) return;
    const auto i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
    // A tier is one index across these six arrays, so they have to move together; a new per-tier
    // array needs its swap here and its size in Tiers.
    std::swap(achievenmentID[i], achievenmentID[j]);
    std::swap(description[i], description[j]);
    std::swap(progress[i], progress[j]);
    std::swap(progressed[i], progressed[j]);
    std::swap(rewardCoin[i], rewardCoin[j]);
    std::swap(rewardGem[i], rewardGem[j]);
}

std::string Achievement::LiveFile(int group) { return IsGroup(group) ? kFiles[group - 1].first : ""; }
std::string Achievement::DefaultsFile(int group) { return IsGroup(group) ? kFiles[group - 1].second : ""; }

void Achievement::LoadAchievementDefaulf(const SaveFiles& files) {
    const int group = data.numberAchie;
    if (!IsGroup(group)) return;
    DataAchivement read;
    data = files.Load(DefaultsFile(group), read) ? read : designed;
    // The record just copied in carries its own group number, which may differ. Restoring the
    // requested one keeps the next save on this group's files.
    data.numberAchie = group;
    data.Clamp();
}

void Achievement::LoadAchievement(const SaveFiles& files) {
    const int group = data.numberAchie;
    if (!IsGroup(group)) return;
    DataAchivement read;
    if (files.Load(LiveFile(group), read)) {
        data = read;
        data.numberAchie = group;
        data.Clamp();
    } else {
        // The failed read went into a separate record, so data still holds the group number this
        // call depends on.
        LoadAchievementDefaulf(files);
    }
}

void Achievement::SaveAchievementFuntion(const SaveFiles& files) {
    if (IsGroup(data.numberAchie)) files.Save(LiveFile(data.numberAchie), data);
}

void Achievement::SaveAchievementDefaulf(const SaveFiles& files) {
    if (IsGroup(data.numberAchie)) files.Save(DefaultsFile(data.numberAchie), data);
}

void Achievement::ResetData(const SaveFiles& files) {
    if (!IsGroup(data.numberAchie)) return;
    // The live file is overwritten with the defaults just loaded, so progress and claims recorded
    // in it are gone.
    LoadAchievementDefaulf(files);
    SaveAchievementFuntion(files);
}

}  // namespace sv
