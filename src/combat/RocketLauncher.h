#pragma once
// A launcher that makes its projectiles from a template, at its "shoot_point",
// with a reload time and a stock; the shot does not collide with the
// launcher's own root. Fired by the message "Fire" (a sentry gun aimed at the
// truck sends one every frame; the reload time sets the cadence).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class RocketLauncher : public Component {
public:
    std::string projectile;  // template with a rigid body
    float initialSpeed = 10.0f;
    float reloadTime = 0.5f;
    float ammoCount = 100.0f;

    static void registerType(TypeRegistry& registry);

    void Fire();
    void onFirstFrame() override;

    float lastShotTime() const { return lastShot; }

private:
    float lastShot = -10.0f;
    ObjectRef trSpawnPoint;
};

}  // namespace gr
