#pragma once
// What the guns and projectiles do to a projectile object: its chase-view
// camera (the child "Camera"), its rotation lock and its push.

#include <cstddef>
#include <string_view>

#include <glm/vec3.hpp>

namespace gr {

class GameObject;

// Blasts of one projectile's kind alive at once: each lives a quarter second.
inline constexpr std::size_t kPreparedImpacts = 2;

// Switches the camera of the projectile's child "Camera", when it has one.
void setChaseCamera(GameObject& projectile, bool on);
// Freezes the rotation of the projectile's own rigid body.
void freezeProjectileRotation(GameObject& projectile);
// Adds the force to the projectile's own rigid body, or, with orChildren, to
// the first rigid body on it or its children.
void pushProjectile(GameObject& projectile, const glm::vec3& force, bool orChildren);
// Builds copies of the projectile's impact effect with the projectile, so an
// impact mid-run builds nothing (an empty template: nothing to do).
void prepareImpact(GameObject& projectile, std::string_view effect);

}  // namespace gr
