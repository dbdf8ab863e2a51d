#pragma once
// Clears the road behind the truck: an object that falls 56 m behind the main
// camera is put back in its pool (deactivated, guns stopped) or, when it is a
// one-off, destroyed. Nothing is removed while the intro drive plays.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class removeobjects : public Component {
public:
    static constexpr float kBehindCamera = 56.0f;  // metres behind the camera, out of sight

    bool isFromPool = false;  // a pool member (deactivate) rather than a one-off (destroy)

    static void registerType(TypeRegistry& registry);

    void onEnable() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;

private:
    glm::vec3 actualPosition{0.0f};  // where it was when last activated
    ObjectRef mainCamera;
};

}  // namespace gr
