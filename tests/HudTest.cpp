// The level HUD: its slide in and out, the layout of the controls, the cooldown overlays, the
// pause dialog and the back key, the ready countdown, the way arrows and markers, the timer,
// the health bar, the two movement schemes and saving on program pause.
#include "HudTestSupport.h"

#include <cmath>

#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "enemies/WayHud.h"
#include "level/LevelHudPuppet.h"
#include "platform/PuppetRig.h"
#include "player/PlayerHealthBar.h"

namespace sv::hudtest {
namespace {

// The store and global settings that the HUD reads while it is built have to be set before
// BuildSandbox or BuildHudOnly. Tests that measure positions or use the back key then wait about a
// second for the HUD to come in.
class HudTest : public HudScene {
protected:
    UIImage& ImageOf(const char* name) { return *Find(name)->GetComponent<UIImage>(); }
    // Call this before building the HUD, as the tests here do, so that the finished tutorials are
    // already stored when the buttons are set up.
    void RevealEveryControl() {
        // Past the tutorials, so every button is on screen.
        StoreAccess::SetInt(PlayerPrefContext::TUTORIAL_LEVEL1, 2);
        StoreAccess::SetInt(PlayerPrefContext::TUTORIAL_LEVEL2, 2);
    }
    // Loading is registered with a builder that just counts, so a test can see that the scene was
    // asked for, and how often, without building it.
    int loadingLoads = 0;
    void CountLoadingScene() {
        engine->scenes().Register("Loading", [this](Engine&) { ++loadingLoads; });
    }
};

TEST_F(HudTest, TheHudSlidesInAfterTheEntryTransitionAndOutForDialogs) {
    BuildSandbox();
    EXPECT_NEAR(LocalX("HudRight"), 800.0f, 0.01f) << "off screen while the level fades in";
    EXPECT_FALSE(Active("EffectReady"));
    // The 1.2 s cover both the fade and the slide that follows it. Local x is the distance from
    // the resting place, so 0 is fully in and 800 is off to the right.
    Seconds(1.2f);
    EXPECT_NEAR(LocalX("HudRight"), 0.0f, 0.01f);
    EXPECT_NEAR(LocalX("HudLeft"), 0.0f, 0.01f);
    EXPECT_TRUE(Active("EffectReady")) << "the ready effect shows as the level comes in";
    Seconds(1.5f);
    EXPECT_FALSE(Active("EffectReady"));
    hud().HideHUD();
    Seconds(0.6f);
    EXPECT_NEAR(LocalX("HudRight"), 800.0f, 0.01f);
    hud().ShowHUD();
    Seconds(0.6f);
    EXPECT_NEAR(LocalX("HudRight"), 0.0f, 0.01f);
}

TEST_F(HudTest, EveryControlSitsOnTheCanvasAndNoTwoButtonsShareATouch) {
    RevealEveryControl();
    GameContext::currentLevel = 3;
    BuildSandbox();
    // Until the slide has ended the right-hand group is still 800 off and its buttons would fail
    // the canvas bounds below.
    Seconds(1.2f);
    const char* buttons[] = {"BtnJump", "BtnGrenade", "BtnSkill", "BtnHeal", "BtnSwitchGun", "BtnPause"};
    struct Box {
        Vec2 lo, hi;
    };
    std::vector<Box> boxes;
    for (const char* name : buttons) {
        ASSERT_TRUE(Active(name)) << name;
        auto* b = Find(name)->GetComponent<UIButton>();
        Vec2 c = b->transform().position();
        // A button's position is its centre, so the corners lie half its size to either side.
        Box box{c - b->size * 0.5f, c + b->size * 0.5f};
        EXPECT_GE(box.lo.x, 0.0f) << name;
        EXPECT_GE(box.lo.y, 0.0f) << name;
        EXPECT_LE(box.hi.x, 1920.0f) << name;
        EXPECT_LE(box.hi.y, 1080.0f) << name;
        boxes.push_back(box);
    }
    // Starting at i + 1 compares each pair once and no button with itself: fifteen pairs for the
    // six buttons.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            // Two boxes are apart if there is a gap on at least one axis. Edges that just touch
            // count as apart, because the comparison allows equality.
            bool apart = boxes[i].hi.x <= boxes[j].lo.x || boxes[j].hi.x <= boxes[i].lo.x ||
                         boxes[i].hi.y <= boxes[j].lo.y || boxes[j].hi.y <= boxes[i].lo.y;
            EXPECT_TRUE(apart) << buttons[i] << " overlaps " << buttons[j];
        }
    }
    // The sticks are where the thumbs rest: movement on the left, firing on the right.
    EXPECT_LT(Find("JoystickMove")->transform().position().x, 600.0f);
    EXPECT_GT(Find("JoystickFire")->transform().position().x, 1300.0f);
}

