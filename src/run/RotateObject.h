#pragma once
// Spins an object about one of its own axes: pickups on the road, and the
// wrecks and parts that tumble away when destroyed.

#include <string>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class RotateObject : public Component {
public:
    float rotationSpeed = 0.0f;  // degrees per second
    std::string rotaionAxis;     // "X", "Y" or "Z" (lower case accepted)

    static void registerType(TypeRegistry& registry);
    void onUpdate() override;
};

}  // namespace gr
