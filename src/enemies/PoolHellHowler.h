#pragma once
#include "enemies/LocalPoolHolder.h"

namespace sv {

// The hell howler's local pools: the dust of its run, its cannon's shells and their bursts.
// Each slot names the child carrying its pooler (by default the slot's own name).
class PoolHellHowler : public LocalPoolHolder {
public:
    PoolHellHowler();
    ~PoolHellHowler() override;
    std::string_view TypeName() const override { return "PoolHellHowler"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The scene's holder; made from the template "PoolHellHowler" when the scene has none yet.
    static PoolHellHowler* Of(World& world);
    static PoolHellHowler* instance;

    Slot smokeEffect;
    Slot bulletGun;
    Slot expbullet;
};

}  // namespace sv
