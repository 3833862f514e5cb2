#pragma once

namespace sv {

class ComponentTypes;

// Makes the progress components nameable in templates and level files.
void RegisterProgressComponents(ComponentTypes& types);

}  // namespace sv
