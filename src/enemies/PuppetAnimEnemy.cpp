/*
 * Turns animation requests by name into calls on a skeleton that is looked up on demand. The
 * setters record what they start on their track and then go through Play, which starts the
 * animation and sets that track's speed. The one-argument setters compare with the record first,
 * so asking for the same loop again does not restart it.
 */
#include "enemies/PuppetAnimEnemy.h"

#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"

namespace sv {

// Caches only a hit: while nothing is found, or once the handle no longer resolves, each call
// searches again.
PuppetAnimation* PuppetAnimEnemy::skeleton() const {
    if (PuppetAnimation* known = puppet_.Get()) return known;
    PuppetAnimation* found = gameObject().GetComponentInChildren<PuppetAnimation>(true);
    if (found) puppet_ = Ref<PuppetAnimation>(found->handle());
    return found;
}

void PuppetAnimEnemy::Play(int track, std::string_view name, bool loop, float timeScale) {
    PuppetAnimation* puppet = skeleton();
    if (!puppet || name.empty()) return;
    puppet->SetAnimation(track, name, loop);
    puppet->SetTrackTimeScale(track, timeScale);
}

void PuppetAnimEnemy::SetAnimation(std::string_view name) {
    if (name.empty() || currentAnimation == name) return;
    currentAnimation = std::string(name);
    currentLoop = true;
    Play(kActionTrack, name, true, 1.0f);
}

void PuppetAnimEnemy::SetAnimation(std::string_view name, bool loop) { SetAnimation(kActionTrack, name, loop); }

void PuppetAnimEnemy::SetAnimation(int track, std::string_view name, bool loop) {
    // Other tracks leave the record alone, so it keeps describing the action track.
    if (track == kActionTrack) {
        currentAnimation = std::string(name);
        currentLoop = loop;
    }
    Play(track, name, loop, 1.0f);
}

void PuppetAnimEnemy::SetAnimationName(std::string_view name) {
    if (name.empty() || currentAnimationName == name) return;
    currentAnimationName = std::string(name);
    Play(kBaseTrack, name, true, 1.0f);
}

void PuppetAnimEnemy::SetFlip(bool isLeft) {
    if (PuppetAnimation* puppet = skeleton()) puppet->SetFlipX(isLeft);
}

void PuppetAnimEnemy::ActiveFreezing() {
    // This is the skeleton's own clock; the speeds Play gave to the tracks are not touched.
    if (PuppetAnimation* puppet = skeleton()) puppet->timeScale = 0.0f;
}

void PuppetAnimEnemy::DisableFreezing() {
    if (PuppetAnimation* puppet = skeleton()) puppet->timeScale = 1.0f;
}

}  // namespace sv
