#pragma once
// The physics operations the run's components share, on an object's rigid
// body and first collider: an object without them is left alone. Kept apart
// from the other platform helpers so that a component reaches physics and
// rendering through separate translation units.

#include <glm/vec3.hpp>

namespace gr {

class Collider;
class GameObject;
struct Collision;

// The object a collider sits on, and the other object of a collision.
GameObject& objectOf(Collider& c);
GameObject* collidingObject(const Collision& c);

// The world box of a collider.
struct WorldBox {
    glm::vec3 min{0.0f}, max{0.0f};
};
WorldBox colliderBox(const Collider& c);

void freezeRotation(GameObject& obj);
void setConstraintsFrozen(GameObject& obj, bool frozen);
bool constraintsFrozen(GameObject& obj);
void addForce(GameObject& obj, const glm::vec3& force);
void zeroVelocity(GameObject& obj);
glm::vec3 velocityOf(GameObject& obj);
void setColliderEnabled(GameObject& obj, bool on);
// Every collider of the object (a group's triggers around each of its parts).
void setCollidersEnabled(GameObject& obj, bool on);
bool colliderEnabled(GameObject& obj);

}  // namespace gr
