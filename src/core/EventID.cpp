/*
 * Turns an event into fixed text for logs; a value outside the enum gets a fallback.
 */
#include "core/EventID.h"

namespace sv {

std::string_view EventIDName(EventID id) {
    switch (id) {
        case EventID::None: return "None";
        case EventID::ChangeData: return "ChangeData";
        case EventID::DestroyEnemy: return "DestroyEnemy";
    }
    return "unknown event";
}

}  // namespace sv
