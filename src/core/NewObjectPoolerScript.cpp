/*
 * Keeps handles to copies of one template and hands out the first that is switched off. Start
 * makes the first batch, or GetPooledObject does if it is asked earlier; both go through Fill,
 * whose flag lets that happen once. MakeCopy appends each copy it makes, so list order is creation
 * order. A copy can be destroyed while its handle is still listed, so the handle is resolved
 * before the copy is used.
 */
#include "core/NewObjectPoolerScript.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

namespace sv {

NewObjectPoolerScript* NewObjectPoolerScript::current = nullptr;

NewObjectPoolerScript::~NewObjectPoolerScript() {
    // A later pooler may have taken over current in its own Awake; that one must stay, so the
    // pointer is cleared only while it names this object.
    if (current == this) current = nullptr;
}

void NewObjectPoolerScript::Reflect(FieldVisitor& v) {
    v.Field("pooledObject", pooledObject);
    v.Field("pooledAmout", pooledAmout);
    v.Field("willGrow", willGrow);
}

void NewObjectPoolerScript::Awake() { current = this; }

void NewObjectPoolerScript::Start() { Fill(); }

void NewObjectPoolerScript::OnDestroy() {
    if (current == this) current = nullptr;
}

void NewObjectPoolerScript::Fill() {
    if (filled_) return;
    // Set before any copy is made, so a batch that stops early is not started again by the next
    // request.
    filled_ = true;
    for (int i = 0; i < pooledAmout; ++i) {
        if (!MakeCopy()) break;  // a missing template was logged once; more tries say the same
    }
}

GameObject* NewObjectPoolerScript::MakeCopy() {
    Engine* engine = Engine::Of(world());
    if (!engine) {
        Log::Error("pooler " + gameObject().name() + " has no templates to copy " + pooledObject + " from");
        return nullptr;
    }
    GameObject* copy =
        engine->templates().Instantiate(pooledObject, transform().position(), 0.0f, &gameObject(), false);
    if (!copy) return nullptr;
    pooledObjects.push_back(copy->handle());
    return copy;
}

GameObject* NewObjectPoolerScript::GetPooledObject() {
    Fill();
    // Copies someone destroyed leave the list; the rest keep their creation order.
    std::erase_if(pooledObjects, [](const ObjectHandle& h) { return h.Get() == nullptr; });
    // With A on, B off and C off this gives B, and gives B again on the next call unless the
    // caller has switched it on in between.
    for (const ObjectHandle& h : pooledObjects) {
        GameObject* copy = h.Get();
        if (!copy->activeSelf()) return copy;
    }
    if (!willGrow) return nullptr;
    return MakeCopy();
}

void NewObjectPoolerScript::DeactivePool() {
    for (const ObjectHandle& h : pooledObjects) {
        if (GameObject* copy = h.Get()) copy->SetActive(false);
    }
}

std::vector<GameObject*> NewObjectPoolerScript::Instances() const {
    std::vector<GameObject*> out;
    for (const ObjectHandle& h : pooledObjects) {
        if (GameObject* copy = h.Get()) out.push_back(copy);
    }
    return out;
}

}  // namespace sv
