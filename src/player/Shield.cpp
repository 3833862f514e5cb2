/*
 * Answers TakeDamage with an empty handler, so a hit on it costs nothing.
 */
#include "player/Shield.h"

namespace sv {

const MessageTable& Shield::Messages() const {
    static const MessageTable table{Answer<&Shield::TakeDamage>("TakeDamage")};
    return table;
}

void Shield::TakeDamage(int /*damage*/) {}

}  // namespace sv