TEST_F(HudTest, CooldownsEndWhenTheirTimeIsUpAndAtOnceWithoutLength) {
    RevealEveryControl();
    BuildHudOnly();
    UIGameScreenManager& u = hud();
    // The grenade's 0.2 s: still on after 11 frames, over by the 13th.
    u.SetCooldown(UIGameScreenManager::throw_bomb);
    EXPECT_TRUE(GameContext::isCooldownBomb);
    EXPECT_TRUE(Active("CooldownGrenade"));
    // 0.2 s is twelve frames, and rounding decides whether the twelfth one ends it, so the test
    // looks at the eleventh and the thirteenth.
    Step(11);
    EXPECT_TRUE(GameContext::isCooldownBomb);
    Step(2);
    EXPECT_FALSE(GameContext::isCooldownBomb);
    EXPECT_FALSE(Active("CooldownGrenade"));

    // The skill's cooldown is the character's; the overlay counts whole seconds up.
    u.SetCooldown(UIGameScreenManager::skill);
    Step(1);
    EXPECT_EQ(Text("TextCooldownSkill"), "10");
    // The skill's ten seconds are 600 frames, so one frame leaves the overlay 1 - 1/600 full. The
    // 9.98 s left still read as 10.
    EXPECT_NEAR(ImageOf("CooldownSkill").fillAmount, 1.0f - 1.0f / 600.0f, 1e-3f);
    // About 9.52 s have now passed and 0.48 s are left, which rounds up to 1: the text must not
    // reach 0 while the skill is still blocked.
    Seconds(9.5f);
    EXPECT_EQ(Text("TextCooldownSkill"), "1");
    EXPECT_TRUE(GameContext::isCooldownSkill2);
    Seconds(0.6f);
    EXPECT_FALSE(GameContext::isCooldownSkill2);

    // A running cooldown whose time left is exactly 0 is over, not stuck.
    u.SetCooldown(UIGameScreenManager::skill);
    // The time is forced to 0 with the running flag still set, a state that counting down in
    // frames seldom hits exactly. The next frame has to clear both the cooldown and the flag.
    u.timeCountdownSkill = 0.0f;
    Step(1);
    EXPECT_FALSE(GameContext::isCooldownSkill2);
    EXPECT_FALSE(u.needSetCooldownSkill);

    // No length at all: over at once, with an empty overlay.
    for (float length : {0.0f, -3.0f}) {
        // The length is read when the cooldown starts, so changing it here reaches the SetCooldown
        // below without building the HUD again.
        GameContext::Cooldown_Skill_Player = length;
        u.SetCooldown(UIGameScreenManager::skill);
        EXPECT_FALSE(GameContext::isCooldownSkill2) << length;
        EXPECT_FALSE(Active("CooldownSkill")) << length;
        // The fill is checked before a frame has run and again after one, because a fill worked
        // out as time left over length would be 0 / 0 for a length of 0.
        EXPECT_EQ(ImageOf("CooldownSkill").fillAmount, 0.0f) << length;
        Step(1);
        EXPECT_FALSE(std::isnan(ImageOf("CooldownSkill").fillAmount)) << length;
    }
}

