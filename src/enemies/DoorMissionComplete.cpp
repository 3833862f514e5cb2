/*
 * Compares this frame's view check with the last one and hides the way arrow on the change from
 * unseen to seen.
 */
#include "enemies/DoorMissionComplete.h"

#include "enemies/ProgressView.h"
#include "enemies/WayHud.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void DoorMissionComplete::OnEnable() { inView_ = false; }

void DoorMissionComplete::Update() {
    bool now = ProgressView::Contains(world(), transform().position());
    if (now && !inView_) world().services().Get<WayHud>().DeactiveObjGo();
    inView_ = now;
}

}  // namespace sv
