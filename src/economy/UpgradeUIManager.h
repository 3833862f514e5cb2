#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

class UpgradeManager;
class UpgradeSceneHost;
class Wallet;

// The inventory: four tabs (primary guns M, H, L; special guns S, F, C; characters; items),
// the selected gun's statistics and its two upgrade buttons, the lock panel of a gun not yet
// unlocked with its early unlock for coins, equipping a gun or a character, and the way to the
// shop for a gun's Plus. Laid out in UI/Inventory; the upgrade rules are UpgradeManager's.
class UpgradeUIManager : public Component {
public:
    static constexpr std::string_view kServiceName = "upgrade screen";
    static inline UpgradeUIManager* current = nullptr;

    enum class TabID { PrimaryGun = 1, SpecialGun = 2, Character = 3, OtherItem = 4 };
    // The inventory's own numbering of its entries.
    enum GunID { GunM = 1, GunH = 2, GunS = 3, GunF = 4, GunL = 5, GunC = 6 };
    enum CharID { Meii = 1, Gordon = 2, Sia = 3 };

    struct Gun {
        int gunID = 0;                // inventory numbering
        int currentOriginGunID = 0;   // the game's gun id shown: the Plus id once it is owned
        int originGunPlusID = 0;
        std::string gunName, gunNamePlus;
        std::string imgButtonGun;     // the entry's button (object name)
        std::string sprGun, sprGunPlus;  // art ids
        bool isUnlock = false;
        int priceCoinUnlockGun = 0;
        int levelUnlockGun = 0;
        int stateGun = 0;
        void Reflect(FieldVisitor& v);
    };
    struct Character {
        int characterID = 0;
        std::string characterName;
        std::string imgIconCharacter;  // the entry's button (object name)
        std::string sprCharacter, sprSkill;
        std::string skeletonCharInGame;  // the rig of the character as it plays
        void Reflect(FieldVisitor& v);
    };

    UpgradeUIManager();
    ~UpgradeUIManager() override;