TEST_F(HudTest, ThePauseDialogSwitchesTurnMusicAndSoundOffAndShowItWhenItOpensAgain) {
    BuildHudOnly();
    Seconds(1.0f);
    UIGameScreenManager& u = hud();
    // The two settings start out different, so a switch tied to the other one's key would show up.
    // They are stored before the dialog opens, as that is when it takes its knobs' places from
    // them.
    StoreAccess::SetInt(PlayerPrefContext::STATE_MUSIC, PlayerPrefContext::MUSIC_SOUND_ON);
    StoreAccess::SetInt(PlayerPrefContext::STATE_SOUND, PlayerPrefContext::MUSIC_SOUND_OFF);
    auto knob = [this](const char* path) { return Find(path)->transform().localPosition().x; };
    u.ShowDialogPause();
    Seconds(0.3f);
    // The knob is on the left for on and on the right for off: -27 and 27.
    EXPECT_FLOAT_EQ(knob("DialogPause/SwitchMusic/Knob"), -27.0f) << "on";
    EXPECT_FLOAT_EQ(knob("DialogPause/SwitchSound/Knob"), 27.0f) << "off";
    Tap("DialogPause/SwitchMusic");
    Tap("DialogPause/SwitchSound");
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::STATE_MUSIC), PlayerPrefContext::MUSIC_SOUND_OFF);
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::STATE_SOUND), PlayerPrefContext::MUSIC_SOUND_ON);
    // Closing and opening again shows that the dialog reads the stored settings each time it
    // opens, knobs and icons alike, and doesn't just keep what the taps left on screen.
    u.HideDialogPause();
    Seconds(0.3f);
    u.ShowDialogPause();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(knob("DialogPause/SwitchMusic/Knob"), 27.0f);
    EXPECT_FLOAT_EQ(knob("DialogPause/SwitchSound/Knob"), -27.0f);
    EXPECT_EQ(Find("DialogPause/IconMusic")->GetComponent<UIImage>()->art, "Icons/music_off");
    EXPECT_EQ(Find("DialogPause/IconSound")->GetComponent<UIImage>()->art, "Icons/sound_on");
}

TEST_F(HudTest, TheBackKeyTogglesPauseOnlyWhenNothingElseIsUp) {
    BuildHudOnly();
    Seconds(1.0f);
    UIGameScreenManager& u = hud();
    // The key is held for one frame and released in the next, so that each call counts as a new
    // press.
    auto back = [this] {
        engine->input().SetKey(Key::Escape, true);
        Step(1);
        engine->input().SetKey(Key::Escape, false);
        Step(1);
    };
    back();
    EXPECT_TRUE(u.pauseShown());
    EXPECT_TRUE(GameContext::isPause);
    EXPECT_TRUE(Active("Fade"));
    // This press comes two frames after the first, while the dialog is still opening, so it is
    // ignored. Were it taken, a quick double press would close the dialog before the game had
    // stopped.
    back();
    EXPECT_TRUE(u.pauseShown()) << "the back key waits for the opening to finish";
    Seconds(0.3f);
    // The game is stopped once the opening is over, not at the press; the pause flag, in contrast,
    // is already set in the frame of the press.
    EXPECT_FLOAT_EQ(world().timeScale(), 0.0f);
    back();
    EXPECT_FALSE(u.pauseShown());
    // Game time runs again as soon as the dialog starts to close, while the pause flag is checked
    // after the 0.3 s the closing is given.
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
    Seconds(0.3f);
    EXPECT_FALSE(Active("DialogPause"));
    EXPECT_FALSE(GameContext::isPause);

    struct Case {
        const char* what;
        std::function<void()> set, clear;
    };
    // A bare object with UIModal stands for any other panel: being active is enough to hold the
    // back key off. It starts inactive so that it doesn't block the cases before its own.
    GameObject& shop = world().CreateObject("MiniShop");
    shop.AddComponent<UIModal>();
    shop.SetActive(false);
    const std::vector<Case> blocked = {
        {"dead", [] { GameContext::playerDie = true; }, [] { GameContext::playerDie = false; }},
        {"won", [] { GameContext::isMissionComplete = true; }, [] { GameContext::isMissionComplete = false; }},
        {"another panel", [&shop] { shop.SetActive(true); }, [&shop] { shop.SetActive(false); }},
        {"the ready countdown", [&u] { u.StartDelayReady(); }, [this] { Seconds(3.2f); }},
        {"the revive offer", [&u] { u.isShowDialogRevive = true; }, [&u] { u.isShowDialogRevive = false; }},
    };
    // A case has to undo its condition completely, or it would also block the next one. The
    // countdown can't be switched off, so its clear waits 3.2 s for the three seconds to run out.
    for (const Case& c : blocked) {
        c.set();
        back();
        EXPECT_FALSE(u.pauseShown()) << c.what;
        c.clear();
    }
    // This last press shows that the refusals came from the conditions and not from a HUD that had
    // stopped listening.
    back();
    EXPECT_TRUE(u.pauseShown()) << "with nothing else up the key works again";
}

