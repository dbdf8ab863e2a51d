/*
 * Builds Bullet capsule shapes from radius, total height and axis. Setters store raw values and
 * leave bad ones to createShape; shapeScaling then fits the object's scale to the same axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

namespace {
constexpr float kMinRadius = 1e-3f;  // as for spheres
}

// If no shape has been built yet, shapeChanged returns at once and the new value is simply read at
// first use; in the world, the collider is removed and added again around the rebuild.
void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape() const {
    // A positive radius below the minimum is raised without a log line.
    float r = std::max(radius_, kMinRadius);
    if (!(radius_ > 0.0f))
        Log::error("PHYSICS: [" + gameObject().path() + "] CapsuleCollider: radius is not positive, using " +
                   std::to_string(kMinRadius));
    // The height counts both caps; a capsule shorter than its diameter is a sphere.
    float cylinder = std::max(height_ - 2.0f * r, 0.0f);
    // Bullet takes the cylinder length without caps: radius 0.5 and height 2 give 1.
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        case 1: return std::make_unique<btCapsuleShape>(r, cylinder);
        default:
            Log::error("PHYSICS: [" + gameObject().path() + "] CapsuleCollider: direction " + std::to_string(direction_) +
                       " is not 0, 1 or 2; using 1 (y)");
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

btVector3 CapsuleCollider::shapeScaling(const glm::vec3& s) const {
    glm::vec3 a = glm::abs(s);
    // Falls back to y as createShape does, so the stretched axis stays the one the capsule runs
    // along.
    int up = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
    float across = up == 0 ? std::max(a.y, a.z) : up == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    btVector3 out(across, across, across);
    // With direction 1, scale (2, 3, -1) gives (2, 3, 2).
    out[up] = a[up];
    return out;
}

}  // namespace gr
