#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace sv {

// The level's random power-up: one of its item templates, picked uniformly, dropped where the
// last shop crate broke open or where the level controller asks.
class MiniShopManager : public Component {
public:
    static inline MiniShopManager* current = nullptr;

    std::string_view TypeName() const override { return "MiniShopManager"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The spawned item, or null when there is no template to make.
    GameObject* SpawRandomItemGun();
    GameObject* SpawItem(std::string_view item);

    std::vector<std::string> arrItemPowerUp = {"ItemBullet S", "ItemBullet F", "ItemBullet C", "ItemBullet L",
                                               "ItemBullet H"};
    Vec2 positionSpawItem;
};

}  // namespace sv
