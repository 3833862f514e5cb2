// The toast, the home popups and their back key, the red dots and the settings dialog, built
// from their layout files in a small scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TempFolder.h"
#include "core/MusicPlayer.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "shell/HomePanels.h"
#include "shell/Notification.h"
#include "shell/PopupManager.h"
#include "shell/Setting.h"
#include "shell/StormvaleGame.h"
#include "shell/WarningManager.h"

namespace sv {
namespace {

using testing_support::TempFolder;

// The counters show how often a panel was asked for. gunSlot instead keeps the last slot passed,
// and 0 means none has been chosen.
struct FakeHome : HomePanels {
    int shopCoin = 0, settingsClosed = 0, gunSlot = 0, inventoryOpened = 0, shopClosed = 0;
    void OpenShopCoin() override { ++shopCoin; }
    void HideDialogSetting() override { ++settingsClosed; }
    void SelectGunSlot(int slot) override { gunSlot = slot; }
    void ShowDialogInventory() override { ++inventoryOpened; }
    void HideShop() override { ++shopClosed; }
};

struct FakeMusic : MusicPlayer {
    int setMusic = 0;
    void SetMusic() override { ++setMusic; }
};

// One engine over a data folder, its scene holding the named layouts.
struct Shell {
    // The tests get a scene that has already run two frames. The Shell must stay where it was
    // built, because the scene's builder keeps its address.
    explicit Shell(const std::string& dataDir, std::vector<std::string> layouts) {
        Log::SetStderrEnabled(false);
        StormvaleGame();  // the game's component types
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        o.dataDir = dataDir;
        engine = std::make_unique<Engine>(o);
        // The builder runs again on every load of "Test", so it holds its own copy of the layout
        // names; the constructor's argument is gone by then.
        engine->scenes().Register("Test", [this, layouts](Engine& e) {
            // The fakes are registered before the layouts are built, so a component can find them
            // from its first moment.
            e.world().services().Register<HomePanels>(home);
            e.world().services().Register<MusicPlayer>(music);
            // The home screen offers this one; the dialog's close button names it.
            e.operations().Register("HideDialogSetting", [this] { ++home.settingsClosed; });
            for (const std::string& name : layouts) {
                GameObject* root = e.layouts().Instantiate(name);
                EXPECT_NE(root, nullptr) << name;
                // Only the toast survives a scene load. Loading "Test" again therefore leaves the
                // old toast beside a newly built one.
                if (root && name == "Toast") e.world().DontDestroyOnLoad(*root);
            }
        });
        EXPECT_TRUE(engine->scenes().Load("Test"));
        engine->Step();
        engine->Step();
    }
    ~Shell() {
        // The engine goes while stderr is still switched off, so its shutdown prints nothing, and
        // while the fakes it refers to still exist.
        engine.reset();
        Log::SetStderrEnabled(true);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame. Without it, a product such as 2.9 * 60 that
        // lands just under 174 would lose a frame.
        for (int i = 0, n = static_cast<int>(s * 60.0 + 0.5); i < n; ++i) engine->Step();
    }
    World& world() { return engine->world(); }
    // A missing object and a hidden one both give false, so a check that something is not shown
    // also passes on a misspelled name.
    bool Shown(std::string_view name) {
        GameObject* o = world().FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Unlike Shown, this does not search inactive objects, so the popup that holds the button has
    // to be open first.
    void Click(std::string_view name) { world().Find(name)->GetComponent<UIButton>()->Click(); }
    float KnobX(std::string_view name) { return world().FindIncludingInactive(name)->transform().localPosition().x; }

    FakeHome home;
    FakeMusic music;
    // Declared after the fakes and so destroyed before them, since its services refer to both.
    std::unique_ptr<Engine> engine;
};

TEST(PopupsTest, ASecondToastTakesTheTextAndStaysUntilThreeSecondsAfterIt) {
    TempFolder data;
    Shell s(data.path(), {"Toast"});
    Notification* toast = Notification::Instance(s.world());
    ASSERT_NE(toast, nullptr);
    // Looks the label up on each call, so it reads the text of that moment.
    auto text = [&] { return s.world().FindIncludingInactive(toast->lblNotification)->GetComponent<UILabel>()->text(); };

    // Real time: a paused game still clears its toasts.
    s.world().SetTimeScale(0.0f);
    s.world().services().Get<ToastService>().ShowNotification("first");
    s.Seconds(1.0);
    s.world().services().Get<ToastService>().ShowNotification("second");
    EXPECT_EQ(text(), "second");
    // The second toast came at 1.0 s, so this is 3.9 s after the first: past the first one's three
    // seconds, but short of 4.0, where the second ends.
    s.Seconds(2.9);
    EXPECT_TRUE(s.Shown("ImgFade")) << "the first toast's time does not cut the second one short";
    s.Seconds(0.2);
    EXPECT_FALSE(s.Shown("ImgFade"));
    EXPECT_FALSE(toast->showing());
}

TEST(PopupsTest, TheToastOutlivesTheSceneAndALaterOneGivesWay) {
    TempFolder data;
    Shell s(data.path(), {"Toast"});
    Notification* first = Notification::Instance(s.world());
    ASSERT_TRUE(s.engine->scenes().Load("Test"));  // builds a second toast
    s.Seconds(0.1);
    // Both ways to reach the toast are checked, as a newcomer could take over the static one or
    // the service alone.
    EXPECT_EQ(Notification::Instance(s.world()), first);
    EXPECT_EQ(s.world().services().Find<ToastService>(), first);
}

TEST(PopupsTest, BackKeyOpensTheQuitPopupAndASecondOneClosesIt) {
    TempFolder data;
    Shell s(data.path(), {"Popups"});
    PopupManager* popups = s.world().services().Find<PopupManager>();
    ASSERT_NE(popups, nullptr);
    // With nothing open, the back key asks whether to quit.
    popups->BackToHidePopup();
    EXPECT_EQ(popups->currentPopup, PopupManager::Popup::QuitGame);
    EXPECT_TRUE(s.Shown("PopupQuitGame"));
    EXPECT_TRUE(s.Shown("PopupFade"));
    popups->ShowPopupQuitGame();  // a second request changes nothing
    EXPECT_TRUE(popups->isShowPopupQuitGame);
    popups->BackToHidePopup();
    // The current popup and the fade go at once, while the window needs between 0.3 and 0.4 s to
    // slide out. None therefore does not mean that the window is already hidden.
    EXPECT_EQ(popups->currentPopup, PopupManager::Popup::None);
    EXPECT_FALSE(s.Shown("PopupFade"));
    s.Seconds(0.3);
    EXPECT_TRUE(s.Shown("PopupQuitGame")) << "it slides away before it goes";
    s.Seconds(0.1);
    EXPECT_FALSE(s.Shown("PopupQuitGame"));

    // The rating waits for an answer; the settings dialog is the home screen's to close.
    popups->ShowPopupRating();
    popups->BackToHidePopup();
    EXPECT_EQ(popups->currentPopup, PopupManager::Popup::Rate);
    EXPECT_TRUE(s.Shown("PopupRate"));
    // The answer is stored and leads straight on to the feedback popup, which, unlike the rating,
    // the back key can close.
    s.Click("PopupRate/Window/BtnItOK");
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::STATE_RATING), 2);
    EXPECT_EQ(popups->currentPopup, PopupManager::Popup::Feedback);
    popups->BackToHidePopup();
    EXPECT_EQ(popups->currentPopup, PopupManager::Popup::None);
    // This only marks the dialog as current; it is not part of the layout loaded here. The back
    // key then passes the closing on to the home panels.
    popups->SetCurrentPopup(PopupManager::Popup::Setting);
    popups->BackToHidePopup();
    EXPECT_EQ(s.home.settingsClosed, 1);
}

TEST(PopupsTest, YesOnTheQuitPopupSavesAndQuits) {
    TempFolder data;
    Shell s(data.path(), {"Popups"});
    PopupManager::current->ShowPopupQuitGame();
    s.Click("PopupQuitGame/Window/BtnYes");
    // The click raises a request that can be read afterwards; the engine itself is still there.
    EXPECT_TRUE(s.engine->quitRequested());
    EXPECT_EQ(s.engine->exitCode(), 0);
}

TEST(PopupsTest, TheOkButtonIsReboundEachTimeTheConfirmationOpens) {
    TempFolder data;
    Shell s(data.path(), {"Popups"});
    PopupManager& popups = *PopupManager::current;
    const char* ok = "PopupConfirmBuy/Window/BtnOk";
    int gemAction = 0;
    // The action is handed over before the prompt opens and serves that one opening.
    popups.AddListenerBtnOkBuyGem([&] { ++gemAction; });
    popups.ShowPopupConfirmBuyGem();
    s.Click(ok);
    EXPECT_EQ(gemAction, 1);
    EXPECT_EQ(s.home.shopCoin, 0);

    // Both prompts share one window and one OK button, so opening this one has to replace what the
    // button does.
    popups.ShowPopupConfirmBuyCoin();
    EXPECT_EQ(s.world().FindIncludingInactive("PopupConfirmBuy/Window/TextDoYouWantBuy")->GetComponent<UILabel>()->text(),
              "You dont have enough Coins, want buy more ?");
    s.Click(ok);
    EXPECT_EQ(gemAction, 1) << "the gem purchase is not bought again from the coin prompt";
    EXPECT_EQ(s.home.shopCoin, 1);

    // A gem prompt opened without its own action starts neither earlier one.
    popups.ShowPopupConfirmBuyGem();
    s.Click(ok);
    // The action has been used up, so a caller must add it again before each gem prompt. Otherwise
    // OK only closes the window.
    EXPECT_EQ(gemAction, 1);
    EXPECT_EQ(s.home.shopCoin, 1);
    EXPECT_EQ(popups.currentPopup, PopupManager::Popup::None);
}

TEST(PopupsTest, UnlockedPlusGunsOpenTheirInventorySlot) {
    struct Case {
        int gunID, slot;
    };
    // Gun 10 goes to slot 2 and gun 8 to slot 5, so the order of ids is not the order of slots.
    // The last two ids have no slot here and give 0.
    for (Case c : {Case{3, 3}, Case{5, 4}, Case{8, 5}, Case{10, 2}, Case{11, 6}, Case{1, 0}, Case{4, 0}}) {
        EXPECT_EQ(PopupManager::GunSlotOf(c.gunID), c.slot) << c.gunID;
    }
    TempFolder data;
    Shell s(data.path(), {"Popups"});
    PopupManager& popups = *PopupManager::current;
    popups.ShowPopupGun(10);
    EXPECT_EQ(s.world().FindIncludingInactive(popups.textDescription)->GetComponent<UILabel>()->text(),
              "Gun H Plus Unlocked");
    // The popup also has a picture for characters, which stays hidden when a gun is announced.
    EXPECT_FALSE(s.Shown(popups.imgCharacter));
    // One click selects the slot, opens the inventory, closes the shop and closes the popup
    // itself. The four checks below cover each part.
    s.Click("PopupUnlock/Window/BtnEquip");
    EXPECT_EQ(s.home.gunSlot, 2);
    EXPECT_EQ(s.home.inventoryOpened, 1);
    EXPECT_EQ(s.home.shopClosed, 1);
    EXPECT_EQ(popups.currentPopup, PopupManager::Popup::None);

    // An id without a record leaves the text as it was.
    popups.ShowPopupGun(99);
    EXPECT_EQ(s.world().FindIncludingInactive(popups.textDescription)->GetComponent<UILabel>()->text(),
              "Gun H Plus Unlocked");
}

TEST(PopupsTest, ACommunityDotLightsItsButtonWhichStaysLitWhenTheDotClears) {
    TempFolder data;
    // No layout is loaded; the few objects the manager works with are built by hand.
    Shell s(data.path(), {});
    GameObject& root = s.world().CreateObject("Home");
    // Created under the root before the manager is added, so they are there when it starts, and
    // hidden so that any light comes from the calls below.
    for (const char* name : {"warningCommunity", "warningShareFB", "warningFreeSpin"}) {
        s.world().CreateObject(name, &root).SetActive(false);
    }
    WarningManager& w = root.AddComponent<WarningManager>();
    w.ShowWarningCommunity(WarningManager::Community::Share);
    EXPECT_TRUE(s.Shown("warningCommunity"));
    EXPECT_TRUE(w.IsShown(WarningManager::Community::Share));
    // Hiding clears the dot alone, so whoever wants the button dark has to do that separately.
    w.HideWarningCommunity(WarningManager::Community::Share);
    EXPECT_FALSE(w.IsShown(WarningManager::Community::Share));
    EXPECT_TRUE(s.Shown("warningCommunity"));
    // The wheel's dots are the wheel's: the inventory checks cannot clear them.
    w.ShowWarningInventory(WarningManager::WarningUpgrade::FreeSpinLuckyWheel);
    w.HideWarningInventory(WarningManager::WarningUpgrade::FreeSpinLuckyWheel);
    EXPECT_TRUE(w.IsShown(WarningManager::WarningUpgrade::FreeSpinLuckyWheel));
    w.HideWarningLuckyWheel(WarningManager::WarningUpgrade::FreeSpinLuckyWheel);
    EXPECT_FALSE(w.IsShown(WarningManager::WarningUpgrade::FreeSpinLuckyWheel));
}

TEST(PopupsTest, SettingsLoadTheStoredStatesAndLeaveAnUnknownOneAlone) {
    struct Case {
        int state;
        float knob;
        int count;
    };
    const char* knob = "DialogSetting/Window/SwitchMusic/Knob";
    // 1 is on and 2 is off. A 0 or an unknown 7 leaves the knob on and the count at 0.
    for (Case c : {Case{1, Setting::kKnobOn, 0}, Case{2, Setting::kKnobOff, 1}, Case{0, Setting::kKnobOn, 0},
                   Case{7, Setting::kKnobOn, 0}}) {
        // Each case has its own folder and engine, so no stored state passes from one to the next.
        TempFolder data;
        Shell s(data.path(), {"Settings"});
        Setting& setting = *Setting::current;
        StoreAccess::SetInt(PlayerPrefContext::STATE_MUSIC, c.state);
        // The volume is loaded whatever the state says, so the slider is expected at 0.4 even when
        // the music is off.
        StoreAccess::SetFloat(PlayerPrefContext::VOLUME_MUSIC, 0.4f);
        s.world().FindIncludingInactive("DialogSetting")->SetActive(true);
        setting.SetAudio();
        EXPECT_FLOAT_EQ(s.KnobX(knob), c.knob) << c.state;
        EXPECT_EQ(setting.countMusic, c.count) << c.state;
        EXPECT_FLOAT_EQ(s.world().Find(setting.sliderMusic)->GetComponent<UISlider>()->value(), 0.4f);
    }
}

TEST(PopupsTest, TheMusicSwitchStoresOffAndTheStoreStillSaysSoAfterARestart) {
    TempFolder data;
    {
        // The inner block ends the first engine before a second one opens the same folder, which
        // is what makes this a restart.
        Shell s(data.path(), {"Settings"});
        StoreAccess::SetInt(PlayerPrefContext::STATE_MUSIC, 1);
        s.world().FindIncludingInactive("DialogSetting")->SetActive(true);
        Setting::current->SetAudio();
        s.world().SetTimeScale(0.0f);  // the switch slides on real time, over a paused game too
        s.Click("DialogSetting/Window/SwitchMusic");
        // Stored on the click itself, before the knob has moved, so leaving during the slide does
        // not lose the choice.
        EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::STATE_MUSIC), 2);
        EXPECT_EQ(s.music.setMusic, 1);
        s.Seconds(0.15);
        EXPECT_FLOAT_EQ(s.KnobX("DialogSetting/Window/SwitchMusic/Knob"), Setting::kKnobOff);
        // Moving the slider is not relied on to store anything: SaveVolume below writes the value,
        // and Flush follows before the engine goes.
        s.world().Find(Setting::current->sliderSound)->GetComponent<UISlider>()->SetValue(0.25f);
        s.Click("DialogSetting/Window/BtnCloseSetting");
        EXPECT_EQ(s.home.settingsClosed, 1);
        Setting::current->SaveVolume();
        StoreAccess::Flush();
    }
    Shell again(data.path(), {"Settings"});
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::STATE_MUSIC), 2);
    EXPECT_FLOAT_EQ(StoreAccess::GetFloat(PlayerPrefContext::VOLUME_SOUND), 0.25f);
    again.world().FindIncludingInactive("DialogSetting")->SetActive(true);
    // Loads the stored off state into the new dialog. The next click depends on it: from the on
    // state it would store 2 again instead of 1.
    Setting::current->SetAudio();
    again.Click("DialogSetting/Window/SwitchMusic");
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::STATE_MUSIC), 1);
}

}  // namespace
}  // namespace sv
