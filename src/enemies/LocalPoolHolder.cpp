/*
 * Serves copies from poolers that are looked up through slots on the holder's own object. Take
 * gives null when the pooler or a free copy is lacking, so callers must check; DeactivePool passes
 * over slots without a pooler.
 */
#include "enemies/LocalPoolHolder.h"

#include "core/NewObjectPoolerScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"

namespace sv {

GameObject* LocalPoolHolder::Take(Slot& slot, Vec2 position, float rotation) {
    NewObjectPoolerScript* pooler = slot.Get(gameObject());
    if (!pooler) return nullptr;
    GameObject* copy = pooler->GetPooledObject();
    if (!copy) return nullptr;
    // Position and rotation are set before the copy is switched on, so its OnEnable already sees
    // where it stands.
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    copy->SetActive(true);
    return copy;
}

void LocalPoolHolder::DeactivePool() {
    for (Slot* slot : slots_) {
        if (NewObjectPoolerScript* pooler = slot->Get(gameObject())) pooler->DeactivePool();
    }
}

GameObject* LocalPoolHolder::MakeFromTemplate(World& world, std::string_view templateName) {
    Engine* engine = Engine::Of(world);
    if (!engine) return nullptr;
    return engine->templates().Instantiate(templateName, {}, 0.0f, nullptr, true);
}

}  // namespace sv
