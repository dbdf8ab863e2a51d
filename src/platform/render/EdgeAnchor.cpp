#include "platform/render/EdgeAnchor.h"

#include <cmath>

#include "platform/core/GameObject.h"  // ComponentRef::get
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void EdgeAnchor::registerType(TypeRegistry& r) {
    r.add<EdgeAnchor>("EdgeAnchor").field("camera", &EdgeAnchor::camera).field("fromRight", &EdgeAnchor::fromRight);
}

void EdgeAnchor::place() {
    const Camera* cam = camera.get();
    if (!cam || !cam->orthographic()) return;
    const float halfWidth = cam->orthographicSize() * cam->aspect();
    // The object and the camera share a parent; x is measured from the camera's centre line.
    const float centre = cam->transform().localPosition().x;
    const float x = fromRight >= 0.0f ? centre + halfWidth - fromRight : centre - halfWidth - fromRight;
    glm::vec3 p = transform().localPosition();
    if (std::abs(p.x - x) > 1e-5f) {
        p.x = x;
        transform().setLocalPosition(p);
    }
}

}  // namespace gr
