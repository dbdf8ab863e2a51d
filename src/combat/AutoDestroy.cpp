/*
 * Counts down from time at each update and ends the object's life once the count is below zero.
 * onEnable refills the count, so a recycled object gets a full life each time it is switched on.
 */
#include "combat/AutoDestroy.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RigidBody.h"

namespace gr {

void AutoDestroy::registerType(TypeRegistry& registry) {
    registry.add<AutoDestroy>("AutoDestroy")
        .field("time", &AutoDestroy::time)
        .field("isFromPool", &AutoDestroy::isFromPool)
        .field("isExplosion", &AutoDestroy::isExplosion);
}

void AutoDestroy::onEnable() { tempTime = time; }

void AutoDestroy::onUpdate() {
    tempTime -= gameObject().engine().time().deltaTime;
    if (tempTime >= 0.0f) return;
    if (!isFromPool) {
        gameObject().engine().destroy(&gameObject());
        return;
    }
    // Cleaned before it is switched off, so the next use starts unrotated.
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = gameObject().getComponent<RigidBody>()) body->setVelocity(glm::vec3(0.0f));
    gameObject().setActive(false);
}

}  // namespace gr
