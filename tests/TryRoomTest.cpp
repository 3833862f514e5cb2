#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "level/GameScreenManager.h"
#include "platform/PreferenceStore.h"
#include "shell/HomeScreenManager.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using testing_support::ShellFixture;

class TryRoom : public ShellFixture {};

// The shop hands a character to try to the home screen; the trial runs in its own yard and
// its door leads home with the trial over, whoever the player really plays.
TEST_F(TryRoom, TheChosenCharacterIsTriedAndTheDoorLeadsHomeWithTheTrialOver) {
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
    player->transform().SetPosition({2.0f, 2.2f});  // into the door at the yard's left end
    EXPECT_TRUE(ArriveAt("Home", 5));
    EXPECT_FALSE(GameContext::isTryRoom);
    EXPECT_EQ(prefs().GetInt(K::CURRENT_CHARACTER_EQUIP, 0), GameContext::ID_CHARACTER_MEII);
}

}  // namespace
}  // namespace sv
