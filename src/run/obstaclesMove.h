#pragma once
// Moves an obstacle steadily along one of its own axes ("X", "-Z", ...).

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class obstaclesMove : public Component {
public:
    float speed = 0.0f;         // metres per second
    std::string MoveDirection;  // "X", "Y", "Z", "-X", "-Y", "-Z" (lower case accepted)

    static void registerType(TypeRegistry& registry);
    // The unit axis a direction names; zero for anything else.
    static glm::vec3 axisOf(const std::string& direction);

    void onUpdate() override;
};

}  // namespace gr
