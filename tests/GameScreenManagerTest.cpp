// The level controller's gun rotation, counters, joystick sectors and exits.
#include <gtest/gtest.h>

#include "core/CacheGame.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "level/GameScreenManager.h"
#include "level/LevelHudView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AnalyticsSink.h"
#include "core/ScenesIndex.h"

namespace sv {
namespace {

using G = GameScreenManager;

// Runs a real GameScreenManager inside an engine built on the game's resources and checks it
// through its public fields, the player callbacks, the store and GameContext. Each test first puts
// rounds into GameContext or counts into StoreAccess, then calls StartLevel, which adds the
// controller and steps once, and only then presses buttons or spends rounds. That order matters
// because the controller takes its starting guns and counts from those two places as it starts.
// Both are static state outside the engine, so the constructor resets GameContext and a test
// writes the stored values it depends on.
class GameScreenManagerTest : public ::testing::Test {
protected:
    GameScreenManagerTest() {
        Log::SetStderrEnabled(false);
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        GameContext::Reset();
        GameContext::currentLevel = 3;
        // The special counts are zeroed after the reset, so a test that sets none starts with the
        // primary gun alone.
        GameContext::currentGun = GameContext::GUN_M;
        GameContext::currentBulletGunS = GameContext::currentBulletGunF = GameContext::currentBulletGunC = 0;
    }
    ~GameScreenManagerTest() override { Log::SetStderrEnabled(true); }

    // Writes the equipped gun before the controller exists, since the primary is read from the
    // store at the start: GUN_H there puts Gun_H first in the rotation. ListGuns and stopFire are
    // filled in before the step for the same reason. The controller belongs to the world, so the
    // reference is dead once the scene's objects are destroyed.
    G& StartLevel(int equipped = GameContext::GUN_M) {
        StoreAccess::SetInt(PlayerPrefContext::GUN_EQUIP, equipped);
        GameObject& o = engine->world().CreateObject("GameScreenManager");
        G& m = o.AddComponent<G>();
        m.ListGuns = {{G::Gun_M, 0, "M"}, {G::Gun_S, 0, "S"}, {G::Gun_F, 0, "F"},
                      {G::Gun_C, 0, "C"}, {G::Gun_L, 0, "L"}, {G::Gun_H, 0, "H"}};
        // Records the gun in hand at the moment of the call, not just that a call came, so a test
        // can tell whether firing stopped before or after the switch.
        m.player.stopFire = [this, &m] { stoppedWith.push_back(m.currentGun); };
        engine->Step();
        return m;
    }
    // Keeps the order of arrGuns, so comparing with a list checks the place of each gun as well as
    // its presence.
    std::vector<int> Rotation(const G& m) const {
        std::vector<int> ids;
        for (const auto& g : m.arrGuns) ids.push_back(g.gunID);
        return ids;
    }

    std::unique_ptr<Engine> engine;
    std::vector<int> stoppedWith;
};

TEST_F(GameScreenManagerTest, WithoutAmmunitionOnlyThePrimaryIsCarried) {
    G& m = StartLevel();
    EXPECT_EQ(Rotation(m), (std::vector<int>{G::Gun_M}));
    EXPECT_EQ(m.currentGun, G::Gun_M);
    m.SwicthGun2();
    EXPECT_EQ(m.currentGun, G::Gun_M) << "one gun: the switch does nothing";
}

TEST_F(GameScreenManagerTest, SpecialAmmunitionStartsInHandAndItsLastRoundDropsIt) {
    GameContext::currentBulletGunS = 3;
    G& m = StartLevel(GameContext::GUN_H);
    EXPECT_EQ(Rotation(m), (std::vector<int>{G::Gun_H, G::Gun_S})) << "the primary first, then the specials";
    EXPECT_EQ(m.currentGun, G::Gun_S);
    // Spends all 3 rounds at once: the count reaches 0, Gun_S leaves the rotation and the primary
    // comes to hand within this one call.
    m.MinusBullet(3);
    EXPECT_EQ(Rotation(m), (std::vector<int>{G::Gun_H}));
    EXPECT_EQ(m.currentGun, G::Gun_H);
    EXPECT_EQ(stoppedWith.back(), G::Gun_S) << "firing stops while the empty gun is still in hand";
    m.MinusBullet(5);
    EXPECT_EQ(m.currentNumberBullet, 10000) << "the primary never runs dry";
}

TEST_F(GameScreenManagerTest, SwitchingKeepsRoundsAndPausingStoresThem) {
    GameContext::currentBulletGunS = 30;
    GameContext::currentBulletGunC = 12;
    // The rotation is M, S, C with S in hand, so three switches go C, M and back to S. S must
    // still hold 30 - 3 = 27 after the round trip.
    G& m = StartLevel();
    ASSERT_EQ(m.currentGun, G::Gun_S);
    m.MinusBullet(3);
    m.SwicthGun2();
    EXPECT_EQ(m.currentGun, G::Gun_C);
    m.MinusBullet(1);
    m.SwicthGun2();
    EXPECT_EQ(m.currentGun, G::Gun_M);
    m.SwicthGun2();
    EXPECT_EQ(m.currentGun, G::Gun_S);
    EXPECT_EQ(m.currentNumberBullet, 27);
    // Stores every special gun's count, not just the one in hand: C was left at 12 - 1 = 11 two
    // switches ago and still reaches both the store and GameContext.
    m.SaveBullet();
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_S), 27);
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_C), 11);
    EXPECT_EQ(GameContext::currentBulletGunC, 11);
}

