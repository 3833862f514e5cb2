// The tutorial's prompts: the intro stage's markers and the table of words, which device a
// prompt speaks to, the line the steps wait in, the steps a player cannot do, and staying out of
// the hero's way.
#include "HudTestSupport.h"
#include "TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "level/LevelTutorial.h"
#include "level/TutorialMarker.h"
#include "platform/Camera2D.h"
#include "platform/Resources.h"
#include "platform/TextRasterizer.h"
#include "platform/TextTable.h"

namespace sv::hudtest {
namespace {

using Kind = LevelTutorial::Kind;

// Fixture for the tutorial tests on top of the HUD scene. A test builds a scene, names steps
// through Reach as a marker would, and steps frames so that the tutorial can react. It then reads
// the outcome from shown(), from the TextTutorial label and from whether TutorialPrompt is active.
// Expected words come from the tutorial's own loaded table, so rewording a prompt does not break
// these tests.
class LevelTutorialTest : public HudScene {
protected:
    // Writes to the stored preferences and not to a running level; the tests that use it call it
    // before building the sandbox.
    void Stock(int grenades, int potions) {
        StoreAccess::SetInt(PlayerPrefContext::TOTAL_GRENADE, grenades);
        StoreAccess::SetInt(PlayerPrefContext::TOTAL_HP, potions);
    }
    // Dereferences the search result unchecked, so a scene holding a LevelTutorial has to be built
    // first.
    LevelTutorial& tutorial() { return *world().FindObjectOfType<LevelTutorial>(); }
    // Held for a few frames, then let go, as a short press by a script.
    void Press(VirtualControls c) {
        engine->input().SetScripted(c);
        Step(3);
        engine->input().ClearScripted();
        Step(2);
    }
    // The step must be in the table, as the result of Find is dereferenced. The reference points
    // into the running tutorial's table and lasts no longer than that scene.
    const TutorialPrompts::Step& Words(const char* step) { return *tutorial().prompts().Find(step); }
};

TEST_F(LevelTutorialTest, TheIntroStageTeachesEveryStepOnceInTheOrderThePlayerMeetsThem) {
    engine->scenes().Register("Stage 0", [](Engine& e) { LevelScene::Build(e, "stage0"); });
    ASSERT_TRUE(engine->scenes().Load("Stage 0"));
    Step(2);
    // Position comes first in the pair, so the sort puts the markers from left to right, the way
    // the hero walks through the stage. The step's name decides only between markers at the same
    // x.
    std::vector<std::pair<float, std::string>> markers;
    for (Component* c : world().FirstComponentsOfType<TutorialMarker>()) {
        markers.emplace_back(c->transform().position().x, static_cast<TutorialMarker*>(c)->step);
    }
    std::sort(markers.begin(), markers.end());
    std::vector<std::string> order;
    for (const auto& [x, step] : markers) order.push_back(step);
    EXPECT_EQ(order, (std::vector<std::string>{"move", "jump", "doubleJump", "fire", "aim", "grenade", "skill", "potion",
                                               "switchGun"}));
    // The first one is where the player starts: it is up before anything is pressed.
    EXPECT_EQ(tutorial().shown(), "move");
    EXPECT_TRUE(Active("TutorialPrompt"));
}

TEST_F(LevelTutorialTest, EveryStepHasWordsForEveryDeviceThatFitItsStrip) {
    BuildHudOnly();
    const TutorialPrompts& table = tutorial().prompts();
    ASSERT_EQ(table.steps.size(), static_cast<std::size_t>(Kind::Count));
    const TutorialPrompts::Layout& at = table.prompt;
    // The text is centred on textAt; the icon keeps the strip's left end.
    const float room = 2.0f * std::min(at.size.x * 0.5f - at.textAt.x, at.size.x * 0.5f + at.textAt.x) - 40.0f;
    TextRasterizer& ttf = TextRasterizer::Instance();
    for (const TutorialPrompts::Step& s : table.steps) {
        EXPECT_TRUE(LevelTutorial::KindOf(s.step).has_value()) << s.step;
        EXPECT_TRUE(engine->resources().Exists("Rigs/" + s.icon + ".json")) << s.step << ": " << s.icon;
        // The done message belongs to the whole table but takes the place of the step's words in
        // the same strip, so it has to meet the same limits.
        for (const std::string* text : {&s.touch, &s.keyboard, &s.gamepad, &table.done}) {
            int w = 0, h = 0;
            ASSERT_TRUE(ttf.Measure(*text, static_cast<int>(at.fontSize), w, h));
            EXPECT_LT(static_cast<float>(w), room) << s.step << ": \"" << *text << "\"";
            EXPECT_LT(static_cast<float>(h), at.size.y) << s.step;
        }
    }
}

TEST(TutorialPromptsTest, ADamagedTableIsRefusedWithItsReason) {
    const std::string shipped = *Resources(STORMVALE_RESOURCES).ReadText(TutorialPrompts::kPath);
    // Makes one change to the first match in a copy of the shipped table. If the table no longer
    // holds the text to be changed, the expectation names it; without that check the case would go
    // on with an undamaged table and fail for a misleading reason.
    auto replaced = [&shipped](const std::string& from, const std::string& to) {
        std::string text = shipped;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // empty: it loads
    };
    const Case cases[] = {
        {"as shipped", shipped, ""},
        {"a device without words", replaced("\"gamepad\": \"tutorial.jump.gamepad\"", "\"gamepad\": \"\""), "a device has no text"},
        {"a step twice", replaced("\"step\": \"jump\"", "\"step\": \"move\""), "listed twice"},
        {"a misspelt member", replaced("\"heroFade\"", "\"heroFaed\""), "heroFade"},
        {"a member left out", replaced("\"done\": \"tutorial.done\",", ""), "done"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        std::filesystem::create_directories(folder / "UI");
        std::ofstream(folder / "UI/Tutorial.json") << c.text;
        TutorialPrompts table;
        const auto error = TutorialPrompts::Load(Resources(folder.path()), table);
        // An empty reason marks the case that must load. It shows that the refusals below come
        // from the edits and not from the shipped table itself.
        if (*c.reason == '\0') {
            EXPECT_FALSE(error.has_value()) << c.what << ": " << error.value_or("");
            EXPECT_EQ(table.steps.size(), static_cast<std::size_t>(Kind::Count)) << c.what;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_NE(error->find("UI/Tutorial.json"), std::string::npos) << *error;
        EXPECT_NE(error->find(c.reason), std::string::npos) << c.what << ": " << *error;
        EXPECT_TRUE(table.steps.empty()) << c.what << ": a refused table is not half read";
    }
    TutorialPrompts table;
    // A folder without the file is an error as well. The temporary folder lives until the end of
    // the full expression, so it still exists while Load looks into it.
    EXPECT_NE(TutorialPrompts::Load(Resources(testing_support::TempFolder().path()), table), std::nullopt);
}

TEST(TutorialPromptsTest, TheWordsComeFromTheTextTableAndAnIdItLacksIsRefused) {
    const Resources shipped(STORMVALE_RESOURCES);
    TextTable texts;
    ASSERT_FALSE(texts.Load(shipped).has_value());
    TutorialPrompts table;
    // With a text table passed in, Load puts the words in place of the ids, which is why the
    // fields below equal what Get returns for each id.
    ASSERT_FALSE(TutorialPrompts::Load(shipped, table, &texts).has_value());
    EXPECT_EQ(table.Find("jump")->keyboard, texts.Get("tutorial.jump.keyboard"));
    EXPECT_EQ(table.done, texts.Get("tutorial.done"));

    std::string text = *shipped.ReadText(TutorialPrompts::kPath);
    const std::string id = "tutorial.fire.gamepad";
    // Swaps one id for another that the text table lacks, leaving the JSON well formed, so the
    // refusal can come only from the lookup. Were the id gone from the shipped file, find would
    // give npos and replace would throw.
    text.replace(text.find(id), id.size(), "tutorial.fire.pad");
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "UI");
    std::ofstream(folder / "UI/Tutorial.json") << text;
    TutorialPrompts damaged;
    const auto error = TutorialPrompts::Load(Resources(folder.path()), damaged, &texts);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("UI/Tutorial.json"), std::string::npos) << *error;
    EXPECT_NE(error->find("tutorial.fire.pad"), std::string::npos) << *error;
    EXPECT_TRUE(damaged.steps.empty());
}

TEST_F(LevelTutorialTest, ThePromptStandsWhereItsTableSaysWithItsStripAndIcon) {
    BuildSandbox();
    // Reach puts the step in line; the frame after it gives the tutorial the chance to show it.
    tutorial().Reach("jump");
    Step();
    const TutorialPrompts::Layout& at = tutorial().prompts().prompt;
    GameObject* prompt = world().FindIncludingInactive("TutorialPrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->activeInHierarchy());
    EXPECT_FLOAT_EQ(prompt->transform().position().x, at.at.x);
    EXPECT_FLOAT_EQ(prompt->transform().position().y, at.at.y);
    const UIImage* strip = prompt->FindChild("Strip")->GetComponent<UIImage>();
    EXPECT_FLOAT_EQ(strip->size.x, at.size.x);
    EXPECT_FLOAT_EQ(strip->size.y, at.size.y);
    EXPECT_FLOAT_EQ(prompt->FindChild("Icon")->transform().localScale().x, at.iconScale);
}

TEST_F(LevelTutorialTest, APromptNamesTheKeysOfTheDeviceUsedLast) {
    BuildSandbox();
    tutorial().Reach("jump");
    Step();
    const TutorialPrompts::Step& jump = Words("jump");
    EXPECT_EQ(Text("TextTutorial"), jump.touch) << "before anything is pressed";
    Input& input = engine->input();
    struct Case {
        const char* what;
        std::function<void()> use;
        const std::string& expected;
    };
    const Case cases[] = {
        {"a key", [&] { input.SetKey(Key::D, true); input.SetKey(Key::D, false); }, jump.keyboard},
        {"a pad's button", [&] { input.SetPad({}, {}, Input::PadSkill); input.SetPad({}, {}, 0); }, jump.gamepad},
        {"a touch", [&] { input.TouchDown(3, {960.0f, 700.0f}); input.TouchUp(3, {960.0f, 700.0f}); }, jump.touch},
        // A connected pad reports every frame; at rest it has not been picked up.
        {"a pad at rest", [&] { input.SetPad({0.1f, 0.0f}, {}, 0); }, jump.touch},
        {"a pad's stick", [&] { input.SetPad({0.0f, 0.9f}, {}, 0); input.SetPad({}, {}, 0); }, jump.gamepad},
        {"a script", [&] { input.SetScripted({}); input.ClearScripted(); }, jump.gamepad},
    };
    // The cases build on each other and their order matters. The resting pad expects touch words
    // because a touch came just before it, and the script expects gamepad words because the stick
    // was used last.
    for (const Case& c : cases) {
        c.use();
        Step();
        EXPECT_EQ(Text("TextTutorial"), c.expected) << c.what;
    }
    EXPECT_EQ(tutorial().shown(), "jump") << "naming keys is not doing the step";
}

TEST_F(LevelTutorialTest, StepsWaitTheirTurnAndOneDoneWhileWaitingIsNeverShown) {
    // Grenades are in stock so that their step can be done and is not passed over.
    Stock(2, 0);
    BuildSandbox();
    Seconds(1.0f);
    tutorial().Reach("grenade");
    tutorial().Reach("jump");
    tutorial().Reach("grenade");  // met again: nothing new
    Step();
    EXPECT_EQ(tutorial().shown(), "grenade");
    VirtualControls jump;
    jump.jump = true;
    Press(jump);
    Seconds(1.5f);
    EXPECT_EQ(tutorial().shown(), "grenade") << "another action leaves the prompt up";
    VirtualControls grenade;
    grenade.grenade = true;
    Press(grenade);
    Seconds(0.5f);  // the throw's swing
    EXPECT_EQ(Text("TextTutorial"), tutorial().prompts().done);
    // The finished step stays the shown one while its done message is up; the line moves on after
    // doneSeconds.
    EXPECT_EQ(tutorial().shown(), "grenade");
    Seconds(tutorial().prompts().doneSeconds + 0.1f);
    // The jump was done while it waited in line: the tutorial is through.
    EXPECT_EQ(tutorial().shown(), "");
    EXPECT_FALSE(Active("TutorialPrompt"));
    EXPECT_EQ(Text("TextTutorial"), "");
}

TEST_F(LevelTutorialTest, AStepThePlayerCannotDoIsPassedOverAndAnUnknownOneIsReported) {
    // Empty stocks rule out the grenade and potion steps, and the single gun checked below rules
    // out switching. With the unknown name reported, fire is the first step that can be shown
    // although it was reached last.
    Stock(0, 0);
    BuildSandbox();
    Step();
    ASSERT_EQ(level().arrGuns.size(), 1u);
    for (const char* step : {"grenade", "potion", "switchGun", "backflip", "fire"}) tutorial().Reach(step);
    Step();
    EXPECT_EQ(tutorial().shown(), "fire");
    EXPECT_TRUE(Logged("tutorial: no step \"backflip\""));
}

TEST_F(LevelTutorialTest, TheAimStepWantsAimingByHandNotTheFireKey) {
    BuildSandbox();
    Seconds(1.0f);
    tutorial().Reach("aim");
    Step();
    VirtualControls fire;
    fire.fire = true;  // a fire key: the stick is pushed straight ahead
    Press(fire);
    EXPECT_EQ(tutorial().shown(), "aim");
    // The words are still the touch ones, since scripted input does not count as a change of
    // device.
    EXPECT_EQ(Text("TextTutorial"), Words("aim").touch);
    VirtualControls aimed;
    aimed.fire = aimed.fireAimed = true;
    // Steep enough past the stick's switch to aiming by hand.
    aimed.fireAim = Vec2{0.3f, 1.0f}.Normalized();
    Press(aimed);
    EXPECT_EQ(Text("TextTutorial"), tutorial().prompts().done);
}

TEST_F(LevelTutorialTest, ThePromptStepsAsideForDialogsAndFadesWhileTheHeroIsBehindIt) {
    BuildSandbox();
    Seconds(1.0f);
    tutorial().Reach("skill");
    Step();
    ASSERT_TRUE(Active("TutorialPrompt"));
    // Pausing hides the prompt but keeps its step, so the same one returns afterwards. Completing
    // the mission, at the end of this test, clears the step too.
    GameContext::isPause = true;
    Step();
    EXPECT_FALSE(Active("TutorialPrompt"));
    GameContext::isPause = false;
    Step();
    EXPECT_TRUE(Active("TutorialPrompt"));
    EXPECT_EQ(tutorial().shown(), "skill");

    auto stripAlpha = [this] { return Find("TutorialPrompt/Strip")->GetComponent<UIImage>()->color.a; };
    // Taken before the hero is moved, so the fade is measured against the strip's own opacity,
    // whatever the table sets.
    const float clear = stripAlpha();
    // Hold the hero where the prompt is drawn, as a high jump would take it.
    GameObject* hero = level().playerTransform.Get();
    const Camera2D* camera = world().FindObjectOfType<Camera2D>();
    // Pixels per world unit, from half the canvas height over half the camera's height. A camera
    // size of 5 gives 108, so a prompt at y 800 puts the hero (800 - 540 - 60) / 108, or about
    // 1.85 units, above the camera's centre.
    const float ppu = 540.0f / camera->orthographicSize;
    // The hero is put back each frame because gravity and the camera's own movement would part it
    // from the prompt, and the fade needs several frames to take hold.
    for (int i = 0; i < 30; ++i) {
        const Vec2 eye = camera->transform().position();
        const Vec2 at = tutorial().prompts().prompt.at;
        hero->transform().SetPosition({eye.x + (at.x - 960.0f) / ppu, eye.y + (at.y - 540.0f - 60.0f) / ppu});
        Step();
    }
    EXPECT_LT(stripAlpha(), clear * 0.5f);
    GameContext::isMissionComplete = true;
    Step();
    EXPECT_FALSE(Active("TutorialPrompt"));
    EXPECT_EQ(tutorial().shown(), "");
}

}  // namespace
}  // namespace sv::hudtest
