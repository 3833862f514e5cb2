/*
 * Applies damage and refills to the owner's health fields and updates the look that goes with
 * them. Hurt goes through Take, which lowers the health and may start the flash, then shows the
 * bar and fills it from Share; a caller with a segmented bar can use Take and ShowSegments
 * instead. The flash is one named routine on the owner, so a new hit or EndFlash can stop the one
 * running. A kill is only returned as Hit::Killed: the caller makes the death reports through the
 * methods at the end.
 */
#include "enemies/EnemyHealth.h"

#include <algorithm>

#include "core/FeedbackSettings.h"
#include "core/LevelSession.h"
#include "enemies/EnemyParts.h"
#include "enemies/EnemyReports.h"
#include "enemies/EnemyTargeting.h"
#include "enemies/HardLevel.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/PuppetAnimation.h"
#include "platform/World.h"

namespace sv {
namespace {

// Flash and EndFlash must stop the same routine that Flash starts, so they share this name.
constexpr const char* kFlashRoutine = "HitFlash";

}  // namespace

EnemyHealth::EnemyHealth(Component& owner, Fields fields) : owner_(owner), fields_(fields) {}

GameObject* EnemyHealth::Part(const std::string& path) const { return EnemyParts::Find(owner_.gameObject(), path); }

// ---------------------------------------------------------------- health

void EnemyHealth::Start(float baseHealth) { SetFull(HardLevel::HealthStart(baseHealth)); }

// The fields are references, so both writes land in the owner's own members. The bar is not
// redrawn here.
void EnemyHealth::SetFull(float fullHealth) {
    fields_.full = fullHealth;
    fields_.current = fullHealth;
}

void EnemyHealth::Refill() { fields_.current = fields_.full; }

// The test avoids dividing by a zero full health. Nothing caps the result here: 30 of 20 gives
// 1.5, which SetBarFill cuts to 1.
float EnemyHealth::Share() const { return fields_.full > 0.0f ? fields_.current / fields_.full : 0.0f; }

EnemyHealth::Hit EnemyHealth::Take(int damage) {
    // A body at 0 leaves here, so Killed is returned once per life, until SetFull or Refill raises
    // the health again.
    if (fields_.current <= 0.0f) return Hit::Ignored;
    // 10 health less 15 damage gives 0, not -5.
    fields_.current = std::max(0.0f, fields_.current - static_cast<float>(damage));
    if (flashOnHit && FeedbackSettings::Flashes()) Flash();
    return fields_.current > 0.0f ? Hit::Hurt : Hit::Killed;
}

EnemyHealth::Hit EnemyHealth::Hurt(int damage) {
    const Hit hit = Take(damage);
    // A hit on a body already at 0 must not bring its hidden bar back.
    if (hit == Hit::Ignored) return hit;
    ShowBar(true);
    FillBar();
    return hit;
}

// ---------------------------------------------------------------- the bar

void EnemyHealth::ShowBar(bool shown) const { EnemyParts::Show(Part(fields_.barRoot), shown); }

void EnemyHealth::FillBar() const { EnemyParts::SetBarFill(Part(fields_.bar), Share()); }

void EnemyHealth::ResetBar() const {
    EnemyParts::SetBarFill(Part(fields_.bar), 1.0f);
    ShowBar(false);
}

void EnemyHealth::ShowSegments(const std::vector<std::string>& segments, float share) const {
    const float n = static_cast<float>(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // With 5 segments and a share of 0.5, segments 0 to 2 (0, 0.2, 0.4) stay and 3 and 4 (0.6,
        // 0.8) are hidden. A share of 0 hides even the first. An empty list never reaches the
        // division.
        const bool hidden = static_cast<float>(i) / n >= share;
        EnemyParts::Show(Part(segments[i]), !hidden);
    }
}

// ---------------------------------------------------------------- freezing and the flash

void EnemyHealth::Freeze(float seconds) {
    if (fields_.frost) EnemyParts::Show(Part(*fields_.frost), true);
    if (fields_.frozen) *fields_.frozen = true;
    // The thaw is asked for by name even when the kind gave neither a frost overlay nor a flag.
    owner_.Invoke(kThawOperation, seconds);
}

void EnemyHealth::Thaw() {
    if (fields_.frost) EnemyParts::Show(Part(*fields_.frost), false);
    if (fields_.frozen) *fields_.frozen = false;
}

void EnemyHealth::Flash() {
    // A new hit starts the flash over instead of letting the earlier one end it early.
    owner_.StopRoutine(kFlashRoutine);
    Tint(kFlashColor);
    Whiten(1.0f);
    Kick(true);
    owner_.StartRoutine(kFlashRoutine, FlashFor(kFlashSeconds));
}

// One routine for the white and the red, so a crowd of enemies hit at once keeps within the
// routines a level has room for.
Routine EnemyHealth::FlashFor(float seconds) {
    co_await WaitSeconds(kWhiteSeconds);
    Whiten(0.0f);
    Kick(false);
    // The wait already spent on white is taken off: 0.2 - 0.05 leaves 0.15 s, so the red ends 0.2
    // s after the hit.
    co_await WaitSeconds(seconds - kWhiteSeconds);
    Tint(Color{});
}

// A stopped routine never reaches its own clean-up, so the tint, the white and the nudge are all
// undone here.
void EnemyHealth::EndFlash() {
    owner_.StopRoutine(kFlashRoutine);
    Tint(Color{});
    Whiten(0.0f);
    Kick(false);
}

void EnemyHealth::Tint(Color color) const {
    if (auto* skeleton = owner_.gameObject().GetComponentInChildren<PuppetAnimation>(true)) skeleton->tint = color;
}

void EnemyHealth::Kick(bool on) const {
    auto* skeleton = owner_.gameObject().GetComponentInChildren<PuppetAnimation>(true);
    if (!skeleton) return;
    // Clearing comes before the player is looked up, so the nudge ends even if the player has gone
    // meanwhile.
    if (!on) {
        skeleton->nudge = {};
        return;
    }
    // Away from the player, who fired the shot: no player, no kick.
    LevelSession* level = owner_.world().services().Find<LevelSession>();
    GameObject* player = level ? level->PlayerTransform() : nullptr;
    if (!player) return;
    // An enemy at x 5 with the player at 3 is drawn 0.12 to the right; at equal x it also goes
    // right.
    const float side = owner_.transform().position().x >= player->transform().position().x ? 1.0f : -1.0f;
    skeleton->nudge = {side * kKick, 0.0f};
}

void EnemyHealth::Whiten(float amount) const {
    if (auto* skeleton = owner_.gameObject().GetComponentInChildren<PuppetAnimation>(true)) skeleton->flash = amount;
}

// ---------------------------------------------------------------- a death's reports

void EnemyHealth::CountForWay() const { EnemyReports::CheckEndWay(owner_.world()); }

void EnemyHealth::CountKill() const { EnemyReports::AddKillEnemy(owner_.world()); }

void EnemyHealth::PlayDeathSound() const { EnemyReports::PlayEnemyDie(owner_.world()); }

void EnemyHealth::PlaySound(std::string_view clip) const {
    owner_.world().services().Get<LevelSession>().PlaySound(clip);
}

void EnemyHealth::ReleaseAim() const { EnemyTargeting::ReleaseTarget(owner_.world()); }

}  // namespace sv
