/*
 * Starts a boss fight when this object's position comes into view, then sends out item carriers at
 * a steady pace. `check` makes the start happen once, while `checkspaw` allows carriers only after
 * the fight has really begun. `OnDisable` ends the carriers but leaves `check` set, so switching
 * the object on again restarts neither.
 */
#include "enemies/CheckStartBoss.h"

#include "core/CombatNames.h"
#include "core/GameUtil.h"
#include "enemies/BossStage.h"
#include "enemies/CheckStartBossGeneral.h"
#include "enemies/DromeItem.h"
#include "enemies/MoveItemPower.h"
#include "enemies/ProgressView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sv {

void CheckStartBoss::Reflect(FieldVisitor& v) {
    v.Field("boss", boss);
    v.Field("drome", drome);
    v.Field("posDrome", posDrome);
    v.Field("timeStart", timeStart);
    v.Field("timeRate", timeRate);
    v.Field("check", check);
    v.Field("checkspaw", checkspaw);
}

const MessageTable& CheckStartBoss::Messages() const {
    static const MessageTable table{Answer<&CheckStartBoss::SpawDrome>("SpawDrome")};
    return table;
}

// The carriers are made while the level loads, so none is made mid-fight.
void CheckStartBoss::Preload() {
    if (Engine* engine = Engine::Of(world())) {
        engine->pools().Reserve(CombatNames::Pools::ObjectPool, drome, kDronesReady);
    }
}

void CheckStartBoss::Update() {
    if (check) return;
    if (ProgressView::Contains(world(), transform().position())) Fire();
}

void CheckStartBoss::OnDisable() {
    CancelInvoke();
    checkspaw = false;
}

void CheckStartBoss::Fire() {
    if (check) return;
    // Set before anything can fail, so a fight that cannot begin is not tried again every frame.
    check = true;
    world().services().Get<BossStage>().SetNeedFollowPlayer(false);
    if (!CheckStartBossGeneral::BeginFight(world(), gameObject(), boss, kStartOperation)) return;
    checkspaw = true;
    // The first carrier comes after `timeStart`, the next ones every `timeRate`.
    InvokeRepeating("SpawDrome", timeStart, timeRate);
}

const char* CheckStartBoss::LetterOfRoll(int roll) {
    static const char* const letters[] = {"C", "S", "F"};
    // Rolls outside the table are pulled to its ends: -1 gives "C" and 7 gives "F".
    return letters[roll < 0 ? 0 : (roll > 2 ? 2 : roll)];
}

void CheckStartBoss::SpawDrome() {
    if (!checkspaw) return;
    GameObject* carrier = GameUtil::objectPoolSpawn(world(), drome, transform().position() + posDrome);
    // When the pool gives no carrier this turn is skipped, and the repeating call tries again.
    if (!carrier) return;
    if (auto* move = carrier->GetComponentInChildren<MoveItemPower>(true)) move->SetDirection(1);
    if (auto* item = carrier->GetComponentInChildren<DromeItem>(true)) {
        // Chosen at every spawn, as a pooled carrier may still hold the letter of an earlier trip.
        item->itemBullet = LetterOfRoll(Random::Active().Range(0, 3));
    }
}

}  // namespace sv
