/*
 * Watches each frame for its own position to enter the progress view and then starts the boss
 * fight once, with `check` as the latch. Until then the first update also asks the level to keep
 * its exit shut. The start itself sits in the static `BeginFight`, which works from its arguments
 * alone, so it needs no trigger of this type.
 */
#include "enemies/CheckStartBossGeneral.h"

#include "enemies/BossStage.h"
#include "enemies/ProgressView.h"
#include "enemies/StateControl.h"
#include "enemies/WayHud.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

void CheckStartBossGeneral::Reflect(FieldVisitor& v) {
    v.Field("boss", boss);
    v.Field("check", check);
}

void CheckStartBossGeneral::Update() {
    if (check) return;
    // A boss that waits switched off cannot hold the level's exit shut itself.
    if (!exitHeld_) {
        // Set even when no StateControl exists, so the request is tried once and not repeated.
        exitHeld_ = true;
        if (StateControl::current) StateControl::current->KeepExitClosed();
    }
    if (ProgressView::Contains(world(), transform().position())) Fire();
}

void CheckStartBossGeneral::Fire() {
    if (check) return;
    // Latched before the start, so a scene without the boss logs one warning instead of one per
    // frame.
    check = true;
    BeginFight(world(), gameObject(), boss, kStartOperation);
}

bool CheckStartBossGeneral::BeginFight(World& world, const GameObject& trigger, const std::string& boss,
                                       const char* operation) {
    Services& services = world.services();
    services.Get<BossStage>().StopPlayerWalking();
    services.Get<WayHud>().DeactiveObjGo();
    if (StateControl::current) StateControl::current->PlaySoundBoss();
    GameObject* b = boss.empty() ? nullptr : world.FindIncludingInactive(boss);
    if (!b) {
        Log::Warning("boss start " + trigger.name() + ": no boss named \"" + boss + "\"");
        return false;
    }
    // Switched on before the message, since the boss may have been waiting inactive.
    b->SetActive(true);
    world.SendMessage(*b, operation, {}, true);
    Log::Info("boss fight begins: " + boss);
    return true;
}

}  // namespace sv
