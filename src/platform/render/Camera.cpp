/*
 * Turns a camera's settings and pose into matrices, rays and point conversions between world,
 * viewport and screen. The conversions rest on three helpers: pixelRect gives the camera's pixels,
 * halfExtentAt the view's size at a depth, and cameraToWorld its pose. These are worked out afresh
 * on every call, so a moved camera or resized window needs no update step. Enabling and disabling
 * add the camera to RenderWorld and remove it, and main and allCameras read that list.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}  // namespace

void Camera::registerType(TypeRegistry& r) {
    // Scene values are bound straight to the members and bypass the setters, so the code that uses
    // the angle and clip planes clamps them again.
    r.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView_)
        .field("orthographic", &Camera::orthographic_)
        .field("orthographicSize", &Camera::orthographicSize_)
        .field("nearClip", &Camera::nearClip_)
        .field("farClip", &Camera::farClip_)
        .field("depth", &Camera::depth_)
        .field("clearFlags", &Camera::clearFlags_)
        .field("backgroundColor", &Camera::backgroundColor_)
        .field("viewportRect", &Camera::viewportRect_)
        .field("cullingMask", &Camera::cullingMask_);
}

Camera* Camera::main() {
    for (Camera* c : RenderWorld::cameras())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderWorld::cameras(); }

void Camera::onEnable() { RenderWorld::add(this); }
void Camera::onDisable() { RenderWorld::remove(this); }

void Camera::setFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, kMinFov, kMaxFov); }

void Camera::setClipPlanes(float n, float f) {
    nearClip_ = std::max(n, kMinNearClip);
    // Measured from the near plane just clamped, so this line must come second: (0, 0) gives 0.01
    // and 0.02.
    farClip_ = std::max(f, nearClip_ + kMinNearClip);
}

glm::vec4 Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    glm::vec4 r = glm::clamp(viewportRect_, glm::vec4(0.0f), glm::vec4(1.0f));
    float x0 = r.x * w, y0 = r.y * h;
    // The far edges are cut at the screen border: x 0.5 with width 1 on an 800 pixel screen runs
    // from 400 to 800, so the width is 400.
    float x1 = std::min(1.0f, r.x + r.z) * w, y1 = std::min(1.0f, r.y + r.w) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    // A rectangle without height counts as square, which avoids a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::cameraToWorld() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::vec2 Camera::halfExtentAt(float distance) const {
    if (orthographic_) return {orthographicSize_ * aspect(), orthographicSize_};
    // At 90 degrees tanHalf is 1, so at distance 2 the view reaches 2 units up and 2 times the
    // aspect sideways.
    float tanHalf = std::tan(std::clamp(fieldOfView_, kMinFov, kMaxFov) * 0.5f * kDeg);
    return {distance * tanHalf * aspect(), distance * tanHalf};
}

glm::mat4 Camera::viewMatrix() const {
    // Our camera space is left-handed with +z forward; GL's eye space looks down -z.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // A point 5 units ahead has z 5 in camera space and -5 after the flip, so the flip must be
    // applied last.
    return flipZ * glm::inverse(cameraToWorld());
}

glm::mat4 Camera::projectionMatrix() const {
    float n = std::max(nearClip_, kMinNearClip), f = std::max(farClip_, n + kMinNearClip);
    if (orthographic_) {
        glm::vec2 h = halfExtentAt(1.0f);
        return glm::ortho(-h.x, h.x, -h.y, h.y, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView_, kMinFov, kMaxFov) * kDeg, aspect(), n, f);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::vec3(glm::inverse(cameraToWorld()) * glm::vec4(world, 1.0f));
    // Behind a perspective camera z and both extents are negative, so x and y come out mirrored;
    // callers can tell by the sign of the returned z.
    glm::vec2 h = halfExtentAt(local.z);
    // A point at the camera itself has no projection; keep the centre rather than divide by zero.
    glm::vec2 ndc(h.x != 0.0f ? local.x / h.x : 0.0f, h.y != 0.0f ? local.y / h.y : 0.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& vp) const {
    glm::vec2 ndc = viewportToNdc({vp.x, vp.y});
    glm::vec2 h = halfExtentAt(vp.z);
    return glm::vec3(cameraToWorld() * glm::vec4(ndc.x * h.x, ndc.y * h.y, vp.z, 1.0f));
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 vp = worldToViewportPoint(world);
    glm::vec4 r = pixelRect();
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& s) const {
    glm::vec4 r = pixelRect();
    // An empty rectangle has no position to measure, so the centre, 0.5, stands in.
    glm::vec2 vp(r.z > 0.0f ? (s.x - r.x) / r.z : 0.5f, r.w > 0.0f ? (s.y - r.y) / r.w : 0.5f);
    return viewportToWorldPoint({vp.x, vp.y, s.z});
}

Ray Camera::viewportPointToRay(const glm::vec2& vp) const {
    const float n = std::max(nearClip_, kMinNearClip);
    Ray ray;
    ray.origin = viewportToWorldPoint({vp.x, vp.y, n});
    if (orthographic_) {
        ray.direction = transform().forward();
    } else {
        // Another positive depth would give the same direction, because points at one viewport
        // position lie on one line through the camera.
        ray.direction = glm::normalize(viewportToWorldPoint({vp.x, vp.y, 1.0f}) - transform().position());
    }
    return ray;
}

Ray Camera::screenPointToRay(const glm::vec2& s) const {
    glm::vec4 r = pixelRect();
    return viewportPointToRay({r.z > 0.0f ? (s.x - r.x) / r.z : 0.5f, r.w > 0.0f ? (s.y - r.y) / r.w : 0.5f});
}

}  // namespace gr
