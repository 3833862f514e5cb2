#include "core/DestroyByTime.h"

#include "core/GameUtil.h"
#include "platform/GameObject.h"

namespace sv {

void DestroyByTime::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("userSetActive", userSetActive);
    v.Field("needDestroy", needDestroy);
}

const MessageTable& DestroyByTime::Messages() const {
    static const MessageTable table{Answer<&DestroyByTime::DestroyObject>("DestroyObject")};
    return table;
}

void DestroyByTime::Update() {
    if (!needDestroy) return;
    needDestroy = false;
    timerPending_ = true;
    Invoke("DestroyObject", time);
}

void DestroyByTime::OnDisable() {
    // Switching the object off ends its pending call, so an effect returned early (it hit
    // something) must start a fresh timer on its next spawn instead of waiting for one that
    // will never come. A component merely disabled keeps its call.
    if (timerPending_ && !gameObject().activeInHierarchy()) {
        timerPending_ = false;
        needDestroy = true;
    }
}

void DestroyByTime::DestroyObject() {
    timerPending_ = false;
    if (gameObject().activeSelf()) {
        if (userSetActive) gameObject().SetActive(false);
        else GameUtil::ObjectPoolDespawn(gameObject());
    }
    needDestroy = true;
}

}  // namespace sv
