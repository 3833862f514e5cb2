#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/LoadoutService.h"
#include "platform/Component.h"

namespace sv {

class Wallet;

// The panel before every level (layout UI/Loadout): the stage, the equipped character, the
// primary gun, refills of the special guns for coins, potion and grenade bundles for gems, and
// Play. Home's level buttons, a replay, a continue and the victory's next level all open it
// (LoadoutService); Play hands over to the scene's exit (ShopSceneHost::StartLevel).
//
// The panel's parts are found by name under the layout's root; any may be missing.
class LoadoutManager : public Component, public LoadoutService {
public:
    static constexpr std::string_view kServiceName = "loadout manager";
    static inline LoadoutManager* current = nullptr;

    enum GunID { GunM = 1, GunS = 2, GunF = 4, GunC = 6, GunL = 7, GunH = 9 };
    enum class Item { Bomb = 0, HP = 1 };

    struct Gun {
        int gunID = 0;
        std::string object;  // the entry's object in the layout
        int numberAmmor = 0;
        int maxAmmor = 0;
        int priceBullet = 10;
        int priceRefillAmmor = 0;
        bool isUnlock = false;
        int stateGunPlus = 0;
        std::string textInfoUnlockLevel;
    };

    std::string_view TypeName() const override { return "LoadoutManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    // In a level the back key closes the panel on top (at home the home screen owns it).
    void Update() override;
    void OnDestroy() override;

    // LoadoutService.
    bool OpenLoadout() override;
    void BuyStarterPack() override;

    void CloseLoadout();
    void SelectGun(int gunIndex);
    void ShowPanelPrimaryGun();
    void RefilAmmorGun(int gunIndex);
    void BuyItemSupportHP();
    void BuyItemSupportGrenade();
    void HidePanelItemSupport();
    void BuyHP(int number);
    void BuyGrenade(int number);
    // The bundle buttons ask first: the confirm panel names the bundle and its price.
    void AskBuyHP(int number);
    void AskBuyGrenade(int number);
    // The generic confirm panel: OK runs `action` alone, once, however often it is tapped.
    void ShowPanleConfirmBuyItem(std::string_view infoPopup, std::function<void()> action);
    void OKBuyItemSupport();
    void HidePanelConfirmBuyItem();
    void Play();

    void SetTextLevel();
    void SetGun();
    void CheckCharacterEquip();
    void CheckGunEquip();
    void SetItem();

    // "Stage 1-1" ... "Stage 3-5" for levels 1..15; empty for any other.
    static std::string StageLabel(int level);
    // The primary-gun entry of a stored "GunEquip": 1 → 0, 9 or 10 → 1, 7 or 8 → 2, else -1.
    static int IndexOfGunEquip(int gunEquip);

    bool isOpen() const { return open_; }
    const std::vector<Gun>& guns() const { return arrGuns; }

    // Scene settings: object names.
    std::string loadout = "Loadout";
    std::string panelPrimaryGun = "LoadoutPrimaryGun";
    std::string panelItemSupport = "LoadoutItemSupport";
    std::string pageGrenade = "LoadoutItemSupport/Window/PageGrenade";
    std::string pagePotion = "LoadoutItemSupport/Window/PagePotion";
    std::string textLevel = "Loadout/Window/TextLevel";
    std::string textNameCharacter = "Loadout/Window/TextNameCharacter";
    std::string artCharacter = "Loadout/Window/ArtCharacter";
    std::string imgGun = "Loadout/Window/ImgGun";
    std::string textNumberHP = "Loadout/Window/BtnBuyHP/Count";
    std::string textNumberGrenade = "Loadout/Window/BtnBuyGrenade/Count";
    std::string panelConfirmBuyItem = "LoadoutConfirm";
    std::string textConfirm = "LoadoutConfirm/Window/Text";
    std::string btnOKBuyItem = "LoadoutConfirm/Window/BtnOK";

    std::vector<Gun> arrGuns;
    int currentGunEquip = 0;
    int currentIndexGunEquip = 0;
    int currentIndex = 0;
    bool isShowPanelPrimaryGun = false;
    bool isShowPanelSupportItem = false;

private:
    void RegisterOperations();
    Wallet& wallet();
    void Say(std::string_view text);
    GameObject* Part(const std::string& name) const;
    GameObject* EntryPart(const Gun& g, std::string_view child) const;
    void Show(const std::string& name, bool shown);
    void SetLabel(GameObject* o, std::string_view text);
    void SetArt(GameObject* o, std::string_view art);
    void ShowGunEntry(const Gun& g);
    void HighlightPrimary(int index);
    void OpenPanel(const std::string& name);
    void ClosePanel(const std::string& name);
    void BuyBundle(int number, bool potions);

    bool open_ = false;
    std::function<void()> confirmAction_;
};

}  // namespace sv
