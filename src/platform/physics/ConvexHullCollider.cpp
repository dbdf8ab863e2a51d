/*
 * Turns a list of points into a Bullet collision shape. setPoints stores a copy and signals the
 * change, and createShape builds a hull from the stored points, or a small box when they enclose
 * no volume, so the caller gets a shape in either case.
 */
#include "platform/physics/ConvexHullCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

namespace gr {

namespace {
constexpr float kHullMargin = 0.01f;  // Bullet inflates hulls by their margin; keep it small for low-poly props
constexpr float kFallbackHalf = 0.05f;
}

void ConvexHullCollider::setPoints(const std::vector<glm::vec3>& points) {
    points_ = points;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::createShape() const {
    std::size_t n = points_.size();
    if (n > kMaxPoints) {
        Log::error("PHYSICS: [" + gameObject().path() + "] ConvexHullCollider: " + std::to_string(n) +
                   " points, using the first " + std::to_string(kMaxPoints));
        n = kMaxPoints;
    }
    // A hull needs volume: four points not all in one plane.
    bool solid = false;
    if (n >= 4) {
        glm::vec3 a = points_[0];
        for (std::size_t i = 1; i < n && !solid; ++i)
            for (std::size_t j = i + 1; j < n && !solid; ++j)
                for (std::size_t k = j + 1; k < n && !solid; ++k) {
                    // The triple product is zero when the four points share a plane; three edges
                    // of 0.1 at right angles give 0.001, well above the limit. Fixing points_[0]
                    // as one corner loses no case.
                    float v = glm::dot(points_[i] - a, glm::cross(points_[j] - a, points_[k] - a));
                    if (std::abs(v) > 1e-6f) solid = true;
                }
    }
    if (!solid) {
        Log::error("PHYSICS: [" + gameObject().path() +
                   "] ConvexHullCollider: the points span no volume (need four not in one plane); using a small box");
        return std::make_unique<btBoxShape>(btVector3(kFallbackHalf, kFallbackHalf, kFallbackHalf));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // false puts off the bounds update, which recalcLocalAabb then does once for the whole hull.
    for (std::size_t i = 0; i < n; ++i) hull->addPoint(toBt(points_[i]), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace gr
