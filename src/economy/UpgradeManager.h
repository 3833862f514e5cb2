#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/AmmoUpgradeContainer.h"
#include "core/DataBaseCharacter.h"
#include "core/DataSkillUpgradeCharacter.h"
#include "core/GunUpgradeContainer.h"
#include "core/HPPlayerUpgradeContainer.h"
#include "economy/WalletListener.h"
#include "platform/Component.h"

namespace sv {

class UpgradeUIManager;
class UpgradeSceneHost;
class Wallet;

// The rules of what coins buy on the inventory screen: gun damage and ammunition steps,
// character health and skill steps, and the red dots that say a next step is affordable. Each
// purchase is one store transaction with the coins it costs (Wallet::MinusCoin), so a program
// killed halfway keeps both or neither.
class UpgradeManager : public Component, public WalletListener {
public:
    static constexpr std::string_view kServiceName = "upgrade manager";
    static inline UpgradeManager* current = nullptr;

    enum GunID {
        Gun_M = 1, GUN_S = 2, GUN_S_PLUS = 3, GUN_F = 4, GUN_F_PLUS = 5, GUN_C = 6, GUN_L = 7, GUN_L_PLUS = 8,
        GUN_H = 9, GUN_H_PLUS = 10, GUN_C_PLUS = 11
    };
    enum CharacterID { Meii = 1, Gordon = 2, Sia = 3 };

    // The next step on offer of each track.
    struct DataGunUpGrade {
        int noUpgrade = 0, price = 0;
        std::string upgradeInfo;
        int damageBullet = 0;
        float speedBullet = 0.0f, fireRate = 0.0f;
    };
    struct DataAmmoUprade {
        int noUpgrade = 0, price = 0;
        std::string upgradeInfo;
        int percentIncrease = 0;
    };
    using DataHPCharacterUprade = DataAmmoUprade;
    using SkillCharacterUprade = DataAmmoUprade;

    UpgradeManager();
    ~UpgradeManager() override;

    std::string_view TypeName() const override { return "UpgradeManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Selection (from the inventory screen).
    void LoadGunUpgrade(int gunID);
    void LoadDataSkillCharacter(int charID);
    void GetCurrentNumberUpgradeCharacter(int characterID);

    // The four upgrade buttons.
    void UpgradeGun();
    void UpgradeAmmo();
    void UpgradeHPCharacter();
    void UpgradeSkillCharacter();

    // Badges.
    void CheckWarningUpgradeGun();
    void CheckWarningUpgradeCharacter();
    void CheckWarningGun();
    void CheckWarningCharacter();
    void CheckWarningUpgrade(int price, int kind);
    bool isWarning(int price);

    // After the player's data is cleared: every saved record back to row 0 and the base values.
    void SetDefaulData();

    static float NumberIncreased(float baseNumber, float percentIncrease);
    static float NumberHPIncreased(float baseHP, float percentIncrease);
    static float NumberDecrease(float baseNumber, float percentDecrease);
    static int NumberAmmoIncreased(int baseAmmo, float percentIncrease);

    // A character's counters ("NumberHPCharacterMeiiUpgrade", ...); empty outside 1..3.
    static std::string_view HPCounter(int charID);
    static std::string_view SkillCounter(int charID);
    // A bought step and its effect on the saved character record, written together (the
    // caller holds the store's transaction). The base values are those of the same PlayerID;
    // a character missing from either table keeps its record, and only the counter moves.
    static void WriteHPLevel(int charID, int level);
    static void WriteSkillLevel(int charID, int level);

    // Pays `coins` and runs onSuccess in the same transaction; short, it offers to buy coins.
    bool MinusCoin(int coins, const std::function<void()>& onSuccess);

    // Settings (resource paths of the tables).
    std::string hpCharacterUpgradePathFile = "Data/Upgrade/Characters/HPCharacterUpgradeData";
    std::string baseDataCharacterPathFile = "Data/Base/BasePlayers";
    std::string textCoin = "InventoryCoins/Text";

    // State.
    GunUpgradeContainer gunUpgradeContainer;
    AmmoUpgradeContainer ammoUpgradeContainer;
    HPPlayerUpgradeContainer hpPlayerUpgradeContainer;
    DataSkillUpgradeCharacter skillPlayerUpgradeContainer;
    DataBaseCharacter dataBaseCharacter;
    int currentGunID = 0;
    std::string currentGunName;
    int currentWarningGun = -1;
    int currentCharacterID = 0;
    std::string currentCharacterName;
    int maxDamageGunUpgrade = 0, maxAmmoGunUpgrade = 0, maxHPCharacterUpgrade = 0, maxSkillCharacterUpgrade = 0;
    DataGunUpGrade dataDamageGunUpgrade;
    DataAmmoUprade dataAmmoGunUpgrade;
    DataHPCharacterUprade dataHPCharacterUprade;
    SkillCharacterUprade skillCharacterUprade;
    bool isWarningUpgradeDamageGun = false, isWarningUpgradeAmmoGun = false, isWarningUpgradeHP = false,
         isWarningUpgradeSkill = false;
    bool warningGunM = false, warningGunH = false, warningGunS = false, warningGunF = false, warningGunL = false,
         warningGunC = false, warningCharacterMeii = false, warningCharacterGordon = false;
    bool isWarningInventory = false;

    Wallet& wallet();

private:
    void OnCoinsChanged(int total) override;
    void OnWalletMessage(std::string_view text) override;
    void OnUpgradeWarningsStale() override;

    void UpgradeDamageSuccess();
    void UpgradeAmmoSuccess();
    void UpgradeHPSuccess();
    void UpgradeSkillSuccess();
    void Say(std::string_view textId, std::initializer_list<std::string_view> args = {});
    std::string Text(std::string_view textId) const;
    void ShowBadge(int kind, bool shown);
    void RefreshInventoryBadge();
    // Whether a character's next health or skill step is affordable; also its button marks when
    // it is the selected one.
    bool CharacterAffordable(int charID, bool selected);
    UpgradeUIManager* ui() const;
    UpgradeSceneHost& host() const;

    std::unique_ptr<Wallet> wallet_;
    // The inventory button's dot: any step of any unlocked gun or owned character affordable,
    // worked out over the whole refresh rather than by the item checked last.
    bool gunStepAffordable_ = false;
    bool characterStepAffordable_ = false;
};

}  // namespace sv
