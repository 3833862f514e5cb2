/*
 * Loads the tables in Awake and pushes them into use in OnEnable, relying on Awake running first.
 * InitData chooses for each table between the stored preference text and the resource path, and
 * ApplyData then refreshes the holders and copies guns and ammunition into GunConfig.
 */
#include "core/LoadDataManager.h"

#include "core/DataResources.h"
#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataEnemy.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataPlayer.h"
#include "core/StoreAccess.h"
#include "platform/Engine.h"

namespace sv {

void LoadDataManager::Reflect(FieldVisitor& v) {
    v.Field("playersDataPath", playersDataPath);
    v.Field("gunsDataPath", gunsDataPath);
    v.Field("enemysDataPath", enemysDataPath);
    v.Field("ammoDataPath", ammoDataPath);
}

void LoadDataManager::Awake() {
    // The resources must be set before InitData, which may seed tables from them.
    if (Engine* engine = Engine::Of(world())) DataResources::Use(&engine->resources());
    InitData();
}

void LoadDataManager::OnEnable() { ApplyData(); }

void LoadDataManager::InitData() {
    using K = PlayerPrefContext;
    if (StoreAccess::GetString(K::PLAYER_DATA).empty()) SaveDataPlayer::Load(playersDataPath);
    else SaveDataPlayer::playerContainer = SaveDataPlayer::LoadPlayerData();

    // Handed over even when a stored gun table is used, not just when seeding.
    SaveDataGun::gunsDataPath = gunsDataPath;
    if (StoreAccess::GetString(K::GUN_DATA).empty()) SaveDataGun::Load(gunsDataPath);
    else SaveDataGun::gunContainer = SaveDataGun::LoadGunsData();

    SaveDataEnemy::Load(enemysDataPath);

    if (StoreAccess::GetString(K::AMMO_DATA).empty()) SaveDataAmmo::Load(ammoDataPath);
    else SaveDataAmmo::ammoDataContainer = SaveDataAmmo::LoadAmmoDataFromPlayerPref();
}

// Each GunConfig copy follows the load of its own holder; the other way round, it would copy the
// values from before that load.
void LoadDataManager::ApplyData() {
    SaveDataEnemy::LoadDataEnemys();
    SaveDataGun::LoadDataGuns();
    GunConfig::ApplyGuns(SaveDataGun::gunContainer);
    SaveDataPlayer::LoadDataPlayers();
    SaveDataAmmo::LoadDataAmmo();
    GunConfig::ApplyAmmo(SaveDataAmmo::ammoDataContainer);
}

}  // namespace sv
