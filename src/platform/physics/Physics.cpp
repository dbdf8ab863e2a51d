/*
 * Forwards static calls to the physics world of the current engine, which is looked up afresh on
 * each call. Without a world, queries report nothing found and changes are dropped, both after a
 * logged error; reading gravity gives the default without logging.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gr {

namespace {
// Null means that no engine is current or that it has no PhysicsWorld, so callers test the result
// before using it. The name passed in what only serves the log line.
PhysicsWorld* worldFor(const char* what) {
    Engine* e = Engine::currentOrNull();
    PhysicsWorld* w = e ? PhysicsWorld::of(*e) : nullptr;
    if (!w) Log::error(std::string("PHYSICS: no physics world is attached; ") + what + " finds nothing");
    return w;
}
}  // namespace

PhysicsWorld* Physics::world() {
    Engine* e = Engine::currentOrNull();
    return e ? PhysicsWorld::of(*e) : nullptr;
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = worldFor("raycast");
    // Without a world the right-hand side is not evaluated and hit keeps its old contents.
    return w && w->raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask) {
    RaycastHit hit;
    // Passing hit picks the longer overload, whose default for triggers is Collide, so a trigger
    // volume on the ray counts as a hit.
    return raycast(origin, direction, hit, maxDistance, layerMask);
}

std::size_t Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                                float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    // Clearing before the lookup means a missing world leaves an empty list, not the hits of an
    // earlier call.
    out.clear();
    PhysicsWorld* w = worldFor("raycastAll");
    return w ? w->raycastAll(origin, direction, out, maxDistance, layerMask, triggers) : 0;
}

bool Physics::linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggers triggers) {
    PhysicsWorld* w = worldFor("linecast");
    return w && w->linecast(start, end, hit, layerMask, triggers);
}

bool Physics::linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask) {
    RaycastHit hit;
    return linecast(start, end, hit, layerMask);
}

std::size_t Physics::overlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    PhysicsWorld* w = worldFor("overlapSphere");
    return w ? w->overlapSphere(centre, radius, out, layerMask, triggers) : 0;
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = worldFor("ignoreCollision")) w->ignoreCollision(a, b, ignore);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = worldFor("ignoreLayerCollision")) w->ignoreLayerCollision(layerA, layerB, ignore);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = world();
    return w ? w->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::setGravity(const glm::vec3& g) {
    if (PhysicsWorld* w = worldFor("setGravity")) w->setGravity(g);
}

}  // namespace gr
