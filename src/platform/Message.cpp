/*
 * Gives the printable name of an argument kind; None and unlisted values share the default text.
 */
#include "platform/Message.h"

namespace sv {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        default: return "no argument";
    }
}

}  // namespace sv
