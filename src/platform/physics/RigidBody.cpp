/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body when there is one.
 * Setters store first, then one of the apply methods pushes the value to Bullet. Velocities are
 * read from and written to Bullet while the body is in a world, and to stored copies otherwise.
 * Continuous forces pile up in pending sums until applyPendingForces hands them over before a
 * step; writeBack then carries the resulting pose to the Transform. The offset between object
 * origin and body frame must be used the same way in bodyPose, position and writeBack.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace gr {

namespace {

// Drag d divides the velocity by (1 + d * step) every step; Bullet multiplies
// it by (1 - damping)^step, so damping = 1 - (1 + d * step)^(-1 / step).
float dampingFor(float drag) {
    // Written as a negated test so that NaN gives no damping, as zero and negative drag do.
    if (!(drag > 0.0f)) return 0.0f;
    const float step = Time::kFixedStep;
    // With a step of 0.02 and drag 1, 1.02^-50 is about 0.37, so damping is about 0.63; over one
    // step Bullet then scales by 0.37^0.02 = 1 / 1.02.
    float damping = 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
    return std::clamp(damping, 0.0f, 1.0f);
}

}  // namespace

// Defined here because the unique_ptr members need the complete Bullet types, which the header
// only forward declares.
RigidBody::RigidBody() = default;

bool RigidBody::addCollider(Collider* c) {
    if (colliderCount_ == kMaxColliders) {
        Log::error("PHYSICS: [" + gameObject().path() + "] more than " + std::to_string(kMaxColliders) +
                   " colliders in one body; '" + c->gameObject().name() + "' is left out of its shape");
        return false;
    }
    colliders_[colliderCount_++] = c;
    return true;
}

void RigidBody::removeCollider(Collider* c) {
    auto end = colliders_.begin() + static_cast<std::ptrdiff_t>(colliderCount_);
    // Closes the gap and keeps the order of the rest; a collider that is not listed changes
    // nothing. Slots past the new count keep old pointers, so read only through the count.
    auto kept = std::remove(colliders_.begin(), end, c);
    colliderCount_ = static_cast<std::size_t>(kept - colliders_.begin());
}

RigidBody::~RigidBody() {
    if (world_) world_->removeBody(*this);
}

// Settings

void RigidBody::setMass(float mass) {
    mass_ = mass;
    if (body_) applyMassProps();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    if (body_) applyDamping();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) applyDamping();
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    if (body_) applyGravityFlag();
}

void RigidBody::setKinematic(bool kinematic) {
    // Setting the same value again must not cost a removal and re-adding in Bullet.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Dynamic and kinematic bodies pair differently: Bullet wants the body added again.
    if (world_) world_->bodyChanged(*this);
}

void RigidBody::setConstraints(RigidBodyConstraints constraints) {
    constraints_ = constraints;
    if (body_) applyFactors();
}

void RigidBody::freezeRotation(bool freeze) {
    setConstraints(freeze ? constraints_ | RigidBodyConstraints::freezeRotation
                          : constraints_ & ~RigidBodyConstraints::freezeRotation);
}

