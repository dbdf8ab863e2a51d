/*
 * Fire turns a request into one launched copy if the reload time has passed and stock is left;
 * onFirstFrame has the template readied beforehand.
 */
#include "combat/RocketLauncher1.h"

#include "combat/LauncherShot.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void RocketLauncher1::registerType(TypeRegistry& registry) {
    registry.add<RocketLauncher1>("RocketLauncher1")
        .field("projectile", &RocketLauncher1::projectile)
        .field("initialSpeed", &RocketLauncher1::initialSpeed)
        .field("reloadTime", &RocketLauncher1::reloadTime)
        .field("ammoCount", &RocketLauncher1::ammoCount)
        .method("Fire", &RocketLauncher1::Fire);
}

void RocketLauncher1::onFirstFrame() {
    prepareShots(gameObject(), projectile);
}

void RocketLauncher1::Fire() {
    const float now = static_cast<float>(gameObject().engine().time().time);
    // With the defaults, lastShot at -10 lets a first request at time 0 through, and requests
    // every frame then use up the 20 shots in no less than 9.5 seconds, 19 gaps of 0.5.
    if (!(now > lastShot + reloadTime && ammoCount > 0)) return;
    launchCopy(gameObject(), projectile, transform().position(), transform().rotation(),
               transform().transformDirection({0.0f, 0.0f, initialSpeed}));
    lastShot = now;
    ammoCount -= 1;
}

}  // namespace gr
