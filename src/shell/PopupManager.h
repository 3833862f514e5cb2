#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"
#include "shell/PanelMotion.h"

namespace sv {

// The home scene's modal popups (layout UI/Popups, which holds this manager) (item unlocked, rating and feedback, upgrade tutorial,
// confirm-buy, get-item, quit) over one shared dimming layer, and what the back key closes when
// no home panel is open. Every popup is found by name in the scene; each shows with its own
// tween group played forwards and closes with it played backwards on real time.
class TextTable;

class PopupManager : public Component {
public:
    static constexpr std::string_view kServiceName = "popup manager";
    static inline PopupManager* current = nullptr;

    enum class Popup {
        None = 0, Rate = 1, Shop = 2, Feedback = 3, UpgradeTutorial = 4, ConfirmBuyGemCoin = 5, QuitGame = 6,
        Setting = 7, FreeGift = 8, StarterPack = 9, SpecialOffer = 10, Achievement = 11, Comunity = 12
    };
    enum GunID { Gun_S_Plus = 3, Gun_F_Plus = 5, Gun_L_Plus = 8, Gun_H_Plus = 10, Gun_C_Plus = 11 };
    enum CharacterID { Meii = 1, Gordon = 2, Sia = 3 };

    struct Gun {
        int gunID = 0;
        std::string gunName, sprGun, sprIconGun;  // art ids
        void Reflect(FieldVisitor& v);
    };
    struct Character {
        int charID = 0;
        std::string charName, sprCharacter;
        void Reflect(FieldVisitor& v);
    };

    std::string_view TypeName() const override { return "PopupManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowPopupCharacter(int charID);
    void ShowPopupGun(int gunID);
    void HidePopup();
    void EquipCharacter();
    void EquipGun();

    void ShowPopupRating();
    void NotGood();
    void ItOK();
    void LoveIt();
    void ClosePoupFeedback();

    void ShowPopupTutorial();
    void HidePopupTutorial();

    void ShowPopupConfirmBuyCoin();
    void ShowPopupConfirmBuyGem();
    // The OK action of the gem confirmation; replaces every earlier one.
    void AddListenerBtnOkBuyGem(std::function<void()> action);
    void HidePopupConfirmBuyCoinGem();
    void OKBuyGemCoin();

    // A prize's picture (art id) and text, shown for 1.5 s.
    void ShowPopupGetItem(std::string_view picture, std::string_view text);

    void ShowPopupQuitGame();
    void NoQuitGame();
    void YesQuitGame();

    void BackToHidePopup();
    void SetCurrentPopup(Popup popup) { currentPopup = popup; }
    void ShowFade();
    void HideFade();

    // The upgrade screen's gun slot for a Plus gun's id, 0 for none.
    static int GunSlotOf(int gunID);

    Popup currentPopup = Popup::None;
    int currentCharID = 0, currentGunID = 0;
    bool isShowPopupRating = false, isBuyGem = false, isShowPopupQuitGame = false;
    std::vector<Gun> guns;
    std::vector<Character> characters;
    // A setting: the game's store page, opened by LoveIt.
    std::string urlGame;

    // Object names (scene data).
    std::string fade = "PopupFade";
    std::string popup = "PopupUnlock";
    std::string popupRate = "PopupRate", popupFeedback = "PopupFeedback";
    std::string popupUpgradeTutorial = "PopupUpgradeTutorial";
    std::string popupConfirmBuyGemCoin = "PopupConfirmBuy";
    std::string popupGetItem = "PopupGetItem";
    std::string popupQuitGame = "PopupQuitGame";
    std::string textDescription = "PopupUnlock/Window/TextDescription", btnEquip = "PopupUnlock/Window/BtnEquip";
    std::string imgCharacter = "PopupUnlock/Window/ImgCharacter", imgGun = "PopupUnlock/Window/ImgGun",
                imgIconGun = "PopupUnlock/Window/ImgIconGun";
    std::string textDoYouWantBuy = "PopupConfirmBuy/Window/TextDoYouWantBuy",
                btnOkBuyGem = "PopupConfirmBuy/Window/BtnOk";
    std::string imgGetItem = "PopupGetItem/Window/ImgGetItem", textGetItem = "PopupGetItem/Window/TextGetItem";

private:
    void RegisterOperations();
    const TextTable& Texts() const;
    GameObject* Named(const std::string& name) const;
    void SetActive(const std::string& name, bool active);
    void SetText(const std::string& name, std::string_view text);
    void SetPicture(const std::string& name, std::string_view art);
    void Open(const std::string& name, std::string_view group);
    void Close(const std::string& name, std::string_view group, float hideAfter);
    void HideLater(const std::string& name, float seconds);
    void BindOk(std::function<void()> action);
    void OpenFeedback();

    std::function<void()> pendingOk_;
    PanelMotion motion_;
};

}  // namespace sv
