/*
 * Collects touches, keys, pad state and scripted controls, and merges all but the touches into one
 * set of controls on request. A frame starts with BeginFrame, which clears what lasted one frame;
 * the feeding calls then update the state, and the game reads it. The feeding calls also notify
 * the observer, and Apply sends a recorded event back through those same calls, so a replay passes
 * through the same logic as live input.
 */
#include "platform/Input.h"

#include <algorithm>

namespace sv {

void Input::BeginFrame() {
    // Finished touches go before the phases are reset, or the Ended mark that singles them out
    // would be lost.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended || t.releasedSameFrame; });
    for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
    std::fill(std::begin(pressed_), std::end(pressed_), false);
    padPressed_ = 0;
}

void Input::TouchDown(int id, Vec2 p) {
    Notify({InputEvent::Type::TouchDown, id, false, p});
    lastDevice_ = Device::Touch;
    for (Touch& t : touches_) {
        // A second press with a known id restarts that touch, so an id is never listed twice.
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
    Notify({InputEvent::Type::TouchMove, id, false, p});
    for (Touch& t : touches_) {
        if (t.id == id) {
            t.position = p;
            // A touch that starts and moves in one frame stays Began, so the game does not miss
            // its start.
            if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
        }
    }
}

void Input::TouchUp(int id, Vec2 p) {
    Notify({InputEvent::Type::TouchUp, id, false, p});
    for (Touch& t : touches_) {
        if (t.id != id) continue;
        t.position = p;
        if (t.phase == Touch::Phase::Began) t.releasedSameFrame = true;
        else t.phase = Touch::Phase::Ended;
    }
}

void Input::SetKey(Key key, bool down) {
    Notify({InputEvent::Type::Key, static_cast<int>(key), down});
    // Only a change from up to down counts as a press, so key repeat adds none. A release in the
    // same frame leaves the press to be seen.
    if (down && !keys_[Index(key)]) pressed_[Index(key)] = true;
    if (down) lastDevice_ = Device::Keyboard;
    keys_[Index(key)] = down;
}

void Input::SetPad(Vec2 stick, Vec2 aimStick, std::uint32_t buttons) {
    // The observer hears only of changes, so the comparison has to come before the stored state is
    // overwritten.
    if (observer_ && (stick != padStick_ || aimStick != padAim_ || buttons != padButtons_)) {
        Notify({InputEvent::Type::Pad, 0, false, stick, aimStick, buttons});
    }
    // Keeps the buttons that are down now and were not before: from 1 to 3 gives 3 & ~1 = 2.
    // Or-ing them in keeps presses from several calls within one frame.
    padPressed_ |= buttons & ~padButtons_;
    // A connected pad reports every frame; only a press or a pushed stick means it is in hand.
    constexpr float kInHand = 0.25f;
    // The limit is compared with a squared length, so a stick must be pushed past 0.5, as 0.5 *
    // 0.5 = 0.25.
    if ((buttons & ~padButtons_) || stick.LengthSquared() > kInHand || aimStick.LengthSquared() > kInHand) {
        lastDevice_ = Device::Gamepad;
    }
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
    if (padButtons_ & PadLeft) x -= 1.0f;
    if (padButtons_ & PadRight) x += 1.0f;
    if (padButtons_ & PadUp) y += 1.0f;
    if (padButtons_ & PadDown) y -= 1.0f;
    // In menus A presses and B goes back: neither reaches the hero.
    const std::uint32_t pad = menuMode_ ? padButtons_ & ~(PadJump | PadGrenade) : padButtons_;
    // Sources are summed first and clamped last, so left and right held together cancel out, and a
    // key plus a full stick still gives 1.
    c.move = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
    c.jump = c.jump || KeyHeld(Key::Space) || KeyHeld(Key::K) || (pad & PadJump);
    c.fire = c.fire || KeyHeld(Key::J) || (pad & PadFire);
    if (padAim_.LengthSquared() > 0.25f) {
        // Pushing the aim stick past half way fires by itself, and its direction replaces a
        // scripted aim.
        c.fire = true;
        c.fireAimed = true;
        c.fireAim = padAim_.Normalized();
    }
    c.grenade = c.grenade || KeyHeld(Key::G) || (pad & PadGrenade);
    c.skill = c.skill || KeyHeld(Key::L) || (pad & PadSkill);
    c.heal = c.heal || KeyHeld(Key::H) || (pad & PadHeal);
    c.switchGun = c.switchGun || KeyHeld(Key::Q) || KeyHeld(Key::Tab) || (pad & PadSwitch);
    c.back = c.back || backPressed();
    return c;
}

namespace {
bool SameControls(const VirtualControls& x, const VirtualControls& y) {
    return x.move == y.move && x.fire == y.fire && x.fireAimed == y.fireAimed && x.fireAim == y.fireAim &&
           x.jump == y.jump && x.grenade == y.grenade && x.skill == y.skill && x.heal == y.heal &&
           x.switchGun == y.switchGun && x.back == y.back;
}
}  // namespace

void Input::SetScripted(const VirtualControls& controls) {
    // The first scripted controls after a clear are reported even if they equal the cleared,
    // default ones, since a replay must turn the script on again.
    if (observer_ && !(scriptedActive_ && SameControls(controls, scripted_))) {
        InputEvent e{InputEvent::Type::Scripted};
        e.controls = controls;
        Notify(e);
    }
    scripted_ = controls;
    scriptedActive_ = true;
}

void Input::ClearScripted() {
    if (scriptedActive_) Notify({InputEvent::Type::ClearScripted});
    scriptedActive_ = false;
    scripted_ = {};
}

void Input::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::TouchDown: TouchDown(e.id, e.a); break;
        case InputEvent::Type::TouchMove: TouchMove(e.id, e.a); break;
        case InputEvent::Type::TouchUp: TouchUp(e.id, e.a); break;
        case InputEvent::Type::Key:
            // The index goes straight into the key arrays, so one out of range is dropped here.
            if (e.id >= 0 && e.id < static_cast<int>(Key::Count)) SetKey(static_cast<Key>(e.id), e.down);
            break;
        case InputEvent::Type::Pad: SetPad(e.a, e.b, e.buttons); break;
        case InputEvent::Type::Scripted: SetScripted(e.controls); break;
        case InputEvent::Type::ClearScripted: ClearScripted(); break;
        case InputEvent::Type::AppPause: break;
    }
}

bool Input::backPressed() const {
    const std::uint32_t back = menuMode_ ? PadBack | PadGrenade : PadBack;
    return KeyPressed(Key::Escape) || (padPressed_ & back) || (scriptedActive_ && scripted_.back);
}

}  // namespace sv
