#pragma once
// What a collision contact hands to onCollisionEnter: the other collider, its
// body and object, and the contact points, each with a normal that points out
// of the other collider toward this one.

#include <array>

#include <glm/vec3.hpp>

namespace gr {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};        // between the two surfaces
    glm::vec3 normal{0.0f};       // from the other collider toward this one
    float separation = 0.0f;      // negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int kMaxContacts = 4;  // a Bullet contact manifold keeps at most four points

    Collider* collider = nullptr;       // the other collider
    RigidBody* rigidBody = nullptr;     // the body the other collider moves with, if any
    GameObject* gameObject = nullptr;   // the other collider's object
    glm::vec3 relativeVelocity{0.0f};   // this side's velocity minus the other's, before the step
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    const ContactPoint& contact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
    Transform& transform() const;
};

}  // namespace gr
