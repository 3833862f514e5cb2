#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/LocalizedPrices.h"
#include "economy/PanelTween.h"
#include "platform/Component.h"

namespace sv {

class PuppetAnimation;

// The home scene's shop screen (layout UI/Shop): five tabs — the Plus guns, the characters, the
// special offers, coin packs and items, gems — their price labels and their buy buttons, wired to
// ShopManager. Store prices come from LocalizedPrices, the printed ones until the store answers.
class ShopUIManager : public Component {
public:
    static constexpr std::string_view kServiceName = "shop screen";
    static inline ShopUIManager* current = nullptr;
    static constexpr int kTabs = 5;

    struct ItemGun {
        int gunID = 0;
        std::string gunName;  // text id
        std::string imgGun;   // art id
        std::string stringInfoGuns;  // text id
        std::string button;   // the list's button object
    };
    struct Character {
        int characterID = 0;
        std::string characterName;    // text id
        std::string informationSkill; // text id
        std::string art;              // art id
        std::string button;
        // The bars, read from the saved character table when the character is selected.
        float baseHP = 0.0f, baseDamage = 0.0f, baseSpeed = 0.0f;
    };

    std::string_view TypeName() const override { return "ShopUIManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenShop();
    void OpenShop(int tabIndex);
    void ShowPanelItemShop(int curIndexTab);
    void HidePanelItemShop();
    void SetGun(int gunID);
    // Selects the gun sold as item 1..5 (the inventory's jump to a Plus gun).
    void SelectItemGun(int item);
    // Prices item `itemID` (1..5, the list's order).
    void SetPriceItemGun(int itemID);
    int PositionOfGun(int gunID) const;
    void SetTextPriceItem();
    void SetTextPriceGemItem();
    void OpenCharacter();
    void SelectCharacter(int charID);
    void SetPriceBtnCharacter(int charID);
    void SetChartPlayer(int index);
    // The buy buttons of the selected gun and character: one charge per tap, none once owned.
    void BuyGun();
    void BuyCharacter();

    int currentIndexTab = 1;
    int currentGungID = 0;
    int currentCharacterID = 0;
    std::vector<ItemGun> guns;
    std::vector<Character> characters;

    // Scene settings: object names.
    std::string tabRoot = "ShopTab";       // + 1..5
    std::string tabButton = "ShopTabButton";  // + 1..5
    std::string shopWindow = "Shop/Window";
    std::string imgGun = "ShopTab1/Detail/ImgGun";
    // The glow behind the gun: its start on track 0, the loop on track 1 once it has opened, its
    // end on track 1 when the tab closes.
    std::string puppetEffectGuns = "ShopTab1/Detail/ShopGunEffect";
    std::string puppetEffectGuns_Start = "start", puppetEffectGuns_Loop = "loop", puppetEffectGuns_End = "end";
    static constexpr float kEffectLoopDelay = 0.52f;
    static constexpr float kTabHideSeconds = 0.3f;
    std::string textGunName = "ShopTab1/Detail/TextGunName";
    std::string textInfoGun = "ShopTab1/Detail/TextInfoGun";
    std::string textStatsGun = "ShopTab1/Detail/TextStatsGun";
    std::string btnBuyGunPlus = "ShopTab1/Detail/BtnBuyGunPlus";
    std::string artCharacter = "ShopTab2/Detail/ArtCharacter";
    std::string textCharacterName = "ShopTab2/Detail/TextCharacterName";
    std::string textInfoSkill = "ShopTab2/Detail/TextInfoSkill";
    std::string btnBuyCharacter = "ShopTab2/Detail/BtnBuyCharacter";
    std::string sliderHP = "ShopTab2/Detail/BarHP/Fill";
    std::string sliderDamage = "ShopTab2/Detail/BarDamage/Fill";
    std::string sliderSpeed = "ShopTab2/Detail/BarSpeed/Fill";
    // What fills each character bar: a health of 200, a skill damage of 100, a speed of 8.
    float barHPMax = 200.0f, barDamageMax = 100.0f, barSpeedMax = 8.0f;

private:
    void RegisterOperations();
    GameObject* Part(const std::string& name) const;
    void SetLabel(const std::string& name, std::string_view text);
    void SetButton(const std::string& name, bool interactable);
    void Price(const std::string& label, std::string_view product, std::string_view printed, bool owned);
    void ShowTab(int tab);
    void SetTabArt(int tab, bool selected);
    void Motion(const std::string& part, const std::string& group, PanelTween::Motion motion);
    PuppetAnimation* GunEffect() const;
    bool opened_ = false;
    bool characterOpened_ = false;
    std::vector<std::string> motionsMade_;
    LocalizedPrices::Watch prices_;  // the store may answer after the shop is up
};

}  // namespace sv
