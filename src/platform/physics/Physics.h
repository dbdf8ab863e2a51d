#pragma once
// Game code's door to the physics world of the running engine:
//
//   RaycastHit hit;
//   if (Physics::raycast(cam.position(), cam.forward(), hit, 300.0f, 1u << 8)) ...
//   Physics::overlapSphere(pos, 5.0f, found);
//   Physics::ignoreCollision(*rocketCollider, *launcherCollider);
//   Physics::ignoreLayerCollision(kProjectileLayer, kCaseLayer);
//
// With no physics world attached every call logs an error and finds nothing.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace gr {

class Collider;

class Physics {
public:
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = PhysicsWorld::kMaxRayDistance, std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = PhysicsWorld::kMaxRayDistance,
                        std::uint32_t layerMask = kAllLayers);
    static std::size_t raycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                                  float maxDistance = PhysicsWorld::kMaxRayDistance, std::uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide);
    static bool linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
    static bool linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask = kAllLayers);
    static std::size_t overlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                                     std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);

    // The world of the running engine, or nullptr.
    static PhysicsWorld* world();
};

}  // namespace gr
