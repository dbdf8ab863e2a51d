#pragma once
// The physics system on Bullet: a btDiscreteDynamicsWorld stepped once per
// engine physics step (the engine owns the fixed step), contacts turned into
// component callbacks, and the queries game code asks for.
//
// Transforms are synchronised both ways: before a step (and before every
// query) each collider and body whose Transform changed since the last sync
// is moved to it (static colliders and kinematic bodies follow, dynamic
// bodies are teleported); after the step every awake dynamic body writes its
// pose back to its Transform.
//
// Contact rules:
// - a pair is watched when at least one side is a trigger or a dynamic body,
//   so triggers fire for objects moved by their transforms (with a kinematic
//   body or none at all) as well as for dynamic bodies; two colliders of one
//   body or of one object never touch each other;
// - trigger enter / exit go to the enabled components of both objects (and of
//   the body's object when the collider sits on a child); collision enter
//   likewise, with the contact points;
// - fast dynamic bodies are swept through trigger volumes, so a projectile
//   that crosses a trigger within one step still enters (and then exits) it;
// - a collider that leaves the world ends its contacts: the partners still in
//   the world get onTriggerExit, the leaving side gets nothing. Pairs made to
//   ignore each other end the same way. Ignored pairs are forgotten when
//   either collider leaves the world (pooled objects start clean);
// - two layers can be made never to meet (the layer of the object that owns
//   the collision object: a body's object, else the collider's); layers take
//   part in no contact and no trigger between them, queries still see both.
//
// The world must outlive the engine it is attached to (declare it first).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Systems.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

class btCollisionObject;

namespace gr {

class Collider;
class Engine;
class RigidBody;

class PhysicsWorld final : public IPhysicsSystem {
public:
    static constexpr std::size_t kReservedColliders = 2048;  // own collision objects before the list grows
    static constexpr std::size_t kReservedBodies = 1024;     // rigid bodies before the list grows
    static constexpr std::size_t kReservedIgnoredPairs = 128;  // every pooled projectile in flight ignoring its gun's owner, and some
    static constexpr float kMaxRayDistance = 1.0e5f;         // Bullet needs a finite segment: "infinite" rays stop here
    static inline const glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world attached to an engine (nullptr when it has another system or none).
    static PhysicsWorld* of(const Engine& engine);

    // IPhysicsSystem
    void step(float dt) override;
    void dispatchContacts() override;

    // Queries. Directions need not be normalised; a zero direction hits nothing.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                 std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider on the ray, nearest first; returns the count (out is cleared first).
    std::size_t raycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                           float maxDistance = kMaxRayDistance, std::uint32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    // The first collider on the segment from start to end.
    bool linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider whose volume overlaps or touches the sphere (out is cleared first).
    std::size_t overlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                              std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoring(const Collider& a, const Collider& b) const;
    // Objects of the two layers (0 to 31) never touch; both ways, until set back.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    // Brings every moved collider and body to its transform now (the step and
    // the queries do this themselves).
    void syncTransforms();

    const ContactTracker& contacts() const { return contacts_; }
    std::size_t colliderObjectCount() const { return own_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

    // Membership, called by the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void shapeChanged(Collider& c);  // a collider's shape was rebuilt while in the world
    void bodyChanged(RigidBody& b);  // kinematic flag or shape changed: Bullet wants it re-added
    void refreshAabb(btCollisionObject& o);
    void forget(Collider& c);  // drops its ignored pairs (it is about to be freed)
    void flushContactExits() { contacts_.flushExits(); }

    // Used by the Bullet callbacks.
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    static Collider* colliderOf(const btCollisionObject* o, int childIndex);

private:
    struct Bullet;
    struct IgnorePair {
        Collider* a;
        Collider* b;
    };

    void joinOwn(Collider& c, RigidBody* follows);
    void leaveOwn(Collider& c);
    void rebuildBody(RigidBody& b);  // the body's shape from its colliders, then back into Bullet
    void syncOwn(Collider& c);
    void syncBody(RigidBody& b);
    void gatherContacts();
    void sweepTriggers();
    static RigidBody* nearestBody(const Collider& c);
    static btCollisionObject* objectOf(const Collider& c);

    std::unique_ptr<Bullet> bt_;
    ContactTracker contacts_;
    std::vector<Collider*> own_;     // colliders with a collision object of their own
    std::vector<RigidBody*> bodies_;
    std::vector<IgnorePair> ignored_;
    std::array<std::uint32_t, kLayerCount> layerMasks_;  // bit b of entry a: layer a meets layer b
    std::vector<Collider*> rejoin_;  // scratch: colliders moving between bodies
    float lastStep_ = 0.02f;
};

}  // namespace gr
