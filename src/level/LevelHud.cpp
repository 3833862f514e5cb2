#include "level/LevelHud.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/DestroyByTime.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "core/ShopContext.h"
#include "level/HealthBarManager.h"
#include "level/LevelCameraFollow.h"
#include "level/LevelHudMoveButtons.h"
#include "level/TimeManager.h"
#include "level/UIGameScreenManager.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/UILayouts.h"
#include "platform/UILabel.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {
namespace {

// Draw layers: the HUD at the bottom (the layouts stack the markers, fade and dialogs over it)
// and the level's fade to and from black over everything.
constexpr int kHudLayer = 0;
constexpr int kTransitionLayer = 100;

constexpr float kSlideSeconds = 0.45f;

// Room left between a control and the player's point.
constexpr float kControlClearance = 30.0f;
// What a thumb covers, by name in the HUD's layout.
constexpr const char* kSticks[] = {"JoystickMove", "JoystickFire"};
constexpr const char* kThumbButtons[] = {"BtnMoveLeft", "BtnMoveRight", "BtnMoveDown", "BtnJump",
                                         "BtnGrenade",  "BtnSkill",     "BtnHeal",     "BtnSwitchGun"};

struct Hud {
    Engine& engine;
    World& world;

    GameObject& Node(const char* name, GameObject* parent, Vec2 at = {}) {
        GameObject& o = world.CreateObject(name, parent);
        o.transform().SetLocalPosition(at);
        return o;
    }

    UIImage& Image(const char* name, GameObject* parent, Vec2 at, Vec2 size, Color color, int layer) {
        GameObject& o = Node(name, parent, at);
        auto& image = o.AddComponent<UIImage>();
        image.size = size;
        image.color = color;
        image.sortingOrder = layer;
        return image;
    }

