#pragma once
// A convex hull around "points" (local units): wedges, ramps and other
// low-poly shapes a box does not fit. Fewer than four points, or points that
// span no volume, are logged and fall back to a small box.

#include <vector>

#include "platform/physics/Collider.h"

namespace gr {

class ConvexHullCollider : public Collider {
public:
    static constexpr std::size_t kMaxPoints = 256;  // low-poly hulls; more is a data mistake

    const std::vector<glm::vec3>& points() const { return points_; }
    void setPoints(const std::vector<glm::vec3>& points);

protected:
    std::unique_ptr<btCollisionShape> createShape() const override;

private:
    friend void registerPhysicsComponents(TypeRegistry& registry);
    std::vector<glm::vec3> points_;
};

}  // namespace gr
