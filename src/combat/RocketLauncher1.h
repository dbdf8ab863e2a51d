#pragma once
// The plain launcher: like RocketLauncher, but it fires from its own position
// and rotation and makes no sound.

#include <string>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class RocketLauncher1 : public Component {
public:
    std::string projectile;  // template with a rigid body
    float initialSpeed = 20.0f;
    float reloadTime = 0.5f;
    int ammoCount = 20;

    static void registerType(TypeRegistry& registry);

    void Fire();
    void onFirstFrame() override;

    float lastShotTime() const { return lastShot; }

private:
    float lastShot = -10.0f;
};

}  // namespace gr
