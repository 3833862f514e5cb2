#pragma once
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace sv {

class SaveFiles;

// One achievement group (kills, chapters, rank A or rank SS of one mode) and its record files.
class Achievement {
public:
    struct DataAchivement {
        std::vector<int> achievenmentID;
        int numberAchievenment = 0;
        std::vector<std::string> description;
        std::vector<int> progress;
        std::vector<int> progressed;
        std::vector<int> rewardCoin;
        std::vector<int> rewardGem;
        int numberReceivedView = 0;
        int numberFinish = 0;
        int numberAchie = 0;

        void Reflect(FieldVisitor& v);
        // Tiers every array holds (a damaged record may promise more than it has).
        int Tiers() const;
        bool HasTier(int tier) const { return tier >= 0 && tier < Tiers(); }
        // Brings the counters back inside 0 <= received <= finished <= tiers.
        void Clamp();
        void SwapTiers(int a, int b);
    };

    static constexpr int kGroups = 12;
    // By group 1..12, exactly as the save names them; empty outside.
    static std::string LiveFile(int group);
    static std::string DefaultsFile(int group);

    DataAchivement data;
    DataAchivement designed;

    // Each does nothing for a group outside 1..12; a missing or unreadable file reads as the
    // defaults (the unreadable one set aside).
    void LoadAchievement(const SaveFiles& files);
    void SaveAchievementFuntion(const SaveFiles& files);
    void LoadAchievementDefaulf(const SaveFiles& files);
    void SaveAchievementDefaulf(const SaveFiles& files);
    void ResetData(const SaveFiles& files);
};

}  // namespace sv
