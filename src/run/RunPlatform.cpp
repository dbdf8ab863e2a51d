#include "run/RunPlatform.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/GameObject.h"

namespace gr {

// PLATFORM: filled when the platform parts land
void setCameraEnabled(GameObject*, bool) {}
float cameraFov(GameObject*) { return 60.0f; }
void setCameraFov(GameObject*, float) {}
AudioSource* soundOf(GameObject&) { return nullptr; }
void playSound(AudioSource*) {}
void stopSound(AudioSource*) {}
MaterialPtr materialOf(GameObject*) { return nullptr; }
void setMaterialOf(GameObject*, const MaterialPtr&) {}
void tweenMoveTo(GameObject&, const glm::vec3&, float) {}
void tweenRotateTo(GameObject&, const glm::vec3&, float) {}
void tweenScaleTo(GameObject&, const glm::vec3&, float) {}
void tweenPunchScale(GameObject&, const glm::vec3&) {}
GameObject* collidingObject(const Collision&) { return nullptr; }
float lightIntensity(GameObject&) { return 0.82f; }
void setLightIntensity(GameObject&, float) {}
glm::vec4 materialColor(GameObject&, std::string_view) { return glm::vec4(1.0f); }
void setMaterialColor(GameObject&, std::string_view, const glm::vec4&) {}
void freezeRotation(GameObject&) {}
void setConstraintsFrozen(GameObject&, bool) {}
void addForce(GameObject&, const glm::vec3&) {}
void zeroVelocity(GameObject&) {}
void setColliderEnabled(GameObject&, bool) {}
void setAnimationEnabled(GameObject&, bool) {}

glm::quat lookRotation(const glm::vec3& dir) {
    glm::vec3 z = glm::normalize(dir);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(z, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 x = glm::normalize(glm::cross(up, z));  // left-handed: x = up x z
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace gr
