#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sv {

class NewObjectPoolerScript;

// The level's set of map-piece poolers, which map streaming lays pieces from. Each slot names
// the object carrying its pooler: a child of this object (or an "A/B" path below it), else any
// object of the scene by that name. Code may set a slot's pooler directly.
class PoolMap : public Component {
public:
    class Slot {
    public:
        std::string path;
        void Set(NewObjectPoolerScript& pooler);
        // The pooler, looked up by path the first time; null when there is none.
        NewObjectPoolerScript* Get(const GameObject& owner);

    private:
        Ref<NewObjectPoolerScript> pooler_;
    };

    ~PoolMap() override;

    std::string_view TypeName() const override { return "PoolMap"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Switches off every copy of every pooler the map holds.
    void DeactivePool();

    static PoolMap* instance;

    Slot bg;
    Slot ground1;
    Slot ground2;
    Slot centerground1;
    Slot centerground3;
    Slot boxItem;
    Slot posBoxItem;
};

}  // namespace sv
