/*
 * Ends a rocket on collision: the handler sets the truck's speed and spawns the blast, then leaves
 * cameras and removal to Kill.
 */
#include "combat/Rocket.h"

#include "combat/GunSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"

namespace gr {

void Rocket::registerType(TypeRegistry& registry) {
    registry.add<Rocket>("Rocket").field("explosion", &Rocket::explosion).method("Kill", &Rocket::Kill);
}

void Rocket::onCollisionEnter(const Collision& collision) {
    carscript::carInitialSpeed = kImpactSpeed;
    // Only x and z of this point are used: a hit at (3, 2, 40) puts the blast at (3, 0.7, 40).
    glm::vec3 p = collision.contactCount > 0 ? collision.contact(0).point : transform().position();
    if (!explosion.empty())
        gameObject().engine().instantiate(explosion, {p.x, kExplosionHeight, p.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Kill();
}

void Rocket::Kill() {
    Engine& e = gameObject().engine();
    // Objects tagged tagBullet are destroyed without touching the cameras.
    if (!gameObject().compareTag("tagBullet")) {
        setCameraEnabled(e.find("Camera"), false);
        setCameraEnabled(e.find("Main Camera"), true);
    }
    e.destroy(&gameObject());
}

void Rocket::onPrepare() { prepareImpact(gameObject(), explosion); }

}  // namespace gr
