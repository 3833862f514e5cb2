#include "platform/Input.h"

#include <algorithm>

namespace sv {

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended || t.releasedSameFrame; });
    for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
    std::fill(std::begin(pressed_), std::end(pressed_), false);
    padPressed_ = 0;
}

void Input::TouchDown(int id, Vec2 p) {
    for (Touch& t : touches_) {
        if (t.id == id) {
            t.position = p;
            t.phase = Touch::Phase::Began;
            t.releasedSameFrame = false;
            return;
        }
    }
    touches_.push_back({id, p, Touch::Phase::Began});
}

void Input::TouchMove(int id, Vec2 p) {
    for (Touch& t : touches_) {
        if (t.id == id) {
            t.position = p;
            if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
        }
    }
}

void Input::TouchUp(int id, Vec2 p) {
    for (Touch& t : touches_) {
        if (t.id != id) continue;
        t.position = p;
        if (t.phase == Touch::Phase::Began) t.releasedSameFrame = true;
        else t.phase = Touch::Phase::Ended;
    }
}

void Input::SetKey(Key key, bool down) {
    if (down && !keys_[Index(key)]) pressed_[Index(key)] = true;
    keys_[Index(key)] = down;
}

void Input::SetPad(Vec2 stick, Vec2 aimStick, std::uint32_t buttons) {
    padPressed_ |= buttons & ~padButtons_;
    padStick_ = stick;
    padAim_ = aimStick;
    padButtons_ = buttons;
}

VirtualControls Input::controls() const {
    VirtualControls c = scriptedActive_ ? scripted_ : VirtualControls{};
    float x = c.move.x, y = c.move.y;
    if (KeyHeld(Key::Left) || KeyHeld(Key::A)) x -= 1.0f;
    if (KeyHeld(Key::Right) || KeyHeld(Key::D)) x += 1.0f;
    if (KeyHeld(Key::Up) || KeyHeld(Key::W)) y += 1.0f;
    if (KeyHeld(Key::Down) || KeyHeld(Key::S)) y -= 1.0f;
    x += padStick_.x;
    y += padStick_.y;
    c.move = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
    c.jump = c.jump || KeyHeld(Key::Space) || KeyHeld(Key::K) || (padButtons_ & PadJump);
    c.fire = c.fire || KeyHeld(Key::J) || (padButtons_ & PadFire);
    if (padAim_.LengthSquared() > 0.25f) {
        c.fire = true;
        c.fireAimed = true;
        c.fireAim = padAim_.Normalized();
    }
    c.grenade = c.grenade || KeyHeld(Key::G) || (padButtons_ & PadGrenade);
    c.skill = c.skill || KeyHeld(Key::L) || (padButtons_ & PadSkill);
    c.heal = c.heal || KeyHeld(Key::H) || (padButtons_ & PadHeal);
    c.switchGun = c.switchGun || KeyHeld(Key::Q) || KeyHeld(Key::Tab) || (padButtons_ & PadSwitch);
    c.back = c.back || backPressed();
    return c;
}

bool Input::backPressed() const {
    return KeyPressed(Key::Escape) || (padPressed_ & PadBack) || (scriptedActive_ && scripted_.back);
}

}  // namespace sv
