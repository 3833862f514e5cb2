#include "enemies/DoorMissionComplete.h"

#include "enemies/ProgressView.h"
#include "level/HudHooks.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void DoorMissionComplete::OnEnable() { inView_ = false; }

void DoorMissionComplete::Update() {
    bool now = ProgressView::Contains(world(), transform().position());
    if (now && !inView_) HudHooks::DeactiveObjGo();
    inView_ = now;
}

}  // namespace sv
