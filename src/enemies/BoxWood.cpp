/*
 * Counts down a crate's health and, at zero or less, bursts it, rolls its drops and switches it
 * off. healthBox is both the health left and the sign of being broken: TakeDamage ignores a crate
 * at zero or below, and OnEnable refills it from the value Awake saved. The picture is a child
 * object found by name at each use, and a missing one is simply skipped.
 */
#include "enemies/BoxWood.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/EnemyCoinDrop.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteShape.h"
#include "platform/World.h"

namespace sv {
namespace {
constexpr Color kHitRed{1.0f, 0.28f, 0.22f, 1.0f};
}

const MessageTable& BoxWood::Messages() const {
    using M = CombatNames::Messages;
    static const MessageTable table{Answer<&BoxWood::TakeDamage>(M::TakeDamage), Answer<&BoxWood::TargetNow>(M::TargetNow),
                                    Answer<&BoxWood::TakeFreezing>(M::TakeFreezing),
                                    Answer<&BoxWood::SetWhite>("SetWhite")};
    return table;
}

void BoxWood::Reflect(FieldVisitor& v) {
    v.Field("healthBox", healthBox);
    v.Field("box", box);
    v.Field("expBox", expBox);
    v.Field("stSpawCoin", stSpawCoin);
    v.Field("numberCoin", numberCoin);
    v.Field("stSpawItem", stSpawItem);
    v.Field("nbPercent", nbPercent);
    v.Field("listItem", listItem);
}

void BoxWood::Awake() { fullHealth_ = healthBox; }

// A crate the map lays again comes back whole.
void BoxWood::OnEnable() {
    // Only a broken crate is refilled; one switched off with health left comes back with that same
    // health.
    if (healthBox <= 0) healthBox = fullHealth_;
    if (GameObject* picture = gameObject().FindChild(box)) picture->SetActive(true);
    Tint(false);
}

void BoxWood::TakeDamage(int damage) {
    // Hits that arrive after the burst stop here, so the drops are given once.
    if (healthBox <= 0) return;
    healthBox -= damage;
    Tint(true);
    // A crate with 10 health hit for 25 stands at -15 and bursts right away.
    if (healthBox > 0) {
        Invoke("SetWhite", kFlash);
        return;
    }
    Burst();
}

void BoxWood::SetWhite() { Tint(false); }

void BoxWood::Burst() {
    // A fade still pending from an earlier hit has no use once the crate is broken.
    CancelInvoke("SetWhite");
    const Vec2 here = transform().position();
    if (!expBox.empty()) GameUtil::ObjectPoolSpawn(world(), expBox, here);
    if (stSpawCoin) {
        for (int i = 0; i < numberCoin; ++i) EnemyCoinDrop::Spawn(world(), CombatNames::Templates::CoinCenter, here);
    }
    // With nbPercent at 30 the rolls 0 to 29 give an item; at 100 every roll does. The empty-list
    // test comes first because the pick below needs at least one entry.
    if (stSpawItem && !listItem.empty() && Random::Active().Range(0, 100) < nbPercent) {
        const auto pick = static_cast<std::size_t>(Random::Active().Range(0, static_cast<int>(listItem.size())));
        GameUtil::ObjectPoolSpawn(world(), listItem[pick], here);
    }
    if (GameObject* picture = gameObject().FindChild(box)) picture->SetActive(false);
    gameObject().SetActive(false);
}

void BoxWood::Tint(bool red) const {
    GameObject* picture = gameObject().FindChild(box);
    if (!picture) return;
    if (SpriteShape* sprite = picture->GetComponent<SpriteShape>()) sprite->tint = red ? kHitRed : Color{};
}

}  // namespace sv
