/*
 * Asks for the exit to be kept closed on its first update, then waits for the player and starts
 * the boss fight through `Fire`. Switching its own object off is what makes the start happen once,
 * as `Fire` returns early on an inactive trigger.
 */
#include "enemies/CheckActiveFlyBoss.h"

#include "core/CombatNames.h"
#include "enemies/BossStage.h"
#include "enemies/StateControl.h"
#include "enemies/WayHud.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace sv {

void CheckActiveFlyBoss::Reflect(FieldVisitor& v) { v.Field("boss", boss); }

void CheckActiveFlyBoss::Update() {
    if (exitHeld_) return;
    exitHeld_ = true;
    if (StateControl::current) StateControl::current->KeepExitClosed();
}

void CheckActiveFlyBoss::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag(CombatNames::Tags::HealPlayer)) Fire();
}

void CheckActiveFlyBoss::Fire() {
    if (!gameObject().activeSelf()) return;
    Services& services = world().services();
    services.Get<BossStage>().StopPlayerWalking();
    services.Get<BossStage>().HideHUD();
    services.Get<WayHud>().DeactiveObjGo();
    if (StateControl::current) StateControl::current->PlaySoundBoss();
    // Done before the boss is looked up, so a wrong name gives one warning and not one at each
    // entry.
    gameObject().SetActive(false);
    // The boss waits switched off, so the search has to include inactive objects.
    GameObject* b = boss.empty() ? nullptr : world().FindIncludingInactive(boss);
    if (!b) {
        Log::Warning("flying boss start " + gameObject().name() + ": no boss named \"" + boss + "\"");
        return;
    }
    b->SetActive(true);
    Log::Info("boss fight begins: " + boss);
}

}  // namespace sv