    TweenOptions Slide(const char* group, Ease ease = Ease::OutQuad) {
        TweenOptions o;
        o.ease = ease;
        o.realTime = true;
        o.group = group;
        return o;
    }
};

// ------------------------------------------------------------------ the HUD proper

// The health bar's segments, left to right, made to the character's count rather than laid out.
void BuildHealthBar(Hud& h, GameObject& bar) {
    auto& health = bar.AddComponent<HealthBarManager>();
    for (int i = 0; i < LevelHud::kSegments; ++i) {
        const std::string frameName = "Segment" + std::to_string(i + 1);
        GameObject& frame = h.Node(frameName.c_str(), &bar, {static_cast<float>(i) * 18.0f + 8.0f, 0.0f});
        auto& frameImage = frame.AddComponent<UIImage>();
        frameImage.size = {16.0f, 34.0f};
        frameImage.color = {0.05f, 0.06f, 0.08f, 0.85f};
        frameImage.sortingOrder = kHudLayer;
        UIImage& fill = h.Image("Fill", &frame, {0.0f, 0.0f}, {12.0f, 30.0f}, health.sprBlue, kHudLayer + 1);
        fill.fillMethod = "vertical";
        HealthBarManager::Bar segment;
        segment.Index = i + 1;
        segment.Health = LevelHud::kSegmentHealth * static_cast<float>(i + 1);
        segment.imgParent = frame.handle();
        segment.imgChild = fill.gameObject().handle();
        health.bars.push_back(segment);
    }
}

// The player's face beside the health bar; a character the art does not know keeps the first.
const char* PortraitOf(int character) {
    switch (character) {
        case GameContext::ID_CHARACTER_GORDON: return "Portraits/Gordon";
        case GameContext::ID_CHARACTER_SIA: return "Portraits/Sia";
        default: return "Portraits/Meii";
    }
}

// The HUD's and the dialogs' buttons call these by name; each is the level's own message to the
// object that answers it.
void RegisterHudOperations(Engine& engine, World& world) {
    struct Route {
        const char* operation;
        const char* target;
    };
    constexpr const char* kLevel = "GameScreenManager";
    constexpr const char* kHud = "UIGameScreenManager";
    constexpr Route kRoutes[] = {
        {"OnDownButtonJump", kLevel}, {"OnDownButtonBomb", kLevel}, {"OnDownButtonSkill", kLevel},
        {"AddHealth", kLevel}, {"SwicthGun2", kLevel}, {"ShowDialogPause", kHud},
        // pause
        {"HideDialogPauseToReady", kHud}, {"PausePlayAgain", kLevel}, {"PauseBackToHome", kLevel},
        {"ActiveJoystickMove", kLevel}, {"ActiveButtonMove", kLevel},
        // revive and the starter offer
        {"RevivePlayer", kLevel}, {"ReivePlayerVideoAds", kLevel}, {"NoThank", kHud},
        {"BuyStaterPack", kLevel}, {"HideDialogStarterCoinPounch", kHud},
        // victory and defeat
        {"VicotyBackToHome", kLevel}, {"VictoryPlayAgain", kLevel}, {"PlayContinue", kLevel},
        {"DefeatBackToHome", kLevel}, {"DefeatPlayAgain", kLevel}, {"DefeatBackToHomeToUpgrade", kLevel},
    };
    for (const Route& r : kRoutes) {
        engine.operations().Register(r.operation, [&world, r] {
            if (GameObject* to = world.Find(r.target)) world.SendMessage(*to, r.operation);
        });
    }
}

// The way arrows bob side to side (GO_X) or up and down (GO_Y) about where the layout put them.
void BobArrows(Hud& h, GameObject& canvas) {
    struct Bob {
        Vec2 offset{};
        float x = 0.0f, y = 0.0f;  // progress of each group, 0..1
        ObjectHandle arrows[2];
        Vec2 rest[2];
    };
    auto bob = std::make_shared<Bob>();
    int n = 0;
    for (const char* path : {"ObjGoRight/Arrow", "ObjGoLeft/Arrow"}) {
        if (GameObject* arrow = h.world.FindIncludingInactive(path)) {
            bob->arrows[n] = arrow->handle();
            bob->rest[n] = arrow->transform().localPosition();
            ++n;
        }
    }
    Tweens& tweens = h.engine.tweens();
    auto apply = [bob] {
        for (int i = 0; i < 2; ++i) {
            if (GameObject* o = bob->arrows[i].Get()) o->transform().SetLocalPosition(bob->rest[i] + bob->offset);
        }
    };
    auto pingPong = [&tweens](const char* group, float Bob::*progress, std::shared_ptr<Bob> state) {
        return [&tweens, group, progress, state] {
            if (state.get()->*progress >= 0.5f) tweens.PlayBackwards(group);
            else tweens.Play(group);
        };
    };
    TweenOptions x = h.Slide("GO_X", Ease::InOutQuad);
    x.onComplete = pingPong("GO_X", &Bob::x, bob);
    tweens.Value(0.0f, 1.0f, 0.45f, [bob, apply](float k) {
        bob->x = k;
        bob->offset.x = (k - 0.5f) * 36.0f;
        apply();
    }, x, &canvas);
    TweenOptions y = h.Slide("GO_Y", Ease::InOutQuad);
    y.onComplete = pingPong("GO_Y", &Bob::y, bob);
    tweens.Value(0.0f, 1.0f, 0.45f, [bob, apply](float k) {
        bob->y = k;
        bob->offset.y = (k - 0.5f) * 36.0f;
        apply();
    }, y, &canvas);
    tweens.Pause("GO_X");
    tweens.Pause("GO_Y");
}

// A dialog's box comes in from `from` (its offset off screen) to where its layout put it, on
// the tween group `group`, played by the dialog's rules.
void SlideIn(Hud& h, GameObject* dialog, const char* group, Vec2 from, float seconds, Ease ease) {
    GameObject* box = dialog ? dialog->FindChild("Box") : nullptr;
    if (!box) return;
    const Vec2 rest = box->transform().localPosition();
    box->transform().SetLocalPosition(rest + from);
    h.engine.tweens().MoveLocal(*box, rest, seconds, h.Slide(group, ease));
    h.engine.tweens().Pause(group);
}

// The heal and revive sparkles play in the level itself, on the player; each switches itself
// off when it is done, ready to be shown again.
void BuildEffects(Hud& h) {
    GameObject& heal = h.Node("EffectHeal", nullptr);
    auto& sparks = heal.AddComponent<ParticleEmitter>();
    sparks.rate = 36.0f;
    sparks.lifetime = 0.6f;
    sparks.speed = 1.3f;
    sparks.spread = 50.0f;
    sparks.emitRadius = 0.45f;
    sparks.startColor = {0.45f, 1.0f, 0.5f, 0.9f};
    sparks.endColor = {0.45f, 1.0f, 0.5f, 0.0f};
    sparks.startSize = 0.13f;
    sparks.endSize = 0.03f;
    sparks.worldSpace = false;
    sparks.sortingLayer = SortingLayers::kEffects;
    auto& healEnd = heal.AddComponent<DestroyByTime>();
    healEnd.time = 1.0f;
    healEnd.userSetActive = true;
    heal.SetActive(false);

    GameObject& revive = h.Node("EffectRevive", nullptr);
    auto& burst = revive.AddComponent<ParticleEmitter>();
    burst.looping = false;
    burst.duration = 0.4f;
    burst.burstCount = 40;
    burst.rate = 30.0f;
    burst.lifetime = 0.8f;
    burst.lifetimeVariation = 0.3f;
    burst.speed = 2.6f;
    burst.speedVariation = 0.4f;
    burst.spread = 360.0f;
    burst.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
    burst.endColor = {1.0f, 0.6f, 0.1f, 0.0f};
    burst.startSize = 0.16f;
    burst.endSize = 0.04f;
    burst.sortingLayer = SortingLayers::kEffects;
    auto& reviveEnd = revive.AddComponent<DestroyByTime>();
    reviveEnd.time = 1.2f;
    reviveEnd.userSetActive = true;
    revive.SetActive(false);
}

}  // namespace

