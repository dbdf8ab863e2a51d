/*
 * Gives the run's components null-tolerant access to cameras, lights, sounds, materials and tweens
 * on a scene object. Each call finds the component afresh and either forwards to it, does nothing,
 * or returns a neutral value. Materials need the most care: one may be shared between renderers,
 * so the colour setter asks for an own copy before it writes. The rotation helper stands apart as
 * plain vector maths.
 */
#include "run/RunPlatform.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "animation/Animation2D.h"
#include "animation/HolvoTween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace gr {

namespace {
}

GameObject* findIncludingInactive(Engine& engine, std::string_view path) {
    // For "A/B/C" the root name is "A" and "B/C" is searched below it; without a slash the whole
    // path is the root name.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : engine.roots()) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        // A root of the right name that lacks the child does not end the search, as a later root
        // may have the same name.
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Cameras and lights

void setCameraEnabled(GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* c = obj->getComponent<Camera>()) c->setEnabled(on);
}

float cameraFov(GameObject* obj) {
    Camera* c = obj ? obj->getComponent<Camera>() : nullptr;
    // With no object or no camera the answer is 60 degrees, so callers can calculate with it
    // unchecked.
    return c ? c->fieldOfView() : 60.0f;
}

void setCameraFov(GameObject* obj, float degrees) {
    if (!obj) return;
    if (auto* c = obj->getComponent<Camera>()) c->setFieldOfView(degrees);
}

float lightIntensity(GameObject& obj) {
    auto* l = obj.getComponent<Light>();
    return l ? l->intensity() : 0.0f;
}

void setLightIntensity(GameObject& obj, float intensity) {
    if (auto* l = obj.getComponent<Light>()) l->setIntensity(intensity);
}

// Sound

AudioSource* soundOf(GameObject& obj) { return obj.getComponent<AudioSource>(); }

void playSound(AudioSource* s) {
    if (s) s->play();
}

void stopSound(AudioSource* s) {
    if (s) s->stop();
}

// Materials

MaterialPtr materialOf(GameObject* obj) {
    Renderer* r = obj ? obj->getComponent<Renderer>() : nullptr;
    return r ? r->sharedMaterial() : nullptr;
}

void setMaterialOf(GameObject* obj, const MaterialPtr& m) {
    // A null material is ignored, so an unset material field leaves the renderer as it is.
    if (!obj || !m) return;
    if (auto* r = obj->getComponent<Renderer>()) r->setSharedMaterial(m);
}

glm::vec4 materialColor(GameObject& obj, std::string_view property) {
    auto* r = obj.getComponent<Renderer>();
    // Reading needs no copy of its own: the material as it stands (its own once it has one).
    return r ? r->sharedMaterial()->color(property) : glm::vec4(1.0f);
}

void setMaterialColor(GameObject& obj, std::string_view property, const glm::vec4& c) {
    auto* r = obj.getComponent<Renderer>();
    if (!r) return;
    // The colour it already has (a reset of what never changed) needs no copy of the material.
    if (!r->hasOwnMaterial() && r->sharedMaterial()->color(property) == c) return;
    // material() gives the renderer's own copy, so the new colour does not show on other objects
    // using the shared one. Once a copy exists, the comparison above is skipped and the colour is
    // written directly.
    r->material().setColor(property, c);
}

void takeOwnMaterial(GameObject& obj) {
    // The returned material is dropped on purpose: the call is made for the copy it creates.
    if (auto* r = obj.getComponent<Renderer>()) r->material();
}

// Tweens: the run's are linear, without a loop.

void tweenMoveTo(GameObject& obj, const glm::vec3& world, float seconds) {
    TweenArgs a{.ease = EaseType::linear};
    // Zero counts as a given time and is passed on; only a negative value leaves the default in
    // place.
    if (seconds >= 0.0f) a.time = seconds;
    Tween::moveTo(obj, world, a);
}

void tweenRotateTo(GameObject& obj, const glm::vec3& eulerDegrees, float seconds) {
    TweenArgs a{.ease = EaseType::linear};
    if (seconds >= 0.0f) a.time = seconds;
    Tween::rotateTo(obj, eulerDegrees, a);
}

void tweenScaleTo(GameObject& obj, const glm::vec3& scale, float seconds) {
    TweenArgs a{.ease = EaseType::linear};
    if (seconds >= 0.0f) a.time = seconds;
    Tween::scaleTo(obj, scale, a);
}

void tweenPunchScale(GameObject& obj, const glm::vec3& amount) { Tween::punchScale(obj, amount, {.ease = EaseType::linear}); }

// The object's own animation: a sprite sheet or a tween object.
void setAnimationEnabled(GameObject& obj, bool on) {
    // The two kinds are switched independently, so an object carrying both has both changed.
    if (auto* a = obj.getComponent<Animation2D>()) a->setEnabled(on);
    if (auto* t = obj.getComponent<HolvoTween>()) t->setEnabled(on);
}

// Maths

glm::quat lookRotation(const glm::vec3& dir) {
    // dir need not be of unit length but must not be zero, which cannot be normalised;
    // ObjectLookAt checks this before it calls.
    glm::vec3 z = glm::normalize(dir);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Within about 0.8 degrees of vertical, up and z are nearly parallel and their cross product
    // nearly vanishes, so world z stands in as up.
    if (std::abs(glm::dot(z, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 x = glm::normalize(glm::cross(up, z));  // left-handed: x = up x z
    glm::vec3 y = glm::cross(z, x);
    // The axes are the matrix columns. For dir (1, 0, 0), x is (0, 0, -1) and y is (0, 1, 0), so
    // +z turns to +x and up stays up.
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace gr
