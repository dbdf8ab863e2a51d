/*
 * Turns its object toward the target each frame, by a share of the remaining angle when smooth, or
 * fully at once.
 */
#include "run/ObjectLookAt.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"

namespace gr {

void ObjectLookAt::registerType(TypeRegistry& registry) {
    registry.add<ObjectLookAt>("ObjectLookAt")
        .field("target", &ObjectLookAt::target)
        .field("damping", &ObjectLookAt::damping)
        .field("smooth", &ObjectLookAt::smooth);
}

// Keeps physics from turning the body, so that onUpdate alone sets the facing.
void ObjectLookAt::onFirstFrame() { freezeRotation(gameObject()); }

void ObjectLookAt::onUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Transform& me = transform();
    glm::vec3 dir = t->transform().position() - me.position();
    // Closer than about 1e-6 units there is no direction to normalise, so the old rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    glm::quat want = lookRotation(dir);
    if (smooth) {
        // With damping 6 and a frame of 1/60 s, k is 0.1; the clamp stops a long frame from
        // turning past the target.
        float k = std::clamp(gameObject().engine().time().deltaTime * damping, 0.0f, 1.0f);
        me.setRotation(glm::slerp(me.rotation(), want, k));
    } else {
        me.setRotation(want);
    }
}

}  // namespace gr