TEST_F(HudTest, LeavingThroughThePauseDialogWhileItOpensDoesNotFreezeTheGame) {
    BuildHudOnly();
    CountLoadingScene();
    hud().ShowDialogPause();
    // A tenth of a second is partway through the opening, so the step that would stop the game is
    // still to come when the player leaves.
    Seconds(0.1f);
    level().PauseBackToHome();
    // One second outlasts both the rest of the opening and the delay of the exit. A freeze left
    // running would have set the time scale to 0 by now, and the next scene would start stopped.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f) << "the opening's freeze was cancelled with it";
    EXPECT_EQ(loadingLoads, 1) << "the delayed exit ran";
    EXPECT_EQ(ScenesIndex::sceneIndex, ScenesIndex::HOME);
}

TEST_F(HudTest, ResumeCountsThreeRealSecondsOverAStoppedGame) {
    BuildHudOnly();
    int released = 0;
    // The player's release handler is replaced by a counter, so the test can see that the fire
    // stick is let go exactly once by the end of the countdown.
    level().player.fireTouchUp = [&released] { ++released; };
    hud().ShowDialogPause();
    Seconds(0.5f);
    hud().HideDialogPauseToReady();
    // The pause dialog needs a moment to close before the countdown shows, so 3 is first read
    // after a quarter of a second.
    Seconds(0.25f);
    EXPECT_FALSE(Active("DialogPause"));
    EXPECT_TRUE(hud().readyRunning());
    EXPECT_EQ(Text("TextReady"), "3");
    const double gameTime = world().time().time;
    std::vector<std::string> shown;
    for (int second = 0; second < 3; ++second) {
        // Game time is compared after two seconds of counting and before the third, because the
        // end of the countdown starts the game again and the clock would have moved on.
        if (second == 2) {
            EXPECT_DOUBLE_EQ(world().time().time, gameTime) << "no game time passes meanwhile";
        }
        Seconds(1.0f);
        shown.push_back(Active("TextReady") ? Text("TextReady") : "hidden");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "hidden"}));
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
    EXPECT_FALSE(GameContext::isPause);
    EXPECT_FALSE(Active("Fade"));
    // The text is hidden by now but already reads 3, so the next countdown doesn't open on an old
    // number.
    EXPECT_EQ(Text("TextReady"), "3") << "reset for the next countdown";
    EXPECT_EQ(released, 1) << "the fire stick is let go";
}

