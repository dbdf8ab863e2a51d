#pragma once
// An axis-aligned box in world space: what colliders and bodies report as
// their bounds, and what "closest point of the bounds" is measured against.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace gr {

struct ColliderBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The point of the box nearest to p (p itself when inside).
    glm::vec3 closestPoint(const glm::vec3& p) const { return glm::clamp(p, min, max); }
    void encapsulate(const ColliderBounds& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
};

}  // namespace gr
