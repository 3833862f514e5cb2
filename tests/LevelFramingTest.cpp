// How a level frames its player and lays out its HUD: the camera's height through a jump, the
// player's point on screen against the thumbs' controls through a whole bot run of level 1,
// and the HUD's pieces, none drawn over another at the window sizes the game allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "level/LevelHudPuppet.h"
#include "level/LevelScene.h"
#include "level/LevelTutorial.h"
#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextRasterizer.h"
#include "platform/UIJoystick.h"
#include "platform/UIWidgets.h"
#include "player/PlayerMovement.h"
#include "shell/AutoPlayer.h"
#include "shell/StormvaleGame.h"

namespace sv {
namespace {

constexpr float kPixelsPerUnit = 108.0f;  // 1080 canvas pixels over the camera's 10 units

struct Rect {
    float left, bottom, right, top;
    bool Contains(Vec2 p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Where a label's text stands as it is drawn, from its alignment; false when it cannot be measured.
bool TextRect(const UILabel& label, Vec2 at, Rect& out) {
    int w = 0, h = 0;
    if (!TextRasterizer::Instance().Measure(label.text(), static_cast<int>(label.fontSize), w, h)) return false;
    float left = at.x - static_cast<float>(w) * 0.5f;
    if (label.alignment == "left") left = at.x;
    if (label.alignment == "right") left = at.x - static_cast<float>(w);
    out = {left, at.y - static_cast<float>(h) * 0.5f, left + static_cast<float>(w), at.y + static_cast<float>(h) * 0.5f};
    return true;
}

Rect Around(Vec2 c, Vec2 size) { return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, c.x + size.x * 0.5f, c.y + size.y * 0.5f}; }

class LevelFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        StormvaleGame();
        Log::SetStderrEnabled(false);
        GameContext::RestoreStartValues();
        Engine::Options o;
        o.resourcesDir = STORMVALE_RESOURCES;
        engine = std::make_unique<Engine>(o);
        LevelScene::RegisterScenes(*engine);
    }
    void TearDown() override {
        engine.reset();
        GameContext::RestoreStartValues();
        Log::SetStderrEnabled(true);
    }
    World& world() { return engine->world(); }
    GameObject* Player() { return world().Find("Meii"); }
    Vec2 Camera() { return world().FindObjectOfType<Camera2D>()->transform().position(); }
    // A world point on the 1920 x 1080 canvas, origin bottom left.
    Vec2 OnCanvas(Vec2 p) {
        const Vec2 c = Camera();
        return {960.0f + (p.x - c.x) * kPixelsPerUnit, 540.0f + (p.y - c.y) * kPixelsPerUnit};
    }
    // What a thumb covers: the sticks' rings and the buttons.
    std::vector<std::pair<std::string, Rect>> Controls() {
        std::vector<std::pair<std::string, Rect>> out;
        for (const char* name : {"JoystickMove", "JoystickFire"}) {
            GameObject* o = world().FindIncludingInactive(name);
            if (!o || !o->activeInHierarchy()) continue;
            const float r = o->GetComponent<UIJoystick>()->radius;
            out.emplace_back(name, Around(o->transform().position(), {2 * r, 2 * r}));
        }
        for (const char* name : {"BtnJump", "BtnGrenade", "BtnSkill", "BtnHeal", "BtnSwitchGun"}) {
            GameObject* o = world().FindIncludingInactive(name);
            if (!o || !o->activeInHierarchy()) continue;
            out.emplace_back(name, Around(o->transform().position(), o->GetComponent<UIButton>()->size));
        }
        return out;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(LevelFramingTest, AJumpOnFlatGroundLeavesTheCameraAtItsHeight) {
    ASSERT_TRUE(engine->scenes().Load("Level 1"));
    Step(90);
    ASSERT_NE(Player(), nullptr);
    const float held = Camera().y;
    const float ground = Player()->transform().position().y;
    VirtualControls jump;
    jump.jump = true;
    engine->input().SetScripted(jump);
    Step(2);
    engine->input().ClearScripted();
    float highest = ground;
    for (int i = 0; i < 90; ++i) {
        Step(1);
        highest = std::max(highest, Player()->transform().position().y);
        EXPECT_NEAR(Camera().y, held, 1e-3f) << "frame " << i;
    }
    EXPECT_GT(highest, ground + 2.0f);  // it was a real jump
}

TEST_F(LevelFramingTest, ThePlayerStaysClearOfTheControlsThroughABotRunOfLevelOne) {
    ASSERT_TRUE(engine->scenes().Load("Level 1"));
    GameObject& bot = world().CreateObject("AutoPlayer");
    world().DontDestroyOnLoad(bot);
    auto& autoPlayer = bot.AddComponent<AutoPlayer>();
    autoPlayer.level = 1;
    autoPlayer.mode = 1;
    autoPlayer.character = 1;
    int checked = 0;
    // The HUD has slid in after a second; from then on until the exit door, every frame.
    for (int frame = 0; frame < 90 * 60 && !GameContext::isMissionComplete; ++frame) {
        autoPlayer.Tick();
        engine->Step();
        if (frame < 60 || !Player()) continue;
        const Vec2 feet = Player()->transform().position();
        for (Vec2 point : {OnCanvas(feet), OnCanvas(feet + Vec2{0.0f, 1.0f})}) {
            for (const auto& [name, rect] : Controls()) {
                ASSERT_FALSE(rect.Contains(point)) << "frame " << frame << ": the player is under " << name << " at "
                                                   << point.x << ", " << point.y;
            }
        }
        ++checked;
    }
    EXPECT_TRUE(GameContext::isMissionComplete);
    EXPECT_GT(checked, 1000);
}

// Every piece of the HUD that can show at the same time as another, as it is drawn: images and
// buttons by their size, round ones too (their box), labels by their text.
TEST_F(LevelFramingTest, NoTwoPiecesOfTheHudOverlapAtTheAllowedWindowSizes) {
    ASSERT_TRUE(engine->scenes().Load("Level 1"));
    Step(90);
    struct Piece {
        std::string name;
        Rect rect;
        const GameObject* group;
    };
    auto groupOf = [](const GameObject* o) {
        // A control and what it carries (icon, count, cooldown) are one piece.
        for (const GameObject* p = o; p; p = p->parent()) {
            if (p->parent() && (p->parent()->name() == "HudLeft" || p->parent()->name() == "HudRight" ||
                                p->parent()->name() == "HudTop" || p->parent()->name() == "Canvas" ||
                                p->parent()->name() == "LevelMarkers"))
                return p;
        }
        return o;
    };
    // Shown alone or one at a time: the move buttons stand in for the move stick, the arrows
    // take turns, and the dialogs cover the HUD with the fade.
    auto skipped = [](const GameObject* group) {
        const std::string& n = group->name();
        return n == "ButtonsMove" || n == "Fade" || n == "TextReady" || n == "EffectHurt" || n == "EffectReady" ||
               n == "Toast" || n.rfind("Dialog", 0) == 0 || n == "ObjGoLeft" || n == "PauseSettings";
    };
    std::vector<Piece> pieces;
    GameObject* hudRoot = world().Find("Canvas");
    ASSERT_NE(hudRoot, nullptr);
    // Show the markers that come and go, as they can all be up together.
    for (const char* name : {"WarningLeft", "WarningRight", "DoorMissionComplete", "ObjGoRight", "CooldownSkill",
                             "CooldownGrenade"}) {
        if (GameObject* o = world().FindIncludingInactive(name)) o->SetActive(true);
    }
    TextRasterizer& ttf = TextRasterizer::Instance();
    // The tutorial's prompt, with the widest line it can say.
    if (GameObject* prompt = world().FindIncludingInactive("TutorialPrompt")) {
        prompt->SetActive(true);
        std::string widest;
        int widestW = 0;
        for (const TutorialPrompts::Step& s : world().FindObjectOfType<LevelTutorial>()->prompts().steps) {
            for (const std::string* text : {&s.touch, &s.keyboard, &s.gamepad}) {
                int w = 0, h = 0;
                if (ttf.Measure(*text, 36, w, h) && w > widestW) {
                    widestW = w;
                    widest = *text;
                }
            }
        }
        world().FindIncludingInactive("TextTutorial")->GetComponent<UILabel>()->SetText(widest);
    }
    for (const auto& object : world().objects()) {
        GameObject* o = object.get();
        if (!o->activeInHierarchy()) continue;
        bool under = false;
        for (const GameObject* p = o; p; p = p->parent()) under = under || p == hudRoot;
        if (!under) continue;
        const GameObject* group = groupOf(o);
        if (skipped(group)) continue;
        const Vec2 at = o->transform().position();
        if (auto* image = o->GetComponent<UIImage>()) pieces.push_back({o->name(), Around(at, image->size), group});
        if (auto* button = o->GetComponent<UIButton>()) pieces.push_back({o->name(), Around(at, button->size), group});
        if (auto* label = o->GetComponent<UILabel>(); label && !label->text().empty()) {
            Rect text;
            ASSERT_TRUE(TextRect(*label, at, text)) << label->text();
            pieces.push_back({o->name() + " \"" + label->text() + "\"", text, group});
        }
    }
    ASSERT_GT(pieces.size(), 20u);
    // The game shows 16:9 inside any window, with bars on the long side: the same layout scaled.
    struct Window {
        int w, h;
    };
    for (Window window : {Window{1280, 720}, Window{1920, 1080}, Window{2400, 1080}, Window{1024, 768}}) {
        const float scale = std::min(window.w / 1920.0f, window.h / 1080.0f);
        const float offsetX = (window.w - 1920.0f * scale) * 0.5f, offsetY = (window.h - 1080.0f * scale) * 0.5f;
        auto onWindow = [&](const Rect& r) {
            return Rect{offsetX + r.left * scale, offsetY + r.bottom * scale, offsetX + r.right * scale,
                        offsetY + r.top * scale};
        };
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Rect a = onWindow(pieces[i].rect);
            EXPECT_GE(a.left, 0.0f) << pieces[i].name;
            EXPECT_LE(a.right, static_cast<float>(window.w)) << pieces[i].name;
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (pieces[i].group == pieces[j].group) continue;
                EXPECT_FALSE(a.Overlaps(onWindow(pieces[j].rect)))
                    << window.w << "x" << window.h << ": " << pieces[i].name << " overlaps " << pieces[j].name;
            }
        }
    }
    // Within a control, no two texts share their space ("SK3LL").
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const bool texts = pieces[i].name.find('"') != std::string::npos && pieces[j].name.find('"') != std::string::npos;
            if (texts && pieces[i].group == pieces[j].group) {
                EXPECT_FALSE(pieces[i].rect.Overlaps(pieces[j].rect)) << pieces[i].name << " overlaps " << pieces[j].name;
            }
        }
    }
}

