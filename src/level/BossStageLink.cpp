/*
 * Stands between a boss and the level by registering itself as the BossStage service for as long
 * as it lives. Most calls are passed straight on to another service or the current level
 * controller. The gun button's fade is the exception: it keeps state here, in faded_, from the
 * start of a fight to its end.
 */
#include "level/BossStageLink.h"

#include "level/DailyMissionService.h"
#include "level/GameScreenManager.h"
#include "level/LevelHudView.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILabel.h"
#include "platform/World.h"

namespace sv {

void BossStageLink::Awake() { world().services().Register<BossStage>(*this); }

void BossStageLink::OnDestroy() { world().services().Unregister<BossStage>(*this); }

void BossStageLink::HideHUD() { world().services().Get<LevelHudView>().HideHUD(); }

void BossStageLink::ShowHUD() { world().services().Get<LevelHudView>().ShowHUD(); }

void BossStageLink::StopPlayerWalking() {
    // With no current level controller the request is dropped.
    if (GameScreenManager* level = GameScreenManager::current) level->OnJoystickMoveEnd2();
}

void BossStageLink::SetNeedFollowPlayer(bool follow) {
    if (GameScreenManager* level = GameScreenManager::current) level->needFollowPlayer = follow;
}

namespace {

// The colours that draw a widget: its own, and a button's for each of its states.
template <class Visit>
void EachColor(GameObject& o, Visit&& visit) {
    // The visiting order is fixed: a button's three colours, image, label, then children depth
    // first. SetBossFight pairs colours with saved values by position, so both passes must walk
    // alike.
    if (auto* b = o.GetComponent<UIButton>()) {
        visit(*b, b->normalColor);
        visit(*b, b->pressedColor);
        visit(*b, b->disabledColor);
    }
    if (auto* i = o.GetComponent<UIImage>()) visit(*i, i->color);
    if (auto* l = o.GetComponent<UILabel>()) visit(*l, l->color);
    for (GameObject* child : o.children()) EachColor(*child, visit);
}

}  // namespace

void BossStageLink::SetBossFight(bool fighting) {
    // A filled faded_ means the fight look is on, so a repeated call changes nothing. Without this
    // a second start would fade again, from 0.4 to 0.16, and save the faded value as the original.
    if (fighting == !faded_.empty()) return;
    GameObject* button = world().FindIncludingInactive(kSwitchGun);
    if (!button) return;
    if (fighting) {
        EachColor(*button, [this](Component& c, Color& color) {
            faded_.push_back({c.handle(), color.a});
            color.a *= kFightOpacity;
        });
        return;
    }
    // Back to the layout's opacity, in the order it was faded; a tint given meanwhile stays.
    std::size_t next = 0;
    EachColor(*button, [this, &next](Component& c, Color& color) {
        // A button's three entries share one id, so position tells them apart, and the id check
        // skips a part that no longer matches its place. Only alpha is written.
        if (next < faded_.size() && faded_[next].part.id() == c.handle().id()) color.a = faded_[next].alpha;
        ++next;
    });
    faded_.clear();
}

void BossStageLink::SetKillBossMission() { world().services().Get<DailyMissionService>().SetKillBossMission(); }

}  // namespace sv
