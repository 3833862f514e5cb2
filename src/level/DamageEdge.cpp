/*
 * Tints a full-screen image by how recently the player's health fell and how little is left. Build
 * adds the image before the component, so Awake can find it and keep a handle. Each Update
 * compares health with the frame before, restarts the hurt clock on a drop, and has EdgeAlpha turn
 * the clock and the health share into opacity.
 */
#include "level/DamageEdge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/FeedbackSettings.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"
#include "player/HealPlayerManager.h"

namespace sv {

namespace {
// Over the HUD's effects, under the fade and the dialogs, so a dialog is never tinted.
constexpr int kEdgeLayer = 25;
}  // namespace

DamageEdge& DamageEdge::Build(World& world) {
    GameObject& o = world.CreateObject("DamageEdge");
    o.transform().SetLocalPosition({960.0f, 540.0f});
    auto& image = o.AddComponent<UIImage>();
    image.art = "Effects/screen_edge";
    image.size = {1920.0f, 1080.0f};
    image.color = {1.0f, 1.0f, 1.0f, 0.0f};
    image.sortingOrder = kEdgeLayer;
    return o.AddComponent<DamageEdge>();
}

void DamageEdge::Awake() {
    if (auto* image = gameObject().GetComponent<UIImage>()) image_ = Ref<UIImage>(image->handle());
}

HealPlayerManager* DamageEdge::player() {
    if (HealPlayerManager* p = player_.Get()) return p;
    if (HealPlayerManager* p = world().FindObjectOfType<HealPlayerManager>()) {
        player_ = Ref<HealPlayerManager>(p->handle());
        // Starting from the found player's own health keeps a change of player from reading as a
        // hurt.
        lastHealth_ = p->healPlayer;
        return p;
    }
    return nullptr;
}

float DamageEdge::EdgeAlpha(float sinceHurt, float healthShare, double time, bool flashes) {
    if (healthShare <= 0.0f) return 0.0f;  // down: the revive offer speaks now
    float alpha = 0.0f;
    if (flashes && sinceHurt >= 0.0f && sinceHurt < kHurtSeconds) alpha = kHurtAlpha * (1.0f - sinceHurt / kHurtSeconds);
    if (healthShare < kLowShare) {
        float low = kSteadyAlpha;
        if (flashes) {
            // Two quick thumps and a rest, faster as health runs out.
            const double period = kBeatSeconds * (0.6 + 0.4 * healthShare / kLowShare);
            const double phase = std::fmod(time, period) / period;
            const double thump = std::max(std::exp(-std::pow((phase - 0.1) * 14.0, 2.0)),
                                          0.7 * std::exp(-std::pow((phase - 0.32) * 14.0, 2.0)));
            low = 0.2f + 0.5f * static_cast<float>(thump);
        }
        alpha = std::max(alpha, low);
    }
    return std::clamp(alpha, 0.0f, 1.0f);
}

void DamageEdge::Update() {
    UIImage* image = image_.Get();
    if (!image) return;
    HealPlayerManager* p = player();
    // Returning here also keeps the division below from meeting a zero total.
    if (!p || p->totalHeal <= 0.0f) {
        image->color.a = 0.0f;
        return;
    }
    sinceHurt_ += time().deltaTime;
    if (lastHealth_ >= 0.0f && p->healPlayer < lastHealth_) sinceHurt_ = 0.0f;
    lastHealth_ = p->healPlayer;
    const float share = p->healPlayer / p->totalHeal;
    const bool showing = sinceHurt_ < kHurtSeconds || share < kLowShare;
    image->color.a = showing ? EdgeAlpha(sinceHurt_, share, time().time, FeedbackSettings::Flashes()) : 0.0f;
}

}  // namespace sv
