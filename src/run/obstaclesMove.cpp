/*
 * Turns the direction text into a unit axis and moves the object along it by speed times frame
 * time, whatever the frame rate.
 */
#include "run/obstaclesMove.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void obstaclesMove::registerType(TypeRegistry& registry) {
    registry.add<obstaclesMove>("obstaclesMove")
        .field("speed", &obstaclesMove::speed)
        .field("MoveDirection", &obstaclesMove::MoveDirection);
}

glm::vec3 obstaclesMove::axisOf(const std::string& d) {
    bool negative = d.size() == 2 && d[0] == '-';
    // Rejects empty text before back() is called, which needs at least one character. A lone "-"
    // passes here as length 1 and ends in the default case.
    if (d.size() != (negative ? 2u : 1u)) return glm::vec3(0.0f);
    glm::vec3 axis(0.0f);
    switch (d.back()) {
        case 'X': case 'x': axis.x = 1.0f; break;
        case 'Y': case 'y': axis.y = 1.0f; break;
        case 'Z': case 'z': axis.z = 1.0f; break;
        default: return glm::vec3(0.0f);
    }
    return negative ? -axis : axis;
}

void obstaclesMove::onUpdate() {
    glm::vec3 axis = axisOf(MoveDirection);
    if (axis == glm::vec3(0.0f)) return;
    transform().translate(axis * (speed * gameObject().engine().time().deltaTime), Space::Self);
}

}  // namespace gr
