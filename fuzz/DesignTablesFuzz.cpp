// Design tables: one text read as every kind of table the game ships under Resources/Data, the
// way the loaders read it (lenient) and the way the designers' checks see it (strict).
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/AmmoContainer.h"
#include "core/AmmoUpgradeContainer.h"
#include "core/DataBaseCharacter.h"
#include "core/DataSkillUpgradeCharacter.h"
#include "core/EnemyContainer.h"
#include "core/GunUpgradeContainer.h"
#include "core/GunsContainer.h"
#include "core/HPPlayerUpgradeContainer.h"
#include "core/PlayersContainer.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataPlayer.h"
#include "core/SavedTable.h"
#include "platform/RecordJson.h"

namespace sv {
namespace {

// A table that reads is written out in the saved form, and that form must read back and write
// out unchanged: otherwise a save followed by a load would change what the player bought.
template <class Table>
void ReadAs(std::string_view text, std::string_view kind) {
    Table table{};
    if (RecordJson::FromJson(text, table)) return;
    const std::string written = SavedTable::Write(table);
    Table back{};
    if (auto error = RecordJson::FromJson(written, back)) {
        fuzz::Broken(std::string(kind) + ": the saved form does not read back: " + *error);
    }
    if (SavedTable::Write(back) != written) fuzz::Broken(std::string(kind) + ": the saved form changes on a second save");

    RecordJson::Options strict;
    strict.strict = true;
    Table checked{};
    (void)RecordJson::Read(text, [&checked](FieldVisitor& v) { checked.Reflect(v); }, strict);
}

}  // namespace
}  // namespace sv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sv::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    const std::string_view text = fuzz::AsText(data, size);
    ReadAs<GunsContainer>(text, "guns");
    ReadAs<AmmoContainer>(text, "ammunition");
    ReadAs<PlayersContainer>(text, "players");
    ReadAs<EnemyContainer>(text, "enemys");
    ReadAs<GunUpgradeContainer>(text, "gun damage steps");
    ReadAs<AmmoUpgradeContainer>(text, "ammunition steps");
    ReadAs<HPPlayerUpgradeContainer>(text, "health steps");
    ReadAs<DataSkillUpgradeCharacter>(text, "skill steps");
    ReadAs<DataBaseCharacter>(text, "base characters");

    // The design checks judge whatever a table holds.
    GunsContainer guns;
    if (!RecordJson::FromJson(text, guns)) {
        for (const Gun& gun : guns.guns) (void)SaveDataGun::CheckGun(gun);
    }
    AmmoContainer ammo;
    if (!RecordJson::FromJson(text, ammo)) {
        for (const AmmoData& a : ammo.ammos) (void)SaveDataAmmo::CheckAmmo(a);
    }
    PlayersContainer players;
    if (!RecordJson::FromJson(text, players)) {
        for (const PlayerData& p : players.players) (void)SaveDataPlayer::CheckPlayer(p);
    }
    // Lists of records straight from a top-level array.
    std::vector<Gun> list;
    (void)RecordJson::ListFromJson(text, list);
    return 0;
}
