// The way a player comes into the game: the first scene, the story once, the title, the loading
// screen and home; a new player's intro stage and the way back from it.
#include "ShellTestSupport.h"

#include "core/PlayerPrefContext.h"
#include "level/GameScreenManager.h"
#include "level/UIGameScreenManager.h"
#include "platform/AudioDevice.h"
#include "platform/PreferenceStore.h"
#include "shell/AnimatedTextDisplay.h"
#include "shell/StoryManager.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using testing_support::ShellFixture;

class ShellFlow : public ShellFixture {};

TEST_F(ShellFlow, TheFirstLaunchShowsTheStoryThenTheTitleAndAReturnSkipsIt) {
    Go("Init");
    ASSERT_TRUE(ArriveAt(StoryManager::kSceneName, 1));
    Frames(1);
    // The story is marked as seen while its first picture is still up, before it is finished or
    // skipped.
    EXPECT_EQ(prefs().GetString(K::STORY_GAME, ""), "story");
    EXPECT_TRUE(Active("Comic1"));
    EXPECT_FALSE(Active("Comic2"));
    // The skip button waits three seconds: not at 2.8, there at 3.2.
    Seconds(2.8);
    EXPECT_FALSE(Active("BtnSkip"));
    Seconds(0.4);
    EXPECT_TRUE(Active("BtnSkip"));
    Button("BtnSkip")->Click();
    ASSERT_TRUE(ArriveAt("Splash", 1));

    // A second start: straight to the title, no caption shown.
    Go("Init");
    Frames(1);
    // The limit of 0.2 seconds is 12 frames, far less than the three seconds the skip button alone
    // takes to appear, so a second showing of the story could not reach the title in time.
    EXPECT_TRUE(ArriveAt("Splash", 0.2));
}

TEST_F(ShellFlow, TheStoryTheTitleAndHomePlayTheirOwnMusic) {
    const AudioDevice& audio = engine.audio();
    Go("Init");
    ASSERT_TRUE(ArriveAt(StoryManager::kSceneName, 1));
    Frames(1);
    EXPECT_EQ(audio.musicName(), "musicIntro");
    EXPECT_FALSE(audio.musicLooping()) << "the story's music plays once";
    Seconds(3.2);
    Button("BtnSkip")->Click();
    ASSERT_TRUE(ArriveAt("Splash", 1));
    Frames(1);
    EXPECT_EQ(audio.musicName(), "musicStartScreen");
    EXPECT_TRUE(audio.musicLooping());
    EXPECT_TRUE(audio.musicPlaying());
    // Marks the intro stage as won. Otherwise home would send the player on to "Stage 0".
    prefs().SetString(K::INTRO_GAME, "intro");
    Button("BtnStart")->Click();
    ASSERT_TRUE(ArriveAt("Home", 5));
    Frames(1);
    EXPECT_EQ(audio.musicName(), "musicHome");
    EXPECT_TRUE(audio.musicLooping());
    EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(ShellFlow, CaptionsFollowEachOtherAtTheirOwnPaceAndTheStoryEndsOnTheTitle) {
    Go(StoryManager::kSceneName);
    auto* story = engine.world().FindObjectOfType<StoryManager>();
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->arrText.size(), 9u);
    // `arrText` holds what the text table is asked with, not the words on screen, so the expected
    // caption goes through the same lookup.
    auto caption_ = [&](int i) { return engine.texts().Get(story->arrText[static_cast<std::size_t>(i)]); };
    const std::string caption = "Caption";
    // The start time of each caption is the sum of the waits before it.
    double at = 0.0;
    double clock = 2.0 / 60.0;  // Go ran two frames, the first caption began in the second
    for (int i = 0; i < 9; ++i) {
        // `at` is the start of caption i and `clock` the time already run, both counted from the
        // start of the story. If the first wait were 5 seconds, the test would stop at 4.9, 5.1
        // and 6.5. Each wait must exceed 1.6 seconds, or the next round's first step would come
        // out negative.
        if (i > 0) at += StoryManager::WaitAfterCaption(i - 1);
        const std::string text = caption_(i);
        // Shortly before its time the previous caption is still up; shortly after, this one types.
        if (i > 0) {
            Seconds(at - 0.1 - clock);
            clock = at - 0.1;
            EXPECT_EQ(Text(caption), caption_(i - 1)) << i;
            // Each caption fades in anew: partly there just after its start.
            Seconds(0.2);
            clock += 0.2;
            // One tenth of a second into the caption the label must be neither clear nor solid. A
            // label that simply kept the previous caption's colour would be near 1 here.
            const float alpha = Object(caption)->GetComponent<UILabel>()->color.a;
            EXPECT_GT(alpha, 0.05f) << i;
            EXPECT_LT(alpha, 0.95f) << i;
        }
        Seconds(at + 1.5 - clock);
        clock = at + 1.5;
        EXPECT_EQ(Text(caption), text) << "caption " << i << " typed out in full";
        if (i == 5) EXPECT_TRUE(Active("Comic2"));
    }
    EXPECT_EQ(engine.scenes().current(), StoryManager::kSceneName) << "the last caption stays a while";
    // The loop ended 1.5 seconds into the last caption, so the full stay plus half a second leaves
    // ample margin.
    EXPECT_TRUE(ArriveAt("Splash", story->leaveAfterLastCaption + 0.5));
}

