#pragma once
// What the guns and projectiles do to a projectile object: its chase-view
// camera (the child "Camera"), its rotation lock and its push.

#include <glm/vec3.hpp>

namespace gr {

class GameObject;

// Switches the camera of the projectile's child "Camera", when it has one.
void setChaseCamera(GameObject& projectile, bool on);
// Freezes the rotation of the projectile's own rigid body.
void freezeProjectileRotation(GameObject& projectile);
// Adds the force to the projectile's own rigid body, or, with orChildren, to
// the first rigid body on it or its children.
void pushProjectile(GameObject& projectile, const glm::vec3& force, bool orChildren);

}  // namespace gr
