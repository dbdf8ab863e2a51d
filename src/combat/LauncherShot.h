#pragma once
// The shot both template launchers make: a copy of the projectile template at
// a pose, moving at a velocity, that does not collide with the launcher's root.

#include <cstddef>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gr {

class GameObject;

// Shots of one launcher in flight at once at the shortest reload.
inline constexpr std::size_t kPreparedShots = 4;

// Builds copies of the projectile template now (the launcher's first frame), not at the first shot mid-run.
void prepareShots(GameObject& launcher, std::string_view templatePath);

// The copy, or nullptr (with an error line) when the template does not load.
GameObject* launchCopy(GameObject& launcher, std::string_view templatePath, const glm::vec3& position,
                       const glm::quat& rotation, const glm::vec3& velocity);

}  // namespace gr
