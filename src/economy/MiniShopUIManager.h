#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/MiniShopService.h"
#include "economy/LocalizedPrices.h"
#include "platform/Component.h"

namespace sv {

class Wallet;

// The pause-time shop of a running level (layout UI/MiniShop): refills of S, F and C at double
// price, potion and grenade bundles, one recovery of half the maximum health per visit (coins
// or a video), and the coin and gem top-up. Opening pauses the level (time scale 0 once the
// panel is up; the panels move on real time); closing the main panel resumes through the HUD's
// ready countdown. It is the level's MiniShopService: the shop crate and the gem shortages open it.
class MiniShopUIManager : public Component, public MiniShopService {
public:
    static constexpr std::string_view kServiceName = "mini shop UI";
    static inline MiniShopUIManager* current = nullptr;

    struct Gun {
        int gunID = 0;
        std::string object;
        int numberAmmor = 0;
        int maxAmmor = 0;
        int priceBullet = 0;
        int priceRefillAmmor = 0;
        bool isUnlock = false;
        std::string textInfoUnlockLevel;
    };

    std::string_view TypeName() const override { return "MiniShopUIManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    // The back key (Escape, a pad's B) closes the panel on top.
    void Update() override;
    void OnDestroy() override;

    // MiniShopService.
    bool ShowGemShop() override;
    void SpawRandomItemGun(Vec2 at) override;
    void OpenMiniShop(int price) override;
    void SetPositionSpawItem(Vec2 position) override;

    void OpenMiniShop();
    void CloseMiniShop();
    void RefilAmmorGun(int gunIndex);
    void OKRefilAmmorGun();
    void CoinToRecoveryHP();
    void VideoAdsToRecoveryHP();
    void VideoAdsToRecoveryHPSuccess();
    void BuyItemSupportHP();
    void BuyItemSupportGrenade();
    void SnapToItemHP();
    void SnapToItemGrenade();
    void HidePanelItemSupport();
    void HidePanelItemSupport2();
    void BuyHP(int number);
    void BuyGrenade(int number);
    void ShowMiniShopGem();
    void ShowMiniShopCoin();
    void ShowPanelShopCoinGem();
    void HidePanelShopCoinGem();
    void PauseGame();
    void ResumeGame();

    bool shopOpen() const { return shopOpen_; }
    const std::vector<Gun>& guns() const { return arrGuns; }

    // Scene settings: object names.
    std::string panelShop = "MiniShop";
    std::string panelItemSupport = "MiniShopItemSupport";
    std::string panelShopCoinGem = "MiniShopCoinGem";
    std::string fade = "MiniShopFade";
    std::string pagePotion = "MiniShopItemSupport/Window/PagePotion";
    std::string pageGrenade = "MiniShopItemSupport/Window/PageGrenade";
    std::string btnHP = "MiniShopItemSupport/Window/BtnTabHP";
    std::string btnGrenade = "MiniShopItemSupport/Window/BtnTabGrenade";
    std::string sideGem = "MiniShopCoinGem/Window/GemSide";
    std::string sideCoin = "MiniShopCoinGem/Window/CoinSide";
    std::string titlePanelShopCoinGem = "MiniShopCoinGem/Window/Title";
    std::string objDisableButtonRecoveryHPCoin = "MiniShop/Window/BtnRecoveryCoin/Cover";
    std::string objDisableButtonRecoveryHPVideoAds = "MiniShop/Window/BtnRecoveryVideo/Cover";
    std::string btnRecoveryCoin = "MiniShop/Window/BtnRecoveryCoin";
    std::string btnRecoveryVideo = "MiniShop/Window/BtnRecoveryVideo";
    std::string textPriceRecoverHP = "MiniShop/Window/BtnRecoveryCoin/Price";
    std::string textNumberHP = "MiniShop/Window/BtnItemHP/Count";
    std::string textNumberGrenade = "MiniShop/Window/BtnItemGrenade/Count";
    std::string textPriceItemGemShard = "MiniShopCoinGem/Window/GemSide/PackGemShards/BtnBuy/Price";
    std::string textPriceItemBagOfGem = "MiniShopCoinGem/Window/GemSide/PackBagOfGems/BtnBuy/Price";
    std::string textPriceItemBoxOfGem = "MiniShopCoinGem/Window/GemSide/PackBoxOfGems/BtnBuy/Price";
    std::string textPriceItemChestOfGem = "MiniShopCoinGem/Window/GemSide/PackChestOfGems/BtnBuy/Price";
    int priceRecoveryHP = 2000;

    std::vector<Gun> arrGuns;
    int currentIndex = 0;
    bool isRecoveryHP = false;

private:
    void SetGemPackPrices();
    void RegisterOperations();
    Wallet& wallet();
    void Say(std::string_view text);
    void SayId(std::string_view id, std::initializer_list<std::string_view> arguments = {});
    GameObject* Part(const std::string& name) const;
    void Show(const std::string& name, bool shown);
    void SetLabel(const std::string& name, std::string_view text);
    void SetLabel(GameObject* o, std::string_view text);
    void SetGuns();
    void ShowGunEntry(const Gun& g);
    void SetItems();
    void CoverRecovery(bool covered);
    // Opens a panel; the main and top-up panels stop the game once they are up.
    void OpenPaused(const std::string& name);
    void Switch(const std::string& from, const std::string& to);
    void OpenTopUp(bool gems);
    void BuyBundle(int number, bool potions);

    bool shopOpen_ = false;
    bool topUpOpen_ = false;
    bool reviveBehind_ = false;
    bool videoPending_ = false;
    bool supportOpen_ = false;
    LocalizedPrices::Watch prices_;  // the store may answer after the level started
};

}  // namespace sv
