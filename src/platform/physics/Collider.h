#pragma once
// A collision volume attached to a scene object. Solid colliders of an object
// with a rigid body (on itself or an ancestor) become part of that body's
// shape; triggers and colliders without a body are objects of their own in the
// physics world, moved with their transform. A collider takes part while it is
// enabled and its object is active; leaving ends its contacts (see
// PhysicsWorld for the exit rule).
//
// Scene-set fields: "isTrigger", "center" (offset in the object's local
// units), plus the size fields of each shape.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderBounds.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;
class btVector3;

namespace gr {

class PhysicsWorld;
class RigidBody;
class TypeRegistry;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // The body this collider moves with: the nearest one in the world on its
    // object or an ancestor; nullptr for a static collider.
    RigidBody* attachedRigidBody() const;
    // World-space box around the collider, from its current transform.
    ColliderBounds bounds() const;
    glm::vec3 closestPointOnBounds(const glm::vec3& point) const { return bounds().closestPoint(point); }
    // True while the collider takes part in the simulation and the queries.
    bool inWorld() const { return role_ != Role::None; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // The shape in the collider's own units, before the object's scale.
    virtual std::unique_ptr<btCollisionShape> createShape() const = 0;
    // The scaling handed to Bullet for the object's world scale (boxes and
    // hulls scale per axis; spheres take the largest axis).
    virtual btVector3 shapeScaling(const glm::vec3& lossyScale) const;
    // A size field changed at run time: the shape is rebuilt.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class ContactTracker;
    friend void registerPhysicsComponents(TypeRegistry& registry);

    enum class Role : std::uint8_t {
        None,   // not in the world
        Own,    // its own collision object (static, or a trigger following a body)
        Child,  // part of a rigid body's shape
    };

    btCollisionShape* shape() const;               // made on first use
    void applyScale(const glm::vec3& lossyScale);  // bakes the object's scale into the shape
    btTransform worldPose() const;                 // object pose moved by the scaled centre
    glm::vec3 scaledCenter() const;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};

    mutable std::unique_ptr<btCollisionShape> shape_;
    mutable glm::vec3 shapeScale_{1.0f};          // the scale baked into shape_
    std::unique_ptr<btCollisionObject> object_;   // Role::Own only
    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;                   // Child: the body holding it; Own trigger: the body it follows
    Role role_ = Role::None;
    int childIndex_ = -1;                         // Child: index in the body's shape
    int ownIndex_ = -1;                           // Own: slot in the world's list
    std::uint64_t syncedChange_ = ~0ull;          // transform change count last synchronised
    std::uint32_t serial_ = 0;                    // bumped at every join: stale contact events are dropped
    std::uint32_t id_ = 0;                        // unique per collider: orders contact pairs
};

}  // namespace gr
