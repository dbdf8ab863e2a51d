/*
 * Launches copies of a template on request, limited by time and stock. onFirstFrame readies the
 * copies and looks up the spawn point that Fire later reads; each accepted shot then records its
 * time and takes one from the stock.
 */
#include "combat/RocketLauncher.h"

#include "combat/LauncherShot.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPlatform.h"

namespace gr {

void RocketLauncher::registerType(TypeRegistry& registry) {
    registry.add<RocketLauncher>("RocketLauncher")
        .field("projectile", &RocketLauncher::projectile)
        .field("initialSpeed", &RocketLauncher::initialSpeed)
        .field("reloadTime", &RocketLauncher::reloadTime)
        .field("ammoCount", &RocketLauncher::ammoCount)
        .method("Fire", &RocketLauncher::Fire);
}

void RocketLauncher::onFirstFrame() {
    prepareShots(gameObject(), projectile);
    // Its own "shoot_point" first: several launchers may stand in one scene.
    if (Transform* t = transform().find("shoot_point"))
        trSpawnPoint = &t->gameObject();
    else
        trSpawnPoint = gameObject().engine().find("shoot_point");
}

void RocketLauncher::Fire() {
    const float now = static_cast<float>(gameObject().engine().time().time);
    // Strictly later than the reload: after a shot at 2.0 with reloadTime 0.5, a request at 2.5 is
    // still refused.
    if (!(now > lastShot + reloadTime && ammoCount > 0.0f)) return;
    GameObject* at = trSpawnPoint.get();
    if (!at) at = &gameObject();
    // The position comes from the spawn point, but the direction of flight from the launcher's own
    // z axis.
    launchCopy(gameObject(), projectile, at->transform().position() + glm::vec3(0.0f, 0.0f, 0.1f), at->transform().rotation(),
               transform().transformDirection({0.0f, 0.0f, initialSpeed}));
    playSound(soundOf(*at));
    lastShot = now;
    ammoCount -= 1.0f;
}

}  // namespace gr
