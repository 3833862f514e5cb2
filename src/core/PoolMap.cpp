/*
 * Finds the poolers of a level's map pieces from saved paths and can switch all their copies off
 * together. A slot searches on the first Get and keeps a handle to what it found; if that pooler
 * is later destroyed, the next Get searches again. Awake publishes the map through instance, and
 * OnDestroy or the destructor withdraws it.
 */
#include "core/PoolMap.h"

#include "core/NewObjectPoolerScript.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

PoolMap* PoolMap::instance = nullptr;

void PoolMap::Slot::Set(NewObjectPoolerScript& pooler) { pooler_ = Ref<NewObjectPoolerScript>(pooler.handle()); }

NewObjectPoolerScript* PoolMap::Slot::Get(const GameObject& owner) {
    if (NewObjectPoolerScript* known = pooler_.Get()) return known;
    if (path.empty()) return nullptr;
    GameObject* carrier = owner.FindChild(path);
    // A child wins over a scene object of the same name. This wider search also finds a carrier
    // that is switched off.
    if (!carrier) carrier = owner.world().FindIncludingInactive(path);
    NewObjectPoolerScript* found = carrier ? carrier->GetComponent<NewObjectPoolerScript>() : nullptr;
    if (found) Set(*found);
    return found;
}

PoolMap::~PoolMap() {
    if (instance == this) instance = nullptr;
}

void PoolMap::Reflect(FieldVisitor& v) {
    // Only paths are visited, so a pooler given through Set is not saved with the map.
    v.Field("bg", bg.path);
    v.Field("ground1", ground1.path);
    v.Field("ground2", ground2.path);
    v.Field("centerground1", centerground1.path);
    v.Field("centerground3", centerground3.path);
    v.Field("boxItem", boxItem.path);
    v.Field("posBoxItem", posBoxItem.path);
}

void PoolMap::Awake() { instance = this; }

void PoolMap::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PoolMap::DeactivePool() {
    for (Slot* slot : {&bg, &ground1, &ground2, &centerground1, &centerground3, &boxItem, &posBoxItem}) {
        // A slot with no path or no match gives null and is passed over, so a map need not use all
        // seven.
        if (NewObjectPoolerScript* pooler = slot->Get(gameObject())) pooler->DeactivePool();
    }
}

}  // namespace sv
