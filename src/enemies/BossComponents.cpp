#include "enemies/BossComponents.h"

#include "enemies/BoneHealthBox.h"
#include "enemies/CheckStartBossGeneral.h"
#include "enemies/SpiderBoss.h"
#include "platform/ComponentTypes.h"

namespace sv {

void RegisterBossComponents(ComponentTypes& types) {
    types.Register<BoneHealthBox>();
    types.Register<CheckStartBossGeneral>();
    types.Register<SpiderBoss>();
}

}  // namespace sv
