#pragma once
#include "enemies/LocalPoolHolder.h"

namespace sv {

// The gunships' local pools: the aimed gun's bullets, the rockets of the rain and the bursts
// of both. Each slot names the child carrying its pooler (by default the slot's own name).
class PoolFlyBoss : public LocalPoolHolder {
public:
    PoolFlyBoss();
    ~PoolFlyBoss() override;
    std::string_view TypeName() const override { return "PoolFlyBoss"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The scene's holder; made from the template "PoolFlyBoss" when the scene has none yet.
    static PoolFlyBoss* Of(World& world);
    static PoolFlyBoss* instance;

    Slot bulletFlyBoss;
    Slot rocket;
    Slot expbullet;
};

}  // namespace sv
