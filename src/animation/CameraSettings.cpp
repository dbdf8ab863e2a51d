/*
 * Writes the flagged settings straight to the camera and its transform, with no easing and no
 * state kept between updates.
 */
#include "animation/CameraSettings.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace gr {

CameraSettings::CameraSettings(int id, Camera& camera, float fov, const glm::vec3& position, const glm::quat& rotation,
                               const glm::vec3& scale, Animate::CameraSettingsFlags flags)
    : Cam(&camera), Fov(fov), Position(position), Rotation(rotation), Scale(scale), Flags(flags), Id(id) {}

bool CameraSettings::Update() {
    Camera* c = Cam.get();
    if (!c) return false;  // the camera went with its object: nothing to apply
    using F = Animate::CameraSettingsFlags;
    // A setting whose flag is clear leaves the camera's present value alone, so the matching
    // constructor argument is then ignored.
    if (hasFlag(Flags, F::Fov)) c->setFieldOfView(Fov);
    if (hasFlag(Flags, F::Position)) c->transform().setLocalPosition(Position);
    if (hasFlag(Flags, F::Rotation)) c->transform().setLocalRotation(Rotation);
    if (hasFlag(Flags, F::Scale)) c->transform().setLocalScale(Scale);
    // False reports completion, so one update is all it takes.
    return false;
}

bool CameraSettings::IsEqual(const Animate::IAnimateKeyFrame& obj) const { return dynamic_cast<const CameraSettings*>(&obj) != nullptr; }

}  // namespace gr
