#pragma once
// The few platform operations the run's components share, each taking the
// scene object and finding the component it needs (a camera, a light, a
// renderer, a sound source): an object without it is left alone. Tweens are
// the tween service's, with the run's ease (linear) and no loop. The physics
// ones are in RunPhysics.h.

#include <memory>

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gr {

class AudioSource;
class Engine;
class GameObject;
class Material;
using MaterialPtr = std::shared_ptr<Material>;

// An object by path, inactive ones included (the road sets wait switched off).
GameObject* findIncludingInactive(Engine& engine, std::string_view path);

void setCameraEnabled(GameObject* obj, bool on);
float cameraFov(GameObject* obj);
void setCameraFov(GameObject* obj, float degrees);

AudioSource* soundOf(GameObject& obj);
void playSound(AudioSource* s);
void stopSound(AudioSource* s);

MaterialPtr materialOf(GameObject* obj);
void setMaterialOf(GameObject* obj, const MaterialPtr& m);

// Seconds < 0: the tween service's default duration.
void tweenMoveTo(GameObject& obj, const glm::vec3& world, float seconds);
void tweenRotateTo(GameObject& obj, const glm::vec3& eulerDegrees, float seconds);
void tweenScaleTo(GameObject& obj, const glm::vec3& scale, float seconds);
void tweenPunchScale(GameObject& obj, const glm::vec3& amount);


// The rotation that turns +z toward dir, world up kept up.
glm::quat lookRotation(const glm::vec3& dir);

float lightIntensity(GameObject& obj);
void setLightIntensity(GameObject& obj, float intensity);

// A colour of the object's renderer's own material; white when it has none.
glm::vec4 materialColor(GameObject& obj, std::string_view property);
void setMaterialColor(GameObject& obj, std::string_view property, const glm::vec4& c);
// The renderer's own copy of its material, made now (ahead of a colour change mid-run).
void takeOwnMaterial(GameObject& obj);

// The object's keyframe animation, where it has one.
void setAnimationEnabled(GameObject& obj, bool on);

}  // namespace gr
