/*
 * Lets reward code act on widgets by object name and reach texts, toasts, analytics, storage and
 * the clock through one set of static calls. The widget calls look the object up again each time
 * and keep no pointer, so they hold nothing that a scene change could leave dangling. A missing
 * object or component makes a setter do nothing and makes IsActive answer false.
 */
#include "rewards/RewardWidgets.h"

#include "core/DateTimeText.h"
#include "core/ToastService.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveFiles.h"
#include "platform/TextTable.h"
#include "platform/UIWidgets.h"
#include "platform/World.h"
#include "services/AnalyticsSink.h"

namespace sv {

GameObject* RewardWidgets::Find(World& world, std::string_view name) {
    return name.empty() ? nullptr : world.FindIncludingInactive(name);
}

// Compares the object's own flag, not the hierarchy's, so a repeated call with the same value does
// nothing even under an inactive parent.
void RewardWidgets::SetActive(World& world, std::string_view name, bool active) {
    if (GameObject* o = Find(world, name); o && o->activeSelf() != active) o->SetActive(active);
}

bool RewardWidgets::IsActive(World& world, std::string_view name) {
    GameObject* o = Find(world, name);
    return o && o->activeInHierarchy();
}

void RewardWidgets::SetText(World& world, std::string_view name, std::string_view text) {
    GameObject* o = Find(world, name);
    if (UILabel* label = o ? o->GetComponentInChildren<UILabel>(true) : nullptr) label->SetText(text);
}

// Looks on the named object itself, unlike SetText, which also searches its children.
void RewardWidgets::SetInteractable(World& world, std::string_view name, bool interactable) {
    GameObject* o = Find(world, name);
    if (UIButton* button = o ? o->GetComponent<UIButton>() : nullptr) button->interactable = interactable;
}

void RewardWidgets::SetFill(World& world, std::string_view name, float amount) {
    GameObject* o = Find(world, name);
    if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr) image->fillAmount = amount;
}

void RewardWidgets::SetArt(World& world, std::string_view name, std::string_view art) {
    GameObject* o = Find(world, name);
    if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr) image->art = std::string(art);
}

std::string RewardWidgets::Text(World& world, std::string_view id, std::initializer_list<std::string_view> arguments) {
    return world.services().Get<TextTable>().Format(id, arguments);
}

void RewardWidgets::Toast(World& world, std::string_view message) {
    world.services().Get<ToastService>().ShowNotification(message);
}

void RewardWidgets::ToastText(World& world, std::string_view id, std::initializer_list<std::string_view> arguments) {
    Toast(world, Text(world, id, arguments));
}

void RewardWidgets::Report(World& world, std::string_view event) { AnalyticsSink::Report(world, event); }

// The engine's store comes first, then the active one, then a static store that lasts until the
// program ends and is shared by every world that has neither.
PreferenceStore& RewardWidgets::Store(World& world) {
    if (Engine* e = Engine::Of(world)) return e->prefs();
    static PreferenceStore memory;
    PreferenceStore* active = PreferenceStore::Active();
    return active ? *active : memory;
}

// Has no active-instance step as Store has: without an engine, all worlds share one static object.
const SaveFiles& RewardWidgets::Files(World& world) {
    if (Engine* e = Engine::Of(world)) return e->saves();
    static const SaveFiles memory("");
    return memory;
}

std::int64_t RewardWidgets::Now() { return DateTimeText::NowLocalTicks(); }

}  // namespace sv
