/*
 * Names five pool slots after their default child objects and publishes the holder through a
 * static pointer. Of is the way in: it reuses the current holder and turns to the template only
 * when there is none.
 */
#include "enemies/PoolKingOfCave.h"

#include "platform/GameObject.h"

namespace sv {

PoolKingOfCave* PoolKingOfCave::instance = nullptr;

PoolKingOfCave::PoolKingOfCave() {
    salivaEffect.path = "salivaEffect";
    salivaBullet.path = "salivaBullet";
    warningRock.path = "warningRock";
    rockKing.path = "rockKing";
    rockBreak.path = "rockBreak";
    // A slot left out of this list would still be a field, but not one the base class is told
    // about.
    slots_ = {&salivaEffect, &salivaBullet, &warningRock, &rockKing, &rockBreak};
}

PoolKingOfCave::~PoolKingOfCave() {
    if (instance == this) instance = nullptr;
}

void PoolKingOfCave::Reflect(FieldVisitor& v) {
    v.Field("salivaEffect", salivaEffect.path);
    v.Field("salivaBullet", salivaBullet.path);
    v.Field("warningRock", warningRock.path);
    v.Field("rockKing", rockKing.path);
    v.Field("rockBreak", rockBreak.path);
}

void PoolKingOfCave::Awake() { instance = this; }

void PoolKingOfCave::OnDestroy() {
    // Clears only its own registration, not that of a holder that woke later.
    if (instance == this) instance = nullptr;
}

PoolKingOfCave* PoolKingOfCave::Of(World& world) {
    if (instance) return instance;
    GameObject* made = MakeFromTemplate(world, "PoolKingOfCave");
    return made ? made->GetComponent<PoolKingOfCave>() : nullptr;
}

}  // namespace sv
