/*
 * Keeps one borrowed pointer to the resource folder and sends reads through it, so Use has to come
 * before ReadText.
 */
#include "core/DataResources.h"

#include "core/SaveDataAmmo.h"
#include "core/SaveDataEnemy.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataGunUpgrade.h"
#include "core/SaveDataPlayer.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace sv {

// The pointer is not owned: replace it or pass null before the resources are destroyed.
void DataResources::Use(const Resources* resources) {
    active_ = resources;
    // Clearing stops reads but leaves the five project paths at their last values.
    if (!resources) return;
    const std::string data = resources->root() + "/Data/";
    SaveDataGun::pathFile = data + "guns.json";
    SaveDataAmmo::pathFile = data + "AmmoData.json";
    SaveDataPlayer::pathFile = data + "players.json";
    SaveDataEnemy::pathFile = data + "enemys.json";
    SaveDataGunUpgrade::pathFile = data + "guns_m.json";
}

const Resources* DataResources::Active() { return active_; }

std::optional<std::string> DataResources::ReadText(std::string_view path) {
    if (!active_) {
        Log::Warning("no resource folder is set; cannot read " + std::string(path));
        return std::nullopt;
    }
    return active_->ReadText(path);
}

}  // namespace sv
