#pragma once
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace sv {

class SaveFiles;

// One mission kind and its record files: the live file holds today's progress, the defaults
// file the designed record a new set starts from.
class DailyMission {
public:
    struct DataDailyMission {
        int idDailyMission = 0;
        int numberQuest = 0;
        std::string titleDailyMission;
        std::vector<std::string> description;
        std::vector<int> progress;
        std::vector<int> progressed;
        std::vector<int> rewardCoin;
        std::vector<int> rewardGem;
        int numberDailyMission = -1;

        void Reflect(FieldVisitor& v);
        // Whether `row` is a row every array of the record has.
        bool HasRow(int row) const;
        bool IsComplete(int row) const { return HasRow(row) && progress[row] >= progressed[row]; }
    };

    static constexpr int kKinds = 8;
    // "exterminate.txt" and "exterminate1.txt" for kind 0, and so on; empty outside 0..7.
    static std::string LiveFile(int kind);
    static std::string DefaultsFile(int kind);

    DataDailyMission data;

    // Each does nothing for a kind number outside 0..7. A missing or unreadable file leaves the
    // record as the defaults (the unreadable one is set aside by the files).
    void LoadDataDailyDefault(const SaveFiles& files);
    void LoadDMDataNew(const SaveFiles& files);
    void SaveDailyMission(const SaveFiles& files);
    void SaveAchievementDefaulf(const SaveFiles& files);
    void ResetData(const SaveFiles& files);

    // Sets progress[row] to its target and saves.
    void Complete(const SaveFiles& files, int row);

    // The designed record of the kind this object was made for, kept for a damaged defaults file.
    DataDailyMission designed;
};

}  // namespace sv
