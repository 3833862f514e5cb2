/*
 * Chooses what follows the boss's death: completing the level, or switching on the scene object
 * named in `objCamera`, if one is found.
 */
#include "enemies/FlyBoss.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void FlyBoss::Reflect(FieldVisitor& v) {
    FlyBossGeneral::Reflect(v);
    v.Field("stWinMap", stWinMap);
    v.Field("objCamera", objCamera);
}

void FlyBoss::OnDeathEnd() {
    if (stWinMap) {
        CompleteLevel();
        return;
    }
    if (GameObject* o = objCamera.empty() ? nullptr : world().FindIncludingInactive(objCamera)) o->SetActive(true);
}

}  // namespace sv
