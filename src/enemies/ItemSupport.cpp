/*
 * Carries a shootable crate from first hit to opened shop. Damage arrives by message, lowers
 * health and redraws the bar; the hit that brings health to zero goes straight on to place the
 * shop, switch the crate off and open the shop. Visibility callbacks and the targeting message
 * share two flags, so that auto-aim moves on when the crate leaves view or breaks. Awake has to
 * run before any refill or bar drawing, because both rely on the full health it records.
 */
#include "enemies/ItemSupport.h"

#include <algorithm>

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "core/LevelSession.h"
#include "economy/MiniShopService.h"
#include "platform/FrameAnimator.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "services/AdService.h"

namespace sv {

const MessageTable& ItemSupport::Messages() const {
    static const MessageTable table{Answer<&ItemSupport::TakeDamage>(CombatNames::Messages::TakeDamage),
                                    Answer<&ItemSupport::TargetNow>(CombatNames::Messages::TargetNow),
                                    Answer<&ItemSupport::TakeFreezing>(CombatNames::Messages::TakeFreezing)};
    return table;
}

void ItemSupport::Reflect(FieldVisitor& v) {
    v.Field("health", health);
    v.Field("priceRecoveryHP", priceRecoveryHP);
    v.Field("animShop", animShop);
    v.Field("animShopBulletHit", animShopBulletHit);
    v.Field("eventEndAnimShopBulletHit", eventEndAnimShopBulletHit);
    v.Field("healthBG", healthBG);
    v.Field("healthBar", healthBar);
}

void ItemSupport::Awake() {
    // At least 1, because ShowHealth divides by it and OnEnable refills from it; a configured
    // health of 0 thus comes back as 1.
    maxHealth_ = std::max(1, health);
    FrameAnimator* a = gameObject().GetComponent<FrameAnimator>();
    if (!a) return;
    animator_ = Ref<FrameAnimator>(a->handle());
    // The listener holds a Ref, not a bare pointer, and looks the crate up at each event, so it
    // does nothing once the crate is gone.
    a->AddFrameEventListener([self = Ref<ItemSupport>(handle())](const std::string& event, const std::string&) {
        if (ItemSupport* crate = self.Get()) crate->OnAnimationEvent(event);
    });
}

// A crate the map lays again after it was broken comes back whole, with its bar hidden.
void ItemSupport::OnEnable() {
    isVisible = false;
    isTargeting = false;
    // A crate switched off and on while still unbroken keeps its damage and its bar as they were;
    // only one at zero is refilled.
    if (health > 0) return;
    health = maxHealth_;
    if (GameObject* frame = gameObject().FindChild(healthBG)) frame->SetActive(false);
    if (GameObject* bar = gameObject().FindChild(healthBar)) {
        bar->SetActive(false);
        bar->transform().SetLocalScale({1.0f, bar->transform().localScale().y});
    }
}

void ItemSupport::Start() {
    if (FrameAnimator* a = animator_.Get()) a->Play(animShop);
}

void ItemSupport::OnAnimationEvent(const std::string& event) {
    if (event != eventEndAnimShopBulletHit) return;
    if (FrameAnimator* a = animator_.Get()) a->Play(animShop);
}

void ItemSupport::TakeDamage(int damage) {
    // Broken open once: hits after that (a second bullet of the same frame) do nothing.
    if (health <= 0) return;
    if (FrameAnimator* a = animator_.Get()) a->Play(animShopBulletHit);
    // Negative damage counts as 0, so it cannot heal, and health stops at 0, which the equality
    // test below relies on: 10 health hit for 25 gives 0, not -15.
    health = std::max(0, health - std::max(0, damage));
    ShowHealth();
    if (health == 0) OpenShop();
}

void ItemSupport::ShowHealth() {
    if (GameObject* frame = gameObject().FindChild(healthBG)) frame->SetActive(true);
    if (GameObject* bar = gameObject().FindChild(healthBar)) {
        bar->SetActive(true);
        const Vec2 s = bar->transform().localScale();
        // Both casts are needed, as integer division would give 0 for any partial health. With 50
        // at full, 30 left scales the bar to 0.6; y keeps its own scale.
        bar->transform().SetLocalScale({static_cast<float>(health) / static_cast<float>(maxHealth_), s.y});
    }
}

void ItemSupport::OpenShop() {
    const Vec2 here = transform().position();
    if (GameObject* blast = GameUtil::objectPoolSpawn(world(), CombatNames::Templates::Explosion1,
                                                      {here.x, here.y + kBlastRise})) {
        blast->transform().SetLocalScale({kBlastScale, kBlastScale});
    }
    // The shop is given the crate's place before it is opened below.
    world().services().Get<MiniShopService>().SetPositionSpawItem(here);
    // A switched-off crate is not told it left the view, so the auto-aim is told here.
    if (isTargeting) {
        isTargeting = false;
        world().services().Get<LevelSession>().FindNextTarget();
    }
    gameObject().SetActive(false);
    world().services().Get<MiniShopService>().OpenMiniShop(priceRecoveryHP);
    world().services().Get<AdService>().ShowInterstitialAd({});
}

// Accepts the aim only while in view; otherwise the request is passed on at once to the next
// target.
void ItemSupport::TargetNow() {
    if (isVisible) {
        isTargeting = true;
        return;
    }
    world().services().Get<LevelSession>().FindNextTarget();
}

void ItemSupport::OnBecameVisible() { isVisible = true; }

void ItemSupport::OnBecameInvisible() {
    // After OnEnable the flag is false until the crate is seen, so a call in that state changes
    // nothing.
    if (!isVisible) return;
    isVisible = false;
    if (isTargeting) {
        isTargeting = false;
        world().services().Get<LevelSession>().FindNextTarget();
    }
}

}  // namespace sv
