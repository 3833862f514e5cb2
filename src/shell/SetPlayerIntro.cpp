/*
 * Shows the listed figure whose place, counted from 1, matches the stored character, and hides the
 * others: character 2 shows entry 1, while 3 shows nobody, as entries past the second stay hidden.
 */
#include "shell/SetPlayerIntro.h"

#include "core/PlayerPrefContext.h"
#include "core/StoreAccess.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

void SetPlayerIntro::Reflect(FieldVisitor& v) { v.Field("playerIntro", playerIntro); }

void SetPlayerIntro::Start() {
    const int character = StoreAccess::GetInt(PlayerPrefContext::CURRENT_CHARACTER_EQUIP);
    for (std::size_t i = 0; i < playerIntro.size(); ++i) {
        if (GameObject* o = world().FindIncludingInactive(playerIntro[i])) {
            o->SetActive(static_cast<int>(i) + 1 == character && i < 2);
        }
    }
}

}  // namespace sv
