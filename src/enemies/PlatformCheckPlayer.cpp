/*
 * Turns the player's first contact with a trigger into one message to the platform above it in the
 * hierarchy.
 */
#include "enemies/PlatformCheckPlayer.h"

#include "core/CombatNames.h"
#include "enemies/EnemyParts.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void PlatformCheckPlayer::Reflect(FieldVisitor& v) { v.Field("platformObj", platformObj); }

void PlatformCheckPlayer::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(CombatNames::Tags::Player)) return;
    GameObject* platform = EnemyParts::Ancestor(gameObject(), platformObj);
    // Switching the trigger's own collider off is what makes this happen once; nothing here
    // switches it on again.
    if (Collider2D* boxCheck = gameObject().GetComponent<Collider2D>()) boxCheck->SetEnabled(false);
    if (platform) world().SendMessage(*platform, CombatNames::Messages::TakeBreak, {}, true);
}

}  // namespace sv
