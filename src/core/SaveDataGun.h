#pragma once
#include <optional>
#include <string>

#include "core/GunsContainer.h"

namespace sv {

// The in-memory gun table and its moves between the shipped resource "Data/guns", the store
// key "GunData" (which carries bought upgrades) and the project file the design tool edits.
class SaveDataGun {
public:
    SaveDataGun() = delete;

    static inline GunsContainer gunContainer;
    static inline std::string pathFile = "Resources/Data/guns.json";
    static inline std::string gunsDataPath = "Data/guns";

    static void Init();
    // Seeds from the shipped resource: its text goes to "GunData" unchanged and its records
    // become the in-memory table.
    static void Load(const std::string& path);
    static GunsContainer LoadGuns2(const std::string& path);
    // Reads "GunData" back. A stored text that does not parse or holds no usable record gives
    // the shipped table instead (an empty gun table would leave every gun at built-in values).
    static void LoadDataGuns();
    // The records under "GunData" that pass the design checks; bad ones are dropped and logged.
    static GunsContainer LoadGunsData();
    // A downloaded table: parsed and checked the same way, stored nowhere.
    static GunsContainer LoadGunsFromUrl(const std::string& json);
    static GunsContainer LoadGuns(const std::string& path);
    // Pretty JSON to "GunData" only.
    static void SaveOverideGun(const GunsContainer& table);
    static void Save(const GunsContainer& table);
    // "GunData" and the project file.
    static void SaveGuns(const GunsContainer& table);
    // Appends unless this very record object is already in the list.
    static void AddGunData(const Gun& gun);
    // Also forgets a downloaded table, whose values are then no longer in memory.
    static void ClearGunsList();
    static std::string LoadResourceTextfile(const std::string& path);

    // Makes a downloaded table the in-memory one for this run. Its values are never written to
    // "GunData": later saves keep the stored values of every record the game did not change
    // itself since the download.
    static void UseRemoteTable(const GunsContainer& table);
    static bool RemoteTableActive() { return remote_.has_value(); }

    // Why a gun record is refused, or nothing when it is fit to play with.
    static std::optional<std::string> CheckGun(const Gun& gun);

private:
    static void ForgetRemote();
    static GunsContainer TableToStore(const GunsContainer& table);

    struct Remote {
        GunsContainer received;  // as downloaded
        GunsContainer stored;    // the store-backed table it replaced
    };
    static inline std::optional<Remote> remote_;
};

}  // namespace sv
