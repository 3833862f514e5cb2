/*
 * Hands the character list to a visitor as one field, "players".
 */
#include "core/PlayersContainer.h"

namespace sv {

void PlayersContainer::Reflect(FieldVisitor& v) { v.Field("players", players); }

}  // namespace sv