TEST_F(GameScreenManagerTest, APickupBringsAGunIntoTheRotationAndInHand) {
    G& m = StartLevel();
    m.AddBulletForGun(G::Gun_F, 40);
    EXPECT_EQ(m.currentGun, G::Gun_F);
    EXPECT_EQ(m.currentNumberBullet, 40);
    EXPECT_EQ(Rotation(m), (std::vector<int>{G::Gun_M, G::Gun_F}));
    // This variant sets the count instead of adding to it: 40 rounds become 5, not 45.
    m.AddBulletForGun2(G::Gun_F, 5);
    EXPECT_EQ(m.currentNumberBullet, 5);
    m.AddBulletForGun(99, 10);
    EXPECT_EQ(m.currentGun, G::Gun_F) << "an unknown gun changes nothing";
}

TEST_F(GameScreenManagerTest, APlusPrimaryInTheStoreCountsAsItsBaseGun) {
    for (int stored : {GameContext::GUN_H_PLUS, GameContext::GUN_L_PLUS, 42}) {
        // Removes the controller of the previous pass, and the flush carries the destruction out
        // now, so each stored gun is tried with a single controller in the world.
        engine->world().DestroySceneObjects();
        engine->world().FlushDestroys();
        G& m = StartLevel(stored);
        // 42 is no gun at all and falls back to Gun_M; the two plus guns map to their base gun.
        int expected = stored == 42 ? G::Gun_M : G::BaseGunOf(stored);
        EXPECT_EQ(Rotation(m), (std::vector<int>{expected})) << stored;
        EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::GUN_EQUIP), stored) << "the store keeps what was bought";
    }
}

TEST_F(GameScreenManagerTest, JoystickSectors) {
    struct Case {
        float angle;
        int sector;
    };
    // The angles sit on and just beside the edges. Exactly 90 is neither left nor right, while 220
    // and 300 themselves both still belong to the crouch sector.
    for (const Case c : {Case{0.0f, 1}, Case{89.9f, 1}, Case{90.0f, 0}, Case{90.1f, -1}, Case{219.9f, -1},
                         Case{220.0f, 2}, Case{300.0f, 2}, Case{300.1f, 1}}) {
        EXPECT_EQ(G::SectorOf(c.angle), c.sector) << c.angle;
    }
    G& m = StartLevel();
    int right = 0, left = 0, crouch = 0;
    m.player.moveRight = [&right] { ++right; };
    m.player.moveLeft = [&left] { ++left; };
    m.player.lay = [&crouch] { ++crouch; };
    m.OnJoystickMove({0.0f, 1.0f});
    EXPECT_EQ(right + left + crouch, 0) << "straight up neither moves nor crouches";
    // This direction lies at about 169 degrees, the left sector, and the next at about 276, the
    // crouch sector. The one sent during the pause lies at 0 and would count as a move right if it
    // were not ignored.
    m.OnJoystickMove({-1.0f, 0.2f});
    m.OnJoystickMove({0.1f, -1.0f});
    GameContext::isPause = true;
    m.OnJoystickMove({1.0f, 0.0f});
    GameContext::isPause = false;
    EXPECT_EQ(left, 1);
    EXPECT_EQ(crouch, 1);
    EXPECT_EQ(right, 0);
}

TEST_F(GameScreenManagerTest, CoinsGrenadesAndPotionsAreStoredAsTheyChange) {
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_COIN, 100);
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, -4);
    StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, 1);
    G& m = StartLevel();
    EXPECT_EQ(m.numberBomb, 0) << "a negative stored count reads as 0";
    int throws = 0;
    m.player.bomb = [&throws] { ++throws; };
    m.OnDownButtonBomb();
    EXPECT_EQ(throws, 0);
    m.AddBomb(2);
    // The button only asks the player to throw; the count drops in MinusBomb. So 2 grenades, one
    // press and one MinusBomb leave 1 in the store.
    m.OnDownButtonBomb();
    m.MinusBomb();
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::TOTAL_GRENADE), 1);
    m.AddCoin(25);
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::TOTAL_COIN), 125);
    // coinEarned counts this level's coins alone, while the store holds the total of 100 + 25.
    EXPECT_EQ(m.coinEarned, 25);
    m.AddHealth();
    m.AddHealth();
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::TOTAL_HP), 0) << "the second press finds no potion";
}

