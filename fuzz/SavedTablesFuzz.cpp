// Saved tables: the design tables as the preference store gives them back ("GunData",
// "AmmoData", "PlayerData", "EnemysData", "GunMUpGrade"), through the loader the level start
// runs. Whatever the store holds, the game must come out with tables fit to play, and a table
// it saves must read back as it was.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/DataResources.h"
#include "core/GunConfig.h"
#include "core/LoadDataManager.h"
#include "core/PlayerPrefContext.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataEnemy.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataGunUpgrade.h"
#include "core/SaveDataPlayer.h"
#include "core/SavedTable.h"
#include "core/StoreAccess.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

namespace sv {
namespace {

using K = PlayerPrefContext;

PreferenceStore& Store() {
    static PreferenceStore store;
    return store;
}

const Resources& Shipped() {
    static const Resources resources(STORMVALE_RESOURCES);
    return resources;
}

void ForgetEverything() {
    Store().DeleteAll();
    SaveDataGun::ClearGunsList();
    SaveDataAmmo::ClearAmmoList();
    SaveDataPlayer::ClearGunsList();
    SaveDataEnemy::ClearEnemysList();
    SaveDataGunUpgrade::ClearGunsList();
    GunConfig::RestoreStartValues();
}

template <class Record>
void AllFit(const std::vector<Record>& records, std::optional<std::string> (*check)(const Record&),
            std::string_view what) {
    for (const Record& record : records) {
        if (auto why = check(record)) fuzz::Broken(std::string(what) + " kept a record it refuses: " + *why);
    }
}

}  // namespace
}  // namespace sv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace sv;
    fuzz::StartQuietly();
    PreferenceStore::SetActive(&Store());
    DataResources::Use(&Shipped());
    // The holders' project files are the shipped tables; nothing here may write them.
    for (std::string* path : {&SaveDataGun::pathFile, &SaveDataAmmo::pathFile, &SaveDataPlayer::pathFile,
                              &SaveDataEnemy::pathFile, &SaveDataGunUpgrade::pathFile}) {
        *path = "/nonexistent/stormvale-fuzz/table.json";
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sv;
    const std::string_view text = fuzz::AsText(data, size);
    ForgetEverything();
    for (std::string_view key : {K::GUN_DATA, K::AMMO_DATA, K::PLAYER_DATA, K::ENEMYS_DATA, K::GUN_M_UPGRADE}) {
        StoreAccess::SetString(key, text);
    }

    // A level start: an empty key is seeded from the shipped table first (the enemy table
    // always is, so its stored text is only read when the seeding is left out).
    LoadDataManager loader;
    if (text.empty()) loader.InitData();
    loader.ApplyData();
    SaveDataGunUpgrade::LoadDataGuns();

    AllFit(SaveDataGun::gunContainer.guns, &SaveDataGun::CheckGun, "the gun table");
    AllFit(SaveDataAmmo::ammoDataContainer.ammos, &SaveDataAmmo::CheckAmmo, "the ammunition table");
    AllFit(SaveDataPlayer::playerContainer.players, &SaveDataPlayer::CheckPlayer, "the character table");
    if (SaveDataGun::gunContainer.guns.empty()) fuzz::Broken("no gun table after loading");

    // What the game saves is what it reads next time.
    const GunsContainer guns = SaveDataGun::gunContainer;
    SaveDataGun::SaveOverideGun(guns);
    if (!(SaveDataGun::LoadGunsData() == guns)) fuzz::Broken("the saved gun table reads back changed");
    const AmmoContainer ammo = SaveDataAmmo::ammoDataContainer;
    SaveDataAmmo::SaveOverideAmmoData(ammo);
    if (!(SaveDataAmmo::LoadAmmoDataFromPlayerPref() == ammo)) fuzz::Broken("the saved ammunition table reads back changed");
    const PlayersContainer players = SaveDataPlayer::playerContainer;
    SaveDataPlayer::SaveOveridePlayer(players);
    if (!(SaveDataPlayer::LoadPlayerData() == players)) fuzz::Broken("the saved character table reads back changed");

    // The enemy and damage-step tables are kept as they read; saved twice they must not drift.
    EnemyContainer enemys = SaveDataEnemy::enemyContainer;
    const std::string enemysText = SavedTable::Write(enemys);
    StoreAccess::SetString(K::ENEMYS_DATA, enemysText);
    EnemyContainer enemysBack = SaveDataEnemy::LoadEnemysData();
    if (SavedTable::Write(enemysBack) != enemysText) fuzz::Broken("the saved enemy table reads back changed");
    GunUpgradeContainer steps = SaveDataGunUpgrade::gunContainer;
    const std::string stepsText = SavedTable::Write(steps);
    StoreAccess::SetString(K::GUN_M_UPGRADE, stepsText);
    GunUpgradeContainer stepsBack = SaveDataGunUpgrade::LoadGunsUpgradeData();
    if (SavedTable::Write(stepsBack) != stepsText) fuzz::Broken("the saved damage steps read back changed");

    // A downloaded gun table goes through the same checks.
    GunsContainer remote = SaveDataGun::LoadGunsFromUrl(std::string(text));
    AllFit(remote.guns, &SaveDataGun::CheckGun, "the downloaded gun table");
    return 0;
}
