#pragma once

namespace sv {

class ComponentTypes;

// The puppet, frame animation, particle and shape-sprite components, by their type names.
void RegisterAnimationComponents(ComponentTypes& types);

}  // namespace sv