TEST_F(HudTest, WayArrowsMarkersAndWarnings) {
    BuildHudOnly();
    struct Case {
        int direction;
        const char* shown;
        const char* hidden;
        float angle;
        bool horizontal;
    };
    const Case cases[] = {
        {UIGameScreenManager::Right, "ObjGoRight", "ObjGoLeft", 90.0f, true},
        {UIGameScreenManager::RightUp, "ObjGoRight", "ObjGoLeft", 180.0f, false},
        {UIGameScreenManager::RightDown, "ObjGoRight", "ObjGoLeft", 0.0f, false},
        {UIGameScreenManager::Left, "ObjGoLeft", "ObjGoRight", 270.0f, true},
        {UIGameScreenManager::LeftUp, "ObjGoLeft", "ObjGoRight", 180.0f, false},
        {UIGameScreenManager::LeftDown, "ObjGoLeft", "ObjGoRight", 0.0f, false},
    };
    // The three right-hand ways come first, so the first left-hand one also shows that the arrow
    // already on screen is put away.
    for (const Case& c : cases) {
        // The level's triggers reach the HUD through the services.
        world().services().Get<WayHud>().ActiveObjGo(c.direction);
        EXPECT_TRUE(Active(c.shown)) << c.direction;
        EXPECT_FALSE(Active(c.hidden)) << c.direction;
        GameObject* arrow = Find(c.shown)->FindChild("Arrow");
        EXPECT_FLOAT_EQ(arrow->transform().localRotation(), c.angle) << c.direction;
        Vec2 before = arrow->transform().localPosition();
        Step(10);
        Vec2 after = arrow->transform().localPosition();
        // The movement is split by the way's direction: x is along and y across for plain left and
        // right, and the other way round for up and down. Across must be exactly 0, so the bobbing
        // has to touch one coordinate alone.
        const float along = c.horizontal ? after.x - before.x : after.y - before.y;
        const float across = c.horizontal ? after.y - before.y : after.x - before.x;
        EXPECT_GT(std::fabs(along), 1.0f) << "the arrow bobs along its way: " << c.direction;
        EXPECT_FLOAT_EQ(across, 0.0f) << c.direction;
    }
    world().services().Get<WayHud>().DeactiveObjGo();
    EXPECT_FALSE(Active("ObjGoRight"));
    EXPECT_FALSE(Active("ObjGoLeft"));

    world().services().Get<WayHud>().ActiveDoorMissionComplete();
    EXPECT_TRUE(Active("DoorMissionComplete"));
    world().services().Get<WayHud>().ActiveWarningLeft();
    Seconds(1.0f);
    // The right warning starts one second after the left and runs on its own time. At 2.1 s the
    // left one is over while the right one, 1.1 s old, still shows; a second later it is gone too.
    world().services().Get<WayHud>().ActiveWarningRight();
    Seconds(1.1f);
    EXPECT_FALSE(Active("WarningLeft"));
    EXPECT_TRUE(Active("WarningRight"));
    Seconds(1.0f);
    EXPECT_FALSE(Active("WarningRight"));

    world().Destroy(*Find("UIGameScreenManager"));
    Step(1);
    // Find answers with null for a service that is not registered. The HUD has to take itself out
    // as it goes, or triggers would call into a destroyed object.
    EXPECT_EQ(world().services().Find<WayHud>(), nullptr) << "a HUD that has gone is no longer asked";
}

TEST_F(HudTest, TheTimerCountsUnpausedPlayInMinutesAndSeconds) {
    // Fractions are cut off, not rounded: 59.99 stays 0:59 and does not become 1:00. Minutes carry
    // no leading zero and seconds are padded to two digits.
    EXPECT_EQ(TimeManager::Format(125.9f), "2:05");
    EXPECT_EQ(TimeManager::Format(59.99f), "0:59");
    EXPECT_EQ(TimeManager::Format(600.0f), "10:00");
    BuildHudOnly();
    TimeManager& timer = *TimeManager::current;
    // The timer is set one frame short, so the step below brings it to 125.9 and the text comes
    // from the timer's own update.
    timer.timer = 125.9f - 1.0f / 60.0f;
    Step(1);
    EXPECT_EQ(timer.totalSecond, 125);
    EXPECT_EQ(Text("TextTime"), "2:05");
    GameContext::isPause = true;
    // Two seconds are long enough to reach 127 if the pause were not respected.
    Seconds(2.0f);
    EXPECT_EQ(timer.totalSecond, 125);
}

