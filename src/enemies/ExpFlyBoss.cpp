/*
 * Switches its object off after timeOff; each enable cancels any pending call first, so a reused
 * burst gets its full time.
 */
#include "enemies/ExpFlyBoss.h"

#include "platform/GameObject.h"

namespace sv {

void ExpFlyBoss::Reflect(FieldVisitor& v) { v.Field("timeOff", timeOff); }

const MessageTable& ExpFlyBoss::Messages() const {
    static const MessageTable table{Answer<&ExpFlyBoss::OffExp>("OffExp")};
    return table;
}

void ExpFlyBoss::OnEnable() {
    CancelInvoke();
    Invoke("OffExp", timeOff);
}

void ExpFlyBoss::OffExp() { gameObject().SetActive(false); }

}  // namespace sv
