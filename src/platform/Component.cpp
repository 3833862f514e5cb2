/*
 * Ties a component to its object and world: almost every call goes through owner_ to the world,
 * which does the scheduling, routine and message work. owner_ starts null, so calls that need it
 * must wait until the component has been attached. Handles keep an id instead of a pointer and
 * look the target up on each Get.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

const MessageTable& Component::Messages() const {
    // Shared by all components without operations of their own; static because a reference to it
    // is returned.
    static const MessageTable empty;
    return empty;
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const GameTime& Component::time() const { return owner_->world().time(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the world is told, so isActiveAndEnabled() already gives the new answer during
    // the notification.
    enabled_ = enabled;
    owner_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // A component waiting to be destroyed counts as off at once, though its enabled flag may still
    // be true.
    return enabled_ && !destroyPending_ && owner_->activeInHierarchy();
}

ComponentHandle Component::handle() const { return ComponentHandle(&owner_->world(), id_); }

void Component::Invoke(std::string_view operation, float delay) {
    world().ScheduleInvoke(*this, operation, delay, 0.0, false);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    world().ScheduleInvoke(*this, operation, delay, rate, true);
}

void Component::CancelInvoke() { world().CancelInvokes(*this, {}, true); }
void Component::CancelInvoke(std::string_view operation) { world().CancelInvokes(*this, operation, false); }
bool Component::IsInvoking(std::string_view operation) const { return world().HasInvoke(*this, operation); }

void Component::StartRoutine(std::string_view name, Routine routine) {
    world().StartRoutine(*this, name, std::move(routine));
}
void Component::StopRoutine(std::string_view name) { world().StopRoutines(*this, name, false); }
void Component::StopAllRoutines() { world().StopRoutines(*this, {}, true); }
bool Component::IsRoutineRunning(std::string_view name) const { return world().HasRoutine(*this, name); }

void Component::SendMessage(std::string_view name, MessageArg arg, bool required) {
    world().SendMessage(*owner_, name, arg, required);
}

GameObject* ObjectHandle::Get() const { return world_ ? world_->Resolve(id_) : nullptr; }
Component* ComponentHandle::Get() const { return world_ ? world_->ResolveComponent(id_) : nullptr; }

}  // namespace sv
