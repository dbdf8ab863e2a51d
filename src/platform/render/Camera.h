#pragma once
// A camera: looks along its own +z (left-handed, y up). With rotation
// (18, 180, 0) it looks toward world -z, tilted down, and screen-left is world
// +x. Screen positions are pixels with the origin at the bottom left; the
// viewport rectangle is a fraction of the screen. The screen maths needs no GL:
// headless runs use the size kept by gr::Screen.
//
// Scene fields: fieldOfView (vertical, degrees), orthographic, orthographicSize
// (half the view height in world units), nearClip, farClip, depth (cameras draw
// from low to high), clearFlags ("skybox", "solidColor", "depthOnly", "nothing"),
// backgroundColor, viewportRect [x, y, w, h], cullingMask (layer bits, -1 all).

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/Ray.h"

namespace gr {

class TypeRegistry;

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };
constexpr auto enumMembers(CameraClear*) {
    return std::array{EnumMember{"skybox", 0}, EnumMember{"solidColor", 1}, EnumMember{"depthOnly", 2}, EnumMember{"nothing", 3}};
}

class Camera : public Component {
public:
    static constexpr float kMinFov = 1.0f;      // narrower views divide by almost nothing
    static constexpr float kMaxFov = 179.0f;
    static constexpr float kMinNearClip = 0.01f;

    static void registerType(TypeRegistry& registry);

    // The enabled camera tagged "MainCamera" (the first one), or none.
    static Camera* main();
    // Every enabled camera of active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    float nearClip() const { return nearClip_; }
    float farClip() const { return farClip_; }
    void setClipPlanes(float nearClip, float farClip);
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    CameraClear clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClear c) { clearFlags_ = c; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
    const glm::vec4& viewportRect() const { return viewportRect_; }
    void setViewportRect(const glm::vec4& r) { viewportRect_ = r; }
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask_) >> layer) & 1u); }

    // Width / height of the camera's part of the screen.
    float aspect() const;
    // The camera's part of the screen in pixels: x, y (bottom left), width, height.
    glm::vec4 pixelRect() const;

    // World to GL eye space (right-handed, looking down -z) and eye to clip space.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // x, y in pixels; z is the distance in front of the camera along its view axis.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    // Viewport: (0, 0) bottom left, (1, 1) top right of the camera's rectangle.
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(const glm::vec2& screen) const;
    Ray viewportPointToRay(const glm::vec2& viewport) const;

    void onEnable() override;
    void onDisable() override;

private:
    // The camera's own space: its world pose without scale (scaling a camera must not distort its view).
    glm::mat4 cameraToWorld() const;
    glm::vec2 viewportToNdc(const glm::vec2& v) const { return v * 2.0f - 1.0f; }
    glm::vec2 halfExtentAt(float distance) const;  // half width, half height of the view at that distance

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    float depth_ = 0.0f;
    CameraClear clearFlags_ = CameraClear::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 viewportRect_{0.0f, 0.0f, 1.0f, 1.0f};
    int cullingMask_ = -1;
};

}  // namespace gr
