/*
 * Registers the camera, drawing, parallax and UI widget types with the registry it is given, then
 * passes that registry on so the physics, animation and effect code can add their own types.
 */
#include "platform/EngineComponents.h"

#include "platform/AnimationComponents.h"
#include "platform/ArtStrip.h"
#include "platform/Camera2D.h"
#include "platform/CameraRig.h"
#include "platform/ComponentTypes.h"
#include "platform/EffectComponents.h"
#include "platform/ParallaxArt.h"
#include "platform/ParallaxLayer.h"
#include "platform/Physics2D.h"
#include "platform/ShapeRenderer.h"
#include "platform/UIWidgets.h"

namespace sv {

// Engine gives its template and layout loaders ComponentTypes::Global(), so types registered in a
// different registry stay unknown to them.
void RegisterEngineComponents(ComponentTypes& types) {
    types.Register<Camera2D>();
    types.Register<CameraRig>();
    types.Register<ShapeRenderer>();
    types.Register<ParallaxLayer>();
    types.Register<ParallaxArt>();
    types.Register<ArtStrip>();
    types.Register<UIImage>();
    types.Register<UILabel>();
    types.Register<UIButton>();
    types.Register<UIToggle>();
    types.Register<UISlider>();
    types.Register<UIJoystick>();
    types.Register<UIModal>();
    types.Register<UIScrollList>();
    Physics2D::RegisterComponentTypes(types);
    RegisterAnimationComponents(types);
    RegisterEffectComponents(types);
}

}  // namespace sv