    std::string_view TypeName() const override { return "UpgradeUIManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void OpenInventory(int tabID);
    void ShowPanelItemInventory(int tabID);
    void HidePanelItemInventory();
    void SelectGun(int gunID);
    void EquipGun(int indexGun, int gunID);
    void CheckGunEquip();
    void CheckUnlockGun();
    void SetViewGunUnlock();
    void EarlyUnlockGun();
    void OkUnlockGun();
    void NoUnlockGun();
    void EvolutionGun();
    void OpenCharacter();
    void SelectCharacter(int charID);
    void EquipCharacter();
    void CheckEquipCharacter(int charID);
    void CheckCharacterUnlock();
    void SetUnlockCharacter();
    void EnabaleCharacter();

    // Filled by the upgrade rules.
    void SetTextGunUpgradeDamageInfo(const std::string& info, const std::string& price);
    void SetTextGunUpgradeAmmoInfo(const std::string& info, const std::string& price);
    void SetTextCharacterUpgradeHPInfo(const std::string& info, const std::string& price);
    void SetTextCharacterUpgradeSkillInfo(const std::string& info, const std::string& price);
    void SetActiveDotUpgradeDamageGun(int n);
    void SetActiveDotUpgradeAmmoGun(int n);
    void SetActiveDotUpgradeHPCharacter(int n);
    void SetActiveDotUpgradeSkillCharacter(int n);
    void SetTextPriceUpgradeDamageGun(int price);
    void SetTextPriceUpgradeAmmoGun(int price);
    void SetViewInfoGun(int gunID);
    void SetInfoGun(int damage, float fireRate, int ammor);

    // "2" for 0.4 s between shots: shots a second, a half rounded to the even neighbour.
    static std::string FireRateText(float fireRate);
    // Guns 1, 7, 8, 9 and 10: carried with unlimited rounds.
    static bool IsPrimary(int originGunID);
    // An early unlock: the price is taken and the flag written in one store transaction, and
    // only while the gun is still locked. Answers whether it paid.
    static bool BuyEarlyUnlock(Wallet& wallet, int baseGunID, int price);

    // Object names (scene data).
    std::string panelPrimaryGun = "InvPanelGun", panelCharacter = "InvPanelCharacter", panelOtherItem = "InvPanelItem";
    std::string inventoryDialog = "Inventory";
    std::string listPrimaryGuns = "InvPrimaryList", listSpecialGuns = "InvSpecialList";
    std::string sprBtn = "UI/list_row", sprBtnClick = "UI/button_pressed";
    std::string imgGun = "InvImgGun", textGunName = "InvTextGunName", textTypeGun = "InvTextTypeGun";
    std::vector<std::string> imgTabs{"InvTabPrimary", "InvTabSpecial", "InvTabCharacter", "InvTabItem"};
    std::string sprTab = "UI/tab", sprTabClick = "UI/tab_selected";
    std::string textPriceUpradeDamageGun = "InvTextPriceDamage", textPriceUpradeAmmoGun = "InvTextPriceAmmo";
    std::string textGunUpgradeDamageInfo = "InvTextDamageInfo", textGunUpgradeAmmoInfo = "InvTextAmmoInfo";
    std::string textPriceUpradeSkillCharacter = "InvTextPriceSkill", textPriceUpradeHPCharacter = "InvTextPriceHP";
    std::string textHPCharacterUpgradeInfo = "InvTextHPInfo", textSkillCharacterUpgradeInfo = "InvTextSkillInfo";
    std::string objUpgradeAmmor = "InvObjUpgradeAmmo", iconInfinity = "InvIconInfinity";
    std::string textInfoDamageGun = "InvTextStatDamage", textInfoFireRateGun = "InvTextStatFireRate",
                textInfoAmmorGun = "InvTextStatAmmo";
    std::string sliderDamageGun = "InvBarDamage", sliderFireRate = "InvBarFireRate", sliderAmmor = "InvBarAmmo";
    std::string statAmmoRow = "InvStatAmmo";
    std::string arrDotUpgradeDamageGun = "InvDotsDamage", arrDotUpgradeAmmoGun = "InvDotsAmmo",
                arrDotUpgradeSkillCharacter = "InvDotsSkill", arrDotUpgradeHPCharacter = "InvDotsHP";
    std::string imgSkillCharacter = "InvImgSkill", imgCharacter = "InvImgCharacter",
                textCharacterName = "InvTextCharacterName";
    std::string iconEquiped = "InvIconEquiped", btnEquipCharacter = "BtnEquipCharacter";
    std::string objLockGun = "InvObjLockGun", objUnlockGun = "InvObjUnlockGun";
    std::string textUnlockGun = "InvTextUnlockGun", textPriceUnlockGun = "InvTextPriceUnlockGun";
    std::string btnEvolutionGun = "BtnEvolutionGun";
    std::string popupUnlockGun = "PopupEarlyUnlockGun", popupImgGun = "InvPopupImgGun", popupText = "InvPopupText",
                popupPrice = "InvPopupPrice", btnOkUnlockGun = "BtnOkUnlockGun";
    std::string textPotions = "InvTextPotions", textGrenades = "InvTextGrenades";
    std::string popupWindow = "InvPopupWindow";
    std::string characterPuppet = "InvCharacterPuppet";
    std::string animWin = "win", animWinIdle = "win_loop";
    float winSeconds = 3.5f;
    std::string imgEquip = "Equip";  // the equip mark, a child of each gun entry
    Vec2 localPositionObjEquipGun{54.0f, -34.0f};
    float barDamageMax = 120.0f, barFireRateMax = 12.0f, barAmmoMax = 300.0f;
    float closeSeconds = 0.25f;
    std::vector<Gun> arrGuns;
    std::vector<Character> characters;
    std::vector<int> primaryEntries{GunM, GunH, GunL}, specialEntries{GunS, GunF, GunC};

    // Runtime.
    TabID currentTabID = TabID::PrimaryGun;
    int currentGunID = -1;       // index of the selected entry
    int currentGunSelect = 0;    // inventory gunID last selected
    int currentGunEquip = 0;     // game gun id equipped
    int currentGunIDEquip = 0;   // inventory gunID of the equipped entry
    int currentCharacterID = 0;
    bool charGordonUnlocked = false;
    int priceUnlockGun = 0;
    bool isShowDialogUnlockGun = false;
    bool isOpen = false;

private:
    GameObject* Named(const std::string& name) const;
    void SetActive(const std::string& name, bool active);
    void SetText(const std::string& name, std::string_view text);
    void SetArt(const std::string& name, std::string_view art);
    void SetTint(const std::string& name, float r, float g, float b);
    void SetBar(const std::string& name, float value);
    void SetButtonArt(const std::string& name, std::string_view art);
    void SetInteractable(const std::string& name, bool interactable);
    void SetDots(const std::string& row, int n);
    void Toast(std::string_view textId);
    // A named motion (a tween group) on real time: made the first time, restarted each time.
    void PlayMotion(const std::string& name, const std::string& group, bool swell);
    void PlayMotionBackwards(const std::string& group);
    std::string Text(std::string_view textId) const;
    void Report(std::string_view event);
    void ShowTab(TabID tab);
    void ShowGunList(bool primary);
    void HighlightCharacter(int charID, bool selected);
    // The selected character greets: the win animation once, then its idle loop.
    void Greet(const Character& c);
    int IndexOfGun(int gunID) const;
    Gun* Selected();
    UpgradeManager* upgrades() const;
    UpgradeSceneHost& host() const;
    Wallet& wallet();

    bool unlocking_ = false;
    std::vector<std::string> motionsMade_;
    std::unique_ptr<Wallet> wallet_;
};

}  // namespace sv
