/*
 * Picks one item template at random and instantiates it at positionSpawItem, which callers set
 * beforehand; an empty list or an absent engine yields null.
 */
#include "economy/MiniShopManager.h"

#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

namespace sv {

void MiniShopManager::Reflect(FieldVisitor& v) { v.Field("arrItemPowerUp", arrItemPowerUp); }

void MiniShopManager::Awake() { current = this; }

void MiniShopManager::OnDestroy() {
    // A newer instance may have taken over current, and its pointer has to survive this one's
    // destruction.
    if (current == this) current = nullptr;
}

GameObject* MiniShopManager::SpawRandomItemGun() {
    if (arrItemPowerUp.empty()) return nullptr;
    // With five templates, pick runs from 0 to 4.
    const int pick = Random::Active().Range(0, static_cast<int>(arrItemPowerUp.size()));
    return SpawItem(arrItemPowerUp[static_cast<std::size_t>(pick)]);
}

GameObject* MiniShopManager::SpawItem(std::string_view item) {
    Engine* e = Engine::Of(world());
    if (!e) return nullptr;
    return e->templates().Instantiate(item, positionSpawItem, 0.0f);
}

}  // namespace sv
