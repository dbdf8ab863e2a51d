/*
 * Makes four animation component types known to the type registry under string names, and attaches
 * to them the fields and methods that can be reached by name. Each add returns something that
 * further field and method calls are chained on. The choice of fields matters beyond lookup:
 * ObjectCopier carries over registered fields, so a member left out here starts from its class
 * default in a copy.
 */
#include "animation/RegisterAnimation.h"

#include "animation/Animate.h"
#include "animation/Animation2D.h"
#include "animation/AnimationContainer.h"
#include "animation/HolvoTween.h"
#include "animation/TweenFields.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void registerAnimationComponents(TypeRegistry& registry) {
    // No fields are listed, so a copied Animate takes over none of the original's state.
    registry.add<Animate>("Animate");
    registry.add<AnimationContainer>("AnimationContainer").field("AllowInterpolations", &AnimationContainer::AllowInterpolations);
    // The strings stand apart from the member names: renaming a member in C++ does not change the
    // name it is found by.
    registry.add<Animation2D>("Animation2D")
        .field("EventsAsset", &Animation2D::EventsAsset)
        .field("CurrentFrame", &Animation2D::CurrentFrame)
        .field("CurrentEvent", &Animation2D::CurrentEvent)
        .field("Autoplay", &Animation2D::Autoplay)
        .field("Winding", &Animation2D::Winding)
        .field("LocalTransform", &Animation2D::LocalTransform)
        .field("Interpolate", &Animation2D::Interpolate)
        .field("trans", &Animation2D::trans)
        .field("currentFps", &Animation2D::currentFps)
        .field("stayOnPosition", &Animation2D::stayOnPosition)
        .method("OnPause", &Animation2D::OnPause)
        .method("OnResume", &Animation2D::OnResume)
        .method("EnableAndShow", &Animation2D::EnableAndShow)
        .method("DisableAndHide", &Animation2D::DisableAndHide);
    registry.add<HolvoTween>("HolvoTween")
        .field("positions", &HolvoTween::positions)
        .field("rotations", &HolvoTween::rotations)
        .field("alphas", &HolvoTween::alphas)
        .field("loopArray", &HolvoTween::loopArray);
}

}  // namespace gr
