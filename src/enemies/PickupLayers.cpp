#include "enemies/PickupLayers.h"

#include "core/LevelLayers.h"
#include "platform/Physics2D.h"
#include "platform/World.h"

namespace sv {
namespace {

constexpr const char* kLayerName = "Pickup";

}  // namespace

void PickupLayers::Use(World& world) {
    Physics2D* physics = Physics2D::For(world);
    if (!physics || physics->LayerToName(Pickup) == kLayerName) return;
    physics->SetLayerName(Pickup, kLayerName);
    // Unnamed scenes (tests, tools) put their floor on the default layer, so it stays solid too.
    const LayerMask meets = LayerBit(LevelLayers::Default) | LayerBit(LevelLayers::Ground) |
                            LayerBit(LevelLayers::OneWay) | LayerBit(LevelLayers::PlayerHitBox);
    for (int layer = 0; layer < Physics2D::kLayerCount; ++layer) {
        physics->IgnoreLayerCollision(Pickup, layer, (meets & LayerBit(layer)) == 0);
    }
}

}  // namespace sv