TEST_F(ShellFlow, TypewriterShowsOneMoreCharacterPerTickAndClearsOnANewLine) {
    Go(StoryManager::kSceneName);
    auto* typer = Object("Caption")->GetComponent<AnimatedTextDisplay>();
    ASSERT_NE(typer, nullptr);
    typer->speedDisplay = 0.1f;
    typer->DisplayText("abc");
    EXPECT_EQ(Text("Caption"), "");
    // One entry per tick of 0.1 seconds. The first tick still shows nothing, the next three add a
    // character each, and the last two show that the text then stays as it is.
    const std::vector<std::string> expected = {"", "a", "ab", "abc", "abc", "abc"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Seconds(0.1);
        EXPECT_EQ(Text("Caption"), expected[i]) << i;
    }
}

TEST_F(ShellFlow, TheTitleGoesHomeThroughLoadingAndANewPlayerIsSeededAndSentToTheIntroStage) {
    Go("Splash");
    Button("BtnStart")->Click();
    // ArriveAt stops as soon as the scene matches, so the two calls in this order prove that the
    // loading screen comes between the title and home.
    ASSERT_TRUE(ArriveAt("Loading", 1));
    ASSERT_TRUE(ArriveAt("Home", 5));
    EXPECT_EQ(prefs().GetString(K::FIRST_GAME, ""), "InGame");
    for (auto [key, value] : {std::pair{K::TOTAL_COIN, 0}, {K::TOTAL_GEM, 0}, {K::TOTAL_GRENADE, 3}, {K::TOTAL_HP, 2},
                              {K::NORMAL_MAX_LEVEL, 1}, {K::HARD_MAX_LEVEL, 1}, {K::HELL_MAX_LEVEL, 1},
                              {K::STATE_MUSIC, 1}, {K::STATE_SOUND, 1}, {K::CURRENT_CHARACTER_EQUIP, 1}, {K::GUN_EQUIP, 1}}) {
        // The fallback of -1 differs from each expected value, so a key that was never written
        // fails even where 0 is the right answer.
        EXPECT_EQ(prefs().GetInt(key, -1), value) << key;
    }
    EXPECT_FLOAT_EQ(prefs().GetFloat(K::VOLUME_MUSIC, 0.0f), 1.0f);
    ASSERT_TRUE(ArriveAt("Stage 0", 2)) << "a new player learns the controls first";
    EXPECT_TRUE(GameContext::isSceneIntro);
}

TEST_F(ShellFlow, WinningTheIntroStageReturnsHomeWithLevelOneOnTheMap) {
    Go("Home");
    ASSERT_TRUE(ArriveAt("Stage 0", 2));
    Seconds(1);
    auto* hud = engine.world().FindObjectOfType<UIGameScreenManager>();
    ASSERT_NE(hud, nullptr);
    hud->ShowDialogWin();
    EXPECT_EQ(prefs().GetString(K::INTRO_GAME, ""), "intro");
    engine.world().services().Find<GameScreenManager>()->VicotyBackToHome();
    ASSERT_TRUE(ArriveAt("Loading", 2));
    ASSERT_TRUE(ArriveAt("Home", 5));
    Seconds(1);
    // Home had a full second in which it could have sent the player to the intro stage again, as
    // it did at the start of this test.
    EXPECT_EQ(engine.scenes().current(), "Home") << "the intro is won: the player stays home";
    EXPECT_FALSE(GameContext::isSceneIntro);
    ASSERT_NE(Button("Stage 1-1"), nullptr);
    EXPECT_TRUE(Button("Stage 1-1")->interactable);
    EXPECT_FALSE(Button("Stage 1-2")->interactable);
    Button("Stage 1-1")->Click();
    // The map button sets the level and the scene index at once, but the level itself is loaded
    // only after the play button of the loadout.
    EXPECT_EQ(GameContext::currentLevel, 1);
    EXPECT_EQ(ScenesIndex::sceneIndex, ScenesIndex::STAGE1);
    Seconds(0.3);
    Button("BtnLoadoutPlay")->Click();
    EXPECT_TRUE(ArriveAt("Level 1", 5));
}

TEST_F(ShellFlow, HomeFromThePauseDialogArrivesHome) {
    prefs().SetString(K::INTRO_GAME, "intro");
    Go("Level 1");
    Seconds(1);
    engine.world().services().Find<GameScreenManager>()->PauseBackToHome();
    EXPECT_TRUE(ArriveAt("Home", 5));
}

}  // namespace
}  // namespace sv
