#pragma once
#include "enemies/LocalPoolHolder.h"

namespace sv {

// The cave king's local pools: the splash of its spit, the spit itself, the warnings of a smash,
// the falling rocks and the dust of a rock breaking. Each slot names the child carrying its
// pooler (by default the slot's own name).
class PoolKingOfCave : public LocalPoolHolder {
public:
    PoolKingOfCave();
    ~PoolKingOfCave() override;
    std::string_view TypeName() const override { return "PoolKingOfCave"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The scene's holder; made from the template "PoolKingOfCave" when the scene has none yet.
    static PoolKingOfCave* Of(World& world);
    static PoolKingOfCave* instance;

    Slot salivaEffect;
    Slot salivaBullet;
    Slot warningRock;
    Slot rockKing;
    Slot rockBreak;
};

}  // namespace sv
