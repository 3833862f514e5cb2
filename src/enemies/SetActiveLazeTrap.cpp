/*
 * Switches on a named child some time after the object becomes visible, through a delayed call to
 * ActiveLaze.
 */
#include "enemies/SetActiveLazeTrap.h"

#include "platform/GameObject.h"

namespace sv {

const MessageTable& SetActiveLazeTrap::Messages() const {
    static const MessageTable table{Answer<&SetActiveLazeTrap::ActiveLaze>("ActiveLaze")};
    return table;
}

void SetActiveLazeTrap::Reflect(FieldVisitor& v) {
    v.Field("timeActiveLaze", timeActiveLaze);
    v.Field("laze", laze);
}

void SetActiveLazeTrap::OnBecameVisible() {
    GameObject* beam = gameObject().FindChild(laze);
    // Coming into view again neither adds a second countdown nor starts one for a beam that is
    // already on.
    if (!beam || beam->activeSelf() || IsInvoking("ActiveLaze")) return;
    Invoke("ActiveLaze", timeActiveLaze);
}

void SetActiveLazeTrap::ActiveLaze() {
    if (GameObject* beam = gameObject().FindChild(laze)) beam->SetActive(true);
}

}  // namespace sv
