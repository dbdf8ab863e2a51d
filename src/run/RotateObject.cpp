/*
 * Turns its object by speed times frame time about the one axis its text names.
 */
#include "run/RotateObject.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void RotateObject::registerType(TypeRegistry& registry) {
    registry.add<RotateObject>("RotateObject")
        .field("rotationSpeed", &RotateObject::rotationSpeed)
        .field("rotaionAxis", &RotateObject::rotaionAxis);
}

void RotateObject::onUpdate() {
    // Exactly one character is accepted, so an empty or longer text means no spin.
    if (rotaionAxis.size() != 1) return;
    // At 90 degrees per second, a frame of 0.02 s turns it 1.8 degrees whatever the frame rate was
    // before.
    float deg = rotationSpeed * gameObject().engine().time().deltaTime;
    switch (rotaionAxis[0]) {
        case 'X': case 'x': transform().rotate({deg, 0.0f, 0.0f}); break;
        case 'Y': case 'y': transform().rotate({0.0f, deg, 0.0f}); break;
        case 'Z': case 'z': transform().rotate({0.0f, 0.0f, deg}); break;
        default: break;
    }
}

}  // namespace gr
