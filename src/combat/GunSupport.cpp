/*
 * Small helpers shared by guns and projectiles; each quietly does nothing when the child,
 * component or template name it needs is absent.
 */
#include "combat/GunSupport.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace gr {

void setChaseCamera(GameObject& projectile, bool on) {
    // Only direct children are looked at, and the first one named "Camera" ends the search even
    // without a camera component.
    for (Transform* t : projectile.transform().children())
        if (t->gameObject().name() == "Camera") {
            if (auto* cam = t->gameObject().getComponent<Camera>()) cam->setEnabled(on);
            return;
        }
}

void freezeProjectileRotation(GameObject& projectile) {
    if (auto* body = projectile.getComponent<RigidBody>()) body->freezeRotation(true);
}

void pushProjectile(GameObject& projectile, const glm::vec3& force, bool orChildren) {
    RigidBody* body = orChildren ? projectile.getComponentInChildren<RigidBody>() : projectile.getComponent<RigidBody>();
    if (body) body->addForce(force);
}

// Called ahead of the impact, as Grenade does from onPrepare.
void prepareImpact(GameObject& projectile, std::string_view effect) {
    if (!effect.empty()) projectile.engine().prepareTemplate(effect, kPreparedImpacts);
}

}  // namespace gr