TEST_F(HudTest, HealthBarSegmentsFillByTheirBandOfHealth) {
    BuildHudOnly();
    HealthBarManager& bar = *HealthBarManager::current;
    // The fills are rounded to hundredths so that whole lists can be compared exactly in spite of
    // float error.
    auto fills = [&bar](std::size_t n) {
        std::vector<float> f;
        for (std::size_t i = 0; i < n; ++i) f.push_back(std::round(bar.FillOf(i) * 100.0f) / 100.0f);
        return f;
    };
    world().services().Get<PlayerHealthBar>().SetBar(100.0f);
    // A segment holds ten points, so 100 health needs ten of them, with indices 0 to 9.
    EXPECT_EQ(bar.maxIndex, 10);
    EXPECT_TRUE(bar.Shown(9));
    EXPECT_FALSE(bar.Shown(10)) << "segments above the maximum are hidden";
    world().services().Get<PlayerHealthBar>().TakeHealthBar(35.0f);
    // With 35 points three segments are full and the fourth, from 30 to 40, holds 5 of its 10.
    EXPECT_EQ(fills(10), (std::vector<float>{1, 1, 1, 0.5f, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bar.ColorOf(0), bar.sprYellow) << "35 of 100 is above 30 % and at most 60 %";
    world().services().Get<PlayerHealthBar>().TakeHealthBar(30.0f);
    // Exactly 30 percent is already red, so the limit belongs to the lower colour. The same holds
    // at 60, which is why 61 is used below to get blue.
    EXPECT_EQ(bar.ColorOf(0), bar.sprRed);
    world().services().Get<PlayerHealthBar>().HealBar(55.0f);
    EXPECT_EQ(fills(10), (std::vector<float>{1, 1, 1, 1, 1, 0.5f, 0, 0, 0, 0}));
    EXPECT_EQ(bar.ColorOf(0), bar.sprYellow);
    world().services().Get<PlayerHealthBar>().HealBar(61.0f);
    EXPECT_EQ(bar.ColorOf(0), bar.sprBlue);
    // The first two segments fill over twenty points of healing, as the bar is configured.
    world().services().Get<PlayerHealthBar>().TakeHealthBar(0.0f);
    world().services().Get<PlayerHealthBar>().HealBar(5.0f);
    // By plain bands of ten, 5 points would give 0.5 and 0; in healing from empty the first two
    // segments share the gain instead.
    EXPECT_EQ(fills(3), (std::vector<float>{0.75f, 0.25f, 0}));
    // A maximum of 0 leaves no segments, and the call after it must cope with health and maximum
    // both being 0.
    world().services().Get<PlayerHealthBar>().SetBar(0.0f);
    EXPECT_EQ(bar.maxIndex, 0);
    world().services().Get<PlayerHealthBar>().TakeHealthBar(0.0f);  // nothing to divide by: no colour of NaN
}

TEST_F(HudTest, ThePlayersDamageReachesTheBar) {
    BuildSandbox();
    HealthBarManager& bar = *HealthBarManager::current;
    EXPECT_EQ(bar.maxIndex, 10) << "Meii's 100 health";
    // The damage is sent to the hit box under the player, as a hit in play would be, so the test
    // covers the whole way from the message through the player's health to the bar.
    GameObject* hitBox = level().playerTransform.Get()->FindChild("HealPlayer");
    ASSERT_NE(hitBox, nullptr);
    world().SendMessage(*hitBox, "TakeDamage", MessageArg::Int(45));
    EXPECT_FLOAT_EQ(bar.FillOf(4), 1.0f);
    // 100 - 45 leaves 55, so index 4, the band from 40 to 50, is full and index 5 holds 5 of its
    // 10.
    EXPECT_FLOAT_EQ(bar.FillOf(5), 0.5f) << "55 health: the sixth segment, 50..60, is half full";
    EXPECT_FLOAT_EQ(bar.FillOf(6), 0.0f);
    EXPECT_TRUE(Active("EffectHurt"));
    Seconds(0.5f);
    EXPECT_FALSE(Active("EffectHurt"));
}

TEST_F(HudTest, BothMovementSchemesWalkAndCrouchTheCharacter) {
    BuildSandbox();
    // The controls must have slid in before their positions are read, or the touches below would
    // land beside them.
    Seconds(1.2f);
    GameObject& player = *level().playerTransform.Get();
    level().ActiveButtonMove();
    EXPECT_TRUE(Active("ButtonsMove"));
    EXPECT_FALSE(Active("JoystickMove"));
    // A thumb held on the right button walks right at once, and lights it.
    const float startX = player.transform().position().x;
    Vec2 right = Find("BtnMoveRight")->transform().position();
    engine->input().TouchDown(3, right);
    // The touch is not repeated: a finger that went down stays down through these frames until
    // TouchUp with the same id.
    Seconds(1.0f);
    EXPECT_GT(player.transform().position().x, startX + 2.0f);
    EXPECT_EQ(ImageOf("BtnMoveRight").color, level().moveButtonPressed);
    engine->input().TouchUp(3, right);
    Step(2);
    EXPECT_EQ(ImageOf("BtnMoveRight").color, level().moveButtonNormal);
    // The resting place is taken after the release, and the 0.3 allowed below is for the character
    // slowing down.
    const float stoppedX = player.transform().position().x;
    Seconds(0.5f);
    EXPECT_NEAR(player.transform().position().x, stoppedX, 0.3f) << "letting go stops the walk";

    // The keyboard drives the buttons' stick too.
    VirtualControls left;
    left.move = {-1.0f, 0.0f};
    // Scripted input stays in force until it is cleared. It has to be cleared before the stick is
    // tried, or the push to the left would work against the thumb.
    engine->input().SetScripted(left);
    Seconds(0.5f);
    engine->input().ClearScripted();
    EXPECT_LT(player.transform().position().x, stoppedX - 1.0f);

    level().ActiveJoystickMove();
    EXPECT_TRUE(Active("JoystickMove"));
    EXPECT_FALSE(Active("ButtonsMove"));
    Vec2 stick = Find("JoystickMove")->transform().position();
    const float beforeStick = player.transform().position().x;
    engine->input().TouchDown(4, stick);
    // The stick gets one frame to take hold of the touch at its centre before the thumb moves, so
    // the 120 to the right count as a pull from there.
    Step(1);
    engine->input().TouchMove(4, stick + Vec2{120.0f, 0.0f});
    Seconds(0.8f);
    engine->input().TouchUp(4, stick + Vec2{120.0f, 0.0f});
    Step(1);
    EXPECT_GT(player.transform().position().x, beforeStick + 1.0f);
    EXPECT_FALSE(Active("HighlightRight")) << "the highlight goes with the thumb";
}

// The jump comes from scripted controls and no finger touches the button, so its pressed look has
// to follow the action itself, and go again in the frame after the input ends.
TEST_F(HudTest, AKeyShowsItsButtonPressed) {
    RevealEveryControl();
    BuildHudOnly();
    VirtualControls jump;
    jump.jump = true;
    engine->input().SetScripted(jump);
    Step(1);
    EXPECT_TRUE(Find("BtnJump")->GetComponent<UIButton>()->pressed);
    engine->input().ClearScripted();
    Step(1);
    EXPECT_FALSE(Find("BtnJump")->GetComponent<UIButton>()->pressed);
}

TEST_F(HudTest, TheBannerShowsTheStarsTheRankEarned) {
    BuildHudOnly();
    using Rank = DialogVictory::Rank;
    struct Case {
        Rank rank;
        bool victory;
        const char* stars;  // left, centre, right: W gold, L grey
    };
    // SS and S earn three stars, A and B two, C and D one, F none. The same victory dialog is used
    // for six ranks in a row, so going from B to C also shows that a star lit before turns grey
    // again.
    for (const Case c : {Case{Rank::SS, true, "WWW"}, Case{Rank::S, true, "WWW"}, Case{Rank::A, true, "WWL"},
                         Case{Rank::B, true, "WWL"}, Case{Rank::C, true, "WLL"}, Case{Rank::D, true, "WLL"},
                         Case{Rank::F, false, "LLL"}}) {
        DialogVictory& dialog = c.victory ? *hud().victoryDialog() : *hud().defeatDialog();
        dialog.rank = c.rank;
        // The rank has to be set before this call, which starts the banner that shows it.
        dialog.ShowVictoryInfo();
        Step(150);  // past the rank's entrance, into the banner's loop
        auto* banner = dialog.gameObject().FindChild("Banner")->GetComponent<LevelHudPuppet>();
        std::string shown;
        for (const char* slot : {"starLeft", "starCenter", "starRight"}) {
            // Whatever is not starWin counts as grey, including a slot with nothing attached.
            shown += banner->ShownAttachment(slot) == "starWin" ? 'W' : 'L';
        }
        EXPECT_EQ(shown, c.stars) << DialogVictory::RankName(c.rank);
    }
}

TEST_F(HudTest, TheHudRigsLoadAndCarryEveryAnimationTheDialogsPlay) {
    BuildHudOnly();
    DialogVictory& victory = *hud().victoryDialog();
    DialogVictory& defeat = *hud().defeatDialog();
    struct Need {
        const char* puppet;
        std::vector<std::string> animations;
    };
    // Seven ranks with three parts give 21 names, such as rankSSLoop. They are put together here
    // the way the rig spells them, so a renamed animation fails by its name.
    std::vector<std::string> ranks;
    for (const char* r : {"A", "B", "C", "D", "F", "S", "SS"}) {
        for (const char* part : {"Start", "Loop", "Exit"}) ranks.push_back(std::string("rank") + r + part);
    }
    const Need needs[] = {
        {"DialogVictory/Banner", {victory.animWinStart, victory.animWinLoop, victory.animWinExit}},
        {"DialogDefeat/Banner", {defeat.animWinStart, defeat.animWinLoop, defeat.animWinExit}},
        {"DialogVictory/Box/Rank", ranks},
        {"DialogVictory/Box/X2Badge", {victory.x2CoinShow, victory.x2CoinHide}},
        {"ObjGoRight/Arrow", {"idle"}},
    };
    for (const Need& n : needs) {
        auto* puppet = Find(n.puppet)->GetComponent<LevelHudPuppet>();
        // This stops the test before the loop below would look for animations in a rig that did
        // not load.
        ASSERT_NE(puppet->rigData(), nullptr) << n.puppet;
        for (const std::string& a : n.animations) {
            EXPECT_NE(puppet->rigData()->FindAnimation(a), nullptr) << n.puppet << " " << a;
        }
    }
    // The banner's own events end the show and the hide.
    const PuppetRig* banner = Find("DialogVictory/Banner")->GetComponent<LevelHudPuppet>()->rigData();
    // The end of the hide is told by an event in this clip and not by a timer, so the dialog
    // depends on the clip carrying it under the name the dialog listens for.
    const PuppetClip* exit = banner->FindAnimation(victory.animWinExit);
    ASSERT_NE(exit, nullptr);
    // The check must come before back(), which is undefined on an empty list.
    ASSERT_FALSE(exit->events.empty());
    EXPECT_EQ(exit->events.back().name, victory.eventHideComplete);
    // A line in the log that mentions a HUD rig is taken as a complaint about loading it, so even
    // a rig that did load must not have left one.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("Rigs/HUD"), std::string::npos) << line;
}

TEST_F(HudTest, GoingToTheBackgroundSavesTheQuitTimeAndTheRounds) {
    // The rounds are set before the level is built, so it starts with 12; using 3 then leaves the
    // 9 expected in the store.
    GameContext::currentBulletGunS = 12;
    BuildHudOnly();
    level().MinusBullet(3);
    // The saved time is emptied first, so that a value found afterwards must have been written by
    // the pause.
    StoreAccess::SetString(PlayerPrefContext::SAVE_TIME, "");
    engine->SetApplicationPaused(true);
    EXPECT_FALSE(StoreAccess::GetString(PlayerPrefContext::SAVE_TIME).empty());
    EXPECT_EQ(StoreAccess::GetInt(PlayerPrefContext::CURRENT_AMMOR_GUN_S), 9);
    // The engine is taken out of its pause again so that the test does not end with it still
    // suspended.
    engine->SetApplicationPaused(false);
}

}  // namespace
}  // namespace sv::hudtest
