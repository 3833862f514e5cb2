#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "enemies/Enemys.h"
#include "level/GameScreenManager.h"
#include "platform/PreferenceStore.h"
#include "player/HealPlayerManager.h"
#include "shell/HomeScreenManager.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using testing_support::ShellFixture;

class TryRoom : public ShellFixture {};

// The shop hands a character to try to the home screen; the trial runs in its own yard, where
// enemies take ten times the shooting and hurt nobody, and the door leads home with the trial
// over, whoever the player really plays.
TEST_F(TryRoom, TheChosenCharacterMeetsToughHarmlessEnemiesAndTheDoorLeadsHomeWithTheTrialOver) {
    prefs().SetString(K::INTRO_GAME, "intro");
    prefs().SetInt(K::CURRENT_CHARACTER_EQUIP, GameContext::ID_CHARACTER_MEII);
    Go("Home");
    auto* home = engine.world().FindObjectOfType<HomeScreenManager>();
    ASSERT_NE(home, nullptr);
    GameContext::currentPlayerIDToTry = GameContext::ID_CHARACTER_GORDON;
    home->LoadTryRoom();
    ASSERT_TRUE(ArriveAt("Try Room", 5));
    Seconds(1);
    auto* level = engine.world().FindObjectOfType<GameScreenManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(GameContext::isTryRoom);
    EXPECT_EQ(level->currentCharacterEquip, GameContext::ID_CHARACTER_GORDON) << "not the stored Meii";
    GameObject* player = level->playerTransform.Get();
    ASSERT_NE(player, nullptr);
    // Past the first way's marker: its walkers come, ten times as tough and harmless.
    player->transform().SetPosition({14.5f, 2.2f});
    Seconds(6);
    Enemys* walker = nullptr;
    for (GameObject* e : engine.world().liveObjects()) {
        if (auto* w = e->GetComponent<Enemys>(); w && e->activeInHierarchy() && w->vitals().Alive()) walker = w;
    }
    ASSERT_NE(walker, nullptr) << "the first way's walker came";
    const float healthBefore = player->GetComponentInChildren<HealPlayerManager>(true)->healPlayer;
    // 30 is a whole spider and most of a gunner at Normal; here it is a tenth of either or less.
    engine.world().SendMessage(walker->gameObject(), "TakeDamage", MessageArg::Int(30));
    EXPECT_TRUE(walker->vitals().Alive());
    EXPECT_GE(walker->vitals().Share(), 0.9f - 1e-4f);
    Seconds(10);  // long enough for the walkers to reach the player and the gunners to fire
    EXPECT_EQ(player->GetComponentInChildren<HealPlayerManager>(true)->healPlayer, healthBefore)
        << "its touches and shots do no harm";

    player->transform().SetPosition({2.0f, 2.2f});  // into the door at the yard's left end
    EXPECT_TRUE(ArriveAt("Home", 5));
    EXPECT_FALSE(GameContext::isTryRoom);
    EXPECT_EQ(prefs().GetInt(K::CURRENT_CHARACTER_EQUIP, 0), GameContext::ID_CHARACTER_MEII);
}

// A player reaches the trial from the shop's heroes page: the hero picked there is the one tried.
TEST_F(TryRoom, TheShopsTryButtonTakesTheHeroPickedThereIntoTheTrial) {
    prefs().SetString(K::INTRO_GAME, "intro");
    prefs().SetString(K::FIRST_GAME, K::FIRST_GAME_DONE);
    prefs().SetInt(K::CURRENT_CHARACTER_EQUIP, GameContext::ID_CHARACTER_MEII);
    prefs().SetInt("RemoveAds", 1);
    Go("Home");
    Frames(2);
    for (const char* name : {"DailyGiftPanel/Window/BtnClose", "StarterPopup/Window/BtnClose"}) {
        if (UIButton* close = Button(name); close && close->interactable) close->Click();
        Frames(1);
    }
    for (const char* name : {"BtnShop", "ShopTabButton2", "Gordon", "BtnTryCharacter"}) {
        UIButton* b = Button(name);
        ASSERT_NE(b, nullptr) << name;
        b->Click();
        Seconds(0.5);
    }
    ASSERT_TRUE(ArriveAt("Try Room", 5));
    Seconds(1);
    auto* level = engine.world().FindObjectOfType<GameScreenManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->currentCharacterEquip, GameContext::ID_CHARACTER_GORDON);
}

}  // namespace
}  // namespace sv
