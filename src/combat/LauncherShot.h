#pragma once
// The shot both template launchers make: a copy of the projectile template at
// a pose, moving at a velocity, that does not collide with the launcher's root.

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gr {

class GameObject;

// The copy, or nullptr (with an error line) when the template does not load.
GameObject* launchCopy(GameObject& launcher, std::string_view templatePath, const glm::vec3& position,
                       const glm::quat& rotation, const glm::vec3& velocity);

}  // namespace gr
