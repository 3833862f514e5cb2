/*
 * Decides whether the four design tables shipped with the game can be played with. One generic
 * routine reads a table, requires at least one record and runs that table's own rule on each row.
 * Check applies it to players, guns, enemies and ammunition in that order and returns the first
 * complaint, so a later table is not looked at until the earlier ones pass.
 */
#include "core/ShippedTables.h"

#include <vector>

#include "core/AmmoContainer.h"
#include "core/DataResources.h"
#include "core/EnemyContainer.h"
#include "core/GunsContainer.h"
#include "core/PlayersContainer.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataEnemy.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataPlayer.h"
#include "platform/RecordJson.h"

namespace sv {
namespace {

template <class Table, class Record>
std::optional<std::string> CheckTable(const std::string& path, const char* list, std::vector<Record> Table::*records,
                                      std::optional<std::string> (*check)(const Record&)) {
    const std::string file = path + ".json";
    const auto text = DataResources::ReadText(path);
    if (!text) return file + " is missing";
    Table table{};
    RecordJson::Options options;
    options.complete = true;
    // Read into a local table, so checking leaves the containers used in play untouched.
    if (auto error = RecordJson::Read(*text, [&table](FieldVisitor& v) { table.Reflect(v); }, options)) {
        return file + ": " + *error;
    }
    const std::vector<Record>& rows = table.*records;
    // An empty list has to be refused here, since the loop below would find nothing wrong with it.
    if (rows.empty()) return file + ": " + list + " holds no record";
    // The index in the message counts from 0, so a fault in the third row reads "[2]".
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (auto why = check(rows[i])) return file + ": " + list + "[" + std::to_string(i) + "]: " + *why;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ShippedTables::Check() {
    if (auto e = CheckTable(SaveDataPlayer::kShippedPath, "players", &PlayersContainer::players, SaveDataPlayer::CheckPlayer)) {
        return e;
    }
    if (auto e = CheckTable(SaveDataGun::gunsDataPath, "guns", &GunsContainer::guns, SaveDataGun::CheckGun)) return e;
    if (auto e = CheckTable(SaveDataEnemy::kShippedPath, "enemys", &EnemyContainer::enemys, SaveDataEnemy::CheckEnemy)) {
        return e;
    }
    return CheckTable(SaveDataAmmo::kShippedPath, "ammos", &AmmoContainer::ammos, SaveDataAmmo::CheckAmmo);
}

}  // namespace sv