// Each dialog with everything it can show at once: its texts at their longest, the rank badge,
// the doubling badge, every button. A button and what it carries are one piece; the window behind
// them is not a piece, its title is.
TEST_F(LevelFramingTest, NoTwoPiecesOfADialogOverlap) {
    ASSERT_TRUE(engine->scenes().Load("Level 1"));
    Step(10);
    for (const char* name : {"DialogPause", "DialogRevive", "DialogVictory", "DialogDefeat", "DialogStarterCoinPounch"}) {
        GameObject* dialog = world().FindIncludingInactive(name);
        ASSERT_NE(dialog, nullptr) << name;
        dialog->SetActive(true);
        dialog->transform().SetLocalScale({1.0f, 1.0f});
        GameObject* box = dialog->FindChild("Box");
        if (box) box->transform().SetLocalPosition({0.0f, 0.0f});
        for (const char* part : {"Box/Rank", "Box/X2Badge", "Box/BtnContinue", "Box/BtnReplay", "Box/BtnHome",
                                 "Box/BtnUpgrade", "Box/BtnUpgrade/Warning"}) {
            if (GameObject* o = dialog->FindChild(part)) o->SetActive(true);
        }
        for (const char* value : {"Box/InfoHealth/Value", "Box/InfoEnemy/Value", "Box/InfoTime/Value",
                                  "Box/InfoMode/Value", "Box/InfoCoin/Value", "TextTimeRevive", "BtnReviveGem/TextPriceRevive"}) {
            GameObject* o = dialog->FindChild(value);
            if (auto* label = o ? o->GetComponent<UILabel>() : nullptr) label->SetText("88888");
        }
        for (const char* line : {"Box/InfoHealth", "Box/InfoEnemy", "Box/InfoTime", "Box/InfoMode", "Box/InfoCoin"}) {
            if (GameObject* o = dialog->FindChild(line)) o->SetActive(true);
        }
        struct Piece {
            std::string name;
            Rect rect;
            const GameObject* group;
        };
        std::vector<Piece> pieces;
        const GameObject* holder = box ? box : dialog;
        auto groupOf = [holder, dialog](const GameObject* o) {
            for (const GameObject* p = o; p; p = p->parent()) {
                if (p->parent() == holder || p->parent() == dialog) return p;
            }
            return o;
        };
        for (const auto& object : world().objects()) {
            GameObject* o = object.get();
            if (!o->activeInHierarchy() || o == dialog || o == box) continue;
            bool under = false;
            for (const GameObject* p = o; p; p = p->parent()) under = under || p == dialog;
            if (!under) continue;
            const Vec2 at = o->transform().position();
            if (o->name() == "Window") continue;
            if (auto* button = o->GetComponent<UIButton>()) pieces.push_back({o->name(), Around(at, button->size), groupOf(o)});
            else if (auto* image = o->GetComponent<UIImage>()) pieces.push_back({o->name(), Around(at, image->size), groupOf(o)});
            if (o->GetComponent<LevelHudPuppet>() && o->name() != "Banner") {
                const float side = 1.5f * o->transform().localScale().x;
                pieces.push_back({o->name(), Around(at, {side, side}), groupOf(o)});
            }
            if (auto* label = o->GetComponent<UILabel>(); label && !label->text().empty()) {
                Rect text;
                ASSERT_TRUE(TextRect(*label, at, text)) << label->text();
                pieces.push_back({o->name() + " \"" + label->text() + "\"", text, groupOf(o)});
            }
        }
        ASSERT_GT(pieces.size(), 5u) << name;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const bool texts =
                    pieces[i].name.find('"') != std::string::npos && pieces[j].name.find('"') != std::string::npos;
                if (pieces[i].group == pieces[j].group && !texts) continue;
                EXPECT_FALSE(pieces[i].rect.Overlaps(pieces[j].rect))
                    << name << ": " << pieces[i].name << " overlaps " << pieces[j].name;
            }
        }
        dialog->SetActive(false);
    }
}

}  // namespace
}  // namespace sv
