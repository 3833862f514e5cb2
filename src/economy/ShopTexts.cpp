/*
 * Looks up a text by id in the world's text table and fills in arguments.
 */
#include "economy/ShopTexts.h"

#include "platform/TextTable.h"
#include "platform/World.h"

namespace sv {

std::string ShopTexts::Text(World& world, std::string_view id, std::initializer_list<std::string_view> arguments) {
    return world.services().Get<TextTable>().Format(id, arguments);
}

}  // namespace sv
