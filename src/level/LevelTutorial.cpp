/*
 * Keeps a line of tutorial steps and shows the first one until the player has done it. Reach adds
 * a step together with the present count of its action. LateUpdate lets Watch raise the counts in
 * seen_, compares them with the stored ones, drops or finishes steps, and brings up the next
 * through ShowFront. showing_ says that the front of line_ is on screen; doneLeft_ is negative
 * until its action is done, then counts down the closing message.
 */
#include "level/LevelTutorial.h"

#include <algorithm>

#include "core/GameContext.h"
#include "level/GameScreenManager.h"
#include "level/LevelHudPuppet.h"
#include "platform/Camera2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIJoystick.h"
#include "platform/UIWidgets.h"
#include "platform/Services.h"
#include "platform/TextTable.h"
#include "platform/World.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"

namespace sv {
namespace {

using Kind = LevelTutorial::Kind;

// The order must match Kind, because KindOf casts the position in this table to a Kind. The assert
// below compares the lengths, so a swap of two names would go unnoticed.
constexpr const char* kStepNames[] = {"move", "jump", "doubleJump", "fire", "aim",
                                      "grenade", "skill", "potion", "switchGun"};
static_assert(std::size(kStepNames) == static_cast<std::size_t>(Kind::Count));

const Color kStripColor{0.04f, 0.05f, 0.08f, 0.82f};
const Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDoneColor{0.55f, 1.0f, 0.55f, 1.0f};
constexpr float kFadeSpeed = 5.0f;  // opacity per second as the hero passes behind
// The hero's box from the feet, in world units.
constexpr float kHeroHalfWidth = 0.5f;
constexpr float kHeroHeight = 1.9f;

std::size_t Index(Kind k) { return static_cast<std::size_t>(k); }

}  // namespace

std::optional<Kind> LevelTutorial::KindOf(std::string_view step) {
    for (std::size_t i = 0; i < std::size(kStepNames); ++i) {
        if (step == kStepNames[i]) return static_cast<Kind>(i);
    }
    return std::nullopt;
}

void LevelTutorial::Reflect(FieldVisitor& v) {
    v.Field("prompt", prompt);
    v.Field("strip", strip);
    v.Field("icon", icon);
    v.Field("label", label);
}

// The strip, icon and label are looked up below the prompt, so without the prompt each of them is
// null. The lookup is repeated on each call and no pointer is kept, so callers check the result
// each time.
GameObject* LevelTutorial::Child(const std::string& name) const {
    GameObject* p = gameObject().FindChild(prompt);
    if (!p) return nullptr;
    return name == prompt ? p : p->FindChild(name);
}

GameScreenManager* LevelTutorial::Level() const { return world().services().Find<GameScreenManager>(); }

void LevelTutorial::OnDestroy() { world().services().Unregister<LevelTutorial>(*this); }

void LevelTutorial::Awake() {
    // The level's markers find the tutorial here.
    world().services().Register<LevelTutorial>(*this);
    Engine* e = Engine::Of(world());
    if (e) {
        // An error leaves loaded_ false, and Reach then puts no step in line. The layout below is
        // still applied from whatever prompts_ holds.
        const auto error = TutorialPrompts::Load(e->resources(), prompts_, world().services().Find<TextTable>());
        if (error) Log::Error(*error);
        else loaded_ = true;
    }
    const TutorialPrompts::Layout& at = prompts_.prompt;
    if (GameObject* p = Child(prompt)) {
        p->transform().SetLocalPosition(at.at);
        // Hidden until Present finds a step to show.
        p->SetActive(false);
    }
    if (GameObject* s = Child(strip)) {
        if (auto* image = s->GetComponent<UIImage>()) {
            image->size = at.size;
            image->color = kStripColor;
        }
    }
    if (GameObject* i = Child(icon)) {
        i->transform().SetLocalPosition(at.iconAt);
        i->transform().SetLocalScale({at.iconScale, at.iconScale});
    }
    if (GameObject* l = Child(label)) {
        l->transform().SetLocalPosition(at.textAt);
        if (auto* text = l->GetComponent<UILabel>()) text->fontSize = at.fontSize;
    }
}

void LevelTutorial::Reach(std::string_view step) {
    // The step is remembered before it is checked, so a marker with an unknown name logs its error
    // once, however often it is reached.
    if (std::find(reached_.begin(), reached_.end(), step) != reached_.end()) return;
    reached_.emplace_back(step);
    const std::optional<Kind> kind = KindOf(step);
    if (!kind) {
        Log::Error("tutorial: no step \"" + std::string(step) + "\"");
        return;
    }
    if (!loaded_ || !prompts_.Find(step)) {
        Log::Warning("tutorial: no words for the step \"" + std::string(step) + "\"");
        return;
    }
    // The count is taken now so that earlier actions do not finish the step. With four jumps
    // already seen, a jump step waits for the fifth.
    line_.push_back({std::string(step), *kind, seen_[Index(*kind)]});
}

std::string LevelTutorial::shown() const { return showing_ && !line_.empty() ? line_.front().step : std::string(); }

bool LevelTutorial::Possible(Kind kind) const {
    const GameScreenManager* level = Level();
    // Without a level there are no stocks to check, so nothing is passed over.
    if (!level) return true;
    switch (kind) {
        case Kind::Grenade: return level->numberBomb > 0;
        case Kind::Potion: return level->numberHP > 0;
        case Kind::SwitchGun: return level->arrGuns.size() > 1;
        default: return true;
    }
}

// Counts actions by comparing this frame's state with the last one. Each helper stores the new
// value through its reference, so a tracked value must go through its helper once a frame; a
// second call would see no change. It runs even with nothing in line, which keeps the remembered
// values current for the next step.
void LevelTutorial::Watch() {
    auto rose = [this](Kind k, bool now, bool& before) {
        if (now && !before) ++seen_[Index(k)];
        before = now;
    };
    auto fell = [this](Kind k, int now, int& before) {
        // The remembered value starts at -1, so the first reading is just stored. Going from 3 to
        // 2 counts one use, a larger drop within one frame also counts one, and a pick-up counts
        // none.
        if (before >= 0 && now < before) ++seen_[Index(k)];
        before = now;
    };
    auto grew = [this](Kind k, int now, int& before) {
        if (before >= 0 && now > before) ++seen_[Index(k)];
        before = now;
    };
    GameScreenManager* level = Level();
    if (!level) return;
    fell(Kind::Grenade, level->numberBomb, lastGrenades_);
    fell(Kind::Potion, level->numberHP, lastPotions_);
    grew(Kind::SwitchGun, level->gunSwitches, lastSwitches_);
    rose(Kind::Skill, GameContext::isCooldownSkill2 || GameContext::playingSkill, wasSkill_);

    GameObject* player = level->playerTransform.Get();
    if (!player) return;
    if (const auto* m = player->GetComponent<PlayerMovement>()) {
        rose(Kind::Move, m->isMoving, wasMoving_);
        rose(Kind::Jump, m->isJumping, wasJumping_);
        // A second jump is the one that spends the air jump while the player is up already.
        const bool inAir = !m->isGrounded();
        // Both this frame and the last must be in the air, and canDoubleJump must have gone from
        // true to false between them. A flag that changes on the take-off frame therefore does not
        // count. The remembered values are updated after the test, since it needs the old ones.
        if (wasInAir_ && inAir && couldDoubleJump_ && !m->canDoubleJump) ++seen_[Index(Kind::DoubleJump)];
        wasInAir_ = inAir;
        couldDoubleJump_ = m->canDoubleJump;
    }
    if (const auto* c = player->GetComponent<PlayerController>()) {
        rose(Kind::Fire, c->isTouchDown, wasFiring_);
        // Aimed by hand: the fire stick dragged by a finger or the mouse, or a pad's aim stick.
        // Fire keys hold the stick without pushing it, and that is not aiming.
        Engine* e = Engine::Of(world());
        const GameObject* stick = world().FindIncludingInactive("JoystickFire");
        const auto* j = stick ? stick->GetComponent<UIJoystick>() : nullptr;
        const bool byHand = (j && j->touchId() >= 0) || (e && e->input().controls().fireAimed);
        rose(Kind::Aim, c->isManualFire && byHand, wasAiming_);
    }
}

void LevelTutorial::ShowFront() {
    // Tested when a step comes to the front, not when it is lined up, so a grenade picked up in
    // the meantime still makes its step possible. A prompt already showing is not tested again:
    // throwing the last grenade finishes the step instead of passing it over.
    while (!line_.empty() && !Possible(line_.front().kind)) {
        Log::Info("tutorial: " + line_.front().step + " passed over, the player cannot do it now");
        line_.pop_front();
    }
    if (line_.empty()) return;
    showing_ = true;
    // Reset before SetText, which reads it to choose between the instruction and the closing
    // message.
    doneLeft_ = -1.0f;
    const TutorialPrompts::Step* words = prompts_.Find(line_.front().step);
    if (GameObject* i = Child(icon)) {
        auto* puppet = i->GetComponent<LevelHudPuppet>();
        Engine* e = Engine::Of(world());
        // The icon needs a name in the step's words, a puppet to draw it and the engine's
        // resources; if one is missing, the icon is switched off so that the previous step's
        // picture does not stay.
        const bool hasIcon = words && !words->icon.empty() && puppet && e;
        if (hasIcon) puppet->SetRig(words->icon, e->resources());
        i->SetActive(hasIcon);
    }
    SetText();
}

void LevelTutorial::SetText() {
    GameObject* l = Child(label);
    auto* text = l ? l->GetComponent<UILabel>() : nullptr;
    if (!text || line_.empty()) return;
    if (doneLeft_ >= 0.0f) {
        text->SetText(prompts_.done);
        text->color = kDoneColor;
    } else if (const TutorialPrompts::Step* words = prompts_.Find(line_.front().step)) {
        text->SetText(words->For(device_));
        text->color = kTextColor;
    }
    // Both text colours carry full alpha, so the present fade has to be put back after either is
    // assigned.
    text->color.a = alpha_;
}

void LevelTutorial::Present(bool visible) {
    if (GameObject* p = Child(prompt); p && p->activeSelf() != visible) p->SetActive(visible);
}

// Dims the prompt while the hero stands behind it. The hero's box is projected from world units to
// canvas units around the camera's position and compared with the prompt's box, which is centred
// on its layout position.
void LevelTutorial::FadeForHero(float dt) {
    float want = 1.0f;
    const GameScreenManager* level = Level();
    const GameObject* player = level ? level->playerTransform.Get() : nullptr;
    const Camera2D* camera = world().FindObjectOfType<Camera2D>();
    if (player && camera && camera->orthographicSize > 0.0f) {
        // Half the canvas height covers orthographicSize world units, so at size 5 one unit is a
        // tenth of the canvas height. The check above keeps the division from meeting zero.
        const float ppu = Input::kCanvasHeight * 0.5f / camera->orthographicSize;
        const Vec2 eye = camera->transform().position();
        const Vec2 feet = player->transform().position();
        const float left = Input::kCanvasWidth * 0.5f + (feet.x - kHeroHalfWidth - eye.x) * ppu;
        const float right = left + 2.0f * kHeroHalfWidth * ppu;
        const float bottom = Input::kCanvasHeight * 0.5f + (feet.y - eye.y) * ppu;
        const float top = bottom + kHeroHeight * ppu;
        const Vec2 c = prompts_.prompt.at, half = prompts_.prompt.size * 0.5f;
        // The boxes overlap when they do so on both axes; edges that merely touch do not count.
        if (left < c.x + half.x && right > c.x - half.x && bottom < c.y + half.y && top > c.y - half.y) {
            want = prompts_.heroFade;
        }
    }
    const float step = kFadeSpeed * dt;
    // Moves toward the target by at most one step, so it cannot overshoot. At 0.02 s a frame the
    // step is 0.1, and a change of 0.5 takes five frames. dt must not be negative, since
    // std::clamp needs its lower bound no higher than its upper.
    alpha_ += std::clamp(want - alpha_, -step, step);
    if (GameObject* s = Child(strip)) {
        if (auto* image = s->GetComponent<UIImage>()) image->color.a = kStripColor.a * alpha_;
    }
    if (GameObject* l = Child(label)) {
        if (auto* text = l->GetComponent<UILabel>()) text->color.a = alpha_;
    }
}

// The order matters: actions are counted first, then the line is cleaned, the closing message runs
// down, the next step comes up, and visibility and fade are set last from the result.
void LevelTutorial::LateUpdate() {
    Watch();
    if (GameContext::isMissionComplete) {
        // The stage is won: whatever was left to learn can wait for the next level.
        line_.clear();
        showing_ = false;
    }
    // Steps done while they waited in line are never shown; the one up says "well done" first.
    for (auto it = line_.begin(); it != line_.end();) {
        const bool done = seen_[Index(it->kind)] > it->seenBefore;
        if (done && showing_ && it == line_.begin()) {
            // The step stays done on later frames, so the countdown is started just once; without
            // this check it would begin again each frame and the message would stay up.
            if (doneLeft_ < 0.0f) {
                doneLeft_ = prompts_.doneSeconds;
                SetText();
            }
            ++it;
        } else if (done) {
            // Erasing from a deque invalidates its iterators, so the loop goes on from the one
            // that erase returns.
            it = line_.erase(it);
        } else {
            ++it;
        }
    }
    if (showing_ && doneLeft_ >= 0.0f) {
        // This runs on game time, while the fade at the end uses unscaled time.
        doneLeft_ -= time().deltaTime;
        if (doneLeft_ < 0.0f) {
            line_.pop_front();
            showing_ = false;
            if (GameObject* l = Child(label)) {
                if (auto* text = l->GetComponent<UILabel>()) text->SetText({});
            }
        }
    }
    // Comes after the removal above, so the next step takes over in the same frame.
    if (!showing_) ShowFront();
    // A change of device rewrites the prompt that is up, so it names the control the player now
    // holds.
    if (Engine* e = Engine::Of(world()); e && e->input().lastDevice() != device_) {
        device_ = e->input().lastDevice();
        SetText();
    }
    // A dialog, a death or the pause hides it; it is back, unchanged, when play goes on.
    Present(showing_ && !GameContext::isPause && !GameContext::playerDie && !GameContext::isMissionComplete);
    FadeForHero(time().unscaledDeltaTime);
}

}  // namespace sv
