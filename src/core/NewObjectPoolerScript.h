#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class GameObject;

// A small local pool of one template, for repeating map pieces and boss projectiles. Its copies
// are children of the pooler; a free copy is any switched-off one, however it was switched off.
class NewObjectPoolerScript : public Component {
public:
    ~NewObjectPoolerScript() override;

    std::string_view TypeName() const override { return "NewObjectPoolerScript"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first switched-off copy in creation order; when every copy is in use, one more
    // (switched off, for the caller to place and switch on) while willGrow is set, else null.
    GameObject* GetPooledObject();
    void DeactivePool();

    // The copies still alive, in creation order.
    std::vector<GameObject*> Instances() const;

    static NewObjectPoolerScript* current;  // the pooler created last

    std::string pooledObject;  // template name
    int pooledAmout = 20;
    bool willGrow = true;
    std::vector<ObjectHandle> pooledObjects;

private:
    GameObject* MakeCopy();
    // The scene-start copies; made on first use instead when someone asks before Start.
    void Fill();
    bool filled_ = false;
};

}  // namespace sv
