/*
 * Registers the player's own components and the character skill components with the ComponentTypes
 * object passed in. It keeps no state, and a new control or skill component needs both its include
 * and its line here.
 */
#include "player/PlayerControlComponents.h"

#include "platform/ComponentTypes.h"
#include "player/HealPlayerManager.h"
#include "player/BulletSkillMeii.h"
#include "player/EffectSkill.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/PlayerGordon.h"
#include "player/PlayerMeii.h"
#include "player/PlayerMovement.h"
#include "player/PuppetAnimationPlayer.h"
#include "player/Shield.h"
#include "player/Skill1Meii.h"
#include "player/Skill2Meii.h"
#include "player/SkillMeii.h"

namespace sv {

void RegisterPlayerControlComponents(ComponentTypes& types) {
    types.Register<Player>();
    types.Register<PlayerController>();
    types.Register<PlayerMovement>();
    types.Register<HealPlayerManager>();
    types.Register<PuppetAnimationPlayer>();
    // The character skills.
    types.Register<PlayerMeii>();
    // PlayerGordon derives from Player but is registered under its own type as well, since each
    // Register call names exactly one class.
    types.Register<PlayerGordon>();
    types.Register<BulletSkillMeii>();
    types.Register<EffectSkill>();
    types.Register<SkillMeii>();
    types.Register<Skill1Meii>();
    types.Register<Skill2Meii>();
    types.Register<Shield>();
}

}  // namespace sv
