#pragma once
// Applies settings to a camera in one update and completes: the field of view,
// the local position, rotation and scale, each only when its flag is set, in
// that order. TurnOffAutoCam is carried for callers that test it and changes
// nothing. Any running CameraSettings is replaced by a new one, whatever its
// camera or id.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Camera;

class CameraSettings : public Animate::IAnimateKeyFrame {
public:
    CameraSettings(int id, Camera& camera, float fov, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale,
                   Animate::CameraSettingsFlags flags);

    void Start() override {}
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ComponentRef<Camera> Cam;
    float Fov;
    glm::vec3 Position;
    glm::quat Rotation;
    glm::vec3 Scale;
    Animate::CameraSettingsFlags Flags;
    int Id;
};

}  // namespace gr
