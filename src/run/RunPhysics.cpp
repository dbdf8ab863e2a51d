/*
 * Wraps rigid body and collider calls so that callers can pass an object without checking its
 * components. Each function looks the component up anew and keeps no state; setters do nothing
 * when it is missing, and getters return false or zero.
 */
#include "run/RunPhysics.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace gr {

GameObject& objectOf(Collider& c) { return c.gameObject(); }

GameObject* collidingObject(const Collision& c) { return c.gameObject; }

WorldBox colliderBox(const Collider& c) {
    auto b = c.bounds();
    return {b.min, b.max};
}

void freezeRotation(GameObject& obj) {
    if (auto* b = obj.getComponent<RigidBody>()) b->freezeRotation(true);
}

void setConstraintsFrozen(GameObject& obj, bool frozen) {
    // Unfreezing sets none; it does not bring back constraints that were in force before the
    // freeze.
    if (auto* b = obj.getComponent<RigidBody>())
        b->setConstraints(frozen ? RigidBodyConstraints::freezeAll : RigidBodyConstraints::none);
}

bool constraintsFrozen(GameObject& obj) {
    auto* b = obj.getComponent<RigidBody>();
    // True only for a full freeze: a body with just some constraints, or no body at all, gives
    // false.
    return b && b->constraints() == RigidBodyConstraints::freezeAll;
}

void addForce(GameObject& obj, const glm::vec3& force) {
    if (auto* b = obj.getComponent<RigidBody>()) b->addForce(force);
}

void zeroVelocity(GameObject& obj) {
    if (auto* b = obj.getComponent<RigidBody>()) {
        b->setVelocity(glm::vec3(0.0f));
        b->setAngularVelocity(glm::vec3(0.0f));
    }
}

glm::vec3 velocityOf(GameObject& obj) {
    auto* b = obj.getComponent<RigidBody>();
    // A zero result can mean a body at rest or no body.
    return b ? b->velocity() : glm::vec3(0.0f);
}

void setColliderEnabled(GameObject& obj, bool on) {
    if (auto* c = obj.getComponent<Collider>()) c->setEnabled(on);
}

void setCollidersEnabled(GameObject& obj, bool on) {
    const auto& all = obj.components();
    // getComponent yields a single collider, so the whole component list is walked and each entry
    // tested by type.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (auto* c = dynamic_cast<Collider*>(all[i].get())) c->setEnabled(on);
}

bool colliderEnabled(GameObject& obj) {
    auto* c = obj.getComponent<Collider>();
    return c && c->enabled();
}

}  // namespace gr
