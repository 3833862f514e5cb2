#pragma once
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/TutorialPrompts.h"
#include "platform/Component.h"
#include "platform/Input.h"

namespace sv {

class GameObject;
class GameScreenManager;

// The tutorial's prompts on the HUD: each tutorial marker the player reaches puts its step in
// line; the first in line shows one short line saying what to do, with the key or button of the
// device the player used last, until the player does it, says "well done" for a moment and
// makes way for the next. Nothing holds the player: a prompt only waits, and a step done while
// it was still in line is never shown. A step the player cannot do (no grenade, no potion, one
// gun) is passed over. It only watches the level and the player, so any way of pressing a
// control counts. The words and the prompt's place come from "UI/Tutorial.json"; the strip,
// its icon and its text are the children the HUD builds for it.
class LevelTutorial : public Component {
public:
    static constexpr std::string_view kServiceName = "level tutorial";

    enum class Kind { Move, Jump, DoubleJump, Fire, Aim, Grenade, Skill, Potion, SwitchGun, Count };
    static std::optional<Kind> KindOf(std::string_view step);

    std::string_view TypeName() const override { return "LevelTutorial"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // A marker's step reached; a step already reached once is not lined up again.
    void Reach(std::string_view step);
    // The step whose prompt is up (also while it says "well done"), or empty.
    std::string shown() const;

    const TutorialPrompts& prompts() const { return prompts_; }

    // Children.
    std::string prompt = "TutorialPrompt";
    std::string strip = "Strip";
    std::string icon = "Icon";
    std::string label = "TextTutorial";

private:
    struct Waiting {
        std::string step;
        Kind kind;
        int seenBefore;  // how often the action had been done when the step was reached
    };

    void Watch();
    bool Possible(Kind kind) const;
    void ShowFront();
    void Present(bool visible);
    void SetText();
    void FadeForHero(float dt);
    GameObject* Child(const std::string& name) const;
    GameScreenManager* Level() const;

    TutorialPrompts prompts_;
    bool loaded_ = false;
    std::vector<std::string> reached_;
    std::deque<Waiting> line_;
    bool showing_ = false;
    float doneLeft_ = -1.0f;  // seconds the "well done" stays, while it is up
    Input::Device device_ = Input::Device::Touch;
    float alpha_ = 1.0f;

    // What the player has done so far, counted from what the level and the player show.
    std::array<int, static_cast<std::size_t>(Kind::Count)> seen_{};
    bool wasMoving_ = false, wasJumping_ = false, wasInAir_ = false, couldDoubleJump_ = false;
    bool wasFiring_ = false, wasAiming_ = false, wasSkill_ = false;
    int lastGrenades_ = -1, lastPotions_ = -1, lastSwitches_ = -1;
};

}  // namespace sv
