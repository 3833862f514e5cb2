/*
 * Jolts the camera at random while a countdown runs, then puts it back. Shake and ShakeY both go
 * through Begin, which notes the resting place and arms the timers that Update runs down each
 * frame. The jolts add up from wherever the camera is, so that noted place is what undoes the
 * drift.
 */
#include "level/CameraShake.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/World.h"

namespace sv {

GameObject* CameraShake::Camera() const {
    if (mainCam.empty()) return &gameObject();
    return world().Find(mainCam);
}

void CameraShake::Begin(float amount, float length, bool onlyY) {
    GameObject* cam = Camera();
    if (!cam) return;
    // A shake on top of a shake keeps the first resting place.
    if (timeLeft_ <= 0.0f) currentCamPos = cam->transform().position();
    shakeAmount = amount;
    timeLeft_ = length;
    tick_ = 0.0f;
    onlyY_ = onlyY;
}

void CameraShake::Shake(float amount, float length) { Begin(amount, length, false); }
void CameraShake::ShakeY(float amount, float length) { Begin(amount, length, true); }

void CameraShake::Update() {
    if (timeLeft_ <= 0.0f) return;
    GameObject* cam = Camera();
    if (!cam) {
        timeLeft_ = 0.0f;
        return;
    }
    float dt = time().deltaTime;
    timeLeft_ -= dt;
    if (timeLeft_ <= 0.0f) {
        cam->transform().SetPosition(currentCamPos);
        return;
    }
    tick_ -= dt;
    // Jolts keep their rate at any frame rate: the first 0.016 s frame takes tick_ through -0.016
    // and -0.006 to 0.004, two jolts.
    while (tick_ <= 0.0f) {
        tick_ += 0.01f;
        float dx = onlyY_ ? 0.0f : random_.Range(-shakeAmount, shakeAmount);
        float dy = random_.Range(-shakeAmount, shakeAmount);
        cam->transform().Translate({dx, dy});
    }
}

}  // namespace sv