void RigidBody::applyMassProps() {
    btCollisionShape* shape = body_->getCollisionShape();
    if (isKinematic_) {
        // Bullet treats mass 0 as infinite, so contacts and forces cannot move the body.
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->forceActivationState(DISABLE_DEACTIVATION);  // moved by code: never falls asleep
    } else {
        float m = mass_;
        // The negated test catches NaN as well. Only the local copy is raised: mass() still
        // returns the value that was set.
        if (!(m >= kMinMass)) {
            Log::error("PHYSICS: [" + gameObject().path() + "] RigidBody: mass " + std::to_string(mass_) +
                       " is too small, using " + std::to_string(kMinMass));
            m = kMinMass;
        }
        btVector3 inertia(0, 0, 0);
        if (shape) shape->calculateLocalInertia(m, inertia);
        body_->setMassProps(m, inertia);
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Undoes only the kinematic case, so a dynamic body that is asleep stays asleep. The
        // forced call is needed because setActivationState does not leave DISABLE_DEACTIVATION.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    body_->updateInertiaTensor();
    applyGravityFlag();  // gravity is stored as a force: it follows the mass
}

void RigidBody::applyDamping() { body_->setDamping(dampingFor(drag_), dampingFor(angularDrag_)); }

void RigidBody::applyFactors() {
    // Bullet multiplies by these factors per axis: freezing position Y alone gives (1, 0, 1),
    // which turns a velocity of (3, -5, 0) into (3, 0, 0).
    auto bit = [&](RigidBodyConstraints c) { return hasAny(constraints_, c) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(bit(RigidBodyConstraints::freezePositionX), bit(RigidBodyConstraints::freezePositionY),
                                     bit(RigidBodyConstraints::freezePositionZ)));
    btVector3 angular(bit(RigidBodyConstraints::freezeRotationX), bit(RigidBodyConstraints::freezeRotationY),
                      bit(RigidBodyConstraints::freezeRotationZ));
    body_->setAngularFactor(angular);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);  // a frozen axis stops turning now
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
}

void RigidBody::applyGravityFlag() {
    if (useGravity_ && world_) {
        // The flag decides whether Bullet may overwrite this body's gravity when the body is added
        // or the world's gravity changes; without it, the zero set below would not last.
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBt(world_->gravity()));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

// Motion

glm::vec3 RigidBody::velocity() const {
    return world_ && body_ ? toGlm(body_->getLinearVelocity()) : storedVelocity_;
}

void RigidBody::setVelocity(const glm::vec3& v) {
    if (!world_ || !body_) {
        storedVelocity_ = v;
        return;
    }
    if (isKinematic_) return;  // a kinematic body's velocity comes from its motion
    // The factor keeps frozen axes at zero, since Bullet's setter does not apply it.
    body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
    // Bullet does not move a sleeping body, so a real velocity wakes it; setting zero leaves a
    // sleeper alone.
    if (glm::dot(v, v) > 0.0f) body_->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
    return world_ && body_ ? toGlm(body_->getAngularVelocity()) : storedAngularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (!world_ || !body_) {
        storedAngularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
    if (glm::dot(w, w) > 0.0f) body_->activate(true);
}

// Force and Acceleration add up over calls until the next step, while the other modes go through
// setVelocity and so respect frozen axes. With mass 2, an acceleration of 5 is stored as 10
// newtons, and an impulse of 6 adds 3 m/s.
void RigidBody::addForce(const glm::vec3& f, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += f; break;
        case ForceMode::Acceleration: pendingForce_ += f * std::max(mass_, kMinMass); break;
        case ForceMode::Impulse: setVelocity(velocity() + f / std::max(mass_, kMinMass)); break;
        case ForceMode::VelocityChange: setVelocity(velocity() + f); break;
    }
}

void RigidBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    addForce(transform().transformDirection(localForce), mode);
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        pendingTorque_ += torque;
        return;
    }
    // Impulse-like torques: through the inverse inertia when in the world.
    if (world_ && body_) {
        // An impulse is divided by the inertia about world axes, so the same torque turns a long
        // body differently about each axis; VelocityChange is taken as it is.
        btVector3 dw = mode == ForceMode::Impulse ? body_->getInvInertiaTensorWorld() * toBt(torque) : toBt(torque);
        setAngularVelocity(angularVelocity() + toGlm(dw));
    } else {
        setAngularVelocity(angularVelocity() + torque);
    }
}

