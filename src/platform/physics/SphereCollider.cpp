/*
 * Builds a Bullet sphere from a stored radius and keeps it round under uneven scale; setting the
 * radius reports the shape as changed.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

namespace {
constexpr float kMinRadius = 1e-3f;  // a zero sphere would vanish from the broadphase
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape() const {
    if (!(radius_ > 0.0f))
        Log::error("PHYSICS: [" + gameObject().path() + "] SphereCollider: radius " + std::to_string(radius_) +
                   " is not positive, using " + std::to_string(kMinRadius));
    // A radius such as 0.0005 is raised to 0.001 here without a log line.
    return std::make_unique<btSphereShape>(std::max(radius_, kMinRadius));
}

btVector3 SphereCollider::shapeScaling(const glm::vec3& s) const {
    // Absolute values let a mirrored axis count by its size: (1, -3, 2) scales by 3.
    float m = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return btVector3(m, m, m);
}

}  // namespace gr
