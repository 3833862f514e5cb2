#include "core/DontDestroyObject.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

bool DontDestroyObject::created = false;
DontDestroyObject* DontDestroyObject::kept_ = nullptr;

DontDestroyObject::~DontDestroyObject() { Release(); }

void DontDestroyObject::Awake() {
    if (created && kept_ != this) {
        world().Destroy(gameObject());
        return;
    }
    created = true;
    kept_ = this;
    world().DontDestroyOnLoad(gameObject());
}

void DontDestroyObject::OnDestroy() { Release(); }

void DontDestroyObject::Release() {
    // When the kept object itself goes (the program's world is torn down), the next one made
    // must be allowed to stay rather than remove itself for a keeper that no longer exists.
    if (kept_ != this) return;
    kept_ = nullptr;
    created = false;
}

}  // namespace sv