TEST_F(GameScreenManagerTest, ReplayingAWonLevelTakesBackTheAdvanceAndExitsReport) {
    G& m = StartLevel();
    GameContext::currentLevel = 5;
    m.VictoryPlayAgain();
    EXPECT_EQ(GameContext::currentLevel, 4);
    // Level 1 is the floor: there is no earlier level to go back to, so the number stays.
    GameContext::currentLevel = 1;
    m.VictoryPlayAgain();
    EXPECT_EQ(GameContext::currentLevel, 1);
    // rfind from position 0 is a prefix test; the level number after the colon is left unchecked.
    EXPECT_EQ(AnalyticsSink::LastEvent().rfind("OnClick_restartBtn_victory_Dialog_LevelNumber: ", 0), 0u);
    GameContext::currentLevel = 7;
    m.PlayContinue();
    EXPECT_EQ(ScenesIndex::sceneIndex, 10);
}

TEST_F(GameScreenManagerTest, DeathSlowsTheGameForTwoSeconds) {
    G& m = StartLevel();
    int deaths = 0;
    m.player.playerDie = [&deaths] { ++deaths; };
    m.SetDieAnimation();
    EXPECT_FLOAT_EQ(engine->world().timeScale(), 0.5f);
    // At sixty steps a second the four real seconds end at step 240, so 230 steps fall just short
    // and 20 more go just past.
    for (int i = 0; i < 230; ++i) engine->Step();
    EXPECT_FLOAT_EQ(engine->world().timeScale(), 0.5f) << "two game seconds take four real ones";
    for (int i = 0; i < 20; ++i) engine->Step();
    EXPECT_FLOAT_EQ(engine->world().timeScale(), 1.0f);
    EXPECT_EQ(deaths, 1);
}

// The controller shows the revive offer only through the view the HUD registers: without one
// there is no offer to pay for; with one, a paid revival closes the offer and a shortfall leaves
// it open, holding nothing when there is no gem shop to wait for.
TEST_F(GameScreenManagerTest, ARevivalIsPaidOnlyForAnOfferTheHudViewHasOpen) {
    // Stands in for the HUD. Closing only counts the call and leaves open as the test set it, so
    // the later attempt with too few gems still meets an open offer.
    struct View : LevelHudView {
        bool open = false;
        int closed = 0, waits = 0;
        bool ReviveOfferOpen() const override { return open; }
        void CloseDialogReviveToReady() override { ++closed; }
        void CheckIsShowingDialogRevive() override { ++waits; }
    } view;
    G& m = StartLevel();
    GameContext::playerDie = true;
    m.priceRevivePlayer = 10;
    CacheGame::SaveGem(25);
    m.RevivePlayer();
    EXPECT_EQ(CacheGame::GetTotalGems(), 25) << "no HUD, no offer: nothing is charged";

    engine->world().services().Register<LevelHudView>(view);
    m.RevivePlayer();
    EXPECT_EQ(CacheGame::GetTotalGems(), 25) << "an offer the HUD has not opened is not paid for";
    view.open = true;
    m.RevivePlayer();
    EXPECT_EQ(CacheGame::GetTotalGems(), 15);
    EXPECT_EQ(view.closed, 1);
    m.priceRevivePlayer = 20;
    m.RevivePlayer();
    EXPECT_EQ(CacheGame::GetTotalGems(), 15) << "15 gems do not pay 20";
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(view.waits, 0) << "no gem shop opened, so the countdown does not wait";
    // The view is a local that dies before the fixture's engine, so it must leave the services
    // first or they would keep a dangling reference.
    engine->world().services().Unregister<LevelHudView>(view);
}

// MusicOfLevel is static and needs no engine, hence a plain test without the fixture.
TEST(GameScreenManagerMusic, EachLevelHasItsClip) {
    EXPECT_EQ(G::MusicOfLevel(1), "musicStage1");
    EXPECT_EQ(G::MusicOfLevel(14), "musicStage2");
    EXPECT_EQ(G::MusicOfLevel(5), "musicStage2Boss");
    EXPECT_EQ(G::MusicOfLevel(15), "musicStage1Boss");
    EXPECT_EQ(G::MusicOfLevel(0), "");
}

}  // namespace
}  // namespace sv