void LevelHud::FitCameraToControls(World& world, LevelCameraFollow& follow) {
    float left = 0.0f, right = 1920.0f;
    auto take = [&left, &right](GameObject* o, Vec2 size) {
        if (!o) return;
        // Where the control rests once its side of the HUD has slid in.
        Vec2 at = o->transform().position();
        for (const GameObject* p = o->parent(); p; p = p->parent()) {
            if (p->name() == "HudLeft" || p->name() == "HudRight" || p->name() == "HudTop") {
                at = at - p->transform().localPosition();
            }
        }
        if (at.x < 960.0f) left = std::max(left, at.x + size.x * 0.5f);
        else right = std::min(right, at.x - size.x * 0.5f);
    };
    for (const char* name : kSticks) {
        GameObject* o = world.FindIncludingInactive(name);
        const auto* stick = o ? o->GetComponent<UIJoystick>() : nullptr;
        if (stick) take(o, {2.0f * stick->radius, 2.0f * stick->radius});
    }
    for (const char* name : kThumbButtons) {
        GameObject* o = world.FindIncludingInactive(name);
        if (!o) continue;
        if (const auto* b = o->GetComponent<UIButton>()) take(o, b->size);
        else if (const auto* image = o->GetComponent<UIImage>()) take(o, image->size);
    }
    follow.safeMinX = left + kControlClearance;
    follow.safeMaxX = right - kControlClearance;
}

void LevelHud::Build(Engine& engine, World& world) {
    Hud h{engine, world};
    GameObject& canvas = h.Node("Canvas", nullptr);
    RegisterHudOperations(engine, world);
    GameObject* hud = engine.layouts().Instantiate("Hud", &canvas);
    if (!hud) return;  // the layout's error is logged and the program is ending
    if (GameObject* bar = hud->FindChild("HudTop/HealthBar")) BuildHealthBar(h, *bar);
    // The move buttons' touch area, over the three of them (the layout places it).
    if (GameObject* buttons = hud->FindChild("HudLeft/ButtonsMove/JoystickMove2")) {
        buttons->AddComponent<LevelHudMoveButtons>().areaSize = {560.0f, 420.0f};
    }
    if (GameObject* portrait = hud->FindChild("HudTop/Avatar/Portrait")) {
        if (auto* image = portrait->GetComponent<UIImage>()) image->art = PortraitOf(StoreAccess::GetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP));
    }
    if (auto* follow = world.FindObjectOfType<LevelCameraFollow>()) FitCameraToControls(world, *follow);
    // The HUD slides in from the screen's edges once the level's entry transition ends.
    TweenOptions slide = h.Slide("UI_GAME_CREEN");
    struct Start {
        const char* part;
        Vec2 from;
    };
    for (const Start& s : {Start{"HudLeft", {-700.0f, 0.0f}}, Start{"HudRight", {800.0f, 0.0f}},
                           Start{"HudTop", {0.0f, 300.0f}}}) {
        if (GameObject* o = hud->FindChild(s.part)) {
            o->transform().SetLocalPosition(s.from);
            engine.tweens().MoveLocal(*o, {0.0f, 0.0f}, kSlideSeconds, slide);
        }
    }
    engine.tweens().Pause("UI_GAME_CREEN");

    // The markers, the tutorial's prompt, the fade and the dialogs over the HUD, each a layout;
    // the toast goes above them all, so a refused tap on a dialog's button is answered there too.
    for (const char* layout : {"LevelMarkers", "LevelTutorial", "PauseSettings", "DialogPause", "DialogRevive",
                               "DialogVictory", "DialogDefeat", "DialogStarterCoinPounch", "LevelToast"}) {
        GameObject* built = engine.layouts().Instantiate(layout, &canvas);
        if (!built) return;
        // A closed dialog's rigs and rooms are ready before it first opens in play.
        world.Preload(*built);
    }
    BobArrows(h, canvas);
    // The end dialogs' boxes drop in from above; the starter offer rises from below.
    SlideIn(h, world.FindIncludingInactive("DialogVictory"), "VICTORY", {0.0f, 900.0f}, 0.4f, Ease::OutBack);
    SlideIn(h, world.FindIncludingInactive("DialogDefeat"), "DEFEAT", {0.0f, 900.0f}, 0.4f, Ease::OutBack);
    SlideIn(h, world.FindIncludingInactive("DialogStarterCoinPounch"), "STARTER_COIN_POUNCH", {0.0f, -900.0f},
            kStarterSlideSeconds, Ease::OutBack);
    if (GameObject* price = world.FindIncludingInactive("DialogStarterCoinPounch/Box/BtnBuyStarterPouch/Label")) {
        if (auto* label = price->GetComponent<UILabel>()) label->SetText(ShopContext::PRICE_STARTER_POUCH);
    }
    BuildEffects(h);

    GameObject& manager = h.Node("UIGameScreenManager", nullptr);
    manager.AddComponent<UIGameScreenManager>();
    manager.AddComponent<TimeManager>();

    // The level's fade to and from black covers the HUD as well.
    if (CameraRig* rig = world.FindObjectOfType<CameraRig>()) rig->sortingOrder = kTransitionLayer;
}

}  // namespace sv
