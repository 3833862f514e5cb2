#pragma once
#include <string>
#include <string_view>

#include "core/AmmoUpgradeContainer.h"
#include "core/DataBaseCharacter.h"
#include "core/DataSkillUpgradeCharacter.h"
#include "core/GunUpgradeContainer.h"
#include "core/HPPlayerUpgradeContainer.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"

namespace sv {

// The upgrade step tables, each cached in the preference store under its own key: the cached
// text wins, so a table shipped with a later version does not reprice steps a player is halfway
// through. A key with no text, or a text that no longer reads, takes the shipped resource again.
class UpgradeTables {
public:
    UpgradeTables() = delete;

    template <class Table>
    static Table Load(std::string_view key, std::string_view path) {
        const std::string stored = StoreAccess::GetString(key);
        if (!stored.empty()) {
            if (auto table = SavedTable::TryParse<Table>(stored, key)) return *table;
        }
        return SavedTable::SeedFromResource<Table>(path, key).value_or(Table{});
    }

    // Gun ids 1..11; an empty table for any other id.
    static GunUpgradeContainer GunSteps(int gunID);
    static AmmoUpgradeContainer AmmoSteps();
    static HPPlayerUpgradeContainer HPSteps();
    // Characters 1 Meii, 2 Gordon, 3 Sia; an empty table for any other id.
    static DataSkillUpgradeCharacter SkillSteps(int charID);
    static DataBaseCharacter BaseCharacters();

    // Where a gun's damage steps live: the store key and the shipped resource.
    struct Place {
        std::string_view key;
        std::string_view path;
    };
    static Place GunStepsPlace(int gunID);
    static Place SkillStepsPlace(int charID);
};

}  // namespace sv