void RigidBody::addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier, ForceMode mode) {
    // Falloff is measured to the bounds, but the push direction below uses the body's position.
    // With radius 10 and distance 4, a force of 100 becomes 60.
    float distance = glm::length(closestPointOnBounds(centre) - centre);
    float falloff = 1.0f;
    if (radius > 0.0f) {
        if (distance >= radius) return;
        falloff = 1.0f - distance / radius;
    }
    glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);  // a lower centre pushes upward too
    glm::vec3 dir = position() - from;
    float len = glm::length(dir);
    // A body right at the lowered centre has no direction of its own; it is pushed straight up,
    // which also avoids dividing by zero.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    addForce(dir * (force * falloff), mode);
}

// Needs body_ to exist. A zero sum does not wake the body, and clearing both sums makes each force
// last one step.
void RigidBody::applyPendingForces() {
    if (glm::dot(pendingForce_, pendingForce_) > 0.0f) {
        body_->applyCentralForce(toBt(pendingForce_));
        body_->activate(true);
    }
    if (glm::dot(pendingTorque_, pendingTorque_) > 0.0f) {
        body_->applyTorque(toBt(pendingTorque_));
        body_->activate(true);
    }
    pendingForce_ = glm::vec3(0.0f);
    pendingTorque_ = glm::vec3(0.0f);
}

// Where it is

btTransform RigidBody::bodyPose() const {
    const Transform& t = transform();
    glm::quat r = t.rotation();
    // The offset is in object axes, so it is turned first: (0, 1, 0) on an object rolled 90
    // degrees about Z becomes (-1, 0, 0).
    return makeBtTransform(r, t.position() + r * offset_);
}

glm::vec3 RigidBody::position() const {
    if (world_ && body_) return toGlm(body_->getWorldTransform().getOrigin());
    const Transform& t = transform();
    return t.position() + t.rotation() * offset_;
}

glm::quat RigidBody::rotation() const {
    if (world_ && body_) return toGlm(body_->getWorldTransform().getRotation());
    return transform().rotation();
}

ColliderBounds RigidBody::bounds() const {
    if (colliderCount_ == 0) {
        glm::vec3 p = position();
        return ColliderBounds{p, p};
    }
    // Starts from the first collider, because a default box could wrongly stretch the result to
    // the world origin.
    ColliderBounds b = colliders_[0]->bounds();
    for (std::size_t i = 1; i < colliderCount_; ++i) b.encapsulate(colliders_[i]->bounds());
    return b;
}

void RigidBody::writeBack() {
    const btTransform& w = body_->getWorldTransform();
    glm::quat r = toGlm(w.getRotation());
    Transform& t = transform();
    // Inverse of bodyPose: the turned offset is taken off to get back to the object's origin.
    t.setPosition(toGlm(w.getOrigin()) - r * offset_);
    t.setRotation(r);
    // Read after both writes, so that the next sync does not take the simulation's own move for
    // one made by code and teleport the body.
    syncedChange_ = t.changeCount();
    // Colliders on children moved with the body, not by code.
    for (Collider* c : colliders()) c->syncedChange_ = c->transform().changeCount();
}

Collider* RigidBody::colliderAt(int childIndex) const {
    if (colliderCount_ == 0) return nullptr;
    // A shape that is not a compound has no children, so the index means nothing here. For a
    // compound, the child index is the slot in colliders_, and their orders must match.
    if (singleShape_) return colliders_[0];
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < colliderCount_) return colliders_[static_cast<std::size_t>(childIndex)];
    return nullptr;
}

bool RigidBody::isSleeping() const { return body_ && world_ && body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::wakeUp() {
    if (body_ && world_) body_->activate(true);
}

void RigidBody::sleep() {
    // Kinematic bodies are kept from deactivating, so they are left out. Velocities are cleared
    // first, so a later wake-up starts from rest.
    if (body_ && world_ && !isKinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

// Lifecycle

void RigidBody::onEnable() {
    // Without a PhysicsWorld on the engine the body stays out, and velocities go to the stored
    // copies.
    if (PhysicsWorld* w = PhysicsWorld::of(gameObject().engine())) w->addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void RigidBody::onDestroy() {
    if (world_) world_->removeBody(*this);
}

}  // namespace gr
