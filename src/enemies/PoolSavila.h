#pragma once
#include "enemies/LocalPoolHolder.h"

namespace sv {

// The local pools of the small worms' spit: the splash of a worm bursting, its spit bullets (thrown, or dropped from the ceiling) and the small splash of a spit bursting.
// Each slot names the child carrying its pooler (by default the slot's own name).
class PoolSavila : public LocalPoolHolder {
public:
    PoolSavila();
    ~PoolSavila() override;
    std::string_view TypeName() const override { return "PoolSavila"; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The scene's holder; made from the template "PoolSavila" when the scene has none yet.
    static PoolSavila* Of(World& world);
    static PoolSavila* instance;

    Slot salivaEffectMini;
    Slot salivaBulletMini;
    Slot salivaBulletMiniBelow;
    Slot salivaEffect;
};

}  // namespace sv
