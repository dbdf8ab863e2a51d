/*
 * Ties the field names used in scenes to members of the collider and rigid body classes, under the
 * type names the registry knows them by.
 */
#include "platform/physics/RegisterPhysics.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace gr {

// The member pointers reach private fields directly, so a value written through them skips setters
// such as setMass and its effects on a live body.
void registerPhysicsComponents(TypeRegistry& registry) {
    // Every collider kind shares the trigger flag and the centre.
    auto colliderFields = [](auto& b) -> auto& {
        // Returns the builder by reference so that the caller can chain its own fields; the
        // builder is a named variable because a temporary cannot bind to auto&.
        return b.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
    };

    auto box = registry.add<BoxCollider>("BoxCollider");
    colliderFields(box).field("size", &BoxCollider::size_);

    auto sphere = registry.add<SphereCollider>("SphereCollider");
    colliderFields(sphere).field("radius", &SphereCollider::radius_);

    auto capsule = registry.add<CapsuleCollider>("CapsuleCollider");
    colliderFields(capsule)
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);

    auto hull = registry.add<ConvexHullCollider>("ConvexHullCollider");
    colliderFields(hull).field("points", &ConvexHullCollider::points_);

    registry.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass_)
        .field("drag", &RigidBody::drag_)
        .field("angularDrag", &RigidBody::angularDrag_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("constraints", &RigidBody::constraints_);
}

}  // namespace gr
