#pragma once

namespace sv {

class ComponentTypes;

// Makes the engine's own components (camera, shapes, UI widgets) nameable in templates.
void RegisterEngineComponents(ComponentTypes& types);

}  // namespace sv
