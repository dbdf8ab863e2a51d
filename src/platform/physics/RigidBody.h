#pragma once
// A rigid body: the object (and its children without a body of their own) is
// moved by the simulation. Its solid colliders form the body's shape. A
// kinematic body is moved by its transform and pushes dynamic bodies; a
// dynamic body that code moves through its transform is teleported.
//
// Scene-set fields: "mass" (kg), "drag" and "angularDrag" (per second: each
// step divides the velocity by 1 + drag * step), "useGravity", "isKinematic",
// "constraints" (RigidBodyConstraints, names or bits).

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderBounds.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btRigidBody;
class btTransform;

namespace gr {

class Collider;
class PhysicsWorld;
class TypeRegistry;

class RigidBody : public Component {
public:
    static constexpr float kMinMass = 1e-4f;  // Bullet needs a positive mass for a moving body

    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    RigidBodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidBodyConstraints constraints);
    // Sets or clears the three rotation bits, keeping the position bits.
    void freezeRotation(bool freeze);

    // Linear velocity in m/s and angular velocity in radians/s, world axes.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // Force and Acceleration act during the next physics step; Impulse and
    // VelocityChange change the velocity at once. Kinematic bodies ignore them.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from centre, falling off linearly with the distance from the
    // centre to the closest point of the body's bounds: full at 0, none at
    // radius and beyond (radius 0: full everywhere). upwardsModifier lowers
    // the apparent centre by that much, so the push also lifts.
    void addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // ColliderBounds of the body's colliders (the object's position when it has none).
    ColliderBounds bounds() const;
    glm::vec3 closestPointOnBounds(const glm::vec3& point) const { return bounds().closestPoint(point); }
    // World position of the body's frame (the object's position, moved to the
    // collider's centre when the body has a single collider on its own object).
    glm::vec3 position() const;
    glm::quat rotation() const;

    bool isSleeping() const;
    void wakeUp();
    void sleep();
    bool inWorld() const { return world_ != nullptr; }
    static constexpr std::size_t kMaxColliders = 32;  // solid colliders one body gathers (a truck has a handful)
    // In place, not on the heap: a reused copy of a template starts its bodies afresh all run long.
    std::span<Collider* const> colliders() const { return {colliders_.data(), colliderCount_}; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend void registerPhysicsComponents(TypeRegistry& registry);

    btTransform bodyPose() const;               // the object's pose moved by offset_
    void applyMassProps();
    void applyDamping();
    void applyFactors();
    void applyGravityFlag();
    void applyPendingForces();                   // just before a step
    void writeBack();                            // after a step: the simulation moves the object
    Collider* colliderAt(int childIndex) const;  // which collider a contact or hit belongs to
    bool isDynamic() const { return !isKinematic_; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidBodyConstraints constraints_ = RigidBodyConstraints::none;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;  // used when the body has several colliders
    std::unique_ptr<btEmptyShape> empty_;        // used when it has none
    bool addCollider(Collider* c);               // false (and an error line) when the body is full
    void removeCollider(Collider* c);
    std::array<Collider*, kMaxColliders> colliders_{};  // solid colliders in the body's shape
    std::size_t colliderCount_ = 0;
    PhysicsWorld* world_ = nullptr;
    int bodyIndex_ = -1;                         // slot in the world's list
    bool singleShape_ = false;                   // one collider on the body's own object: no compound
    glm::vec3 offset_{0.0f};                     // body frame from the object origin, object axes
    glm::vec3 scale_{1.0f};                      // object scale baked into the colliders
    std::uint64_t syncedChange_ = ~0ull;
    glm::vec3 pendingForce_{0.0f};               // newtons for the next step
    glm::vec3 pendingTorque_{0.0f};
    glm::vec3 storedVelocity_{0.0f};             // velocities set while out of the world
    glm::vec3 storedAngularVelocity_{0.0f};
    glm::vec3 velocityBeforeStep_{0.0f};         // for the relative velocity of a collision
    glm::vec3 positionBeforeStep_{0.0f};         // start of the trigger sweep
    float sweepRadius_ = 0.0f;                   // sphere swept through triggers when moving fast
    bool sweepWanted_ = false;
};

}  // namespace gr
