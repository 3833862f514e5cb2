/*
 * Keeps one mission record in step with its two files, chosen by the kind number inside the record
 * itself. Loading falls back in steps: the live file, then the defaults file, then the designed
 * record held in memory. Resetting loads the defaults and writes them over the live file, so
 * progress in it is lost.
 */
#include "rewards/DailyMission.h"

#include <array>

#include "platform/SaveFiles.h"

namespace sv {

namespace {
// The position is the kind number, so reordering would point kinds at each other's files: kind 3
// uses killboss.txt and killboss1.txt.
constexpr std::array<const char*, DailyMission::kKinds> kNames = {
    "exterminate", "clearrance", "weaponmastery", "killboss", "edurance", "doublefun", "grenade", "skill"};

bool IsKind(int kind) { return kind >= 0 && kind < DailyMission::kKinds; }
}  // namespace

void DailyMission::DataDailyMission::Reflect(FieldVisitor& v) {
    v.Field("idDailyMission", idDailyMission);
    v.Field("numberQuest", numberQuest);
    v.Field("titleDailyMission", titleDailyMission);
    v.Field("description", description);
    v.Field("progress", progress);
    v.Field("progressed", progressed);
    v.Field("rewardCoin", rewardCoin);
    v.Field("rewardGem", rewardGem);
    v.Field("numberDailyMission", numberDailyMission);
}

bool DailyMission::DataDailyMission::HasRow(int row) const {
    if (row < 0 || row >= numberQuest) return false;
    const auto r = static_cast<std::size_t>(row);
    // The arrays are separate lists and may differ in length, so numberQuest alone doesn't prove
    // that a row can be indexed.
    return r < description.size() && r < progress.size() && r < progressed.size() && r < rewardCoin.size() &&
           r < rewardGem.size();
}

std::string DailyMission::LiveFile(int kind) { return IsKind(kind) ? std::string(kNames[kind]) + ".txt" : ""; }
std::string DailyMission::DefaultsFile(int kind) { return IsKind(kind) ? std::string(kNames[kind]) + "1.txt" : ""; }

void DailyMission::LoadDataDailyDefault(const SaveFiles& files) {
    const int kind = data.numberDailyMission;
    if (!IsKind(kind)) return;
    DataDailyMission read;
    // The file is read into a spare record, so a failed load leaves nothing half-filled in data. A
    // file whose own kind number differs is refused too.
    data = files.Load(DefaultsFile(kind), read) && read.numberDailyMission == kind ? read : designed;
}

void DailyMission::LoadDMDataNew(const SaveFiles& files) {
    const int kind = data.numberDailyMission;
    if (!IsKind(kind)) return;
    DataDailyMission read;
    if (files.Load(LiveFile(kind), read) && read.numberDailyMission == kind) data = read;
    else LoadDataDailyDefault(files);
}

void DailyMission::SaveDailyMission(const SaveFiles& files) {
    if (IsKind(data.numberDailyMission)) files.Save(LiveFile(data.numberDailyMission), data);
}

void DailyMission::SaveAchievementDefaulf(const SaveFiles& files) {
    // Writes whatever data holds now, so it must hold the designed values when this is called.
    if (IsKind(data.numberDailyMission)) files.Save(DefaultsFile(data.numberDailyMission), data);
}

void DailyMission::ResetData(const SaveFiles& files) {
    if (!IsKind(data.numberDailyMission)) return;
    LoadDataDailyDefault(files);
    SaveDailyMission(files);
}

void DailyMission::Complete(const SaveFiles& files, int row) {
    if (!data.HasRow(row)) return;
    // A row already past its target is set back to exactly the target.
    data.progress[static_cast<std::size_t>(row)] = data.progressed[static_cast<std::size_t>(row)];
    SaveDailyMission(files);
}

}  // namespace sv
