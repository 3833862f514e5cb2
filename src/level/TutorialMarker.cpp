/*
 * Passes its step name to the level's LevelTutorial service whenever a collider tagged as the
 * player enters its trigger.
 */
#include "level/TutorialMarker.h"

#include "core/CombatNames.h"
#include "level/LevelTutorial.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace sv {

void TutorialMarker::Reflect(FieldVisitor& v) { v.Field("step", step); }

void TutorialMarker::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(CombatNames::Tags::Player)) return;
    // Nothing here remembers an earlier visit, so entering again reports the step again.
    if (LevelTutorial* tutorial = world().services().Find<LevelTutorial>()) tutorial->Reach(step);
    else Log::Warning("tutorial marker " + gameObject().name() + ": the level has no tutorial prompt");
}

}  // namespace sv
