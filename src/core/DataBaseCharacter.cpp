/*
 * Passes the list by its saved key; renaming that key orphans existing data.
 */
#include "core/DataBaseCharacter.h"

namespace sv {

void DataBaseCharacter::Reflect(FieldVisitor& v) { v.Field("basePlayers", basePlayers); }

}  // namespace sv
