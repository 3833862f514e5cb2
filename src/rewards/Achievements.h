#pragma once
#include <array>
#include <string>
#include <vector>

#include "rewards/Achievement.h"

namespace sv {

class PreferenceStore;
class SaveFiles;
class Wallet;

// The twelve achievement groups: kills counted per mode, chapters and ranks by the level won,
// the claims. Works on a store and a folder of record files.
class Achievements {
public:
    // Groups 1..3 kills, 4..6 chapters, 7..9 rank A, 10..12 rank SS; Normal, Hard, Hell in turn.
    enum Kind { Kill = 0, Chapter = 1, RankA = 2, RankSS = 3 };
    static int GroupOf(Kind kind, int mode) { return kind * 3 + mode; }

    Achievements(PreferenceStore& store, const SaveFiles& files, std::vector<Achievement::DataAchivement> designed);

    // Kill counters from the store; the group files created on the first start; every live
    // file read (a claim the store recorded but the file missed is taken over).
    void Start();
    void LoadData();
    void ResetData();

    // A kill that only moves a tier's count is kept in memory (the counter itself is in the
    // store at once) and reaches the group's file at the next Flush; a kill that completes a
    // tier is saved at once. Writing a file, with its disk sync, on every kill stalled play.
    void AddKillEnemy(int mode);
    // Saves the kill groups that have unsaved counts.
    void Flush();
    void AddAchievementClearChapter(int level, int mode);
    void AddAchievementRankingA(int level, int mode);
    void AddAchievementRankingSS(int level, int mode);

    // Some completed tier is waiting to be claimed.
    bool AnyToClaim() const;
    // The tier a group's row shows is complete and unclaimed.
    bool CanClaim(int group) const;
    // Pays the group's tier at the claim index; the claim and the payment in one commit.
    bool Claim(int group, Wallet& wallet);

    Achievement& group(int g) { return groups_[static_cast<std::size_t>(g - 1)]; }
    const Achievement& group(int g) const { return groups_[static_cast<std::size_t>(g - 1)]; }
    static bool IsGroup(int g) { return g >= 1 && g <= Achievement::kGroups; }
    // The store's note of a group's claims, written with each payment.
    static std::string ReceivedKey(int group);

private:
    void SetClearChapter(int group, int level, Kind kind, int mode);
    void RecordFinished(Kind kind, int mode, int numberFinish);
    // Brings a kill group's counts up to the stored counter (a run that ended before Flush).
    void CatchUpKills(int mode);

    PreferenceStore& store_;
    const SaveFiles& files_;
    std::array<Achievement, Achievement::kGroups> groups_;
    std::array<bool, 4> unsavedKills_{};
};

}  // namespace sv
