#include "level/LevelHud.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/DestroyByTime.h"
#include "core/GameContext.h"
#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "core/ShopContext.h"
#include "level/DialogVictory.h"
#include "level/HealthBarManager.h"
#include "level/LevelCameraFollow.h"
#include "level/LevelHudMoveButtons.h"
#include "level/LevelHudPuppet.h"
#include "level/LevelToast.h"
#include "level/LevelTutorial.h"
#include "level/TimeManager.h"
#include "level/UIGameScreenManager.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/UILayouts.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"

namespace sv {
namespace {

// Draw layers: the HUD, then the screen effects over it, the fade, and the dialogs on top.
constexpr int kHudLayer = 0;
constexpr int kEffectLayer = 20;
constexpr int kFadeLayer = 50;
constexpr int kDialogLayer = 60;
constexpr int kOfferLayer = 70;
constexpr int kTransitionLayer = 100;

constexpr float kSlideSeconds = 0.45f;

// Room left between a control and the player's point.
constexpr float kControlClearance = 30.0f;
// What a thumb covers, by name in the HUD's layout.
constexpr const char* kSticks[] = {"JoystickMove", "JoystickFire"};
constexpr const char* kThumbButtons[] = {"BtnMoveLeft", "BtnMoveRight", "BtnMoveDown", "BtnJump",
                                         "BtnGrenade",  "BtnSkill",     "BtnHeal",     "BtnSwitchGun"};

const Color kPanel{0.09f, 0.11f, 0.16f, 0.96f};
const Color kPanelEdge{0.32f, 0.38f, 0.5f, 1.0f};
const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDim{0.72f, 0.76f, 0.84f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
const Color kGem{0.45f, 0.85f, 1.0f, 1.0f};

struct Hud {
    Engine& engine;
    World& world;

    GameObject& Node(const char* name, GameObject* parent, Vec2 at = {}) {
        GameObject& o = world.CreateObject(name, parent);
        o.transform().SetLocalPosition(at);
        return o;
    }

    UIImage& Image(const char* name, GameObject* parent, Vec2 at, Vec2 size, Color color, int layer,
                   bool round = false) {
        GameObject& o = Node(name, parent, at);
        auto& image = o.AddComponent<UIImage>();
        image.size = size;
        image.color = color;
        image.round = round;
        image.sortingOrder = layer;
        return image;
    }

    UILabel& Label(const char* name, GameObject* parent, Vec2 at, const std::string& text, float size, Color color,
                   int layer, const char* alignment = "center") {
        GameObject& o = Node(name, parent, at);
        auto& label = o.AddComponent<UILabel>();
        label.SetText(text);
        label.fontSize = size;
        label.color = color;
        label.alignment = alignment;
        label.sortingOrder = layer;
        return label;
    }

    UIButton& Button(const char* name, GameObject* parent, Vec2 at, Vec2 size, const std::string& caption,
                     const char* target, const char* message, int layer, bool round = false,
                     Color normal = {0.2f, 0.45f, 0.85f, 1.0f}) {
        GameObject& o = Node(name, parent, at);
        auto& b = o.AddComponent<UIButton>();
        b.size = size;
        b.round = round;
        b.target = target;
        b.message = message;
        b.normalColor = normal;
        b.pressedColor = {normal.r * 0.62f, normal.g * 0.62f, normal.b * 0.62f, normal.a};
        b.disabledColor = {0.3f, 0.3f, 0.33f, 0.85f};
        b.sortingOrder = layer;
        if (!caption.empty()) Label("Label", &o, {0.0f, 0.0f}, caption, std::min(size.y * 0.34f, 44.0f), kText, layer);
        return b;
    }

    LevelHudPuppet& Puppet(const char* name, GameObject* parent, Vec2 at, const char* rig, float pixelsPerUnit,
                           int layer, const char* animation = "") {
        GameObject& o = Node(name, parent, at);
        o.transform().SetLocalScale({pixelsPerUnit, pixelsPerUnit});
        auto& p = o.AddComponent<LevelHudPuppet>();
        p.rig = rig;
        p.animation = animation;
        p.sortingOrder = layer;
        p.SetRig(rig, engine.resources());
        if (*animation) p.SetAnimation(0, animation, true);
        return p;
    }

    // A dialog: a root that takes every touch while it is up, hidden until shown.
    GameObject& Dialog(const char* name, GameObject* parent, int layer) {
        GameObject& o = Node(name, parent, {960.0f, 540.0f});
        o.AddComponent<UIModal>().sortingOrder = layer;
        return o;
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

// The HUD's buttons call these by name; each is the level's own message to the object that
// answers it, as a tap has always sent.
void RegisterHudOperations(Engine& engine, World& world) {
    struct Route {
        const char* operation;
        const char* target;
    };
    constexpr Route kRoutes[] = {{"OnDownButtonJump", "GameScreenManager"}, {"OnDownButtonBomb", "GameScreenManager"},
                                 {"OnDownButtonSkill", "GameScreenManager"}, {"AddHealth", "GameScreenManager"},
                                 {"SwicthGun2", "GameScreenManager"},       {"ShowDialogPause", "UIGameScreenManager"}};
    for (const Route& r : kRoutes) {
        engine.operations().Register(r.operation, [&world, r] {
            if (GameObject* to = world.Find(r.target)) world.SendMessage(*to, r.operation);
        });
    }
}

void BuildMarkers(Hud& h, GameObject& canvas) {
    // The way arrows bob side to side (GO_X) or up and down (GO_Y).
    GameObject& goRight = h.Node("ObjGoRight", &canvas, {1700.0f, 830.0f});
    h.Label("Label", &goRight, {0.0f, 70.0f}, "GO", 48.0f, kGold, kEffectLayer);
    h.Puppet("Arrow", &goRight, {0.0f, 0.0f}, "HUD/Arrow", 90.0f, kEffectLayer, "idle");
    goRight.SetActive(false);
    GameObject& goLeft = h.Node("ObjGoLeft", &canvas, {220.0f, 830.0f});
    h.Label("Label", &goLeft, {0.0f, 70.0f}, "GO", 48.0f, kGold, kEffectLayer);
    h.Puppet("Arrow", &goLeft, {0.0f, 0.0f}, "HUD/Arrow", 90.0f, kEffectLayer, "idle");
    goLeft.SetActive(false);
    GameObject* arrows[] = {goRight.FindChild("Arrow"), goLeft.FindChild("Arrow")};
    struct Bob {
        Vec2 offset{};
        float x = 0.0f, y = 0.0f;  // progress of each group, 0..1
    };
    auto bob = std::make_shared<Bob>();
    ObjectHandle handles[2] = {arrows[0]->handle(), arrows[1]->handle()};
    Tweens& tweens = h.engine.tweens();
    auto apply = [bob, handles] {
        for (ObjectHandle a : handles) {
            if (GameObject* o = a.Get()) o->transform().SetLocalPosition(bob->offset);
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

    const Color warning{1.0f, 0.2f, 0.15f, 0.45f};
    // Above the controls on either edge, so a warning never covers a button.
    UIImage& warnLeft = h.Image("WarningLeft", &canvas, {40.0f, 820.0f}, {70.0f, 200.0f}, warning, kEffectLayer);
    h.Label("Label", &warnLeft.gameObject(), {0.0f, 0.0f}, "!", 80.0f, kText, kEffectLayer + 1);
    warnLeft.gameObject().SetActive(false);
    UIImage& warnRight = h.Image("WarningRight", &canvas, {1880.0f, 820.0f}, {70.0f, 200.0f}, warning, kEffectLayer);
    h.Label("Label", &warnRight.gameObject(), {0.0f, 0.0f}, "!", 80.0f, kText, kEffectLayer + 1);
    warnRight.gameObject().SetActive(false);

    GameObject& door = h.Node("DoorMissionComplete", &canvas, {1320.0f, 1010.0f});
    h.Image("Plate", &door, {0.0f, 0.0f}, {190.0f, 70.0f}, {0.15f, 0.6f, 0.3f, 0.85f}, kEffectLayer);
    h.Label("Label", &door, {0.0f, 0.0f}, "EXIT >", 40.0f, kText, kEffectLayer + 1);
    door.SetActive(false);

    h.Image("EffectHurt", &canvas, {960.0f, 540.0f}, {1920.0f, 1080.0f}, {0.9f, 0.05f, 0.05f, 0.22f}, kEffectLayer)
        .gameObject()
        .SetActive(false);
    h.Label("EffectReady", &canvas, {960.0f, 640.0f}, "READY!", 130.0f, kGold, kEffectLayer).gameObject().SetActive(false);
}

// ------------------------------------------------------------------ dialogs

GameObject& Panel(Hud& h, GameObject& dialog, Vec2 size, int layer) {
    h.Image("Edge", &dialog, {0.0f, 0.0f}, {size.x + 12.0f, size.y + 12.0f}, kPanelEdge, layer);
    GameObject& panel = h.Image("Panel", &dialog, {0.0f, 0.0f}, size, kPanel, layer).gameObject();
    return panel;
}

void BuildPause(Hud& h, GameObject& canvas) {
    GameObject& dialog = h.Dialog("DialogPause", &canvas, kDialogLayer);
    Panel(h, dialog, {860.0f, 640.0f}, kDialogLayer);
    h.Label("Title", &dialog, {0.0f, 250.0f}, "PAUSED", 72.0f, kText, kDialogLayer);
    const char* ui = "UIGameScreenManager";
    const char* level = "GameScreenManager";
    h.Button("BtnResume", &dialog, {0.0f, 120.0f}, {420.0f, 110.0f}, "RESUME", ui, "HideDialogPauseToReady",
             kDialogLayer, false, {0.25f, 0.65f, 0.35f, 1.0f});
    h.Button("BtnPauseReplay", &dialog, {-165.0f, -20.0f}, {300.0f, 100.0f}, "REPLAY", level, "PausePlayAgain",
             kDialogLayer);
    h.Button("BtnPauseHome", &dialog, {165.0f, -20.0f}, {300.0f, 100.0f}, "HOME", level, "PauseBackToHome",
             kDialogLayer);
    h.Label("Controls", &dialog, {0.0f, -125.0f}, "MOVE WITH", 34.0f, kDim, kDialogLayer);
    h.Button("BtnSchemeJoystick", &dialog, {-165.0f, -215.0f}, {300.0f, 90.0f}, "STICK", level, "ActiveJoystickMove",
             kDialogLayer, false, {0.3f, 0.34f, 0.44f, 1.0f});
    h.Button("BtnSchemeButtons", &dialog, {165.0f, -215.0f}, {300.0f, 90.0f}, "BUTTONS", level, "ActiveButtonMove",
             kDialogLayer, false, {0.3f, 0.34f, 0.44f, 1.0f});
    dialog.SetActive(false);
}

void BuildRevive(Hud& h, GameObject& canvas) {
    GameObject& dialog = h.Dialog("DialogRevive", &canvas, kDialogLayer);
    Panel(h, dialog, {860.0f, 600.0f}, kDialogLayer);
    h.Label("Title", &dialog, {0.0f, 230.0f}, "REVIVE?", 72.0f, kText, kDialogLayer);
    h.Label("TextTimeRevive", &dialog, {0.0f, 110.0f}, "10", 110.0f, kGold, kDialogLayer);
    const char* level = "GameScreenManager";
    UIButton& gem = h.Button("BtnReviveGem", &dialog, {-185.0f, -60.0f}, {320.0f, 130.0f}, "", level, "RevivePlayer",
                             kDialogLayer, false, {0.2f, 0.5f, 0.85f, 1.0f});
    h.Label("Label", &gem.gameObject(), {0.0f, 26.0f}, "REVIVE", 40.0f, kText, kDialogLayer);
    h.Image("IconGem", &gem.gameObject(), {-40.0f, -26.0f}, {30.0f, 30.0f}, kGem, kDialogLayer);
    h.Label("TextPriceRevive", &gem.gameObject(), {-14.0f, -26.0f}, "10", 38.0f, kText, kDialogLayer, "left");
    UIButton& video = h.Button("BtnReviveVideo", &dialog, {185.0f, -60.0f}, {320.0f, 130.0f}, "", level,
                               "ReivePlayerVideoAds", kDialogLayer, false, {0.85f, 0.45f, 0.15f, 1.0f});
    h.Label("Label", &video.gameObject(), {0.0f, 26.0f}, "WATCH", 40.0f, kText, kDialogLayer);
    h.Image("Icon", &video.gameObject(), {0.0f, -26.0f}, {50.0f, 34.0f}, kText, kDialogLayer);
    h.Button("BtnNoThank", &dialog, {0.0f, -215.0f}, {300.0f, 80.0f}, "NO THANKS", "UIGameScreenManager", "NoThank",
             kDialogLayer, false, {0.32f, 0.34f, 0.4f, 1.0f});
    dialog.SetActive(false);
}

void BuildStarterOffer(Hud& h, GameObject& canvas) {
    GameObject& dialog = h.Dialog("DialogStarterCoinPounch", &canvas, kOfferLayer);
    // The offer slides up from below ("STARTER_COIN_POUNCH"), and back down when closed.
    GameObject& box = h.Node("Box", &dialog, {0.0f, -900.0f});
    Panel(h, box, {900.0f, 620.0f}, kOfferLayer);
    h.Label("Title", &box, {0.0f, 240.0f}, "STARTER COIN POUCH", 60.0f, kGold, kOfferLayer);
    h.Image("Pouch", &box, {0.0f, 80.0f}, {170.0f, 170.0f}, kGold, kOfferLayer, true);
    h.Label("Hint", &box, {0.0f, -60.0f}, "ONE TIME OFFER", 38.0f, kDim, kOfferLayer);
    h.Button("BtnBuyStarterPouch", &box, {0.0f, -160.0f}, {380.0f, 110.0f}, std::string(ShopContext::PRICE_STARTER_POUCH),
             "GameScreenManager", "BuyStaterPack", kOfferLayer, false, {0.25f, 0.65f, 0.35f, 1.0f});
    h.Button("BtnCloseStarterPouch", &box, {400.0f, 260.0f}, {80.0f, 80.0f}, "X", "UIGameScreenManager",
             "HideDialogStarterCoinPounch", kOfferLayer, true, {0.6f, 0.2f, 0.2f, 1.0f});
    h.engine.tweens().MoveLocal(box, {0.0f, 0.0f}, LevelHud::kStarterSlideSeconds,
                                h.Slide("STARTER_COIN_POUNCH", Ease::OutBack));
    h.engine.tweens().Pause("STARTER_COIN_POUNCH");
    dialog.SetActive(false);
}

void InfoLine(Hud& h, GameObject& box, const char* name, float y, const char* caption, int layer) {
    GameObject& line = h.Node(name, &box, {0.0f, y});
    h.Label("Caption", &line, {-400.0f, 0.0f}, caption, 40.0f, kDim, layer, "left");
    h.Label("Value", &line, {170.0f, 0.0f}, "", 44.0f, kText, layer, "right");
}

void BuildEndDialog(Hud& h, GameObject& canvas, bool victory) {
    const int layer = kDialogLayer;
    GameObject& dialog = h.Dialog(victory ? "DialogVictory" : "DialogDefeat", &canvas, layer);
    const char* group = victory ? "VICTORY" : "DEFEAT";
    // The box drops in from above; the ribbon over it is the dialog's skeleton.
    GameObject& box = h.Node("Box", &dialog, {0.0f, 900.0f});
    Panel(h, box, {960.0f, 720.0f}, layer);
    h.Label("Title", &box, {0.0f, 290.0f}, victory ? "VICTORY" : "DEFEAT", 76.0f, victory ? kGold : kDim, layer);
    // The figures on the left, the rank badge on the right of them, the doubling badge between
    // them and the buttons: a badge at its largest still clears every line and button.
    InfoLine(h, box, "InfoHealth", 190.0f, "HEALTH LOST", layer);
    InfoLine(h, box, "InfoEnemy", 125.0f, "ENEMIES", layer);
    InfoLine(h, box, "InfoMode", 60.0f, "MODE BONUS", layer);
    InfoLine(h, box, "InfoCoin", -5.0f, "COINS", layer);
    h.Puppet("Rank", &box, {310.0f, 95.0f}, "HUD/RankBadge", 100.0f, layer).gameObject().SetActive(false);
    if (victory) {
        h.Puppet("X2Badge", &box, {0.0f, -125.0f}, "HUD/X2Badge", 80.0f, layer).gameObject().SetActive(false);
    }
    const char* level = "GameScreenManager";
    if (victory) {
        h.Button("BtnHome", &box, {-300.0f, -280.0f}, {260.0f, 100.0f}, "HOME", level, "VicotyBackToHome", layer);
        h.Button("BtnReplay", &box, {0.0f, -280.0f}, {260.0f, 100.0f}, "REPLAY", level, "VictoryPlayAgain", layer);
        h.Button("BtnContinue", &box, {300.0f, -280.0f}, {260.0f, 100.0f}, "NEXT", level, "PlayContinue", layer, false,
                 {0.25f, 0.65f, 0.35f, 1.0f});
    } else {
        h.Button("BtnHome", &box, {-300.0f, -280.0f}, {260.0f, 100.0f}, "HOME", level, "DefeatBackToHome", layer);
        h.Button("BtnReplay", &box, {0.0f, -280.0f}, {260.0f, 100.0f}, "REPLAY", level, "DefeatPlayAgain", layer,
                 false, {0.25f, 0.65f, 0.35f, 1.0f});
        UIButton& upgrade = h.Button("BtnUpgrade", &box, {300.0f, -280.0f}, {260.0f, 100.0f}, "UPGRADE", level,
                                     "DefeatBackToHomeToUpgrade", layer, false, {0.6f, 0.3f, 0.85f, 1.0f});
        h.Image("Warning", &upgrade.gameObject(), {115.0f, 40.0f}, {34.0f, 34.0f}, {1.0f, 0.2f, 0.15f, 1.0f}, layer, true);
    }
    h.Puppet("Banner", &dialog, {0.0f, 395.0f}, "HUD/DialogEnd", 100.0f, layer);
    auto& d = dialog.AddComponent<DialogVictory>();
    d.tweenShow = group;
    if (!victory) {
        d.animWinStart = "loseStart";
        d.animWinLoop = "loseLoop";
        d.animWinExit = "loseExit";
    }
    h.engine.tweens().MoveLocal(box, {0.0f, 0.0f}, 0.4f, h.Slide(group, Ease::OutBack));
    h.engine.tweens().Pause(group);
    dialog.SetActive(false);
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

    BuildMarkers(h, canvas);
    // The tutorial's prompt takes its place and words from its table; a level without tutorial
    // markers never shows it.
    GameObject& tutorial = h.Node("Tutorial", &canvas);
    GameObject& prompt = h.Node("TutorialPrompt", &tutorial);
    h.Image("Strip", &prompt, {}, {1.0f, 1.0f}, kPanel, kEffectLayer);
    h.Puppet("Icon", &prompt, {}, "HUD/IconMove", 1.0f, kEffectLayer + 1);
    h.Label("TextTutorial", &prompt, {}, "", 36.0f, kText, kEffectLayer + 1);
    tutorial.AddComponent<LevelTutorial>();
    h.Label("TextReady", &canvas, {960.0f, 560.0f}, "3", 220.0f, kGold, kFadeLayer + 1).gameObject().SetActive(false);
    h.Image("Fade", &canvas, {960.0f, 540.0f}, {1920.0f, 1080.0f}, {0.0f, 0.0f, 0.0f, 0.62f}, kFadeLayer)
        .gameObject()
        .SetActive(false);
    BuildPause(h, canvas);
    BuildRevive(h, canvas);
    BuildEndDialog(h, canvas, true);
    BuildEndDialog(h, canvas, false);
    BuildStarterOffer(h, canvas);

    BuildEffects(h);

    // Above the dialogs: a refused tap on a dialog's button is answered there too.
    GameObject& toast = h.Node("Toast", &canvas, {960.0f, 760.0f});
    h.Image("Strip", &toast, {0.0f, 0.0f}, {900.0f, 84.0f}, {0.04f, 0.05f, 0.08f, 0.78f}, kOfferLayer + 5)
        .gameObject()
        .SetActive(false);
    h.Label("TextToast", &toast, {0.0f, 0.0f}, "", 40.0f, kText, kOfferLayer + 6).gameObject().SetActive(false);
    toast.AddComponent<LevelToast>();

    GameObject& manager = h.Node("UIGameScreenManager", nullptr);
    manager.AddComponent<UIGameScreenManager>();
    manager.AddComponent<TimeManager>();

    // The level's fade to and from black covers the HUD as well.
    if (CameraRig* rig = world.FindObjectOfType<CameraRig>()) rig->sortingOrder = kTransitionLayer;
}

}  // namespace sv
