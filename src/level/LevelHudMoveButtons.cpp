/*
 * Turns thumb touches on the movement buttons, or the device's move control, into calls on the
 * current GameScreenManager. Each Update takes one source: a touch already held, else a new touch
 * in the area, else the device. touchId_ and deviceHeld_ remember which source is driving, so that
 * letting go sends one matching Release.
 */
#include "level/LevelHudMoveButtons.h"

#include <cmath>

#include "level/GameScreenManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIEventSystem.h"

namespace sv {

void LevelHudMoveButtons::Reflect(FieldVisitor& v) { v.Field("areaSize", areaSize); }

bool LevelHudMoveButtons::InArea(Vec2 p) const {
    const Vec2 c = transform().position();
    return std::fabs(p.x - c.x) <= areaSize.x * 0.5f && std::fabs(p.y - c.y) <= areaSize.y * 0.5f;
}

void LevelHudMoveButtons::Move(Vec2 v) {
    if (GameScreenManager* level = GameScreenManager::current) level->OnJoystickMove2(v);
}

void LevelHudMoveButtons::Release() {
    if (GameScreenManager* level = GameScreenManager::current) level->OnJoystickMoveEnd2();
}

void LevelHudMoveButtons::Update() {
    Engine* e = Engine::Of(world());
    if (!e) return;
    const auto& touches = e->input().touches();
    if (touchId_ >= 0) {
        const Input::Touch* mine = nullptr;
        for (const Input::Touch& t : touches) {
            if (t.id == touchId_) mine = &t;
        }
        // A touch missing from the list counts as lifted, so the character stops even when no
        // Ended phase was seen.
        if (!mine || mine->phase == Input::Touch::Phase::Ended || mine->releasedSameFrame) {
            touchId_ = -1;
            Release();
            return;
        }
        const Vec2 offset = mine->position - transform().position();
        // Within one pixel of the centre there is no usable direction, so nothing is sent;
        // elsewhere only direction counts, so (30, 40) is sent as (0.6, 0.8).
        if (offset.LengthSquared() > 1.0f) Move(offset.Normalized());
        return;
    }
    // A dialog covers the buttons, and a touch on a real button is that button's.
    for (const Input::Touch& t : touches) {
        if (t.phase != Input::Touch::Phase::Began || !InArea(t.position)) continue;
        if (e->ui().TopModal() || e->ui().ButtonAt(t.position)) continue;
        touchId_ = t.id;
        deviceHeld_ = false;
        const Vec2 offset = t.position - transform().position();
        if (offset.LengthSquared() > 1.0f) Move(offset.Normalized());
        return;
    }
    const Vec2 device = e->input().controls().move;
    // The squared length is compared, so the device must be pushed past 0.1.
    if (device.LengthSquared() > 0.01f) {
        deviceHeld_ = true;
        Move(device);
    } else if (deviceHeld_) {
        deviceHeld_ = false;
        Release();
    }
}

void LevelHudMoveButtons::OnDisable() {
    // Switching schemes mid-step must not leave the character walking.
    if (held()) Release();
    touchId_ = -1;
    deviceHeld_ = false;
}

}  // namespace sv
