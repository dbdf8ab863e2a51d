#pragma once
// Plain traffic: drives along its own -z (toward the truck's direction of
// travel) at a fixed speed until the run ends. Going back to its pool puts it
// back where it stood in its group, so the next use starts in place.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gr {

class Transform;
class TypeRegistry;

class TrafficCar : public Component {
public:
    static constexpr float kSpeed = 60.0f;  // m/s

    static void registerType(TypeRegistry& registry);

    void onFirstFrame() override;
    void onUpdate() override;
    void onEnable() override;
    void onDisable() override;

    float speed() const { return fSpeedVehicle; }

private:
    Transform* vehicleTrans = nullptr;
    float fSpeedVehicle = 0.0f;
    float translation = 0.0f;
    glm::vec3 startPosition_{0.0f};  // local, when enabled
};

}  // namespace gr
